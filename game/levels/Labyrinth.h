#ifndef GAME_LABYRINTH_H
#define GAME_LABYRINTH_H

#include "Physics/Vector2.h"
#include "game/entities/TalkBox.h"
#include "game/states/TopView.h"

#include <memory>
#include <string>
#include <vector>

class Dialog;
class MazeBats;

namespace kinra
{
class ColliderObject;
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The maze seen from above: 2560 x 1440 world units where eighteen werewolves hunt the hero under the open sky and
/// only wander under six drifting clouds; silver arrows picked up in the maze kill them, plain ones do not. Six bats
/// cross it, four text boxes help, and the exit on the top edge leads to the forest; a death starts the maze again.
/// Built by the state manager once the section "labyrinth" is current. Main thread only.
class Labyrinth : public TopView
{
public:
    /// A silver-arrow pick-up: its picture (disabled for update and hidden once taken) and how many it gives.
    struct SilverArrow
    {
        /// Owned.
        std::unique_ptr<ombel::Sprite> sprite;
        int count = 0;
    };

    /// Loads the maze's pictures, then builds the text boxes, the bats, the top-view hero at its start, the
    /// werewolves, the boundary walls, the clouds, the silver arrows, the exit and the bat sound, and centres the
    /// camera.
    Labyrinth();
    /// Releases the walls and the cloud sensors (last first), stops the hero's footsteps and releases the pictures
    /// this level loaded; the werewolves and the exit go with IngameState.
    ~Labyrinth() override;

    /// Loads into group "General" those of the maze's images whose names are not known yet, and remembers them.
    void loadResources() override;
    /// Releases the images loadResources registered, and only those: a name another owner loaded stays.
    void unloadResources() override;
    /// While the hero lives: clouds, pick-ups, moonlight, the hero's maze controls, the pictures, the bats, the text
    /// boxes and the exit marker; a dead hero asks for the maze again. Then GameManager::update, and the forest
    /// once the exit was reached.
    void update() override;

    /// A boundary wall of width x height centred on (x, y), in world units whatever the window's size.
    void addWall(float width, float height, float x, float y);
    /// Cloud index: a sensor circle of radius at (x, y) and its picture scaled (scaleX, scaleY).
    void addCloud(float radius, float x, float y, std::size_t index, float scaleX, float scaleY);
    /// Pick-up index at (x, y) giving count silver arrows (1 or 3, shown by its picture).
    void addSilverArrow(std::size_t index, float x, float y, int count);
    /// Each cloud's picture at its sensor, then the sensor one unit left; one gameRand() per cloud, whose value
    /// modulo the maze's height is the height a cloud at or beyond the left wrap line comes back at.
    void moveClouds();
    /// Gives the hero each pick-up he stands on (the box right of and below its picture) and shows the hint.
    void pickUpSilverArrows();
    /// Sets hunting on every werewolf whose position lies outside every cloud, on a rim included.
    void updateMoonlight();
    /// The centre of the last exit-group body of the game manager's triggers; false when there is none.
    bool findExit(kinra::Vector2<float>& centre) const;

    /// Contact callback of the clouds: the werewolf touching it stops hunting.
    static int onCloudContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// Contact callback of the exit: marks the current maze's exit reached.
    static int onLabyrinthExitContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// Its dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();

    /// "dialog02" shows since the last pick-up.
    bool silverHint = false;
    /// Set by the exit sensor.
    bool exitReached = false;
    /// By cloud index; owned.
    std::vector<std::unique_ptr<ombel::Sprite>> cloudSprites;
    /// Owned text boxes: after a plain arrow hit, after a pick-up, in the left strip, and the bow help.
    std::unique_ptr<Dialog> plainArrowDialog;
    std::unique_ptr<Dialog> silverArrowDialog;
    std::unique_ptr<Dialog> slowDialog;
    std::unique_ptr<Dialog> bowHelpDialog;
    /// Owned, in the maze walls' group.
    std::vector<kinra::ColliderObject*> walls;
    /// Owned, by cloud index, in the clouds' group.
    std::vector<kinra::Sensor*> clouds;
    /// Owned.
    std::unique_ptr<MazeBats> bats;
    /// By pick-up index.
    std::vector<SilverArrow> silverArrows;
    /// The exit marker "Next_Level", drawn over the frame 150 left of and 50 above the exit; owned.
    std::unique_ptr<ombel::Sprite> exitMarker;

private:
    /// Updates and draws the bow help, the pick-up hint and the plain-arrow hint (each renewed once finished) and
    /// the slow walk box in the left strip.
    void updateHints();
    /// The images of loadResources's table this level's loads registered.
    std::vector<std::string> m_loadedImages;
};

#endif
