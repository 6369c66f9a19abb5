#ifndef TESTS_E2E_LIVECENSUS_H
#define TESTS_E2E_LIVECENSUS_H

#include "game/entities/Entity.h"

#include <typeindex>
#include <vector>

namespace e2e
{

/// The entities the game holds now, counted by dynamic type in one walk: those the game manager lists and those
/// owning a body in the physics world (spells, webs, bombs, drops and the like live in their makers, not in the
/// lists), each once; while a loading screen's thread is still at work, only the lists (the thread changes the
/// world). Reading the count of many kinds costs one walk of the game rather than one a kind.
/// While held, the first count walks the game and the next ones reuse that walk, for readings of one moment (a
/// probes line); released, each count walks the game again.
class LiveCensus
{
public:
    void hold()
    {
        m_held = true;
        m_taken = false;
    }
    void release() { m_held = false; }

    /// The entities whose dynamic type is T or derives from it.
    template <typename T>
    int count()
    {
        if (!m_held || !m_taken)
            take();
        m_taken = m_held;
        int found = 0;
        for (const Kind& kind : m_kinds)
        {
            if (dynamic_cast<const T*>(kind.sample) != nullptr)
                found += kind.count;
        }
        return found;
    }

private:
    /// Entities of one dynamic type: one of them and how many.
    struct Kind
    {
        std::type_index type;
        const Entity* sample;
        int count;
    };

    /// Walks the game's lists and the physics world now.
    void take();

    std::vector<Kind> m_kinds;
    /// Every entity met, once, kept between walks for its storage.
    std::vector<const Entity*> m_met;
    bool m_held = false;
    bool m_taken = false;
};

} // namespace e2e

#endif
