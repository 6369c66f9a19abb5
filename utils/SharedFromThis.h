#ifndef TOOLS_SHAREDFROMTHIS_H
#define TOOLS_SHAREDFROMTHIS_H

#include "utils/SharedCountedBase.h"

namespace tools
{

template <typename T>
class SharedCounted;

/// Base of objects that keep one counter block for their whole life: the first tools::SharedCounted made
/// from the object records its block here (as a weak reference), and every later handle made from the same
/// object joins it instead of making a second owner. A copy of the object is a new object with no block.
class SharedFromThis
{
public:
    SharedFromThis() = default;
    SharedFromThis(const SharedFromThis&) {}
    SharedFromThis& operator=(const SharedFromThis&) { return *this; }

    /// Whether a handle has ever shared this object.
    bool hasCounter() const { return m_selfCounter != nullptr; }

protected:
    ~SharedFromThis()
    {
        if (m_selfCounter != nullptr)
            m_selfCounter->releaseWeak();
    }

private:
    template <typename T>
    friend class SharedCounted;

    SharedCountedBase* m_selfCounter = nullptr;
};

} // namespace tools

#endif
