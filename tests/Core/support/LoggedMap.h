#ifndef TESTS_CORE_SUPPORT_LOGGEDMAP_H
#define TESTS_CORE_SUPPORT_LOGGEDMAP_H

#include "Core/Map.h"

#include <vector>

namespace testsupport
{

/// A map that appends its id to a log (not owned; it outlives the map) each time it is updated.
class LoggedMap : public ombel::Map
{
public:
    LoggedMap(int id, std::vector<int>* log) : Map(id), m_log(log) {}
    void update() override
    {
        m_log->push_back(getId());
        Map::update();
    }

private:
    std::vector<int>* m_log;
};

} // namespace testsupport

#endif
