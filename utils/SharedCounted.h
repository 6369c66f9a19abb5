#ifndef TOOLS_SHAREDCOUNTED_H
#define TOOLS_SHAREDCOUNTED_H

#include "utils/SharedCountedImpl.h"
#include "utils/SharedFromThis.h"

#include <cstdint>
#include <type_traits>

namespace tools
{

/// A counted handle sharing one object; the last handle to go deletes it. Counting is thread-safe;
/// one handle object must not be written from two threads at once.
template <typename T>
class SharedCounted
{
public:
    /// An empty handle: no object, no counter block.
    SharedCounted() = default;

    /// Shares a newly made object (null gives a block without an object). When the counter block cannot be
    /// allocated the object is deleted and the failure passed on. An object deriving tools::SharedFromThis
    /// has one block for its whole life: a handle made from it while another handle holds it joins that
    /// block, and one made while it is being destroyed stays empty.
    explicit SharedCounted(T* object) : m_object(object)
    {
        if constexpr (std::is_base_of_v<SharedFromThis, T>)
        {
            SharedFromThis* self = object;
            if (self != nullptr && self->m_selfCounter != nullptr)
            {
                if (self->m_selfCounter->tryAddUse())
                    m_counter = self->m_selfCounter;
                else
                    m_object = nullptr;
                return;
            }
        }
        try
        {
            m_counter = new SharedCountedImpl<T>(object);
        }
        catch (...)
        {
            delete object;
            throw;
        }
        if constexpr (std::is_base_of_v<SharedFromThis, T>)
        {
            if (SharedFromThis* self = object)
            {
                self->m_selfCounter = m_counter;
                m_counter->addWeak();
            }
        }
    }

    SharedCounted(const SharedCounted& other) : m_object(other.m_object), m_counter(other.m_counter)
    {
        if (m_counter)
            m_counter->addUse();
    }

    /// Shares the object of a handle to a derived type.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SharedCounted(const SharedCounted<U>& other) : m_object(other.m_object), m_counter(other.m_counter)
    {
        if (m_counter)
            m_counter->addUse();
    }

    /// Takes the other handle's share, leaving it empty.
    SharedCounted(SharedCounted&& other) noexcept : m_object(other.m_object), m_counter(other.m_counter)
    {
        other.m_object = nullptr;
        other.m_counter = nullptr;
    }

    SharedCounted& operator=(SharedCounted&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            m_object = other.m_object;
            m_counter = other.m_counter;
            other.m_object = nullptr;
            other.m_counter = nullptr;
        }
        return *this;
    }

    SharedCounted& operator=(const SharedCounted& other)
    {
        assign(other.m_object, other.m_counter);
        return *this;
    }

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SharedCounted& operator=(const SharedCounted<U>& other)
    {
        assign(other.m_object, other.m_counter);
        return *this;
    }

    ~SharedCounted() { reset(); }

    /// Drops this handle's share and leaves it empty.
    void reset()
    {
        if (m_counter)
            m_counter->release();
        m_counter = nullptr;
        m_object = nullptr;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    /// Number of handles sharing the object; 0 for an empty handle.
    std::int32_t useCount() const { return m_counter ? m_counter->getUseCount() : 0; }

private:
    template <typename U>
    friend class SharedCounted;

    void assign(T* object, SharedCountedBase* counter)
    {
        m_object = object;
        if (counter == m_counter)
            return;
        if (counter)
            counter->addUse();
        if (m_counter)
            m_counter->release();
        m_counter = counter;
    }

    T* m_object = nullptr;
    SharedCountedBase* m_counter = nullptr;
};

} // namespace tools

#endif
