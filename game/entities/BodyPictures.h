#ifndef GAME_BODYPICTURES_H
#define GAME_BODYPICTURES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Sprite;
}

/// The pairs of bodies and the pictures that show them, as the entities and the levels' mechanisms declare them
/// (Entity::declareBodyPictures, BodyPicturesSource) for a reader outside the game (the end-to-end driver's check
/// that every body is drawn where it is). A pair holds its owner's name, its bodies, its pictures (none: the
/// section's pictures show its bodies), whether its first body is a character's main body and whether its owner is
/// gone (dying, on its way out). The bodies and pictures are the owners', valid until their next update; declaring
/// reads only. Kept flat, so a list cleared and filled each frame allocates nothing once grown.
class BodyPictures
{
public:
    /// What a pair says of its owner.
    enum Flags : unsigned
    {
        None = 0,
        /// Its first body is a character's main body: its pictures are the character's figure.
        CharacterBody = 1,
        /// Its owner is dying or on its way out.
        Gone = 2,
        /// Its owner, gone, is a character dying slowly: its figure falls and fades, and none of its bodies is to hurt.
        Dying = 4
    };

    struct Pair
    {
        /// Its owner's name (the entity's class, or the mechanism's name); null for a part of the level the
        /// section's pictures alone show (a hazard band), which has no name of its own.
        const char* owner;
        unsigned flags;
        std::uint32_t firstBody;
        std::uint32_t bodyCount;
        std::uint32_t firstPicture;
        std::uint32_t pictureCount;

        bool characterBody() const { return (flags & CharacterBody) != 0; }
        bool gone() const { return (flags & Gone) != 0; }
        bool dying() const { return (flags & Dying) != 0; }
    };

    /// Opens a pair: the bodies and pictures added next are its own, until the next pair.
    void open(const char* owner, unsigned flags = None);
    /// Adds a body, or a picture, to the open pair; null is left out.
    void body(const kinra::PhysicObject* body);
    void picture(const ombel::Sprite* picture);
    /// open, then one body and one picture.
    void add(const char* owner, const kinra::PhysicObject* body, const ombel::Sprite* picture, unsigned flags = None);

    /// Forgets every pair, keeping the room.
    void clear();
    std::size_t size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.empty(); }
    const Pair& operator[](std::size_t i) const { return m_pairs[i]; }
    const kinra::PhysicObject* const* bodiesOf(const Pair& pair) const { return m_bodies.data() + pair.firstBody; }
    const ombel::Sprite* const* picturesOf(const Pair& pair) const { return m_pictures.data() + pair.firstPicture; }

private:
    std::vector<Pair> m_pairs;
    std::vector<const kinra::PhysicObject*> m_bodies;
    std::vector<const ombel::Sprite*> m_pictures;
};

#endif
