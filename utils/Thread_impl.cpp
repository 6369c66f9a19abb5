/*
 * Keeps the handler and deletes it when replaced or at destruction.
 */
#include "utils/Thread_impl.h"

#include "utils/BaseHandler.h"

namespace tools
{

Thread_impl::Thread_impl() : m_handler(nullptr) {}

Thread_impl::~Thread_impl()
{
    delete m_handler;
}

void Thread_impl::setHandler(BaseHandler* handler)
{
    // Setting the same handler again must not delete it.
    if (handler == m_handler)
        return;
    delete m_handler;
    m_handler = handler;
}

} // namespace tools
