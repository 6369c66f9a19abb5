#ifndef GAME_PARTICLES_H
#define GAME_PARTICLES_H

#include "game/entities/Entity.h"
#include "game/entities/Particle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// An emitter of simple particles sharing one image: bursts fly in random, given or swirling directions, age by a
/// decay per update (their alpha is their life's low byte), may fall under their own gravity and may fade towards a
/// target colour. The level drives it: updateAndDraw, or updateParticles and drawParticles with its own removal.
/// Steps are per update, not per second. Its own graphic receives the image but is never drawn. Main thread only.
class Particles : public Entity
{
public:
    Particles();
    ~Particles() override;

    /// Draws nothing: the level draws the particles.
    void draw() override;

    /// Loads the image name from file into the group "General".
    static void loadImage(const std::string& name, const std::string& file);
    /// Both sprites show the image name (none when it is not registered).
    void setImage(const std::string& name);
    /// Sets decay (plus rand mod 7 - 3 with randomDecay), then adds count particles.
    void emit(const std::string& imageName, kinra::Vector2<float> position, bool gravityOn, float gravity,
              bool slowdown, int count, float speed, bool randomDecay, int decay, bool randomSpeed);
    /// One particle at position, life StartLife, start colour; direction random (leaning to +x, +y), given
    /// (baseDirection with spread) or swirling, normalised (a zero direction stays zero).
    void addParticle(const std::string& imageName, kinra::Vector2<float> position, float speed, bool gravityOn,
                     float gravity, bool slowdown, bool randomSpeed);
    /// Ages and moves every particle (last to first), with gravity and the colour fade; the emitter then stands on
    /// the oldest particle.
    void updateParticles();
    /// Draws the shared sprite once per particle (last to first), tinted, with its life's low byte as alpha.
    void drawParticles();
    /// Removes the particle at index; an index out of range does nothing.
    void removeParticle(std::size_t index);
    /// updateParticles, removal of the particles whose life is below 0, drawParticles.
    void updateAndDraw();

    /// The sprite every particle is drawn with; owned.
    std::unique_ptr<ombel::Sprite> particleSprite;
    /// Oldest first.
    std::vector<Particle> particles;
    /// Life taken from every particle per update.
    std::int16_t decay = 0;
    bool directionGiven = false;
    kinra::Vector2<float> baseDirection;
    float spread = 0.f;
    bool swirl = false;
    /// Degrees.
    float swirlAngle = 0.f;
    float swirlStep = 0.f;
    bool colourFade = false;
    /// Red, green, blue; a negative channel is not faded.
    std::int16_t fadeTarget[3] = {0, 0, 0};
    /// Each update covers 1 / fadeSteps of the remaining distance; below 1 the fade jumps to its target.
    std::int16_t fadeSteps = 0;
    std::int16_t startColour[3] = {255, 255, 255};
    /// A particle skips the colour step in a frame with probability 1/8.
    bool fadeRandomSkip = false;

private:
    kinra::Vector2<float> rawDirection();
    void fadeColour(Particle& particle);
};

#endif
