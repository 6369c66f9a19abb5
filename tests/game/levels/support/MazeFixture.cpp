/*
 * Sets up the maze's world without gravity and gives tests short ways to place the hero and read
 * what was drawn or played. SetUp registers the section and the fake pictures before buildMaze
 * makes the level, and the hero exists only from then on. takeDraws and plays consume what they
 * read, so a call covers what happened since the one before.
 */
#include "levels/support/MazeFixture.h"

#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/Labyrinth.h"

namespace testsupport
{

void MazeFixture::SetUp()
{
    LevelFixture::SetUp();
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    useSectionText("name=labyrinth;physic_group_id=3;svg_count=4;svg_0_x=0;svg_0_y=0;svg_0_file=NULL;"
                   "svg_1_x=1280;svg_1_y=0;svg_1_file=NULL;svg_2_x=0;svg_2_y=720;svg_2_file=NULL;"
                   "svg_3_x=1280;svg_3_y=720;svg_3_file=NULL;");
    // The pictures the game generates, by size only.
    registerFakeImage("Player_Arret", 40, 40);
    registerFakeImage("background_silver", 32, 32);
    registerFakeImage("background_silver_x3", 64, 32);
    registerFakeImage("Bat", 60, 40);
    registerFakeImage("nuage1", 200, 200);
    registerFakeImage("Next_Level", 64, 64);
    registerFakeImage("arrow_silver", 60, 10);
    for (const char* name : {"PlayerTOP", "PlayerTOPARROW"})
        registerFakeAnimation(name, 4, 100.f, 40, 40);
    for (const char* name : {"Anim_Men", "Anim_Run_Wolf", "Anim_trans_W_M", "Anim_trans_M_W"})
        registerFakeAnimation(name, 4, 100.f, 60, 60);
}

Labyrinth* MazeFixture::buildMaze()
{
    return build<Labyrinth>(STATE_LABYRINTH);
}

PlayerTop* MazeFixture::hero() const
{
    return currentPlayerAs<PlayerTop>();
}

void MazeFixture::holdHeroAt(float x, float y)
{
    // hero() is null until buildMaze has run, so the maze must be built first.
    hero()->body->setPosition(kinra::Vector2<float>(x, y), true);
    hero()->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
}

std::vector<DrawRecord> MazeFixture::takeDraws(const std::string& kind)
{
    std::vector<DrawRecord> found;
    for (const DrawRecord& record : draws)
        if (record.kind == kind)
            found.push_back(record);
    // The whole record is emptied, not just kind: to compare two kinds from one frame, read draws
    // directly.
    draws.clear();
    return found;
}

int MazeFixture::plays(const void* source)
{
    int count = 0;
    // rfind from position 0 matches only at the start, so "play 100.00" counts and "stop" does
    // not.
    for (const std::string& event : audio.take(source))
        count += event.rfind("play", 0) == 0 ? 1 : 0;
    return count;
}

} // namespace testsupport
