#ifndef OMBEL_WINDOWSTYLENAMES_H
#define OMBEL_WINDOWSTYLENAMES_H

#include <string>

namespace ombel
{

/// The configuration's text form of the window style bits: names joined by "|".
class WindowStyleNames
{
public:
    /// Tokens split at "|", each with its leading white space removed: "Titlebar", "Resize" and "Close" add
    /// their bits, "None" gives 0 and ends the parse, any other token ("Fullscreen" included) adds nothing.
    /// An empty text gives 0.
    static unsigned int parse(const std::string& text);
    /// The names of the set bits in the order Titlebar, Resize, Fullscreen, Close joined by "|"; empty for 0.
    static std::string format(unsigned int style);
};

} // namespace ombel

#endif
