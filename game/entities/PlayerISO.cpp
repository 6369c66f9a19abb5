#include "game/entities/PlayerISO.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/entities/Arrow.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <optional>

namespace
{

/// The animation files, below the data folder; each registers the name after its last slash.
const char* const AnimationFolder = "Asset/Entity/Player/PlayerIso/";
const char* const AnimationFiles[] = {
    "AnimGoUp/AnimGoUp",
    "AnimGoDown/AnimGoDown",
    "AnimGoLeft/AnimGoLeft",
    "AnimGoLeft/AnimGoRight",
    "AnimGoUpLeft/AnimGoUpLeft",
    "AnimGoUpLeft/AnimGoUpRight",
    "AnimGoDownLeft/AnimGoDownLeft",
    "AnimGoDownLeft/AnimGoDownRight",
    "keoli_arrestation_arriere/AnimFreezeUp",
    "keoli_arrestation_diagonale-bas/AnimFreezeDownRight",
    "keoli_arrestation_diagonale-haut/AnimFreezeUpRight",
    "keoli_arrestation_frontale/AnimFreezeDown",
    "keoli_arrestation_laterale/AnimFreezeRight",
    "keoli_tir_arriere/AnimShootUp",
    "keoli_tir_diagonale-bas/AnimShootDownRight",
    "keoli_tir_diagonale-haut/AnimShootUpRight",
    "keoli_tir_frontale/AnimShootDown",
    "keoli_tir_laterale/AnimShootRight",
    "AnimStandLeft",
    "AnimStandFace",
    "AnimStandBack",
};
const char* const FirstAnimation = "AnimStandFace";
const char* const CaughtAnimation = "AnimFreezeRight";
/// A walking animation is not restarted while the sprite shows its name with this suffix either.
const char* const RunSuffix = "Run";

/// The bow sound: buffer name and file below the data folder.
const char* const ShotSoundName = "Tir";
const char* const ShotSoundFile = "Audio/SE/iso/Tir.wav";

constexpr float BodyWidth = 18.f;
constexpr float BodyHeight = 8.f;
constexpr float MaxSpeed = 5000.f;
constexpr float EnvironmentResistance = 0.5f;

/// Pixels per second a held key adds; running adds WalkSpeed / RunDivisor more.
constexpr float WalkSpeed = 225.f;
constexpr float RunDivisor = 1.25f;
/// The entity stands the sprite's height divided by this (whole pixels) above the body's centre.
constexpr int LiftDivisor = 5;

/// Half the side of the square around the hero in which a click changes no animation.
constexpr float AimDeadZone = 10.f;
constexpr float ArrowScale = 0.75f;

/// The direction keys as bits.
enum Key : unsigned
{
    Up = 1,
    Left = 2,
    Down = 4,
    Right = 8
};
const sf::Keyboard::Key KeyCodes[] = {sf::Keyboard::Z, sf::Keyboard::Q, sf::Keyboard::S, sf::Keyboard::D};
const sf::Keyboard::Key RunKey = sf::Keyboard::LShift;

/// An animation shown when the keys of `keys` are in one state and those of `others` in another.
struct KeyRow
{
    unsigned keys;
    unsigned others;
    const char* animation;
    bool flipped;
};

/// Held keys and keys not held: every matching row plays, so the last one wins.
const KeyRow WalkRows[] = {
    {Up, Down | Right | Left, "AnimGoUp", false},  {Down, Up | Right | Left, "AnimGoDown", false},
    {Left, Up | Down | Right, "AnimGoLeft", true}, {Right, Up | Down | Left, "AnimGoRight", false},
    {Up | Left, 0, "AnimGoUpLeft", true},          {Up | Right, 0, "AnimGoUpRight", false},
    {Down | Left, 0, "AnimGoDownLeft", true},      {Down | Right, 0, "AnimGoDownRight", false},
};

/// Keys released this frame and keys up: the standing pose of the frame the hero stops.
const KeyRow StandRows[] = {
    {Up, Left | Down | Right, "AnimStandBack", false}, {Down, Up | Left | Right, "AnimStandFace", false},
    {Left, Up | Down | Right, "AnimStandLeft", true},  {Right, Up | Left | Down, "AnimStandLeft", false},
    {Up | Left, Down | Right, "AnimStandBack", false}, {Up | Right, Left | Down, "AnimStandLeft", false},
    {Left | Down, Up | Right, "AnimStandLeft", true},  {Down | Right, Up | Left, "AnimStandFace", false},
};

/// Where the mouse lies from the hero on one axis: below the dead zone, strictly inside it, beyond it. Exactly on
/// one of its edges it lies nowhere.
enum class Band
{
    Before,
    Inside,
    Beyond
};

struct ShotRow
{
    Band x;
    Band y;
    const char* animation;
    bool flipped;
};

/// The shooting pose by the mouse's sector (x: left to right, y: top to bottom).
const ShotRow ShotRows[] = {
    {Band::Beyond, Band::Beyond, "AnimShootDownRight", false}, {Band::Beyond, Band::Inside, "AnimShootRight", false},
    {Band::Beyond, Band::Before, "AnimShootUpRight", false},   {Band::Inside, Band::Before, "AnimShootUp", false},
    {Band::Before, Band::Before, "AnimShootUpRight", true},    {Band::Before, Band::Inside, "AnimShootRight", true},
    {Band::Before, Band::Beyond, "AnimShootDownRight", true},  {Band::Inside, Band::Beyond, "AnimShootDown", false},
};

std::optional<Band> band(float mouse, float hero)
{
    if (mouse > hero + AimDeadZone)
        return Band::Beyond;
    if (mouse < hero - AimDeadZone)
        return Band::Before;
    if (hero - AimDeadZone < mouse && mouse < hero + AimDeadZone)
        return Band::Inside;
    return std::nullopt;
}

/// The key's state on keyboard 0; up when there is no keyboard.
int keyState(sf::Keyboard::Key key)
{
    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    return keyboard != nullptr ? keyboard->getKeyState(key) : ombel::KeyState::None;
}

/// The direction keys whose state is state, as bits.
unsigned keysIn(const int (&states)[4], int state)
{
    unsigned keys = 0;
    for (unsigned i = 0; i < 4; ++i)
        if (states[i] == state)
            keys |= 1u << i;
    return keys;
}

ombel::Animation* animation(const char* name)
{
    return ombel::DataManager::getInstance()->getAnimation(name, "");
}

} // namespace

