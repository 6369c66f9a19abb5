#ifndef GAME_LEVEL1_MINEHANDOFF_H
#define GAME_LEVEL1_MINEHANDOFF_H

#include <memory>

class Mine;

/// The collapsing mine as the first level holds it: made at its place in the level's build (its bodies come
/// between the tentacles and the bonuses), updated by the level once a frame after the skull, and deleted with the
/// level, before the level's section unloads the group its boulder is in. Its state and time left go to the music
/// areas. Main thread only.
class MineHandOff
{
public:
    /// Makes the mine (its beams' and boulder's bodies, its pictures in the objects list).
    MineHandOff();
    /// Deletes the mine, its bodies with it.
    ~MineHandOff();
    MineHandOff(const MineHandOff&) = delete;
    MineHandOff& operator=(const MineHandOff&) = delete;

    void update();

    /// The mine's state: 0 intact, 1 countdown running, 2 collapsed.
    int state() const;
    /// The countdown's milliseconds left (below 0 after the collapse).
    int timeLeftMs() const;
    /// Lives as long as this.
    Mine& mine() { return *m_mine; }
    const Mine& mine() const { return *m_mine; }

private:
    std::unique_ptr<Mine> m_mine;
};

#endif
