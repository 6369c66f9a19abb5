#ifndef GAME_PNJ_H
#define GAME_PNJ_H

#include "Physics/Vector2.h"
#include "game/entities/Character.h"
#include "game/entities/QuestGiver.h"
#include "game/entities/TalkBox.h"

#include <memory>
#include <string>
#include <vector>

class Dialog;

namespace ombel
{
class Sprite;
}

/// A non-player character: a standing picture with a marker above its head while it has something to say, and a
/// list of boxes it shows one after another as its talk logic (its behaviour, 1 to 17) opens them. The talk logic
/// reads the player's reach, items and interact byte, and may lock the player's input, hand out or take items,
/// unlock abilities and make the level's quest objects wanted (through LevelQuestHooks). The head-up display
/// draws the open box (drawNpcDialogs). No body; type EntityType::NonPlayer, depth CharacterDepth. The level pushes
/// it into the game manager's characters, which own it. Main thread only.
class Pnj : public Character, public QuestGiver
{
public:
    /// The box picture is boxImageFile in the dialogue-box folder; the picture pictureFile (at most one folder
    /// deep) in the characters' folder, named by its stem ("lvl1/OldLady.png": "OldLady"), centred on position;
    /// a picture that cannot be loaded is an empty sprite. The marker above the head is chosen by the current
    /// state flag (the level being built): the isometric marker MarkerRise above in the mirror room, the side-view
    /// one VillageMarkerRise above in the village and MarkerRise above elsewhere.
    Pnj(const std::string& boxImageFile, const std::string& pictureFile, kinra::Vector2<float> position,
        kinra::Vector2<float> boxPosition, kinra::Vector2<float> boxSize, int behaviour);
    /// Deletes the boxes, then the marker, then the picture.
    ~Pnj() override;

    /// Appends a box named key showing text laid out by layoutDialogText on one page: a help box (key beginning
    /// "Help") on the help picture, else a speech box on the character's box picture; shown until paged.
    void addDialog(const std::string& key, const std::string& text);
    /// The box addDialog makes of key and text in a box of boxSize, as it is drawn.
    static TalkBox talkBox(const std::string& key, const std::string& text, kinra::Vector2<float> boxSize);

    /// Nothing without boxes. Otherwise the talk logic, the open box's update, then the box flow: a finished
    /// box closes and the next one becomes current; the last one stays current, closed.
    void update() override;
    /// The marker (full while indicatorShown, else fading by MarkerFade a draw to 0), then the picture.
    void draw() override;

    /// Shows the marker again.
    void questObjectTaken() override;

    /// The current box is shown and updated this frame.
    bool open = false;
    /// Index in dialogs of the current box; never past the last.
    int current = 0;
    /// The marker above the head fades in (true) or out.
    bool indicatorShown = true;
    /// Top-left corner and size of every box, in screen units.
    kinra::Vector2<float> boxPosition;
    kinra::Vector2<float> boxSize;
    int behaviour;
    std::string boxImagePath;
    std::string helpImagePath;
    /// The boxes in the order added.
    std::vector<std::unique_ptr<Dialog>> dialogs;
    /// The marker above the head; never null.
    std::unique_ptr<ombel::Sprite> indicator;
    /// The marker's opacity, 0 to 255.
    float indicatorAlpha = 255.f;
    /// current at the end of the previous talk run (behaviours 1 and 2), a progress mark (behaviour 4).
    int lastIndex = 0;
    /// The blacksmith has put the roasted animal by the fire.
    bool roastAdded = false;

private:
    bool inReach2D(float radius) const;
    bool inReach3D(float radius) const;
    /// Lock: opens the box and locks the input (pausing the enemies) when it is free.
    void lock();
    /// Lets the input go at the end of a talk.
    void release();
    /// inReach, as given. Out of reach, a lock this character's talk took is let go: a talk begun mid-jump can
    /// carry the hero out of reach, where nothing else would end it; back in reach the talk locks again as usual.
    bool keepReach(bool inReach);
    /// Stops the player's main body while the input is locked and it moves sideways.
    static void hold();
    void talkBlacksmith();
    void talkOldWoman();
    void talkVeterans();
    void talkPeasant();
    /// The village's archer: box 0 holds the isometric hero's controls off, box 1 gives them back; then a box
    /// for each quest object found, and the bow with the third.
    void talkArcher();
    /// This character's talk took the input lock and has not let it go.
    bool holdsLock = false;
    /// Makes box index current and opens it; nothing when the character has no such box.
    void showBox(int index);
};

#endif
