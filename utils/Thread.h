#ifndef TOOLS_THREAD_H
#define TOOLS_THREAD_H

#include "utils/Mutex.h"

namespace tools
{

class BaseHandler;
class Thread_impl;

/// A thread running a handler. Made without a running thread; start makes one.
/// The destructor waits for a started thread to end.
class Thread
{
public:
    Thread();
    virtual ~Thread();

    /// Starts the thread, which calls the handler with argument. False when there is no handler
    /// or a started thread has not been joined yet.
    virtual bool start(void* argument);

    /// Takes ownership of handler; an earlier handler is deleted. Not to be called while the thread runs.
    void setHandler(BaseHandler* handler);
    /// Waits until the thread has ended; returns at once when it was never started.
    void join();

    /// The running flag, which the thread body sets when it begins and clears when it ends.
    bool isRunning() const;
    void setRunning(bool running);

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

private:
    Thread_impl* m_impl;
    mutable Mutex m_mutex;
    bool m_running;
};

} // namespace tools

#endif
