#ifndef TOOLS_HANDLER_H
#define TOOLS_HANDLER_H

#include "utils/BaseHandler.h"

namespace tools
{

/// A thread body that calls a member function of an object with the thread's argument.
template <typename T>
class Handler : public BaseHandler
{
public:
    using Function = void (T::*)(void*);

    Handler(T* object, Function function) : m_object(object), m_function(function) {}

    void call(void* argument) override { (m_object->*m_function)(argument); }

private:
    T* m_object;
    Function m_function;
};

} // namespace tools

#endif
