/*
 * Runs the boss fight on a boss instance that outlives the level, so the constructor first puts
 * him back to his starting state. It then loads the pictures and builds one body and one slab
 * sprite per platform row; the two lists are matched by index. Each frame updates the boss,
 * switches the platforms by the hero's speed, height and the boss's phase, reads the fight's keys,
 * draws the boss and ends with GameManager::update. The level releases the platform bodies itself,
 * but only switches off the boss's body.
 */
#include "game/levels/LevelBoss.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Boss.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityDraw.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "levelnumbers/LevelBoss.h"

namespace
{

// Places.
const kinra::Vector2<float> PlayerStart(450.f, 560.f);
const float PlayerDepth = 100.f;
const int StartHealth = 3;
const int StartArrows = 10;
const kinra::Vector2<float> BossStart(1280.f, 250.f);

// Platforms: levelnumbers::levelboss::Platforms; each drawn as this stone slab stretched over its body while on.
const LevelKit::Resource SlabPicture[] = {LevelKit::image("ArenaSlab", "Asset/Item/Dalle_arene.png")};

// Platform rules: speeds in px/s (negative is up), heights in px.
const float RisingSpeed = -100.f;
// Heights grow downwards, so y 520 and anything larger counts as low.
const float LowHeight = 520.f;
const float FallingSpeed = 500.f;

// The spell animations, loaded for the fight.
const LevelKit::Resource SpellFiles[] = {
    LevelKit::animation("Asset/Entity/Spell/Fireball/fireball.anm"),
    LevelKit::animation("Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm"),
    LevelKit::animation("Asset/Entity/Spell/Fireball/birth/birth_fireball.anm"),
    LevelKit::animation("Asset/Entity/Spell/Thunder/lightning.anm"),
    LevelKit::animation("Asset/Entity/Spell/Pool/Fire/pool_fire.anm"),
    LevelKit::animation("Asset/Entity/Spell/Pool/Electricity/pool_electricity.anm"),
};

/// A new sprite of the slab's picture stretched over the platform row (its picture's whole box on the body's).
std::unique_ptr<ombel::Sprite> slabOver(const LevelKit::Rect& row)
{
    // The picture is looked up by name, so SlabPicture must be loaded before this is called.
    auto sprite = std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getImage(SlabPicture[0].name));
    const kinra::Vector2<int> size = sprite->getDimensions();
    // An empty picture keeps its scale, which avoids a division by zero. Otherwise a row 200 wide
    // over a picture 400 wide gives a horizontal scale of 0.5.
    if (size.x > 0 && size.y > 0)
        sprite->setScale(row.width / static_cast<float>(size.x), row.height / static_cast<float>(size.y));
    // The row holds the body's centre, while the sprite is placed by its top-left corner: centre x
    // 600 and width 200 give 500.
    sprite->setPosition(kinra::Vector2<float>(row.x - row.width / 2.f, row.y - row.height / 2.f), 1);
    return sprite;
}

// Without an input manager or a first keyboard the key reads as None, so both helpers below answer
// false.
ombel::KeyState::State keyState(sf::Keyboard::Key key)
{
    const ombel::InputManager* input = ombel::InputManager::getExistingInstance();
    const ombel::Keyboard* keyboard = input != nullptr ? input->getKeyboard(0) : nullptr;
    return keyboard != nullptr ? static_cast<ombel::KeyState::State>(keyboard->getKeyState(key))
                               : ombel::KeyState::None;
}

// A key that is merely Held does not count, unlike in down.
bool pressed(sf::Keyboard::Key key)
{
    return keyState(key) == ombel::KeyState::Pressed;
}

bool down(sf::Keyboard::Key key)
{
    const ombel::KeyState::State state = keyState(key);
    return state == ombel::KeyState::Pressed || state == ombel::KeyState::Held;
}

} // namespace

LevelBoss::LevelBoss()
{
    Player* player = currentPlayer();
    if (player != nullptr)
    {
        placePlayer(player, PlayerStart.x, PlayerStart.y, PlayerDepth);
        player->health = StartHealth;
        player->arrows = StartArrows;
        player->hasBow = true;
    }
    if (PlayerScroll* hero = currentScrollPlayer())
    {
        hero->hasSword = true;
        hero->hasDoubleJump = true;
    }

    resetBoss();
    registerFightPairs();
    LevelKit::load(SpellFiles);
    LevelKit::load(SlabPicture);

    for (const LevelKit::Rect& row : levelnumbers::levelboss::Platforms)
    {
        // Slab and body are added in the same turn of the loop, which keeps index i the same
        // platform in both lists.
        m_slabs.push_back(slabOver(row));
        auto* platform = new kinra::DynamicObject(new kinra::BoundingConvex(row.width, row.height));
        platforms.push_back(platform);
        platform->setPosition(kinra::Vector2<float>(row.x, row.y), true);
        platform->setMaxSpeed(0.f);
        platform->setPhysicGroupId(PhysicsGroup::BossPlatforms);
        // Platforms start switched off; switchPlatforms turns them on during the fight.
        platform->setActive(false);
    }
}