PlayerISO::PlayerISO(const Player& from) : Player(from)
{
    init();
}

PlayerISO::~PlayerISO() = default;

std::vector<std::string> PlayerISO::assetFiles()
{
    std::vector<std::string> files;
    for (const char* file : AnimationFiles)
        files.push_back(dataFile(AnimationFolder) + file);
    return files;
}

void PlayerISO::init()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // A file that cannot be read leaves its name without animation; the resource manager reports it.
    for (const std::string& file : assetFiles())
        static_cast<void>(data->loadAnimation(file, "General"));

    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(BodyWidth, BodyHeight));
    body->setMaxSpeed(MaxSpeed);
    body->bouncingCoef = 0.f;
    body->setEnvironmentResistance(EnvironmentResistance);
    addBody(body, PhysicsGroup::PlayerBody);

    replaceAnimation(FirstAnimation);
    graphic->setFlipX(false);

    // A buffer already held is kept, not read again; without the file the sound has none and plays nothing.
    if (data->getSound(ShotSoundName) == nullptr)
        static_cast<void>(data->loadSound(ShotSoundName, dataFile(ShotSoundFile), "General"));
    shotSound = std::make_unique<sf::Sound>();
    if (const sf::SoundBuffer* buffer = data->getSound(ShotSoundName))
        shotSound->setBuffer(*buffer);

    armed = 0;
    controlsEnabled = true;
    frozen = false;
}

std::optional<int> PlayerISO::arrowArming() const
{
    return armed;
}

void PlayerISO::update()
{
    if (controlsEnabled)
    {
        move();
        shoot();
    }
    checkCaught();
}

void PlayerISO::move()
{
    int states[4];
    for (unsigned i = 0; i < 4; ++i)
        states[i] = keyState(KeyCodes[i]);
    const unsigned held = keysIn(states, ombel::KeyState::Held);
    const unsigned released = keysIn(states, ombel::KeyState::Released);
    const unsigned up = keysIn(states, ombel::KeyState::None);

    const float speed = keyState(RunKey) == ombel::KeyState::Held ? WalkSpeed + WalkSpeed / RunDivisor : WalkSpeed;
    kinra::Vector2<float> velocity(0.f, 0.f);
    if (held & Up)
        velocity.y -= speed;
    if (held & Left)
        velocity.x -= speed;
    if (held & Down)
        velocity.y += speed;
    if (held & Right)
        velocity.x += speed;

    for (const KeyRow& row : WalkRows)
    {
        if ((held & row.keys) != row.keys || (held & row.others) != 0)
            continue;
        const std::string shown = graphic->getAnimationName();
        if (shown == row.animation || shown == std::string(row.animation) + RunSuffix)
            continue;
        graphic->playAnimation(animation(row.animation));
        graphic->setFlipX(row.flipped);
    }
    for (const KeyRow& row : StandRows)
    {
        if ((released & row.keys) != row.keys || (up & row.others) != row.others)
            continue;
        graphic->playAnimation(animation(row.animation));
        graphic->setFlipX(row.flipped);
    }

    if (bodies.empty())
        return;
    kinra::PhysicObject* body = bodies.front();
    if (velocity.x != 0.f || velocity.y != 0.f)
        body->setLinearVelocity(velocity);
    const kinra::Vector2<float> centre = body->getPosition();
    setPosition(centre.x, centre.y - static_cast<float>(graphic->getHeight() / LiftDivisor), 0.f);
}

void PlayerISO::shoot()
{
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    if (mouse == nullptr || mouse->getRightButtonState() != ombel::KeyState::Pressed || !controlsEnabled || arrows <= 0)
        return;
    const kinra::Vector2<float> target = mouse->getPosition(false);
    const std::optional<Band> bandX = band(target.x, x);
    const std::optional<Band> bandY = band(target.y, y);
    for (const ShotRow& row : ShotRows)
    {
        if (bandX != row.x || bandY != row.y)
            continue;
        replaceAnimation(row.animation);
        graphic->setFlipX(row.flipped);
        graphic->rewindAnimation();
        graphic->resumeAnimation();
        // The new sprite goes where the old one stood: the next frame draws it before the hero moves it.
        setPosition(x, y, z);
        break;
    }
    shotSound->play();
    auto arrow =
        std::make_unique<Arrow>(x, y, z, kinra::Vector2<float>(target.x - x, target.y - y), PhysicsGroup::PlayerArrows);
    arrow->graphic->setScale(ArrowScale, ArrowScale);
    addObject(std::move(arrow));
    arrows -= 1;
}

void PlayerISO::checkCaught()
{
    if (health >= 1 || !controlsEnabled)
        return;
    graphic->playAnimation(animation(CaughtAnimation));
    armed = 0;
    controlsEnabled = false;
    frozen = true;
}
