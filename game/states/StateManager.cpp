#include "game/states/StateManager.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/common/DataPaths.h"
#include "game/common/SoundBufferCache.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelTransition.h"
#include "game/states/MotherState.h"
#include "game/states/StateObserver.h"
#include "game/states/StateRegistry.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "utils/Logger.h"

#include <SFML/Window/Keyboard.hpp>

#include <memory>
#include <string>

namespace
{

const char* const SharedGroup = "General";

/// Flags that keep the level put aside by the pause menu: the menus reachable from it and the resume itself.
constexpr int KeepsSavedLevel = STATE_MENU_CHOICE | STATE_MENU_OPTION | STATE_MENU_CONTROL | STATE_MENU_SOUND |
                                STATE_MENU_LANGUAGE | STATE_CREDITS | STATE_RESUME;

void loadSharedImage(const std::string& name, const std::string& file)
{
    ombel::DataManager::getInstance()->loadImage(name, file, nullptr, false, SharedGroup);
}

void loadSharedAnimation(const std::string& file)
{
    // A missing file is reported by the resource manager; the name then has no animation.
    (void)ombel::DataManager::getInstance()->loadAnimation(file, SharedGroup);
}

int keyState(const ombel::Keyboard* keyboard, sf::Keyboard::Key key)
{
    return keyboard != nullptr ? keyboard->getKeyState(key) : ombel::KeyState::None;
}

void setGravity(float strength)
{
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, strength));
}

} // namespace

StateManager::StateManager()
{
    GuiHost::install(this);
    ScreenHost::install(this);
}

StateManager::~StateManager()
{
    deleteCurrentState();
    delete savedState;
    savedState = nullptr;
    if (GuiHost::current() == this)
        GuiHost::install(nullptr);
    if (ScreenHost::current() == this)
        ScreenHost::install(nullptr);
}

kinra::Vector2<float> StateManager::viewCentre() const
{
    const sf::Vector2f& centre =
        Camera::getInstance(kinra::Vector2<float>(640.f, 360.f), kinra::Vector2<float>(1280.f, 720.f))->getCenter();
    return kinra::Vector2<float>(centre.x, centre.y);
}

float StateManager::gameFrameTime() const
{
    return GameManager::getInstance()->getElapsedTime();
}

bool StateManager::interactAction() const
{
    return playerActions.interact != 0;
}

bool StateManager::onInit()
{
    loadSharedResources();
    setupCollisionGroups();
    Camera::getInstance(kinra::Vector2<float>(640.f, 360.f), kinra::Vector2<float>(1280.f, 720.f));
    LevelRegistry::getInstance()->loadList(dataFile("Level/levels"));
    setGravity(5300.f);
    buildCurrentState(STATE_LOGO);
    if (m_observer != nullptr)
        m_observer->initialised();
    return true;
}

bool StateManager::onUpdate()
{
    GameManager::getInstance()->frameTime = ombel::SFMLManager::getInstance()->getFrameTime();
    BgmManager::getInstance()->update();
    mapInput();
    if (currentState != nullptr)
    {
        if (m_observer != nullptr)
            m_observer->drawStarting();
        currentState->draw();
        // The state's sprites go out before its update may delete what they show.
        if (ombel::SpriteBatch* batch = ombel::SFMLManager::getInstance()->getSpriteBatch())
            batch->flush();
        if (m_observer != nullptr)
        {
            m_observer->drawFinished();
            m_observer->updateStarting();
        }
        currentState->update();
        if (m_observer != nullptr)
            m_observer->updateFinished();
    }
    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    if (keyState(keyboard, sf::Keyboard::F12) == ombel::KeyState::Pressed)
        requestScreenshot("image.png", 1280, 720);
    // The first numpad key pressed, 1 to 9, jumps to the level of its row.
    const StateRegistry* states = StateRegistry::getInstance();
    for (int key = 1; key <= 9; ++key)
    {
        const LevelRow* level = states->levelOfNumpadKey(key);
        const auto numpad = static_cast<sf::Keyboard::Key>(sf::Keyboard::Numpad1 + key - 1);
        if (level != nullptr && keyState(keyboard, numpad) == ombel::KeyState::Pressed)
        {
            goToLevel(level->flag);
            break;
        }
    }
    applyPendingSwitch();
    const bool running = currentState != nullptr;
    if (m_observer != nullptr)
        m_observer->updated(running);
    return running;
}

