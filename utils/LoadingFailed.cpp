/*
 * Builds the whole message at construction, for what() to return unchanged.
 */
#include "utils/LoadingFailed.h"

namespace tools
{

LoadingFailed::LoadingFailed(const std::string& file, const std::string& detail)
    : Exception("Error while loading of " + file + "\n\n" + detail)
{
}

} // namespace tools
