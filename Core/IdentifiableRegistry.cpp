#include "Core/IdentifiableRegistry.h"

namespace ombel
{

} // namespace ombel
