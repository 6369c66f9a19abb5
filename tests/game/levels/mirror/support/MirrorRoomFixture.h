#ifndef TESTS_GAME_LEVELS_MIRROR_MIRRORROOMFIXTURE_H
#define TESTS_GAME_LEVELS_MIRROR_MIRRORROOMFIXTURE_H

#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Mirror.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/LevelMirror.h"
#include "game/levels/mirror/IntroTravel.h"
#include "game/levels/mirror/MirrorBeam.h"
#include "game/levels/mirror/MirrorControls.h"
#include "support/EventInjection.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport
{

/// Places of the mirror room the tests stand the hero on.
namespace MirrorPlaces
{
using V = kinra::Vector2<float>;
const V Mark1(1063.f, 1097.f);
const V Mark2(1063.f, 795.f);
const V Mark3(310.f, 790.f);
const V Window(425.f, 1380.f);
/// Near mark 1's variants (within 100) but outside its box.
const V BesideMark1(1063.f, 1170.f);
/// Far from every variant.
const V Alcove(1250.f, 1200.f);
} // namespace MirrorPlaces

/// The actions of a frame: shoot, interact (pressed) and interact held.
inline PlayerActions pressing(bool shoot, bool interact = false, bool held = false)
{
    PlayerActions actions;
    actions.shoot = shoot ? 1 : 0;
    actions.interact = interact ? 1 : 0;
    actions.interactHeld = held ? 1 : 0;
    return actions;
}

/// The mirror room built on a two-screen section with fake pictures, the top-view hero in the alcove.
class MirrorRoomFixture : public LevelFixture
{
protected:
    using V = kinra::Vector2<float>;

    void SetUp() override
    {
        LevelFixture::SetUp();
        registerFakeImage("mir", 16, 128);
        registerFakeImage("lum", 32, 16);
        for (const char* name : {"Rideau", "Rideau_Inverse", "Trappe", "Vampire_Stand", "Vampire_Walk"})
            registerFakeAnimation(name, 4, 100.f, 40, 40);
        useSectionText(
            "name=mirror;physic_group_id=3;svg_count=2;svg_0_x=0;svg_0_y=0;svg_0_direction=4;svg_0_file=NULL;"
            "svg_1_x=0;svg_1_y=720;svg_1_direction=1;svg_1_file=NULL;");
        room = build<LevelMirror>(STATE_LEVEL_MIRROR);
        controls = room->controls.get();
        hero = currentPlayerAs<PlayerTop>();
        ASSERT_NE(hero, nullptr);
        standAt(MirrorPlaces::Alcove);
    }

    /// The hero's body and entity at place, at rest.
    void standAt(V place)
    {
        hero->body->setPosition(place, true);
        hero->body->setLinearVelocity(V(0.f, 0.f));
        hero->x = place.x;
        hero->y = place.y;
    }
    /// One frame with the hero held at place.
    void frameAt(V place, const PlayerActions& actions = {}, const std::vector<sf::Event>& events = {})
    {
        standAt(place);
        frame(0.025f, actions, events);
    }
    /// Frames at place until the intro is over (at most limit).
    void skipIntro()
    {
        for (int i = 0; i < 600 && room->intro->running(); ++i)
            frameAt(MirrorPlaces::Alcove);
        ASSERT_FALSE(room->intro->running());
    }
    /// Puts variant in play on mark from a fresh approach: a frame beside it (zone 4), the wheel turns to it, a
    /// shot, a frame on the used mark.
    void place(V mark, int variant)
    {
        frameAt(MirrorPlaces::BesideMark1);
        frameAt(mark);
        ASSERT_GE(controls->markZone, 1);
        ASSERT_LE(controls->markZone, 3);
        while (controls->selectedVariant != variant)
        {
            frameAt(mark, {}, {wheelMoved(-1)});
            ASSERT_LE(controls->selectedVariant, controls->variantLast);
        }
        frameAt(mark, pressing(true));
        ASSERT_EQ(controls->mirrors[static_cast<std::size_t>(variant)]->kind, MIRROR_ACTIVE);
        frameAt(mark);
    }
    /// Runs frames at place while condition holds, at most limit; false when the limit was reached.
    template <typename Condition>
    bool runWhile(V place, Condition condition, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (!condition())
                return true;
            frameAt(place);
        }
        return !condition();
    }
    /// Solves the first vampire: variants 30, 33 and 35, the window, the kill and the return travel.
    void killFirst()
    {
        place(MirrorPlaces::Mark1, 30);
        place(MirrorPlaces::Mark2, 33);
        place(MirrorPlaces::Mark3, 35);
        frameAt(MirrorPlaces::Window, pressing(false, true));
        ASSERT_TRUE(room->beamOn);
        ASSERT_TRUE(runWhile(MirrorPlaces::Window, [this] { return room->storyStep != 10; }));
    }
    int drawsOf(const std::string& kind, std::size_t from) const
    {
        return static_cast<int>(std::count_if(draws.begin() + static_cast<long>(from), draws.end(),
                                              [&kind](const DrawRecord& record) { return record.kind == kind; }));
    }

    LevelMirror* room = nullptr;
    MirrorControls* controls = nullptr;
    PlayerTop* hero = nullptr;
};

} // namespace testsupport

#endif
