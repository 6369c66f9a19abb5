#ifndef TOOLS_SHAREDCOUNTEDIMPL_H
#define TOOLS_SHAREDCOUNTEDIMPL_H

#include "utils/SharedCountedBase.h"

namespace tools
{

/// The counter block that owns the shared object and deletes it through its virtual destructor.
template <typename T>
class SharedCountedImpl : public SharedCountedBase
{
public:
    explicit SharedCountedImpl(T* object) : m_object(object) {}

    void dispose() override
    {
        delete m_object;
        m_object = nullptr;
    }

private:
    T* m_object;
};

} // namespace tools

#endif
