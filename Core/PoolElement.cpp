/*
 * Holds an element's use flag and pool index in two separate atomics, so a reader may see one
 * updated before the other.
 */
#include "Core/PoolElement.h"

namespace ombel
{

PoolElement::PoolElement() : m_inUse(false), m_index(-1) {}

// Atomics can't be copied, so each value is loaded from other and stored anew.
PoolElement::PoolElement(const PoolElement& other) : m_inUse(other.isInUse()), m_index(other.getIndex()) {}

PoolElement& PoolElement::operator=(const PoolElement& other)
{
    m_inUse = other.isInUse();
    m_index = other.getIndex();
    return *this;
}

PoolElement::~PoolElement() = default;

void PoolElement::setInUse(bool inUse)
{
    m_inUse = inUse;
}

void PoolElement::onNotify(int) {}

bool PoolElement::isInUse() const
{
    return m_inUse;
}

int PoolElement::getIndex() const
{
    return m_index;
}

void PoolElement::setIndex(int index)
{
    m_index = index;
}

} // namespace ombel
