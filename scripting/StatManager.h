#ifndef OMBEL_STATMANAGER_H
#define OMBEL_STATMANAGER_H

namespace ombel
{

/// The game's store of statistics.
class StatManager
{
public:
    /// The process-wide instance, made on first use.
    static StatManager* getInstance();
    /// The instance when it exists, else null; never makes it.
    static StatManager* getExistingInstance();
    /// Deletes the instance; nothing when none exists.
    static void destroyInstance();

    StatManager(const StatManager&) = delete;
    StatManager& operator=(const StatManager&) = delete;

private:
    StatManager() = default;
    virtual ~StatManager() = default;

    static StatManager* s_instance;
};

} // namespace ombel

#endif
