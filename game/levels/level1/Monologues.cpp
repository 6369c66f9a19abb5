/*
 * Builds two text boxes from fixed lines and shows each while the given position lies in its
 * range. The x ranges do not overlap, so at most one box shows per call. Outside its range a box
 * is neither updated nor drawn.
 */
#include "game/levels/level1/Monologues.h"

#include "game/common/DataPaths.h"
#include "game/levels/LevelKit.h"
#include "game/ui/Dialog.h"

#include <string>

namespace
{

using LevelKit::TalkLine;

const kinra::Vector2<float> MonologuePlace(100.f, 100.f);
const kinra::Vector2<float> MonologueSize(500.f, 200.f);
constexpr int LinesPerPage = 2;
constexpr int CharacterSize = 28;
/// Negative: shown until paged.
constexpr int DisplayTime = -1;
const char* const MonologueBox = "Asset/Interface/Dialbox/dial_pnj1.png";
const TalkLine Family = {"dialog05", "Ma famille... ma maison... pourquoi ?"};
const TalkLine Skull = {"dialog06", "Ce crâne semble fragile..."};
// Where they show: strictly between the x bounds; the skull's also below SkullY.
const float FamilyX[2] = {400.f, 800.f};
const float SkullX[2] = {10000.f, 10500.f};
constexpr float SkullY = 1800.f;

// Both boxes share place, size and paging, so only the line's key and text differ between them.
std::unique_ptr<Dialog> makeDialog(const TalkLine& line, const std::string& box)
{
    return std::make_unique<Dialog>(line.key, MonologuePlace, MonologueSize, line.text, LinesPerPage, CharacterSize,
                                    DisplayTime, box, true);
}

} // namespace

Monologues::Monologues()
{
    const std::string box = dataFile(MonologueBox);
    family = makeDialog(Family, box);
    skull = makeDialog(Skull, box);
}

Monologues::~Monologues() = default;

void Monologues::update(kinra::Vector2<float> at, bool skullStanding)
{
    if (at.x > FamilyX[0] && at.x < FamilyX[1])
    {
        family->update();
        family->draw();
    }
    // Once the skull is broken the caller passes false and this thought stops, even with the hero
    // still in range.
    if (at.x > SkullX[0] && at.x < SkullX[1] && at.y > SkullY && skullStanding)
    {
        skull->update();
        skull->draw();
    }
}

// Uses the same lines and size constants as the dialogs, so a changed text or size reaches both.
void Monologues::addTalkBoxes(std::vector<TalkBox>& boxes)
{
    for (const TalkLine& monologue : {Family, Skull})
        boxes.push_back(TalkBox{monologue.key, monologue.text, MonologueSize, CharacterSize, LinesPerPage});
}
