#ifndef TOOLS_STDTHREAD_IMPL_H
#define TOOLS_STDTHREAD_IMPL_H

#include "utils/Thread_impl.h"

#include <thread>

namespace tools
{

/// Thread on the standard library. A started thread is joined at the latest by the destructor.
class StdThread_impl : public Thread_impl
{
public:
    StdThread_impl();
    ~StdThread_impl() override;

    /// Refused (false) without a handler, or while a started thread has not been joined.
    bool start(void* argument) override;
    void yield() override;
    void join() override;

private:
    /// Thread routine: runs the handler with the stored argument.
    static void run(StdThread_impl* self);

    std::thread m_thread;
    void* m_argument;
};

} // namespace tools

#endif
