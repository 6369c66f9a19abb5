#ifndef GAME_LEVERANDPLATE_H
#define GAME_LEVERANDPLATE_H

class CaveElevator;
class DeferredBodyChanges;
class MotherState;

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave's lever and the pressure plate on the elevator. The hero interacting beside the lever pulls it once
/// (its picture turns to "Levier_Ouvert"); a later touch of the plate starts the elevator, once, and from then on
/// the cave plays its elevator music. Owned by the level, which must outlive it, as the elevator and the change
/// queue must; main thread only.
class LeverAndPlate
{
public:
    /// Makes the lever's picture (image "Levier_Ferme") at its place and the plate sensor, whose user datum is this
    /// mechanism. level is the screen state the plate acts in.
    LeverAndPlate(const MotherState* level, CaveElevator& elevator, DeferredBodyChanges& changes);
    /// Releases the plate, then the picture.
    ~LeverAndPlate();
    LeverAndPlate(const LeverAndPlate&) = delete;
    LeverAndPlate& operator=(const LeverAndPlate&) = delete;

    /// Pulls the lever when the hero interacts beside it this frame (strictly inside its span, above its foot).
    void update();
    /// Pulls the lever: the flag and the pulled picture. Nothing once pulled.
    void pull();
    void draw() const;

    bool pulled() const { return m_pulled; }
    /// The plate has started the elevator.
    bool plateDone() const { return m_plateDone; }
    /// Owned; lives as long as the mechanism.
    const kinra::Sensor* plate() const { return m_plate; }
    kinra::Sensor* plate() { return m_plate; }
    const ombel::Sprite* sprite() const { return m_sprite; }

    /// The plate's callback: once the lever is pulled, starts the elevator while its level is being played.
    static int onPlateContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

private:
    const MotherState* m_level;
    CaveElevator& m_elevator;
    DeferredBodyChanges& m_changes;
    ombel::Sprite* m_sprite = nullptr;
    kinra::Sensor* m_plate = nullptr;
    bool m_pulled = false;
    bool m_plateDone = false;
};

#endif
