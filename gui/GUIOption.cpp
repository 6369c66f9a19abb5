#include "gui/GUIOption.h"

namespace ombel
{

GUIOption::~GUIOption() = default;

} // namespace ombel
