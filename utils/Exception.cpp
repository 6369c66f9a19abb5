/*
 * Keeps the message in the object, so what() stays valid while it lives.
 */
#include "utils/Exception.h"

namespace tools
{

Exception::Exception(const std::string& message) : m_message(message) {}

const char* Exception::what() const noexcept
{
    return m_message.c_str();
}

} // namespace tools
