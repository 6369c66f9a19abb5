#ifndef TESTS_E2E_DECLAREDPAIRS_H
#define TESTS_E2E_DECLAREDPAIRS_H

#include "game/entities/BodyPictures.h"
#include "tests/e2e/OffBody.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kinra
{
class PhysicObject;
}

namespace e2e
{

class ActingBodies;

/// The (bodies, pictures) pairs the game declares, as the offbody check reads them: the current hero's, those of the
/// entities of the game manager's lists (Entity::declareBodyPictures) and the current level's (BodyPicturesSource),
/// and each body of a pair that is not gone as a subject, with its role; of a dying character's pair, only its bodies
/// that hurt the hero (judgedWhileDying). The bodies and pictures are the game's,
/// valid until its next update; read, never changed. Main thread only.
class DeclaredPairs
{
public:
    /// A body of a pair: a character's main body (a pair's first body when the pair says so, not a sensor and not
    /// solid: the first level's breakable wall is a solid) is judged as a character, any other by its group.
    struct Subject
    {
        const kinra::PhysicObject* body;
        std::uint32_t pair;
        offbody::Role role;
        /// A body of a dying character that hurts the hero: an active one is a finding (DyingBodies.h).
        bool dying = false;
    };

    /// acting says which bodies are solid; it outlives this.
    explicit DeclaredPairs(const ActingBodies& acting);

    /// Reads the pairs and their subjects again; with owners, also files the subjects by body (ownerOf) and the gone
    /// pairs' bodies (gone).
    void collect(bool owners);

    const BodyPictures& pairs() const { return m_pairs; }
    const std::vector<Subject>& subjects() const { return m_subjects; }
    /// The first pair's subject of body, or null; from the last collect with owners.
    const Subject* ownerOf(const kinra::PhysicObject* body) const;
    /// Whether body is a gone pair's (left out); from the last collect with owners.
    bool gone(const kinra::PhysicObject* body) const;
    /// Whether a pair has a name: a picture or an owner (else the section's pictures show it, and it is named by its
    /// group and place).
    bool named(std::uint32_t pair) const;
    /// A named pair's name: its first picture's, else its owner's.
    std::string nameOf(std::uint32_t pair) const;

private:
    const ActingBodies& m_acting;
    BodyPictures m_pairs;
    std::vector<Subject> m_subjects;
    /// Each body's first subject (by index), sorted by body.
    std::vector<std::pair<const kinra::PhysicObject*, std::uint32_t>> m_owners;
    /// The gone pairs' bodies, sorted.
    std::vector<const kinra::PhysicObject*> m_gone;
};

} // namespace e2e

#endif
