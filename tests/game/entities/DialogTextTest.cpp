// The layout of a character's box text: the speaker break, the wrap in characters at blanks, the trims.
#include "game/entities/DialogText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>

namespace
{

// One row of the table: a box width, a text key and a text, with the layout expected from them.
// The key matters only through being a help key or not.
struct Layout
{
    const char* name;
    float width;
    const char* key;
    const char* text;
    const char* expected;
    // Not simply the breaks plus one: speech counts its speaker line even when no break is left,
    // so "Ah Keoli" is 2 lines as speech, while "x y" in a help box is 1.
    int lineCount;
};

// Lets the test framework print a failing row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Layout& layout)
{
    return out << layout.name;
}

class DialogTextLayoutTest : public ::testing::TestWithParam<Layout>
{
};

// The widths work out at twelve a character, rounded down: 850 gives 70 and 36 gives 3. In a help
// box of width 36, "aa bb cc" therefore breaks before each blank, and the blank is kept at the
// head of the new line.
TEST_P(DialogTextLayoutTest, LaysOutTheText)
{
    const Layout& row = GetParam();
    const DialogText laidOut = layoutDialogText(row.key, row.text, row.width);
    EXPECT_EQ(laidOut.text, row.expected);
    EXPECT_EQ(laidOut.lineCount, row.lineCount);
}

// Widths 850 and 1280 hold 70 and 106 characters a line; 24 is the narrowest that wraps (2 a line).
INSTANTIATE_TEST_SUITE_P(
    Table, DialogTextLayoutTest,
    ::testing::Values(
        Layout{"SpeakerOnItsOwnLine", 850.f, "dial_warr_a2", "KEOLI:Pardon ?", "KEOLI:\nPardon ?", 2},
        Layout{"WideBox", 1280.f, "dial",
               "A:"
               "0123456789 0123456789 0123456789 0123456789 0123456789 0123456789 "
               "0123456789 0123456789 0123456789 0123456789 0123456789",
               "A:\n0123456789 0123456789 0123456789 0123456789 0123456789 0123456789 0123456789 0123456789 0123456789"
               "\n 0123456789 0123456789",
               3},
        Layout{"BlankAfterTheColonStartsTheSecondLine", 36.f, "dial", "A: b c", "A:\n b\n c", 3},
        Layout{"NoColonNoSpeakerLine", 850.f, "dial_old_1", "Ah Keoli", "Ah Keoli", 2},
        Layout{"ColonLastLeavesNoTrailingBreak", 850.f, "dial", "KEOLI:", "KEOLI:", 2},
        Layout{"HelpBoxWrapsFromTheSecondCharacter", 36.f, "Help_2", "aa bb cc", "aa\n bb\n cc", 3},
        Layout{"LowerCaseHelpIsSpeech", 850.f, "help_2", "x y", "x y", 2},
        Layout{"HelpBoxWithoutBreak", 850.f, "Help_2", "x y", "x y", 1},
        Layout{"WordLongerThanTheLineGivesEmptyLines", 36.f, "Help", "a bcdefgh", "a\n\n\n\n bcdefgh", 5},
        Layout{"NoBreakAtNoBreakSpace", 24.f, "dial", "X\u00a0Y:zz", "X\u00a0Y:\nzz", 2},
        Layout{"BlankInTheSpeakerNameBreaks", 24.f, "dial", "X Y:zz", "X\n\n\n Y:\nzz", 5},
        Layout{"AccentedLettersCountOnce", 36.f, "Help", "\u00e9\u00e9 \u00e8\u00e8", "\u00e9\u00e9\n \u00e8\u00e8", 2},
        Layout{"NarrowestWrap", 24.f, "dial", "KEOLI:Pardon ?", "KEOLI:\nPardon\n ?", 3},
        Layout{"Width23WrapsNothing", 23.f, "dial", "KEOLI:Pardon ?", "KEOLI:\nPardon ?", 2},
        Layout{"Width12WrapsNothing", 12.f, "Help", "aa bb cc", "aa bb cc", 1},
        Layout{"Width0WrapsNothing", 0.f, "dial", "KEOLI:Pardon ?", "KEOLI:\nPardon ?", 2},
        Layout{"EmptySpeech", 850.f, "dial", "", "", 2}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// Undoes a layout. It gives back the exact input only because the generated texts hold no line
// break of their own.
std::string withoutBreaks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

/// Whether text is a speech text whose speaker break stands first or last, and is trimmed away.
bool speakerBreakTrimmed(const std::string& text)
{
    // The break follows the first colon. In "KEOLI:" the colon is at 5 and the size is 6, so the
    // break would come last; without a colon, as in an empty text, it would come first.
    const std::string::size_type colon = text.find(':');
    return colon == std::string::npos || colon + 1 == text.size();
}

// Checks three rules on random texts: the layout changes nothing but breaks, the line count agrees
// with the breaks, and each break apart from the speaker's leads to a blank.
TEST(DialogTextPropertyTest, EndsAndOnlyAddsBreaksBeforeBlanks)
{
    // Blanks, no-break spaces, two-, three- and four-byte letters, a colon, and broken sequences (a lone
    // continuation byte, a lead byte without its continuation).
    const std::string pieces[] = {"a", "b", " ", " ", "\u00a0", "\u00e9", "\u20ac", "\U0001F600", ":", "\xa0", "\xc3"};
    // A fixed seed, with plain remainders instead of library distributions, gives the same texts
    // on every platform, so a failing run can be repeated.
    std::mt19937 random(20261215u);
    for (int run = 0; run < 3000; ++run)
    {
        std::string text;
        const int length = static_cast<int>(random() % 120u);
        // The length counts pieces, not bytes, as some pieces are several bytes long. The blank is
        // listed twice to come up more often and give the wrap more places to break.
        for (int i = 0; i < length; ++i)
            text += pieces[random() % std::size(pieces)];
        // From 0 to 399, so widths under 24, which wrap nothing, are drawn too.
        const float width = static_cast<float>(random() % 400u);
        const bool help = random() % 2u == 0u;
        const DialogText laidOut = layoutDialogText(help ? "Help" : "dial", text, width);

        SCOPED_TRACE("text \"" + text + "\" width " + std::to_string(width));
        EXPECT_EQ(withoutBreaks(laidOut.text), text);
        const int breaks = static_cast<int>(std::count(laidOut.text.begin(), laidOut.text.end(), '\n'));
        const int speakerBreaks = help ? 0 : (speakerBreakTrimmed(text) ? 0 : 1);
        // For "KEOLI:\nPardon ?" this is 2 + 1 - 1 = 2: the speaker's break is already in the
        // starting 2. A help box starts from 1 and has no such break.
        EXPECT_EQ(laidOut.lineCount, (help ? 1 : 2) + breaks - speakerBreaks);
        // Every break but the speaker's stands before a blank.
        const std::string::size_type colon = laidOut.text.find(':');
        // Looked up in the laid out text, since wraps may push the colon along: "X Y:zz" at width
        // 24 has it at 3 before and at 6 after, so the speaker's break is at 7.
        const std::string::size_type speaker = help || colon == std::string::npos ? std::string::npos : colon + 1;
        for (std::string::size_type at = laidOut.text.find('\n'); at != std::string::npos;
             at = laidOut.text.find('\n', at + 1))
        {
            if (at == speaker)
                continue;
            // No break may end the text; this also makes sure there is a next character to look
            // at.
            ASSERT_LT(at + 1, laidOut.text.size());
            // A word too long for its line leaves several breaks in a row, as in "a\n\n\n\n
            // bcdefgh". Each may be followed by another, and as none ends the text the run must
            // reach a blank.
            EXPECT_TRUE(laidOut.text[at + 1] == ' ' || laidOut.text[at + 1] == '\n') << "break at " << at;
        }
    }
}

// A help key is known by its first four letters, case included; keys shorter than that, even
// empty, are speech.
TEST(DialogTextPropertyTest, HelpKeysAreCaseSensitive)
{
    EXPECT_TRUE(isHelpKey("Help"));
    EXPECT_TRUE(isHelpKey("Help_doublejump_get"));
    EXPECT_FALSE(isHelpKey("help_2"));
    EXPECT_FALSE(isHelpKey("Hel"));
    EXPECT_FALSE(isHelpKey(""));
}

} // namespace
