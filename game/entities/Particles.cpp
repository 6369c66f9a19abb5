/*
 * Runs an emitter whose particles are plain values in one vector, drawn with one shared sprite.
 * emit sets the common decay and calls addParticle, which takes a direction from rawDirection or
 * the swirl angle and appends the particle. Each frame updateParticles ages, moves and fades them,
 * then drawParticles sets up particleSprite afresh for each. Life is both countdown and alpha, so
 * particles below 0 must be removed between the two, as updateAndDraw does.
 */
#include "game/entities/Particles.h"

#include "Core/DataManager.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>

namespace
{

/// 180 / 3.14, as the rotation has always been computed.
constexpr float DegreesPerRadian = 57.32484f;
constexpr float Pi = 3.14159265f;
/// Per-update slowdown: the step shrinks by dt x this.
constexpr float SlowdownRate = 4.f;
constexpr int StartLife = 255;

/// A random integer from -3 to 3.
int jitter()
{
    return gameRand() % 7 - 3;
}

// Drops the fraction and keeps the low 8 bits: 163.2 gives 163. The step through int matters,
// since converting a float beyond the range of sf::Uint8 directly is undefined.
sf::Uint8 channel(float value)
{
    return static_cast<sf::Uint8>(static_cast<int>(value));
}

} // namespace

Particles::Particles() : Entity(0.f, 0.f, 0.f), particleSprite(std::make_unique<ombel::Sprite>())
{
    particleSprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    graphic = new ombel::Sprite();
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
}

Particles::~Particles() = default;

void Particles::draw() {}

void Particles::loadImage(const std::string& name, const std::string& file)
{
    ombel::DataManager::getInstance()->loadImage(name, file, nullptr, false, "General");
}

void Particles::setImage(const std::string& name)
{
    const tools::SharedCounted<ombel::Resource> image = ombel::DataManager::getInstance()->getImage(name);
    particleSprite->setImage(image);
    graphic->setImage(image);
}

void Particles::emit(const std::string& imageName, kinra::Vector2<float> position, bool gravityOn, float gravity,
                     bool slowdown, int count, float speed, bool randomDecay, int newDecay, bool randomSpeed)
{
    // The decay belongs to the emitter, so a new burst also changes how fast earlier particles
    // age. With newDecay 5 and randomDecay it is 2 to 8.
    decay = static_cast<std::int16_t>(newDecay + (randomDecay ? jitter() : 0));
    for (int i = 0; i < count; ++i)
        addParticle(imageName, position, speed, gravityOn, gravity, slowdown, randomSpeed);
}

kinra::Vector2<float> Particles::rawDirection()
{
    if (!directionGiven)
    {
        const int first = gameRand() % 3;
        const int second = gameRand() % 3;
        // The smaller box leans towards +x and +y.
        const int size = first == 1 || second == 2 ? 151 : 201;
        // The smaller box spans -50 to 100 on each axis, the larger one -100 to 100.
        const int shift = first == 1 || second == 2 ? 50 : 100;
        const int rx = gameRand();
        const int ry = gameRand();
        return kinra::Vector2<float>(static_cast<float>(rx % size - shift), static_cast<float>(ry % size - shift));
    }
    // A spread below 0 has no steps: the base direction as it is.
    const int steps = static_cast<int>(spread) + 1;
    auto spreadOut = [&](float component)
    {
        const int k = steps > 0 ? gameRand() % steps : 0;
        // With spread 2, k is 0 to 2 and the offset 0, 0.2 or 0.4.
        const float offset = static_cast<float>(k) * spread / 10.f;
        return component > 0.f ? component + offset : component - offset;
    };
    const float x = spreadOut(baseDirection.x);
    const float y = spreadOut(baseDirection.y);
    return kinra::Vector2<float>(x, y);
}

