#ifndef GAME_GATESANDKEY_H
#define GAME_GATESANDKEY_H

class LeverAndPlate;

class BodyPictures;
namespace kinra
{
class ColliderObject;
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave's key and its two gates. Once the giant spider is dead a touch of the key's sensor gives the key to the
/// hero (his level flag); its picture shows from the spider's death until then. The key gate opens when the hero with
/// the key interacts just left of it on the lower floor; the lever gate when the lever is pulled. An opening gate
/// rises two units a frame and goes once at its top. Owned by the level; main thread only.
class GatesAndKey
{
public:
    /// Makes the gates' and the key's pictures (images "Gate", "Gate_tall" and "Key"), then the key sensor, the key
    /// gate and the lever gate.
    GatesAndKey();
    /// Releases the gates still standing and the key sensor, then the pictures.
    ~GatesAndKey();
    GatesAndKey(const GatesAndKey&) = delete;
    GatesAndKey& operator=(const GatesAndKey&) = delete;

    /// The key gate's rule, then, while the lever gate stands, lever's own rule and the lever gate's; each standing
    /// gate's picture follows it. Read once a frame while not paused.
    void update(LeverAndPlate& lever);
    /// The T key held gives the hero the key (a debug aid).
    void giveKeyOnCheat();
    /// The standing gates' pictures.
    void drawGates() const;
    /// Its pairs: each standing gate ("CaveKeyGate", "CaveLeverGate") shown by its picture.
    void declareBodyPictures(BodyPictures& pairs) const;
    /// The key's picture while the spider is dead and the hero has not taken it.
    void drawKey() const;

    bool keyGateOpening() const { return m_keyGateOpening; }
    /// Owned; null once the gate is gone.
    const kinra::ColliderObject* keyGate() const { return m_keyGate; }
    const kinra::ColliderObject* leverGate() const { return m_leverGate; }
    /// Owned; live as long as the mechanism.
    const ombel::Sprite* keyGateSprite() const { return m_keyGateSprite; }
    const ombel::Sprite* leverGateSprite() const { return m_leverGateSprite; }
    /// Owned; lives as long as the mechanism.
    kinra::Sensor* keySensor() { return m_keySensor; }

    /// The key sensor's callback: gives the key once the spider is dead.
    static int onKeyContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

private:
    /// Moves gate one step up, or deletes it at top.
    static void raise(kinra::ColliderObject*& gate, float top);
    /// Each gate's picture on its body.
    void placeGateSprites();

    kinra::Sensor* m_keySensor = nullptr;
    kinra::ColliderObject* m_keyGate = nullptr;
    kinra::ColliderObject* m_leverGate = nullptr;
    ombel::Sprite* m_keyGateSprite = nullptr;
    ombel::Sprite* m_leverGateSprite = nullptr;
    ombel::Sprite* m_keySprite = nullptr;
    bool m_keyGateOpening = false;
};

#endif
