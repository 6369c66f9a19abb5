#ifndef GAME_OBJECTS_INVENTORY_H
#define GAME_OBJECTS_INVENTORY_H

#include "game/entities/Entity.h"
#include "game/entities/TalkBox.h"

#include <memory>
#include <string>
#include <vector>

class Dialog;

namespace ombel
{
class Sprite;
}

/// A quest object lying in a level: the flint (kind 1), the small animal (2) or the agility rune (3), under a
/// glow, optionally bobbing. In reach of the player it opens a box: box 0 while it is not wanted, box 1 once it is;
/// when box 1 is finished the object is taken (invisible) and rewards the player: the flint or the animal as an
/// item (the level's blacksmith shows his marker again), the rune the double jump. The head-up display updates and
/// draws the open box (drawInventoryObjectDialogs). No body; type EntityType::QuestObject. The level pushes it into
/// the game manager's objects, which own it. Main thread only.
class Objects_Inventory : public Entity
{
public:
    static constexpr int Flint = 1;
    static constexpr int SmallAnimal = 2;
    static constexpr int AgilityRune = 3;

    /// The kind's two boxes, picture and glow, centred on (x, y). A kind outside 1 to 3 is logged and gets no box
    /// nor picture: it is never approached.
    Objects_Inventory(float x, float y, float z, int kind, bool bobbing, bool wanted);
    /// Deletes the boxes, then the glow, then the picture.
    ~Objects_Inventory() override;

    /// Appends a box named key with text as it stands, at BoxPosition on the screen: a help box (key
    /// beginning "Help", HelpBoxSize, HelpBoxTimeMs) or an object box (ObjectBoxSize, ObjectBoxTimeMs).
    void addDialog(std::string key, std::string text, int linesPerPage);
    /// The boxes of every kind, as they are drawn.
    static std::vector<TalkBox> talkBoxes();

    /// Closes the box, picks the box by wanted, bobs, then in reach (ReachSquared) of a visible object opens
    /// the box and, once a wanted object's box is finished, gives its reward.
    void update() override;
    /// While visible: the picture, then the glow, at (x, y).
    void draw() override;

    /// Index 0: not wanted yet; 1: taken.
    std::vector<std::unique_ptr<Dialog>> dialogs;
    bool wanted;
    bool bobbing;
    bool visible = true;
    int current = 0;
    /// The current box is shown this frame.
    bool open = false;
    /// Milliseconds of game time bobbed.
    float bobPhase = 0.f;
    /// The glow; never null.
    std::unique_ptr<ombel::Sprite> effect;
    int kind;
};

#endif
