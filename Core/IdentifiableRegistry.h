#ifndef OMBEL_IDENTIFIABLEREGISTRY_H
#define OMBEL_IDENTIFIABLEREGISTRY_H

#include "utils/Singleton.h"

namespace ombel
{

/// The registry of named engine objects.
class IdentifiableRegistry : public tools::Singleton<IdentifiableRegistry>
{
public:
    IdentifiableRegistry(const IdentifiableRegistry&) = delete;
    IdentifiableRegistry& operator=(const IdentifiableRegistry&) = delete;

private:
    IdentifiableRegistry() = default;
    virtual ~IdentifiableRegistry() = default;

    friend class tools::Singleton<IdentifiableRegistry>;
};

} // namespace ombel

#endif