bool StateManager::onQuit()
{
    // The game's own objects go while the engine managers they use still live, audio first: a music left
    // streaming would call the audio library from its thread after the program's end.
    if (BgmManager* bgm = BgmManager::getExistingInstance())
    {
        bgm->music.stop();
        bgm->menuSounds.sound.stop();
    }
    BgmManager::destroyInstance();
    // The states' destructors use the managers (a loading state joins its thread, a level empties the lists).
    deleteCurrentState();
    delete savedState;
    savedState = nullptr;
    if (GameManager* world = GameManager::getExistingInstance())
        world->clearLists();
    // After the states: the cache serves any thread, a loading screen's among them until it is joined.
    SoundBufferCache::destroyInstance();
    // The players' bodies belong to the physics world while it lives: they go with it.
    if (PlayerKindRegistry* players = PlayerKindRegistry::getExistingInstance())
        players->resetPlayers();
    // The boss's body and pictures likewise, with the animations and images it loaded.
    Boss::destroyInstance();
    PlayerScroll::releaseSounds();
    Hud::destroyInstance();
    Camera::destroyInstance();
    LevelRegistry::destroyInstance();
    releaseSharedResources();
    return true;
}

void StateManager::loadSharedResources()
{
    loadSharedImage("cursor", dataFile("Asset/Interface/Hud/cursor.png"));
    loadSharedImage("pause", dataFile("Asset/Interface/pauseScreen.png"));
    loadSharedImage("Next_Level", dataFile("Asset/Interface/fleche.png"));
    loadSharedImage("pixel", dataFile("Asset/Interface/blank.png"));
    loadSharedAnimation(dataFile("Asset/Entity/Objects_Inventory/effet_objet/anm_objet_effet.anm"));
    loadSharedImage("arrow", dataFile("Asset/Entity/Arrow/arrow.png"));
    loadSharedImage("arroweffect", dataFile("Asset/Entity/Arrow/arroweffect.png"));
    loadSharedImage("arrowSpider", dataFile("Asset/Entity/Arrow/arrowSpider.png"));
    loadSharedImage("arrow_silver", dataFile("Asset/Entity/Arrow/arrow_silver.png"));
    loadSharedImage("goutte", dataFile("Asset/Fx/goutte/la_goutte.png"));
    loadSharedImage("goutte2", dataFile("Asset/Fx/goutte/la_goutte2.png"));
    loadSharedAnimation(dataFile("Asset/Fx/goutte/impact_eau/impact_eau.anm"));
    for (int i = 1; i <= 12; ++i)
        loadSharedImage("roche_mine" + std::to_string(i),
                        dataFile("Asset/Fx/roche_mine/roche") + std::to_string(i) + ".png");
    // A font that does not load is reported by the resource manager; texts then keep the default font.
    static_cast<void>(ombel::DataManager::getInstance()->loadFont("viking_font", dataFile("Asset/Interface/viking.ttf"),
                                                                  SharedGroup));
    loadSharedImage("Stalactite", dataFile("Asset/Bonus/Stalactite.png"));
    loadSharedImage("Stalactite1", dataFile("Asset/Item/stalactite1.png"));
    loadSharedImage("Stalactite2", dataFile("Asset/Item/Stalactite2.png"));
    loadSharedImage("Stalactite3", dataFile("Asset/Item/Stalactite3.png"));
    loadSharedAnimation(dataFile("Asset/Entity/Mob/bat_v2/chauve_souris.anm"));
    loadSharedAnimation(dataFile("Asset/Item/Animation_Bloc_Glace/Bloc_glace.anim"));
    loadSharedAnimation(dataFile("Asset/Entity/Mob/Slender/slendy_anim.anm"));
}

void StateManager::releaseSharedResources()
{
    ombel::DataManager* data = ombel::DataManager::getExistingInstance();
    if (data == nullptr)
        return;
    data->unloadImage("cursor", nullptr, false);
    data->unloadImage("pause", nullptr, false);
}

