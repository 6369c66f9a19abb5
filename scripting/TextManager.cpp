#include "scripting/TextManager.h"

namespace ombel
{

TextManager& TextManager::getInstance()
{
    static TextManager instance;
    return instance;
}

} // namespace ombel
