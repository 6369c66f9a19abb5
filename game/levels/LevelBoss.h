#ifndef GAME_LEVELBOSS_H
#define GAME_LEVELBOSS_H

#include "game/entities/BodyPicturesSource.h"
#include "game/states/ScrollView.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kinra
{
class DynamicObject;
}

namespace ombel
{
class Sprite;
}

/// The boss arena: the hero fully equipped against the mage boss, six platforms that carry him only while he falls
/// during the fight, each drawn as a stone slab over its body only while it carries him, and four debug keys. No
/// exit: the fight's end is the boss's. Built by the state manager once the section "levelBoss" is current. Main
/// thread only.
class LevelBoss : public ScrollView, public BodyPicturesSource
{
public:
    /// Places and equips the current player, starts the fight again, pairs the fight's groups, loads the spell
    /// animations and the slab's picture, and builds the platforms (off) with their slabs.
    LevelBoss();
    /// Releases the spell animations and the slab's picture, then the platforms, last first; the boss lives on (the
    /// next build resets it) with its body switched off.
    ~LevelBoss() override;

    /// The boss's update, the platform rules, the debug keys, the boss's draw (in every phase), then
    /// GameManager::update.
    void update() override;

    /// The platform rules for a hero of vertical velocity vy (negative is up) at height y: all off when platform 0
    /// is on and the hero rises faster than 100 or is at 520 or lower, and whenever phase is the change to the
    /// demon; then all on when phase is above 1, vy > 500 and platform 0 is off.
    void switchPlatforms(float vy, float y, int phase);

    /// Starts the fight again: the boss (made when missing) at full health and mana, its body switched on and moved
    /// to (1280, 250), its timer at 0 and its phase the change back into the mage; a sword sensor left from an earlier
    /// fight is deleted.
    static void resetBoss();
    /// Adds the fight's group pairs to the physics world, making the fight's groups that hold them when missing; a
    /// pair already listed is not added again. The pairs stay after the level ends.
    static void registerFightPairs();
    /// The spell animation files as the level opens them.
    static std::vector<std::string> spellFiles();

    /// The boss's pairs (it lives out of the game manager's lists) and each platform ("ArenaPlatform") shown by its
    /// slab.
    void declareBodyPictures(BodyPictures& pairs) const override;

    /// Owned, in the order made; in the platforms' group.
    std::vector<kinra::DynamicObject*> platforms;

protected:
    /// Each platform's slab while the platform is on.
    void drawLevelPictures() override;

private:
    /// The slab's picture stretched over each platform's body, in the platforms' order.
    std::vector<std::unique_ptr<ombel::Sprite>> m_slabs;
};

#endif
