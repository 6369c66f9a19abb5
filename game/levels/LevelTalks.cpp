/*
 * Builds one list of dialogue boxes by calling the static talkBoxes of five levels and of
 * Objects_Inventory in turn.
 */
#include "game/levels/LevelTalks.h"

#include "game/entities/Objects_Inventory.h"
#include "game/levels/Labyrinth.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3.h"
#include "game/levels/LevelMirror.h"

std::vector<TalkBox> allTalkBoxes()
{
    std::vector<TalkBox> boxes;
    // The boxes keep the order of this list, whatever each source returns.
    for (std::vector<TalkBox> (*source)() :
         {&Level1::talkBoxes, &Labyrinth::talkBoxes, &Level2Forest::talkBoxes, &LevelMirror::talkBoxes,
          &Level3::talkBoxes, &Objects_Inventory::talkBoxes})
    {
        std::vector<TalkBox> more = source();
        boxes.insert(boxes.end(), more.begin(), more.end());
    }
    return boxes;
}
