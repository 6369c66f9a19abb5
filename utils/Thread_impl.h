#ifndef TOOLS_THREAD_IMPL_H
#define TOOLS_THREAD_IMPL_H

namespace tools
{

class BaseHandler;

/// Platform side of a thread. Owns the handler the thread runs.
class Thread_impl
{
public:
    Thread_impl();
    /// Deletes the handler.
    virtual ~Thread_impl();

    /// Starts a thread that calls the handler with argument; false when it could not be started.
    virtual bool start(void* argument) = 0;
    /// Gives up the rest of the calling thread's time slice.
    virtual void yield() = 0;
    /// Waits until the started thread has ended; returns at once when none was started.
    virtual void join() = 0;

    BaseHandler* getHandler() const { return m_handler; }
    /// Takes ownership of handler; an earlier handler is deleted. Not to be called while the thread runs.
    void setHandler(BaseHandler* handler);

    Thread_impl(const Thread_impl&) = delete;
    Thread_impl& operator=(const Thread_impl&) = delete;

private:
    BaseHandler* m_handler;
};

} // namespace tools

#endif