void Particles::addParticle(const std::string& imageName, kinra::Vector2<float> position, float speed, bool gravityOn,
                            float gravity, bool slowdown, bool randomSpeed)
{
    Particle particle;
    // The sprite is shared, so a new imageName also changes the particles already flying.
    setImage(imageName);
    particle.position = position;
    particle.red = startColour[0];
    particle.green = startColour[1];
    particle.blue = startColour[2];
    particle.life = StartLife;
    particle.speed = speed + (randomSpeed ? static_cast<float>(jitter()) : 0.f);
    // Drawn even when swirl ignores it; moving it into the else branch would shift the gameRand
    // sequence.
    kinra::Vector2<float> raw = rawDirection();
    particle.gravityOn = gravityOn;
    particle.gravity = gravity;
    particle.slowdown = slowdown;
    if (swirl)
    {
        const float radians = swirlAngle * Pi / 180.f;
        particle.direction = kinra::Vector2<float>(std::cos(radians), std::sin(radians));
        // This particle has its direction already: the jump (to -145 to -66 degrees), the reset
        // and the step act on the next one.
        if (gameRand() % 3 == 2)
            swirlAngle = static_cast<float>(gameRand() % 80 - 145);
        if (gravityOn ? swirlAngle < -180.f : swirlAngle > 360.f)
            swirlAngle = 0.f;
        swirlAngle += swirlStep;
    }
    else
    {
        // A zero direction stays zero rather than dividing by its length.
        raw.normalize();
        particle.direction = kinra::Vector2<float>(raw.x, raw.y);
    }
    // Set once: gravity later bends the direction but not the sprite's rotation.
    particle.rotation = std::atan2(particle.direction.y, particle.direction.x) * DegreesPerRadian;
    particles.push_back(particle);
}

// Moves each channel by a fraction of what remains: from 255 to 0 with fadeSteps 5 it goes 255,
// 204, 163.2. The fade is done when every channel equals its target or has left 0 to 255.
void Particles::fadeColour(Particle& particle)
{
    float* channels[3] = {&particle.red, &particle.green, &particle.blue};
    for (int c = 0; c < 3; ++c)
    {
        const float target = fadeTarget[c];
        if (fadeTarget[c] < 0 || *channels[c] == target)
            continue;
        if (fadeSteps < 1)
            *channels[c] = target;
        else
            *channels[c] += (target - *channels[c]) / static_cast<float>(fadeSteps);
    }
    for (int c = 0; c < 3; ++c)
    {
        const float value = *channels[c];
        if (!(value < 0.f || value > 255.f || value == static_cast<float>(fadeTarget[c])))
            return;
    }
    for (int c = 0; c < 3; ++c)
        if (fadeTarget[c] >= 0)
            *channels[c] = fadeTarget[c];
    particle.fadeDone = true;
    // The flag is the emitter's, so the first particle to finish stops the fade for the others
    // too.
    colourFade = false;
}

void Particles::updateParticles()
{
    const float dt = elapsed();
    for (std::size_t i = particles.size(); i-- > 0;)
    {
        Particle& particle = particles[i];
        particle.life = static_cast<std::int16_t>(particle.life - decay);
        // speed itself stays unchanged, so the damping does not build up: with dt 0.05 and speed
        // 10 each step is 8.
        const float step = particle.slowdown ? (1.f - dt * SlowdownRate) * particle.speed : particle.speed;
        const float distance = step + static_cast<float>(gameRand() % 3);
        particle.position.x += particle.direction.x * distance;
        particle.position.y += particle.direction.y * distance;
        // Applied after the move, so it counts from the next update. The direction is not
        // normalised again, so its growing length also speeds up the fall.
        if (particle.gravityOn)
            particle.direction.y += particle.gravity;
        if (colourFade && !(fadeRandomSkip && gameRand() % 8 == 4))
            fadeColour(particle);
        x = particle.position.x;
        y = particle.position.y;
        z = 0.f;
    }
}

void Particles::drawParticles()
{
    for (std::size_t i = particles.size(); i-- > 0;)
    {
        const Particle& particle = particles[i];
        particleSprite->sf::Sprite::setColor(sf::Color(channel(particle.red), channel(particle.green),
                                                       channel(particle.blue),
                                                       static_cast<sf::Uint8>(particle.life & 0xFF)));
        particleSprite->setPosition(particle.position, 1);
        particleSprite->setRotation(particle.rotation);
        drawGraphic(particleSprite.get(), "particle");
    }
}

void Particles::removeParticle(std::size_t index)
{
    // Erasing shifts later particles down by one, so a loop that removes by index should run from
    // last to first.
    if (index < particles.size())
        particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(index));
}

void Particles::updateAndDraw()
{
    updateParticles();
    // Must come before drawing: a life of -5 has the low byte 251 and would show almost opaque.
    // With decay 5 a particle lasts through life 0 and goes at the 52nd update.
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& particle) { return particle.life < 0; }),
        particles.end());
    drawParticles();
}
