#ifndef TESTS_GAME_QUESTLEVEL_H
#define TESTS_GAME_QUESTLEVEL_H

#include "game/entities/LevelQuestHooks.h"
#include "game/entities/Pnj.h"
#include "game/states/IngameState.h"

#include <optional>

namespace testsupport
{

/// A level screen that offers its characters the quest hooks the test sets (the first level's blacksmith and
/// objects, the village's found count). The pointers are not owned: the game manager's lists hold them.
class QuestLevel : public IngameState, public LevelQuestHooks
{
public:
    Pnj* blacksmith() override { return smith; }
    Objects_Inventory* flintObject() override { return flint; }
    Objects_Inventory* smallAnimalObject() override { return animal; }
    std::optional<int> foundItemCount() const override { return found; }

    Pnj* smith = nullptr;
    Objects_Inventory* flint = nullptr;
    Objects_Inventory* animal = nullptr;
    std::optional<int> found;
};

} // namespace testsupport

#endif
