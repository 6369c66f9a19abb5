#include "game/enemies/Werewolf.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/common/SoundPlayer.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

#include <string>

namespace
{

/// Animation folders: frames with an "infoAnim" description.
const char* const AnimationFolders[] = {
    "Asset/Entity/Mob/Wolf/Run_Wolf/Anim_Run_Wolf",
    "Asset/Entity/Mob/Wolf/Walk_Men/Anim_Men",
    "Asset/Entity/Mob/Wolf/Trans_W_M/Anim_trans_W_M",
    "Asset/Entity/Mob/Wolf/Trans_M_W/Anim_trans_M_W",
};
const char* const RunAnimation = "Anim_Run_Wolf";
const char* const ManAnimation = "Anim_Men";
const char* const ToWolfAnimation = "Anim_trans_M_W";
const char* const ToManAnimation = "Anim_trans_W_M";

/// Still images, loaded for the maze but not shown by the werewolf.
struct ImageFile
{
    const char* name;
    const char* file;
};
const ImageFile Images[] = {
    {"Arret_npc", "Asset/Entity/Mob/Wolf/Walk_Men/d20.png"},
    {"Arret_wolf", "Asset/Entity/Mob/Wolf/arret.PNG"},
};

const char* const CrySound = "Wolf";
const char* const CryFile = "Audio/SE/labyrinth/Wolf_Aggro.ogg";
/// The cry's volume until it first plays: the music volume divided by this.
constexpr float CryMusicDivisor = 1.4f;

constexpr int Health = 1;
constexpr float BodySize = 50.f;
constexpr float MaxSpeed = 160.f;
constexpr float Resistance = 0.1f;
constexpr float Bouncing = 0.1f;

/// A wander draw (gameRand() % WanderDraws) picks a velocity by this table; any other value keeps the velocity.
constexpr int WanderDraws = 1000;
struct WanderRow
{
    int draw;
    kinra::Vector2<float> velocity;
};
const WanderRow WanderMoves[] = {
    {1, {0.f, 500.f}},
    {2, {0.f, 500.f}},
    {3, {-500.f, 0.f}},
    {4, {500.f, 0.f}},
};

/// Centre to centre, inclusive.
constexpr float KillDistance = 40.f;
constexpr float RunDistance = 200.f;
/// The run starts once the chase has lasted more than this, in seconds.
constexpr float WaitTime = 1.5f;
constexpr float RunSpeed = 250.f;

/// The animation of each form of the frame; a change of form makes a new sprite (from transformed to the other
/// value), and the change back to the man ends the chase time.
struct FormRow
{
    bool wolfWanted;
    bool chasing;
    const char* animation;
    /// The sprite is replaced when transformed holds this (-1: never), and transformed becomes the other value.
    int changeFrom;
};
const FormRow Forms[] = {
    {false, true, ToWolfAnimation, 0},
    {true, true, RunAnimation, -1},
    {true, false, ManAnimation, -1},
    {false, false, ToManAnimation, 1},
};

} // namespace

Werewolf::Werewolf() : Enemy(0.f, 0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::loadAnimations(AnimationFolders);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (const ImageFile& image : Images)
        data->loadImage(image.name, dataFile(image.file), nullptr, false, "General");
    aggroSound = std::make_unique<SoundPlayer>();
    aggroSound->addSound(CrySound, dataFile(CryFile));
    aggroSound->selectSound(CrySound);
    aggroSound->setVolume(musicVolume() / CryMusicDivisor);
    graphic = new ombel::Sprite();
    if (ombel::Animation* man = data->getAnimation(ManAnimation, ""))
        graphic->playAnimation(man);
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    makeBody(BodySize, BodySize, 0.f, 0.f);
}

Werewolf::~Werewolf() = default;

std::vector<std::string> Werewolf::assetFiles()
{
    std::vector<std::string> files = EnemyKit::dataFiles(AnimationFolders);
    for (const ImageFile& image : Images)
        files.push_back(dataFile(image.file));
    files.push_back(dataFile(CryFile));
    return files;
}

void Werewolf::makeBody(float width, float height, float bodyX, float bodyY)
{
    auto* made = new kinra::DynamicObject(new kinra::BoundingConvex(width, height));
    made->setPosition(kinra::Vector2<float>(bodyX, bodyY), true);
    made->maxSpeed = MaxSpeed;
    made->setEnvironmentResistance(Resistance);
    made->bouncingCoef = Bouncing;
    made->gravityEnabled = false;
    body = made;
    addBody(made, PhysicsGroup::Werewolf, nullptr, true);
}

void Werewolf::update()
{
    // The maze's moonlight finds him where his last update found his body.
    const kinra::Vector2<float> centre = body->getPosition();
    x = centre.x;
    y = centre.y;
    if (hunting)
        chase();
    else
        wander();
}

void Werewolf::wander()
{
    wolfWanted = false;
    chasing = false;
    graphic->pauseAnimation();
    const int draw = gameRand() % WanderDraws;
    // A second draw, not used.
    static_cast<void>(gameRand());
    kinra::Vector2<float> velocity(0.f, 0.f);
    for (const WanderRow& row : WanderMoves)
    {
        if (row.draw != draw)
            continue;
        velocity = row.velocity;
        wolfWanted = true;
    }
    if (!velocity.isZero())
        body->setLinearVelocity(velocity);
    updateAnimation();
}

void Werewolf::chase()
{
    wolfWanted = false;
    chasing = true;
    chaseTime += elapsed();
    graphic->pauseAnimation();
    const kinra::Vector2<float> centre = body->getPosition();
    kinra::Vector2<float> toPlayer = playerPosition() - centre;
    const float distance = toPlayer.getLength();
    if (distance <= KillDistance)
        currentPlayer()->health = 0;
    if (distance <= RunDistance && chaseTime > WaitTime)
    {
        if (!soundPlayed)
        {
            // Plays at the sound-effect volume.
            aggroSound->play();
            soundPlayed = true;
        }
        wolfWanted = true;
        kinra::Vector2<float> direction = toPlayer;
        direction.normalize();
        body->setLinearVelocity(direction * RunSpeed);
        facingAngle = direction.getAngle(kinra::Vector2<float>(0.f, 1.f));
        graphic->setPosition(centre, 1);
        graphic->setRotation(direction.x < 0.f ? facingAngle : -facingAngle);
    }
    else if (distance > RunDistance)
    {
        soundPlayed = false;
    }
    updateAnimation();
}

void Werewolf::updateAnimation()
{
    for (const FormRow& form : Forms)
    {
        if (form.wolfWanted != wolfWanted || form.chasing != chasing)
            continue;
        if (transformed == form.changeFrom)
        {
            delete graphic;
            graphic = new ombel::Sprite();
            graphic->setRotation(-facingAngle);
            graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
            transformed = 1 - transformed;
            if (transformed == 0)
                chaseTime = 0.f;
        }
        if (ombel::Animation* animation = ombel::DataManager::getInstance()->getAnimation(form.animation, ""))
            graphic->playAnimation(animation);
    }
    graphic->resumeAnimation();
}

void Werewolf::draw()
{
    graphic->setPosition(body->getPosition(), 1);
    drawGraphic(graphic);
}
