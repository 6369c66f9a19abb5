/*
 * Moves the hero's position through the first level's monologue update and checks which of the two
 * text boxes, family or skull, gets written. The level is built once and the rows share it, each
 * judged by whether the update left text in the box.
 */
#include "game/levels/level1/Monologues.h"

#include "game/levels/Level1.h"
#include "game/ui/Dialog.h"
#include "graphics/Text.h"
#include "levels/support/FirstLevelFixture.h"

#include <gtest/gtest.h>

namespace
{

class MonologuesTest : public testsupport::FirstLevelFixture
{
};

// A box sets its page only when updated: where its place holds.
TEST_F(MonologuesTest, EachBoxRunsStrictlyInsideItsPlaceAndTheSkullsOnlyWhileTheSkullStands)
{
    Level1* level = buildLevel();
    removeEnemies();
    struct Row
    {
        float x;
        float y;
        bool skullStanding;
        bool family;
        bool skull;
    };
    // The ends lie outside: x 401 and 799 fill the family box, 400 and 800 do not. The skull box
    // also needs y above 1800 and the skull standing.
    const Row rows[] = {
        {400.f, 1800.f, true, false, false},   {401.f, 1800.f, true, true, false},
        {799.f, 1800.f, true, true, false},    {800.f, 1800.f, true, false, false},
        {10001.f, 1801.f, true, false, true},  {10001.f, 1800.f, true, false, false},
        {10499.f, 1900.f, true, false, true},  {10500.f, 1900.f, true, false, false},
        {10000.f, 1900.f, true, false, false}, {10200.f, 1900.f, false, false, false},
    };
    for (const Row& row : rows)
    {
        Dialog& family = *level->monologues->family;
        Dialog& skull = *level->monologues->skull;
        // Text left from an earlier row would otherwise count as this row's.
        family.textGraphic->setString("");
        skull.textGraphic->setString("");
        level->monologues->update(kinra::Vector2<float>(row.x, row.y), row.skullStanding);
        EXPECT_EQ(!family.textGraphic->getString().isEmpty(), row.family) << row.x << ", " << row.y;
        EXPECT_EQ(!skull.textGraphic->getString().isEmpty(), row.skull) << row.x << ", " << row.y;
    }
}

} // namespace