void StateManager::setupCollisionGroups()
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    for (int id : PhysicsGroup::Startup)
    {
        if (world->getGroup(id) == nullptr)
            world->createGroup(id);
    }
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::StartupPairs)
    {
        kinra::PhysicGroup* group = world->getGroup(pair.first);
        if (group != nullptr)
            group->addInteractingGroup(pair.second, pair.colliding);
    }
}

bool StateManager::changeState(int flag)
{
    if (!isStateFlag(flag))
    {
        tools::Logger::print(stdout, "State switch refused: 0x%x is not one screen flag\n",
                             static_cast<unsigned>(flag));
        return false;
    }
    if (flag == STATE_RESUME && savedState == nullptr)
    {
        tools::Logger::print(stdout, "State switch ignored: nothing to resume\n");
        return false;
    }
    if (m_pendingSwitch != 0)
        return false;
    m_pendingSwitch = flag;
    return true;
}

void StateManager::applyPendingSwitch()
{
    const int flag = m_pendingSwitch;
    if (flag == 0)
        return;
    // A request made while the switch is built belongs to the next frame.
    m_pendingSwitch = 0;
    applySwitch(flag);
}

void StateManager::applySwitch(int flag)
{
    // Leaving the pause menu's roads for good: the level put aside goes, so the pause byte is cleared below.
    if (savedState != nullptr && (flag & KeepsSavedLevel) == 0)
    {
        delete savedState;
        savedState = nullptr;
    }
    applyGroupRules(flag);
    if (flag == STATE_INTRO)
        startNewGame();

    switch (flag)
    {
        case STATE_QUIT:
            deleteCurrentState();
            currentStateFlag = STATE_QUIT;
            break;
        case STATE_PAUSE:
            savedState = currentState;
            savedStateFlag = currentStateFlag;
            currentState = nullptr;
            currentStateFlag = STATE_MENU_CHOICE;
            // The pause menu is the main menu built over the level put aside.
            buildCurrentState(STATE_MENU_CHOICE);
            GameManager::getInstance()->paused = 1;
            break;
        case STATE_RESUME:
            deleteCurrentState();
            currentState = savedState;
            currentStateFlag = savedStateFlag;
            savedState = nullptr;
            break;
        case STATE_LOADING:
            deleteCurrentState();
            buildCurrentState(STATE_LOADING);
            break;
        default:
            deleteCurrentState();
            currentStateFlag = flag;
            buildCurrentState(flag);
            break;
    }

    // A game ends by the ending, or by a new one: the last level's section (pictures and colliders) goes with it, so
    // that nothing of it meets the hero between two games.
    if (flag == STATE_ENDING || flag == STATE_INTRO)
    {
        if (LevelRegistry* levels = LevelRegistry::getExistingInstance())
            levels->unloadCurrent();
    }

    m_loadingShown = flag == STATE_LOADING;
    GameManager* game = GameManager::getInstance();
    game->cameraReset = 1;
    if (savedState == nullptr)
        game->paused = 0;
    if (m_observer != nullptr)
        m_observer->switched(flag);
}

void StateManager::applyGroupRules(int flag)
{
    const int from = currentStateFlag;
    const bool fromMenu = (from & STATE_MENU_CHOICE) != 0;
    if ((flag & GROUP_TOP_VIEW) != 0 && ((from & LEVELS_OUTSIDE_TOP_VIEW) != 0 || fromMenu))
    {
        setGravity(0.f);
        switchPlayerKind(GROUP_TOP_VIEW);
    }
    else if ((flag & GROUP_SIDE_VIEW) != 0 && ((from & LEVELS_WITHOUT_SIDE_VIEW_PLAYER) != 0 || fromMenu))
    {
        setGravity(5300.f);
        switchPlayerKind(GROUP_SIDE_VIEW);
    }
    else if ((flag & GROUP_ISOMETRIC) != 0 && ((from & LEVELS_OUTSIDE_ISOMETRIC) != 0 || fromMenu))
    {
        setGravity(0.f);
        switchPlayerKind(GROUP_ISOMETRIC);
    }
    else if ((flag & GROUP_PRISON) != 0 && ((from & GROUP_ALL_LEVELS) != 0 || fromMenu))
    {
        setGravity(0.f);
    }
}

