#ifndef TOOLS_CORECOUNT_H
#define TOOLS_CORECOUNT_H

namespace tools
{

/// The number of processors the calling thread may run on (its affinity mask) where the system tells it, else the
/// hardware's thread count; at least 1.
unsigned usableCoreCount();

} // namespace tools

#endif
