/*
 * Gathers the declared pairs of the hero, the entities and the current level into one list, then
 * flattens their bodies into subjects that point back to their pair by index. A collect with
 * owners also builds two sorted tables, which ownerOf and gone search by binary search. The owner
 * table holds indices into m_subjects, which each collect rebuilds, so ownerOf belongs after a
 * collect with owners and before the next one.
 */
#include "tests/e2e/DeclaredPairs.h"

#include "Physics/PhysicObject.h"
#include "game/entities/BodyPicturesSource.h"
#include "game/entities/Entity.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "tests/e2e/ActingBodies.h"
#include "tests/e2e/DyingBodies.h"
#include "tests/shared/PictureNames.h"

#include <algorithm>
#include <functional>

namespace e2e
{

DeclaredPairs::DeclaredPairs(const ActingBodies& acting) : m_acting(acting) {}

void DeclaredPairs::collect(bool owners)
{
    m_pairs.clear();
    if (const Player* hero = currentPlayer())
        hero->declareBodyPictures(m_pairs);
    // The lists are long (thousands of particles) and their entities scattered: each is fetched ahead.
    const GameManager* game = GameManager::getInstance();
    for (const std::vector<Entity*>* list : {&game->characters, &game->objects})
    {
        constexpr std::size_t Ahead = 8;
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            // The guard keeps the look-ahead inside the list: with 20 entities the last fetch is
            // entity 19, made at i == 11.
            if (i + Ahead < list->size())
                __builtin_prefetch((*list)[i + Ahead]);
            (*list)[i]->declareBodyPictures(m_pairs);
        }
    }
    // The cast gives null for a state that declares no pictures, which then adds nothing.
    if (const auto* level = dynamic_cast<const BodyPicturesSource*>(StateManager::getInstance()->currentState))
        level->declareBodyPictures(m_pairs);

    m_subjects.clear();
    if (owners)
        m_gone.clear();
    for (std::uint32_t i = 0; i < m_pairs.size(); ++i)
    {
        const BodyPictures::Pair& pair = m_pairs[i];
        const kinra::PhysicObject* const* bodies = m_pairs.bodiesOf(pair);
        if (pair.gone())
        {
            // The else belongs to the inner if: a dying character's body that is still judged
            // becomes a subject and is not filed as gone, while the pair's other bodies are filed
            // when owners are wanted.
            for (std::uint32_t k = 0; k < pair.bodyCount; ++k)
                if (pair.dying() && judgedWhileDying(*bodies[k], k))
                    m_subjects.push_back({bodies[k], i, offbody::Role::Solid, true});
                else if (owners)
                    m_gone.push_back(bodies[k]);
            continue;
        }
        for (std::uint32_t k = 0; k < pair.bodyCount; ++k)
        {
            const kinra::PhysicObject* body = bodies[k];
            const bool main = pair.characterBody() && k == 0 && !body->isSensor() && !m_acting.solid(*body);
            m_subjects.push_back({body, i, main ? offbody::Role::Character : offbody::Role::Solid});
        }
    }
    if (!owners)
        return;
    std::sort(m_gone.begin(), m_gone.end(), std::less<const kinra::PhysicObject*>());
    // A body's first pair owns it.
    m_owners.clear();
    for (std::uint32_t i = 0; i < m_subjects.size(); ++i)
        m_owners.emplace_back(m_subjects[i].body, i);
    // Ties on the body go by subject index, so unique, which keeps the first of equal neighbours,
    // keeps the earliest: a body that is subject 4 and 9 stays with 4. std::less is used because a
    // plain < on unrelated pointers has no guaranteed order.
    std::sort(m_owners.begin(), m_owners.end(),
              [](const auto& a, const auto& b) {
                  return a.first != b.first ? std::less<const kinra::PhysicObject*>()(a.first, b.first)
                                            : a.second < b.second;
              });
    m_owners.erase(
        std::unique(m_owners.begin(), m_owners.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        m_owners.end());
}

const DeclaredPairs::Subject* DeclaredPairs::ownerOf(const kinra::PhysicObject* body) const
{
    const auto found = std::lower_bound(m_owners.begin(), m_owners.end(), body,
                                        [](const auto& entry, const kinra::PhysicObject* key)
                                        { return std::less<const kinra::PhysicObject*>()(entry.first, key); });
    // lower_bound gives the first entry not below body, which may be another body's, so the match
    // is checked.
    return found != m_owners.end() && found->first == body ? &m_subjects[found->second] : nullptr;
}

bool DeclaredPairs::gone(const kinra::PhysicObject* body) const
{
    return std::binary_search(m_gone.begin(), m_gone.end(), body, std::less<const kinra::PhysicObject*>());
}

bool DeclaredPairs::named(std::uint32_t pair) const
{
    const BodyPictures::Pair& declared = m_pairs[pair];
    return declared.pictureCount > 0 || declared.owner != nullptr;
}

std::string DeclaredPairs::nameOf(std::uint32_t pair) const
{
    const BodyPictures::Pair& declared = m_pairs[pair];
    // A picture goes before the owner; "?" is left for a pair that named() refuses.
    if (declared.pictureCount > 0)
        return picturenames::shown(*m_pairs.picturesOf(declared)[0]);
    return declared.owner != nullptr ? declared.owner : "?";
}

} // namespace e2e
