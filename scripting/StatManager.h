#ifndef OMBEL_STATMANAGER_H
#define OMBEL_STATMANAGER_H

#include "utils/Singleton.h"

namespace ombel
{

/// The game's store of statistics.
class StatManager : public tools::Singleton<StatManager>
{
public:
    StatManager(const StatManager&) = delete;
    StatManager& operator=(const StatManager&) = delete;

private:
    StatManager() = default;
    virtual ~StatManager() = default;

    friend class tools::Singleton<StatManager>;
};

} // namespace ombel

#endif
