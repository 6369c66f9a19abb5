#ifndef OMBEL_POOL_H
#define OMBEL_POOL_H

#include "Core/PoolElement.h"

#include <algorithm>
#include <type_traits>

namespace ombel
{

/// A fixed number of elements (T derives ombel::PoolElement), each free or in use. The element array is made
/// on demand: by allocate, or by the first acquire. Used from one thread.
template <typename T>
class Pool
{
    static_assert(std::is_base_of<PoolElement, T>::value, "pool elements derive ombel::PoolElement");

public:
    /// A negative count makes an empty pool.
    explicit Pool(int count) : m_count(std::max(count, 0)), m_elements(nullptr), m_full(false), m_firstFree(0) {}

    /// Destroys every element.
    virtual ~Pool()
    {
        delete[] m_elements;
        m_elements = nullptr;
        m_count = 0;
    }

    /// Makes the element array when it does not exist yet; starts nothing.
    void allocate()
    {
        if (m_elements == nullptr && m_count > 0)
            m_elements = new T[m_count];
    }

    /// The first free element (the pool's own, valid while the pool lives), marked in use and numbered by its
    /// position; null, and the pool marked full, when every element is in use. The scan starts at the lowest
    /// index the pool may have freed; an element freed outside the pool is still found by a second scan.
    virtual T* acquire()
    {
        allocate();
        for (int pass = 0; pass < 2; ++pass)
        {
            for (int i = pass == 0 ? m_firstFree : 0; i < m_count; ++i)
            {
                T& element = m_elements[i];
                if (!element.isInUse())
                {
                    m_full = false;
                    element.setInUse(true);
                    element.setIndex(i);
                    m_firstFree = i + 1;
                    return &element;
                }
            }
            if (m_firstFree == 0)
                break;
        }
        m_full = true;
        m_firstFree = m_count;
        return nullptr;
    }
    /// Frees every element.
    virtual void shutdown() { releaseAll(); }

    /// Frees the element at index; an index outside the pool does nothing.
    virtual void release(int index)
    {
        if (m_elements == nullptr || index < 0 || index >= m_count)
            return;
        m_elements[index].setInUse(false);
        m_full = false;
        m_firstFree = std::min(m_firstFree, index);
    }

    /// Frees every element and numbers each by its position.
    virtual void releaseAll()
    {
        for (int i = 0; m_elements != nullptr && i < m_count; ++i)
        {
            m_elements[i].setInUse(false);
            m_elements[i].setIndex(i);
        }
        m_full = false;
        m_firstFree = 0;
    }

    int getCount() const { return m_count; }
    /// Whether the last acquire found no free element (cleared by a successful acquire or a release).
    bool isFull() const { return m_full; }
    /// The element at index (the pool's own), null when the index is outside the pool or the array is not made
    /// yet.
    T* getElement(int index)
    {
        if (m_elements == nullptr || index < 0 || index >= m_count)
            return nullptr;
        return &m_elements[index];
    }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

private:
    int m_count;
    T* m_elements;
    bool m_full;
    /// Every element below it is in use, unless freed outside the pool.
    int m_firstFree;
};

} // namespace ombel

#endif
