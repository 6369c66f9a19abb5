#ifndef OMBEL_POOLELEMENT_H
#define OMBEL_POOLELEMENT_H

#include <atomic>

namespace ombel
{

/// An element of an ombel::Pool: whether it is in use and its position in the pool (-1 before it is first
/// acquired). Both are atomic: a worker thread reads its own element's use flag while the pool releases it.
class PoolElement
{
public:
    PoolElement();
    PoolElement(const PoolElement& other);
    PoolElement& operator=(const PoolElement& other);
    virtual ~PoolElement();

    virtual void setInUse(bool inUse);
    /// Hook for derived elements; does nothing here.
    virtual void onNotify(int value);

    bool isInUse() const;
    int getIndex() const;
    void setIndex(int index);

private:
    std::atomic<bool> m_inUse;
    std::atomic<int> m_index;
};

} // namespace ombel

#endif
