#ifndef GAME_DIALOGTEXT_H
#define GAME_DIALOGTEXT_H

#include <string>

/// Keys beginning with "Help" (case-sensitive) make help boxes; any other key a speech box.
bool isHelpKey(const std::string& key);

/// A character's box text laid out for its box, and the lines per page that show it on one page.
struct DialogText
{
    std::string text;
    int lineCount;
};

/// Lays out text (UTF-8) for a box width wide, CharacterWidth units a character. A speech box gets a break after the
/// first ":" (at the start without one) and a line count from 2; a help box nothing, a line count from 1. The text is
/// then wrapped from the speaker break (from character 1 for a help box) when longer than the line width: every line
/// width characters a break goes before the nearest earlier U+0020 (characters, not bytes; never at U+00A0 nor inside a
/// sequence), adding a line. Below a line width of NarrowestWrap nothing is wrapped. A leading and a trailing break are
/// then removed.
DialogText layoutDialogText(const std::string& key, const std::string& text, float width);

#endif
