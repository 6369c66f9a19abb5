#include "game/entities/Arrow.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/entities/Arrow_Effect.h"
#include "game/entities/Character.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

#include <SFML/Audio/Sound.hpp>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

/// The kinds of shot.
struct Arrow::Shot
{
    const char* image;
    /// Pixels per second.
    float speed;
    /// Seconds once stuck.
    float lifetime;
    /// The picture centred on its position rather than hung from its corner.
    bool centred;
    /// Binds the class-wide sounds.
    bool bindsSounds;
};

namespace
{

const Arrow::Shot PlainShot{"arrow", 1000.f, 2.f, false, true};
const Arrow::Shot SpiderShot{"arrowSpider", 500.f, 0.1f, true, false};

/// The divisor of the flight angle's conversion to degrees.
constexpr float HalfTurn = 3.14159f;
/// The body in the maze; elsewhere the picture's size less MarginWidth in width.
constexpr float MazeWidth = 10.f;
constexpr float MazeHeight = 5.f;
constexpr float MarginWidth = 5.f;
/// In the maze the entity (the picture's centre) lies right of and above the body; elsewhere the picture is centred
/// on the body and turned about its centre, so that it shows where the arrow hits.
constexpr float MazePictureShiftX = 20.f;
constexpr float MazePictureShiftY = -3.f;
constexpr float PictureDepth = 100.f;
/// Largest distance from the current player, each way, that keeps an arrow alive.
constexpr float RangeX = 2000.f;
constexpr float RangeY = 1000.f;
/// One spark every SparkOdds frames in flight, on average.
constexpr int SparkOdds = 5;

/// The sound buffers: name and file below the data folder.
struct ArrowSound
{
    const char* name;
    const char* file;
};
const ArrowSound GruntSound{"Grunt", "Audio/SE/iso/Grunt.wav"};
const ArrowSound HitSound{"Hit", "Audio/SE/iso/toucheguard.wav"};

/// Loads the buffer once (a name already held keeps its buffer and is not read again), then binds sound to it
/// (a sound already on it keeps playing); without a buffer the sound has none.
void bindSound(sf::Sound& sound, const ArrowSound& which)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    if (data->getSound(which.name) == nullptr)
        static_cast<void>(data->loadSound(which.name, dataFile(which.file), "General"));
    const sf::SoundBuffer* buffer = data->getSound(which.name);
    if (buffer == nullptr)
        sound.resetBuffer();
    else if (sound.getBuffer() != buffer)
        sound.setBuffer(*buffer);
}

bool inMaze()
{
    return currentStateFlag() == STATE_LABYRINTH;
}

/// The arrow owning body, else null.
Arrow* arrowOf(const kinra::PhysicObject* body)
{
    return dynamic_cast<Arrow*>(Entity::fromUserData(body->getUserData()));
}

/// What a flying arrow does to an enemy's owner by the current state. False when it leaves both untouched.
bool strikeEnemy(Arrow& arrow, kinra::PhysicObject* other)
{
    auto* owner = dynamic_cast<Character*>(Entity::fromUserData(other->getUserData()));
    const int state = currentStateFlag();
    if (state == STATE_LABYRINTH)
    {
        if (!arrow.mazeArrow)
        {
            currentPlayer()->plainArrowStruck();
        }
        else if (owner != nullptr)
        {
            if (!owner->bodies.empty())
                owner->bodies.front()->setActive(false);
            owner->health -= 1;
        }
        return true;
    }
    if (state == STATE_LEVEL3)
    {
        const std::optional<int> arming = currentPlayer()->arrowArming();
        if (!arming || *arming > 1)
            return false;
        if (*arming == 1)
        {
            if (owner != nullptr)
            {
                if (!owner->bodies.empty())
                    owner->bodies.front()->setActive(false);
                owner->alive = false;
            }
            Arrow::gruntSound().play();
        }
        else
        {
            Arrow::hitSound().play();
        }
        return true;
    }
    if (owner != nullptr)
        owner->health -= 1;
    return true;
}

} // namespace

Arrow::Arrow(float x, float y, float z, kinra::Vector2<float> direction, int group)
    : Arrow(PlainShot, x, y, z, direction, group)
{
}

