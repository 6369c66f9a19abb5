#ifndef GAME_LEVELQUESTHOOKS_H
#define GAME_LEVELQUESTHOOKS_H

#include <optional>

class Objects_Inventory;
class QuestGiver;

/// What a level offers its characters and quest objects while it is the current state: the first level its
/// blacksmith and two quest objects, the village the count of its found items. A level implements the parts it
/// has; the others give nothing. The pointers are owned by the level's lists and live as long as the level.
class LevelQuestHooks
{
public:
    virtual ~LevelQuestHooks() = default;

    virtual QuestGiver* blacksmith() { return nullptr; }
    virtual Objects_Inventory* flintObject() { return nullptr; }
    virtual Objects_Inventory* smallAnimalObject() { return nullptr; }
    /// How many of the level's quest items are found; none for a level without them.
    virtual std::optional<int> foundItemCount() const { return std::nullopt; }
};

/// The current screen state as LevelQuestHooks, null when none is current or it implements none.
LevelQuestHooks* currentQuestHooks();

#endif