LevelBoss::~LevelBoss()
{
    LevelKit::unload(SpellFiles);
    // The sprites go before the picture they show is unloaded.
    m_slabs.clear();
    LevelKit::unload(SlabPicture);
    while (!platforms.empty())
    {
        releaseBody(platforms.back());
        platforms.pop_back();
    }
    // The boss outlives the level; its body stays out of the next level's world until the next fight.
    if (Boss* boss = Boss::getExistingInstance(); boss != nullptr && !boss->bodies.empty())
        boss->bodies.front()->setActive(false);
}

std::vector<std::string> LevelBoss::spellFiles()
{
    return LevelKit::files(SpellFiles);
}

void LevelBoss::declareBodyPictures(BodyPictures& pairs) const
{
    if (const Boss* boss = Boss::getExistingInstance())
        boss->declareBodyPictures(pairs);
    // A platform without a slab is still declared, with a null picture.
    for (std::size_t i = 0; i < platforms.size(); ++i)
        pairs.add("ArenaPlatform", platforms[i], i < m_slabs.size() ? m_slabs[i].get() : nullptr);
}

void LevelBoss::drawLevelPictures()
{
    for (std::size_t i = 0; i < platforms.size() && i < m_slabs.size(); ++i)
        if (platforms[i]->isActive())
            drawGraphic(m_slabs[i].get(), "slab");
}

// All platforms switch together, so the front one's state stands for the whole set.
void LevelBoss::switchPlatforms(float vy, float y, int phase)
{
    if (platforms.empty())
        return;
    const auto setAll = [this](bool on)
    {
        for (kinra::DynamicObject* platform : platforms)
            platform->setActive(on);
    };
    // Platforms that are on go off when the hero rises faster than 100 px/s or is low: vy -150
    // switches them off, while vy -50 at y 400 leaves them on. BOSS_TO_DEMON forces them off
    // whatever he does.
    if ((platforms.front()->isActive() && (vy < RisingSpeed || y >= LowHeight)) || phase == BOSS_TO_DEMON)
        setAll(false);
    // They come on only in phases after BOSS_TO_MAGE and in a fast fall: vy 600 is enough, exactly
    // 500 is not.
    if (phase > BOSS_TO_MAGE && vy > FallingSpeed && !platforms.front()->isActive())
        setAll(true);
}

void LevelBoss::update()
{
    Boss* boss = Boss::getInstance();
    // Runs before the platform rule, so that rule reads the phase this update leaves.
    boss->update();

    // With no player or no body the platforms keep their last state.
    if (Player* player = currentPlayer(); player != nullptr && !player->bodies.empty())
    {
        const kinra::PhysicObject* body = player->bodies.front();
        switchPlatforms(body->getLinearVelocity().y, body->getPosition().y, boss->phase);
    }

    // Control may be held, but D or S must be freshly pressed, so holding the pair does not set
    // the mana again each frame.
    if (down(sf::Keyboard::LControl) && pressed(sf::Keyboard::D))
        boss->mana = 0.f;
    if (down(sf::Keyboard::LControl) && pressed(sf::Keyboard::S))
        boss->mana = Boss::FullMana;
    if (pressed(sf::Keyboard::K))
    {
        if (Player* player = currentPlayer())
        {
            player->health = StartHealth;
            player->arrows = StartArrows;
        }
    }
    if (pressed(sf::Keyboard::P))
        StateManager::getInstance()->changeState(STATE_ENDING);

    // Drawn in every phase: while he changes form his body stays in the world, where it drifts.
    boss->draw();
    GameManager::getInstance()->update();
}

void LevelBoss::resetBoss()
{
    Boss* boss = Boss::getInstance();
    boss->health = Boss::FullHealth;
    boss->mana = Boss::FullMana;
    // Relies on the boss having at least one body; front() on an empty list is undefined.
    kinra::PhysicObject* body = boss->bodies.front();
    body->setPosition(BossStart, true);
    // The fight's end, or the last level's destructor, switched it off.
    body->setActive(true);
    boss->actionTimer = 0.f;
    // In this phase switchPlatforms cannot turn the platforms on.
    boss->phase = BOSS_TO_MAGE;
    // The first body is the one kept and reused; with two bodies, the second is dropped here.
    if (boss->bodies.size() > 1)
    {
        kinra::PhysicObject* last = boss->bodies.back();
        // Taken off the list before its release, so the list does not keep a pointer to a released
        // body.
        boss->bodies.pop_back();
        releaseBody(last);
    }
}

void LevelBoss::registerFightPairs()
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
    {
        // A group that already exists is reused, and one is created only when the lookup finds
        // none. Several pairs may therefore share the same first group.
        kinra::PhysicGroup* group = world->getGroup(pair.first);
        if (group == nullptr)
            group = world->createGroup(pair.first);
        group->addInteractingGroup(pair.second, pair.colliding);
    }
}
