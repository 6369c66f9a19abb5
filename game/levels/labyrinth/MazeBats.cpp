/*
 * Keeps a fixed pool of sprites crossing between two rows of points. Each update either launches
 * an idle bat with random endpoints and size or tests whether a flying one has arrived; in both
 * cases the bat then turns, moves one step and is drawn if still inside the band. A flight that
 * ends only clears its flag, so the same sprite is relaunched on the next call.
 */
#include "game/levels/labyrinth/MazeBats.h"

#include "Core/DataManager.h"
#include "game/common/DataPaths.h"
#include "game/common/SoundPlayer.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

#include <cmath>
#include <iterator>

namespace
{

constexpr std::size_t Count = 6;
const char* const BatImage = "Bat";
const char* const SoundName = "BatSound";
const char* const SoundFile = "Audio/SE/labyrinth/BatSound.ogg";
/// A flight ends once its bat leaves this band of heights.
constexpr float BandTop = -10.f;
constexpr float BandBottom = 1500.f;
/// A bat this near the hero (or nearer) is heard.
constexpr float Hearing = 50.f;
const kinra::Vector2<float> Centred(0.5f, 0.5f);

} // namespace

// No start equals any end, so whichever pair is drawn, the direction has a length to normalize.
// Keep that true when editing either table.
const kinra::Vector2<float> MazeBats::Starts[6] = {{233.f, 1440.f}, {642.f, 0.f},     {832.f, 1440.f},
                                                   {1218.f, 0.f},   {1880.f, 1440.f}, {2316.f, 0.f}};
const kinra::Vector2<float> MazeBats::Ends[6] = {{233.f, 0.f},     {642.f, 1440.f}, {832.f, 0.f},
                                                 {1218.f, 1440.f}, {1880.f, 0.f},   {2316.f, 1440.f}};

MazeBats::MazeBats()
{
    for (std::size_t i = 0; i < Count; ++i)
    {
        Flight bat;
        bat.sprite = std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getImage(BatImage, "General"));
        bat.sprite->setRelativeOrigin(Centred);
        flights.push_back(std::move(bat));
    }
}

// Defaulted here because the owning pointers need the complete sprite and sound types, which the
// header only declares.
MazeBats::~MazeBats() = default;

void MazeBats::loadSound()
{
    sound = std::make_unique<SoundPlayer>();
    sound->addSound(SoundName, dataFile(SoundFile));
    sound->selectSound(SoundName);
}

void MazeBats::update()
{
    const kinra::Vector2<float> player = playerPosition();
    for (Flight& bat : flights)
    {
        ombel::Sprite& sprite = *bat.sprite;
        if (!bat.flying)
        {
            bat.start = Starts[static_cast<std::size_t>(gameRand()) % std::size(Starts)];
            bat.end = Ends[static_cast<std::size_t>(gameRand()) % std::size(Ends)];
            const float scale = 1.f / static_cast<float>(gameRand() % 2 + 1);
            sprite.setScale(scale, scale);
            sprite.setPosition(bat.start, 1);
            bat.direction = bat.end - bat.start;
            bat.direction.normalize();
            bat.flying = true;
        }
        else if (sprite.getPosition(1).y == bat.end.y)
        {
            // The bat still moves this frame and is relaunched on the next. A slanted flight
            // changes y by less than one unit a step and can miss this exact height; leaving the
            // band then ends it.
            bat.flying = false;
        }
        const float angle = bat.direction.getAngle(kinra::Vector2<float>(0.f, 1.f));
        // The sine of a unit component has that component's sign.
        sprite.setRotation(std::sin(bat.direction.x) >= 0.f ? -angle : angle);
        sprite.move(bat.direction);
        const float y = sprite.getPosition(1).y;
        if (y >= BandBottom || y <= BandTop)
            bat.flying = false;
        else
            drawGraphic(&sprite, "bat");
        if (sound != nullptr && (player - sprite.getPosition(1)).getLength() <= Hearing)
            sound->play();
    }
}
