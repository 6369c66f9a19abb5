#ifndef GAME_LEVEL1_MONOLOGUES_H
#define GAME_LEVEL1_MONOLOGUES_H

#include "Physics/Vector2.h"
#include "game/entities/TalkBox.h"

#include <memory>
#include <vector>

class Dialog;

/// The hero's two thoughts in the first level, each a text box shown while he stands in its place: his family's
/// before the burnt house, and the skull's before the skull while it stands. Made in the level's build after the
/// first two characters (the boxes' order), updated and drawn by the level once a frame. Main thread only.
class Monologues
{
public:
    Monologues();
    ~Monologues();
    Monologues(const Monologues&) = delete;
    Monologues& operator=(const Monologues&) = delete;

    /// Updates and draws the box of each place at holds; the skull's only while skullStanding.
    void update(kinra::Vector2<float> at, bool skullStanding);
    /// Appends the two boxes, family first.
    static void addTalkBoxes(std::vector<TalkBox>& boxes);

    /// Owned; in no list.
    std::unique_ptr<Dialog> family;
    std::unique_ptr<Dialog> skull;
};

#endif
