#ifndef TOOLS_BASEHANDLER_H
#define TOOLS_BASEHANDLER_H

namespace tools
{

/// The body a thread runs.
class BaseHandler
{
public:
    BaseHandler() = default;
    virtual ~BaseHandler() = default;

    virtual void call(void* argument) = 0;

    BaseHandler(const BaseHandler&) = delete;
    BaseHandler& operator=(const BaseHandler&) = delete;
};

} // namespace tools

#endif
