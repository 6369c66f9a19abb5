/*
 * Turns a box's raw text into wrapped text and a line count. The text is first cut into whole
 * characters, so that every later index counts characters and no break can split a sequence. The
 * speaker break goes in next, then the wrap breaks, and the pieces are joined again.
 */
#include "game/entities/DialogText.h"

#include <cmath>
#include <vector>

namespace
{

/// Width units a character takes.
constexpr float CharacterWidth = 12.f;
/// Below this line width the wrap cannot advance: nothing is wrapped.
constexpr int NarrowestWrap = 2;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

/// text cut into characters: a whole UTF-8 sequence each, or a single byte where the sequence is broken.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // C0, C1 and F5 upward never start a valid sequence, so they stay single bytes.
        if (lead >= 0xC2u && lead <= 0xDFu)
            length = 2;
        else if (lead >= 0xE0u && lead <= 0xEFu)
            length = 3;
        else if (lead >= 0xF0u && lead <= 0xF4u)
            length = 4;
        bool whole = i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = isContinuation(static_cast<unsigned char>(text[i + k]));
        if (!whole)
            length = 1;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

bool isHelpKey(const std::string& key)
{
    // A key shorter than four characters compares unequal, so an empty key means a speech box.
    return key.compare(0, 4, "Help") == 0;
}

DialogText layoutDialogText(const std::string& key, const std::string& text, float width)
{
    std::vector<std::string> chars = characters(text);
    int lineCount = 1;
    std::size_t start = 1;
    if (!isHelpKey(key))
    {
        std::size_t colon = 0;
        while (colon < chars.size() && chars[colon] != ":")
            ++colon;
        // "Bob:Hi" becomes "Bob:", break, "Hi". Without a colon the break lands at index 0 and is
        // erased at the end, but the count stays 2.
        start = colon < chars.size() ? colon + 1 : 0;
        chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(start), "\n");
        lineCount = 2;
    }

    // NaN, infinite, negative or huge widths end as line width 0, which keeps the int cast in
    // range and skips the wrap.
    const float perLine = std::isfinite(width) ? std::trunc(width / CharacterWidth) : 0.f;
    const int lineWidth =
        perLine >= static_cast<float>(NarrowestWrap) && perLine < 1e9f ? static_cast<int>(perLine) : 0;
    if (lineWidth >= NarrowestWrap && chars.size() > static_cast<std::size_t>(lineWidth))
    {
        // Each candidate advances by lineWidth while a break adds one character: the wrap always ends.
        for (std::size_t p = start; p < chars.size(); p += static_cast<std::size_t>(lineWidth))
        {
            // The break goes before the space, which stays and opens the new line. With width 60
            // (5 characters), help text "ab cd ef gh" breaks at indexes 5 and 9, giving 3 lines.
            for (std::size_t i = p; i >= 1; --i)
            {
                if (chars[i] == " ")
                {
                    chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(i), "\n");
                    ++lineCount;
                    break;
                }
            }
        }
    }

    if (!chars.empty() && chars.front() == "\n")
        chars.erase(chars.begin());
    if (!chars.empty() && chars.back() == "\n")
        chars.pop_back();
    std::string out;
    out.reserve(text.size() + 8);
    for (const std::string& c : chars)
        out += c;
    return DialogText{out, lineCount};
}