std::unique_ptr<Arrow> Arrow::spiderShot(float x, float y, float z, kinra::Vector2<float> direction, int group)
{
    return std::unique_ptr<Arrow>(new Arrow(SpiderShot, x, y, z, direction, group));
}

Arrow::Arrow(const Shot& shot, float x, float y, float z, kinra::Vector2<float> direction, int group)
    : Entity(x, y, z), lifetime(shot.lifetime)
{
    graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getImage(shot.image, "General"));
    const bool maze = inMaze();
    if (shot.centred || !maze)
        graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0.f && std::isfinite(length))
        direction = kinra::Vector2<float>(direction.x / length, direction.y / length);
    else
        direction = kinra::Vector2<float>(0.f, 0.f);
    velocity = kinra::Vector2<float>(direction.x * shot.speed, direction.y * shot.speed);
    angle = std::atan2(velocity.y, velocity.x) * 180.f / HalfTurn;

    const float width = maze ? MazeWidth : static_cast<float>(graphic->getWidth()) - MarginWidth;
    const float height = maze ? MazeHeight : static_cast<float>(graphic->getHeight());
    auto* shape = new kinra::BoundingConvex(width, height);
    shape->setAngle(angle);
    auto* body = new kinra::DynamicObject(shape);
    body->bouncingCoef = 0.f;
    body->gravityEnabled = false;
    body->setLinearVelocity(velocity);
    addBody(body, group, &onArrowContact, true);
    graphic->setRotation(shape->getAngle());
    placeEntity(this, x, y, z);
    if (!maze)
        graphic->setPosition(body->getPosition(), 1);

    if (shot.bindsSounds)
    {
        bindSound(gruntSound(), GruntSound);
        bindSound(hitSound(), HitSound);
    }
}

Arrow::~Arrow() = default;

sf::Sound& Arrow::gruntSound()
{
    static sf::Sound sound;
    return sound;
}

sf::Sound& Arrow::hitSound()
{
    static sf::Sound sound;
    return sound;
}

void Arrow::update()
{
    kinra::PhysicObject* body = bodies.front();
    const kinra::Vector2<float> centre = body->getPosition();
    if (inMaze())
    {
        setPosition(centre.x + MazePictureShiftX, centre.y + MazePictureShiftY, PictureDepth);
    }
    else
    {
        setPosition(centre.x, centre.y, PictureDepth);
        graphic->setPosition(centre, 1);
    }

    if (isOutOfRange() || lifetime <= 0.f || hit)
        alive = false;
    else if (gameRand() % SparkOdds == 1 && !stuck)
        spawnTrail();

    if (stuck)
    {
        lifetime -= elapsed();
        body->collisionCallback = nullptr;
    }
}

void Arrow::draw()
{
    if (!inMaze() && !bodies.empty())
        graphic->setPosition(bodies.front()->getPosition(), 1);
    Entity::draw();
}

bool Arrow::isOutOfRange() const
{
    const Player* player = currentPlayer();
    return std::fabs(x - player->x) > RangeX || std::fabs(y - player->y) > RangeY;
}

void Arrow::spawnTrail()
{
    auto* spark = new Arrow_Effect(angle);
    placeEntity(spark, x, y, z);
    addObject(std::unique_ptr<Entity>(spark));
}

int Arrow::onArrowContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    Arrow* arrow = arrowOf(self);
    // A spent arrow is gone from the game: a second contact in the same step does nothing.
    if (arrow == nullptr || arrow->hit)
        return 0;
    const int group = arrow->bodies.front()->getPhysicGroupId();
    const int touched = other->getPhysicGroupId();

    if ((group & 0x1) != 0 || (group & 0x8) != 0)
        if (touched == PhysicsGroup::PlayerBody)
            hurtPlayer(1);

    if (!arrow->stuck && (touched == PhysicsGroup::EnemyBodies || touched == PhysicsGroup::Werewolf))
    {
        if (strikeEnemy(*arrow, other))
        {
            arrow->hit = true;
            arrow->alive = false;
        }
        return 0;
    }

    if (touched == PhysicsGroup::LevelColliders)
    {
        arrow->stuck = true;
        arrow->bodies.front()->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    }
    return 0;
}
