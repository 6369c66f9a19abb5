#ifndef GAME_CAVEPLANKS_H
#define GAME_CAVEPLANKS_H

#include <array>
#include <cstddef>

class MotherState;

class BodyPictures;
namespace kinra
{
class ColliderObject;
class PhysicObject;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave's three slanted planks. A plank touched by any body while its level is being played stops holding 0.5 s
/// of game time later, for good: meanwhile its picture cracks within its outline, a frame for each equal share of
/// that time (levelnumbers::cave::planks::CrackFrames), and once its body goes the rest of its animation plays, the
/// plank falling apart. Owned by the level; main thread only.
class CavePlanks
{
public:
    static constexpr std::size_t Count = 3;

    /// Makes the pictures (animation "Fall_planche", paused; the second one mirrored), then the turned planks,
    /// each with its own slot as user datum. level is the screen state the planks act in.
    explicit CavePlanks(const MotherState* level);
    /// Releases the planks, then the pictures.
    ~CavePlanks();
    CavePlanks(const CavePlanks&) = delete;
    CavePlanks& operator=(const CavePlanks&) = delete;

    /// The touched planks' timers, bodies and pictures. Run once a frame while not paused.
    void update();
    /// Puts each picture on its plank.
    void placeSprites();
    void draw() const;
    /// Its pairs: each plank ("CavePlank") shown by its picture.
    void declareBodyPictures(BodyPictures& pairs) const;

    /// Owned; live as long as the planks.
    kinra::ColliderObject* body(std::size_t index) { return m_planks.at(index).body; }
    const kinra::ColliderObject* body(std::size_t index) const { return m_planks.at(index).body; }
    const ombel::Sprite* sprite(std::size_t index) const { return m_planks.at(index).sprite; }

    /// A plank's callback: marks it touched.
    static int onContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

private:
    struct Plank
    {
        CavePlanks* owner = nullptr;
        kinra::ColliderObject* body = nullptr;
        ombel::Sprite* sprite = nullptr;
        bool touched = false;
        float timer = 0.f;
    };

    const MotherState* m_level;
    std::array<Plank, Count> m_planks{};
};

#endif
