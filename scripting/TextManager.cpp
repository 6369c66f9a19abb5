#include "scripting/TextManager.h"

namespace ombel
{

TextManager& TextManager::getInstance()
{
    return *Singleton::getInstance();
}

} // namespace ombel
