#ifndef TOOLS_RECURSIVEMUTEX_H
#define TOOLS_RECURSIVEMUTEX_H

#include "utils/Mutex.h"

#include <mutex>

namespace tools
{

/// A re-entrant lock: the thread holding it may take it again and must release it as often. Unlike
/// tools::Mutex it records its owner, so only the owning thread may unlock it.
class RecursiveMutex : public Mutex
{
public:
    RecursiveMutex() = default;

    void lock() override;
    void unlock() override;
    bool tryLock() override;
    void release() override;

private:
    std::recursive_mutex m_mutex;
};

} // namespace tools

#endif
