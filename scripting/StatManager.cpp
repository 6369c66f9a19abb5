#include "scripting/StatManager.h"

namespace ombel
{

StatManager* StatManager::s_instance = nullptr;

StatManager* StatManager::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new StatManager();
    return s_instance;
}

StatManager* StatManager::getExistingInstance()
{
    return s_instance;
}

void StatManager::destroyInstance()
{
    StatManager* instance = s_instance;
    s_instance = nullptr;
    delete instance;
}

} // namespace ombel
