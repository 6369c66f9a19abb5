#ifndef GAME_BOSSLINK_H
#define GAME_BOSSLINK_H

#include <functional>

/// What the spells and the sorceresses read of the mage boss without depending on its class: its mana and whether
/// its main sprite is flipped. The boss installs a source while it lives; without one the reading is full mana,
/// unflipped. Main thread only.
namespace BossLink
{

struct Reading
{
    float mana = 100.f;
    /// The boss's main sprite is flipped (it faces the other way than its art).
    bool flipped = false;
};

/// Installs source (empty: none). The boss sets it when it is made and clears it when it is destroyed.
void setSource(std::function<Reading()> source);
/// The installed source's reading, or the default one.
Reading read();

} // namespace BossLink

#endif
