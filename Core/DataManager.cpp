#include "Core/DataManager.h"

namespace ombel
{

DataManager* DataManager::s_instance = nullptr;

DataManager* DataManager::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new DataManager();
    return s_instance;
}

DataManager* DataManager::getExistingInstance()
{
    return s_instance;
}

void DataManager::destroyInstance()
{
    DataManager* instance = s_instance;
    s_instance = nullptr;
    delete instance;
}

bool DataManager::loadResourceFile(const std::string& /*file*/)
{
    // No resource list reader yet: the engine starts with no groups.
    return false;
}

void DataManager::releaseAll() {}

DataManager::~DataManager()
{
    releaseAll();
}

} // namespace ombel
