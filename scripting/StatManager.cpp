#include "scripting/StatManager.h"

namespace ombel
{

} // namespace ombel
