#include "graphics/SpriteSheetFrame.h"

namespace ombel
{

SpriteSheetFrame::~SpriteSheetFrame() = default;

} // namespace ombel