void StateManager::startNewGame()
{
    GameManager::getInstance()->checkpoint = 0;
    // The next use makes a first player again: a side-view hero with the start-up hit points and arrows, no
    // ability and no item, under the start-up gravity.
    if (PlayerKindRegistry* players = PlayerKindRegistry::getExistingInstance())
        players->resetPlayers();
    setGravity(5300.f);
    if (BgmManager* music = BgmManager::getExistingInstance())
    {
        music->level1Area = 1;
        music->level2CaveArea = 1;
    }
    guardAlerted = false;
    spiderFightState = 0;
    spiderDefeated = false;
    demoniacGuardsDestroyed = 0;
    cameraFollowLocked = 0;
    // The last game's boss, with its body and pictures: the arena makes a new one.
    Boss::destroyInstance();
}

void StateManager::buildCurrentState(int flag)
{
    std::unique_ptr<MotherState> made = StateRegistry::getInstance()->make(flag);
    // currentState is the raw owning field the screens and tests read and set; the made state passes into it here.
    currentState = made.release();
}

void StateManager::deleteCurrentState()
{
    MotherState* leaving = currentState;
    currentState = nullptr;
    delete leaving;
}

void StateManager::mapInput()
{
    // During the death animation the directions and the held interaction keep their values; the one-shot actions
    // drop to 0 so that none repeats on every frame of it.
    Player* player = currentPlayer();
    if (player->graphic != nullptr && player->graphic->getAnimationName() == "player_death")
    {
        PlayerActions& frozen = playerActions;
        frozen.jump = frozen.attack = frozen.shoot = frozen.interact = 0;
        frozen.togglePause = frozen.openPauseMenu = frozen.cheatHeal = frozen.cheatWarp = 0;
        return;
    }

    ombel::InputManager* input = ombel::InputManager::getInstance();
    const ombel::Keyboard* keyboard = input->getKeyboard(0);
    const ombel::Mouse* mouse = input->getMouse(0);
    const ombel::Joystick* joystick = input->getJoystick(0);
    const auto key = [keyboard](sf::Keyboard::Key code, int state) { return keyState(keyboard, code) == state; };
    const auto button = [joystick](int index, int state)
    { return joystick != nullptr && joystick->getButtonState(index) == state; };
    const auto axis = [joystick](int index) { return joystick != nullptr ? joystick->getAxisPosition(index) : 0.f; };
    const int held = ombel::KeyState::Held;
    const int pressed = ombel::KeyState::Pressed;

    PlayerActions& actions = playerActions;
    if (GameManager::getInstance()->inputLock != 0)
    {
        actions.moveLeft = actions.moveRight = actions.moveUp = actions.moveDown = 0;
        actions.jump = actions.attack = actions.shoot = actions.cheatWarp = 0;
    }
    else
    {
        actions.moveLeft = key(sf::Keyboard::Q, held) || key(sf::Keyboard::Left, held) || axis(0) < -50.f;
        actions.moveRight = key(sf::Keyboard::D, held) || key(sf::Keyboard::Right, held) || axis(0) > 50.f;
        actions.moveUp = key(sf::Keyboard::Z, held) || key(sf::Keyboard::Up, held) || axis(1) < -50.f;
        actions.moveDown = key(sf::Keyboard::S, held) || key(sf::Keyboard::Down, held) || axis(1) > 50.f;
        actions.jump = key(sf::Keyboard::Space, pressed) || button(0, pressed);
        actions.attack = (mouse != nullptr && mouse->getLeftButtonState() == pressed) || button(1, pressed);
        actions.shoot = (mouse != nullptr && mouse->getRightButtonState() == pressed) || axis(2) < -20.f;
        actions.cheatWarp = (key(sf::Keyboard::LControl, held) && key(sf::Keyboard::T, pressed)) || axis(2) > 20.f;
    }
    actions.interact = key(sf::Keyboard::E, pressed) || button(2, pressed);
    actions.togglePause = key(sf::Keyboard::F, pressed) || button(7, pressed);
    actions.openPauseMenu = key(sf::Keyboard::Escape, pressed) || button(6, pressed);
    actions.cheatHeal = key(sf::Keyboard::L, pressed) || button(5, pressed);
    actions.interactHeld = key(sf::Keyboard::E, held) || button(2, held);
}
