#ifndef TOOLS_EXCEPTION_H
#define TOOLS_EXCEPTION_H

#include <exception>
#include <string>

namespace tools
{

/// Base of the exceptions the system throws; carries a text message.
class Exception : public std::exception
{
public:
    explicit Exception(const std::string& message = std::string());

    /// The message as a zero-terminated string.
    const char* what() const noexcept override;

protected:
    std::string m_message;
};

} // namespace tools

#endif
