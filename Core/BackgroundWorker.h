#ifndef OMBEL_BACKGROUNDWORKER_H
#define OMBEL_BACKGROUNDWORKER_H

#include "Core/PoolElement.h"
#include "utils/Mutex.h"
#include "utils/Thread.h"

#include <memory>

namespace sf
{
class Context;
}

namespace ombel
{

/// The thread loop shared by the engine's background workers (resources, maps). While its pool element is in
/// use the thread takes one job per pass (serveOne), marks itself busy while it works, and sleeps as the
/// class's pacing asks after an idle pass or a job. The thread's running flag is set for the loop's whole
/// life. A worker may make an OpenGL context of its own on its thread (makeContext); it goes when the loop
/// ends. A derived class stops the thread in its own destructor (stop), before its members go.
class BackgroundWorker : public PoolElement, public tools::Thread
{
public:
    ~BackgroundWorker() override;

    /// Starts the thread with the worker as its argument.
    bool start();
    /// Frees the element, which ends the loop, and joins the thread.
    void stop();
    bool isBusy();
    void setBusy(bool busy);

protected:
    BackgroundWorker();

    /// On the thread, before the loop.
    virtual void onThreadStart() {}
    /// On the thread: makes the worker's OpenGL context, active on this thread.
    void makeContext();
    /// The worker's context, owned by the worker until its loop ends; null when none was made.
    sf::Context* getContext() const { return m_context.get(); }
    /// On the thread: takes and carries out one job; false when none was waiting.
    virtual bool serveOne() = 0;
    /// Milliseconds to sleep after a pass that found nothing, elapsedMilliseconds into it (0: no sleep).
    virtual unsigned pauseWhenIdle(double elapsedMilliseconds) = 0;
    /// Milliseconds to sleep after a job that took elapsedMilliseconds (0: no sleep).
    virtual unsigned pauseAfterJob(double elapsedMilliseconds) = 0;

private:
    void run(void* element);

    tools::Mutex m_mutex;
    bool m_busy;
    std::unique_ptr<sf::Context> m_context;
};

} // namespace ombel

#endif
