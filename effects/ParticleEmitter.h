#ifndef OMBEL_PARTICLEEMITTER_H
#define OMBEL_PARTICLEEMITTER_H

#include "Physics/Vector3.h"
#include "graphics/Color.h"
#include "graphics/Shape.h"
#include "utils/Scriptable.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ombel
{

class Particle;
class ParticleSystem;

/// Decides how many particles its system starts each frame and how each begins: place, direction, speed, life,
/// scale, colour, drawable and body. Alternates between an emitting phase (enabled, counting down its duration)
/// and a waiting phase (counting down a repeat delay and the start time). Owned by at most one system at a time;
/// it owns the "Shape" it reads. Written and read as a block under its class name; settings refuse values that
/// are not finite. Main thread only.
class ParticleEmitter : public tools::Scriptable
{
public:
    /// system, when given, is the owner (not added to its list here).
    explicit ParticleEmitter(ParticleSystem* system = nullptr);
    /// Copies every setting except the shape; the copy has no owner.
    ParticleEmitter(const ParticleEmitter& other);
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    ~ParticleEmitter() override;

    ParticleEmitter* clone() const override = 0;

    /// Writes the whole block: class name, "{", one line per key the reader takes, "}".
    void print(std::ostream& stream) const override;
    /// Reads lines up to the closing "}" line: nested blocks to addChild, other lines to setAttribute.
    void read(std::istream& stream) override;
    /// "Shape" takes an ombel::Shape (owned, replacing the previous one); "colourRangeStart" and
    /// "colourRangeEnd" copy an ombel::Color. Other children are dropped.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// The emitter keys; others are ignored.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Starts a particle just taken from the pool: the shared start, then the kind's own placement and draws.
    virtual void initParticle(Particle& particle);
    /// Particles to start this frame (at most 65 535; a larger count keeps only its fraction for later), and the
    /// timer step: an emitting phase that runs out still returns its count.
    virtual std::uint16_t getEmissionCount(float dt);

    /// Copies every setting except the shape, imageIdx and area fields; other keeps its owner and type name.
    void copySettingsTo(ParticleEmitter& other) const;

    /// Takes the emitter out of its current owner's list (when it is there), then stores the new owner.
    void setSystem(ParticleSystem* system);
    ParticleSystem* getSystem() const { return m_system; }
    const std::string& getTypeName() const { return m_typeName; }

    /// Stores the vector normalised (a zero vector unchanged) and sets up to (0, 0, 1).
    virtual void setDirection(const kinra::Vector3<float>& direction);
    const kinra::Vector3<float>& getDirection() const { return m_s.direction; }
    const kinra::Vector3<float>& getUp() const { return m_s.up; }
    void setPosition(const kinra::Vector3<float>& position);
    const kinra::Vector3<float>& getPosition() const { return m_s.position; }
    /// Whole degrees of the full spread.
    void setAngle(float degrees);
    int getAngle() const { return m_s.angle; }
    void setSpeed(float speed) { setSpeed(speed, speed); }
    void setSpeed(float minSpeed, float maxSpeed);
    void setMinSpeed(float speed);
    void setMaxSpeed(float speed);
    float getMinSpeed() const { return m_s.minSpeed; }
    float getMaxSpeed() const { return m_s.maxSpeed; }
    /// Particles per second, truncated.
    void setEmissionRate(float rate);
    int getEmissionRate() const { return m_s.emissionRate; }
    void setTimeToLive(float ttl) { setTimeToLive(ttl, ttl); }
    void setTimeToLive(float minTtl, float maxTtl);
    void setMinTimeToLive(float ttl);
    void setMaxTimeToLive(float ttl);
    float getMinTimeToLive() const { return m_s.minTTL; }
    float getMaxTimeToLive() const { return m_s.maxTTL; }
    void setScaleRange(const kinra::Vector3<float>& minScale, const kinra::Vector3<float>& maxScale);
    const std::string& getName() const { return m_s.name; }
    void setName(const std::string& name) { m_s.name = name; }
    void addImageName(const std::string& name) { m_s.imageNames.push_back(name); }
    const std::vector<std::string>& getImageNames() const { return m_s.imageNames; }
    const Color& getColourRangeStart() const { return m_s.colourRangeStart; }
    const Color& getColourRangeEnd() const { return m_s.colourRangeEnd; }
    void setColour(const Color& colour) { setColourRange(colour, colour); }
    void setColourRange(const Color& start, const Color& end);
    void setColourRangeStart(const Color& colour);
    void setColourRangeEnd(const Color& colour);
    Shape* getShape() const { return m_shape.get(); }

    // Timer settings; each setter but setStartTime ends with resetTimer.

    bool isEnabled() const { return m_s.enabled; }
    void setEnabled(bool enabled);
    void setDuration(float duration) { setDuration(duration, duration); }
    void setDuration(float minDuration, float maxDuration);
    void setDurationMin(float duration);
    void setDurationMax(float duration);
    void setRepeatDelay(float delay) { setRepeatDelay(delay, delay); }
    void setRepeatDelay(float minDelay, float maxDelay);
    void setRepeatDelayMin(float delay);
    void setRepeatDelayMax(float delay);
    /// Disables the emitter, resets the timer, then waits seconds before enabling it.
    void setStartTime(float seconds);
    float getStartTime() const { return m_s.startTime; }
    float getDurationMin() const { return m_s.durationMin; }
    float getDurationMax() const { return m_s.durationMax; }
    float getRepeatDelayMin() const { return m_s.repeatDelayMin; }
    float getRepeatDelayMax() const { return m_s.repeatDelayMax; }
    float getDurationLeft() const { return m_s.durationLeft; }
    float getRepeatLeft() const { return m_s.repeatLeft; }
    float getEmissionRemainder() const { return m_s.emissionRemainder; }
    /// Draws the length of the current phase.
    void resetTimer();

    /// (lo + rand() mod (|hi - lo| + 1)) / 100 with lo and hi the truncated hundredths of a and b.
    static float hundredthsDraw(float a, float b);
    /// a when a equals b, else a + (rand() mod 101) * 0.01 * (b - a).
    static float fractionDraw(float a, float b);

protected:
    /// The class name written as the block's first line.
    virtual const char* getBlockName() const = 0;
    /// Writes the keys of the kind's own settings, one per line.
    virtual void printOwnKeys(std::ostream& stream) const;
    void setTypeName(const std::string& typeName) { m_typeName = typeName; }
    /// Stores the direction as given.
    void storeDirection(const kinra::Vector3<float>& direction) { m_s.direction = direction; }
    void storeUp(const kinra::Vector3<float>& up) { m_s.up = up; }

    /// Velocity, life, colour, position, scale, drawable and body of a new particle.
    void startParticle(Particle& particle);
    /// Random colour, direction, speed and life, in this order.
    void drawParticle(Particle& particle);

private:
    /// The settings copied between emitters.
    struct Settings
    {
        std::vector<std::string> imageNames;
        bool particleIsEmitter = false;
        int emissionRate = 100;
        kinra::Vector3<float> direction;
        kinra::Vector3<float> up{0, 0, 1};
        kinra::Vector3<float> minScale{1, 1, 1};
        kinra::Vector3<float> maxScale{1.5f, 1.5f, 1.5f};
        float minSpeed = 2.0f;
        float maxSpeed = 1.0f;
        float minTTL = 1.0f;
        float maxTTL = 5.0f;
        Color colourRangeStart{255, 255, 255, 255};
        Color colourRangeEnd{255, 255, 255, 255};
        float startTime = 0;
        float durationMin = 100;
        float durationMax = 200;
        float durationLeft = 0;
        float repeatDelayMin = 2;
        float repeatDelayMax = 5;
        float repeatLeft = 0;
        int angle = 0;
        bool enabled = true;
        float emissionRemainder = 0;
        std::string name = "Test";
        bool emitted = false;
        kinra::Vector3<float> position;
    };

    kinra::Vector2<float> randomScale() const;
    void randomColour(Particle& particle) const;
    void randomDirection(Particle& particle) const;
    void applyRandomSpeed(Particle& particle) const;
    void randomTimeToLive(Particle& particle) const;

    Settings m_s;
    int m_imageIdx = 0;
    std::unique_ptr<Shape> m_shape;
    ParticleSystem* m_system;
    std::string m_typeName;
};

} // namespace ombel

#endif
