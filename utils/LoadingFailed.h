#ifndef TOOLS_LOADINGFAILED_H
#define TOOLS_LOADINGFAILED_H

#include "utils/Exception.h"

#include <string>

namespace tools
{

/// Thrown when a file cannot be loaded; the message names the file, then a blank line, then the detail.
class LoadingFailed : public Exception
{
public:
    LoadingFailed(const std::string& file, const std::string& detail);
};

} // namespace tools

#endif
