/*
 * Sets a text's mode and both alignments in one call.
 */
#include "gui/TextOption.h"

namespace ombel
{

void TextOption::setModeAndAlignment(int mode, int alignX, int alignY)
{
    m_mode = mode;
    setAlignment(alignX, alignY);
}

} // namespace ombel
