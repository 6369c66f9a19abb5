/*
 * Converts window style bits to and from names joined by "|". The two directions are not
 * symmetric: format writes "Fullscreen" but parse ignores it, so that bit does not survive a round
 * trip through text.
 */
#include "Core/WindowStyleNames.h"

#include "Core/SFMLManager.h"

#include <cctype>

namespace ombel
{

unsigned int WindowStyleNames::parse(const std::string& text)
{
    unsigned int style = 0;
    std::string rest = text;
    while (!rest.empty())
    {
        std::size_t start = 0;
        // The cast is needed because isspace is undefined for negative char values.
        while (start < rest.size() && std::isspace(static_cast<unsigned char>(rest[start])))
            ++start;
        rest.erase(0, start);
        const std::size_t bar = rest.find('|');
        // White space before the bar stays in the token, so "Titlebar | Close" yields Close alone:
        // "Titlebar " with its space matches no name.
        const std::string token = rest.substr(0, bar);
        // Bits gathered so far are dropped too: "Titlebar|None" gives 0.
        if (token == "None")
            return 0;
        if (token == "Titlebar")
            style |= SFMLManager::Titlebar;
        else if (token == "Resize")
            style |= SFMLManager::Resize;
        else if (token == "Close")
            style |= SFMLManager::Close;
        rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
    }
    return style;
}

std::string WindowStyleNames::format(unsigned int style)
{
    static const struct
    {
        unsigned int bit;
        const char* name;
    } names[] = {{SFMLManager::Titlebar, "Titlebar"},
                 {SFMLManager::Resize, "Resize"},
                 {SFMLManager::Fullscreen, "Fullscreen"},
                 {SFMLManager::Close, "Close"}};
    std::string text;
    for (const auto& entry : names)
    {
        if ((style & entry.bit) == 0)
            continue;
        if (!text.empty())
            text += '|';
        text += entry.name;
    }
    return text;
}

} // namespace ombel
