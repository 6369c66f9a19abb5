/*
 * Runs the handler on a std::thread; join makes the object ready for another start.
 */
#include "utils/StdThread_impl.h"

#include "utils/BaseHandler.h"

namespace tools
{

StdThread_impl::StdThread_impl() : m_argument(nullptr) {}

StdThread_impl::~StdThread_impl()
{
    // Destroying a joinable std::thread would end the program, and the base class deletes the
    // handler after this.
    join();
}

bool StdThread_impl::start(void* argument)
{
    if (getHandler() == nullptr || m_thread.joinable())
        return false;
    m_argument = argument;
    m_thread = std::thread(&StdThread_impl::run, this);
    return true;
}

void StdThread_impl::yield()
{
    std::this_thread::yield();
}

void StdThread_impl::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void StdThread_impl::run(StdThread_impl* self)
{
    self->getHandler()->call(self->m_argument);
}

} // namespace tools
