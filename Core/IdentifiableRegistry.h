#ifndef OMBEL_IDENTIFIABLEREGISTRY_H
#define OMBEL_IDENTIFIABLEREGISTRY_H

namespace ombel
{

/// The registry of named engine objects.
class IdentifiableRegistry
{
public:
    /// The process-wide instance, made on first use.
    static IdentifiableRegistry* getInstance();
    /// The instance when it exists, else null; never makes it.
    static IdentifiableRegistry* getExistingInstance();
    /// Deletes the instance; nothing when none exists.
    static void destroyInstance();

    IdentifiableRegistry(const IdentifiableRegistry&) = delete;
    IdentifiableRegistry& operator=(const IdentifiableRegistry&) = delete;

private:
    IdentifiableRegistry() = default;
    virtual ~IdentifiableRegistry() = default;

    static IdentifiableRegistry* s_instance;
};

} // namespace ombel

#endif
