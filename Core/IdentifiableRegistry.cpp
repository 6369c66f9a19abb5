#include "Core/IdentifiableRegistry.h"

namespace ombel
{

IdentifiableRegistry* IdentifiableRegistry::s_instance = nullptr;

IdentifiableRegistry* IdentifiableRegistry::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new IdentifiableRegistry();
    return s_instance;
}

IdentifiableRegistry* IdentifiableRegistry::getExistingInstance()
{
    return s_instance;
}

void IdentifiableRegistry::destroyInstance()
{
    IdentifiableRegistry* instance = s_instance;
    s_instance = nullptr;
    delete instance;
}

} // namespace ombel
