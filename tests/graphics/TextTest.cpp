/*
 * Checks Text without drawing it: constructors, UTF-8 strings, appending, copies, positions
 * relative to a map, and the script block it prints and reads. Strings go in as UTF-8, are held as
 * code points and come back as UTF-8 through getStdString. For the block tests, roundTrip prints a
 * text and lets the script loader rebuild it, while other tests feed Text::read directly from just
 * inside the brace. A recorder observer shows what is announced when a position is set, and when.
 */
#include "graphics/Text.h"

#include "Core/Event.h"
#include "Core/EventObserver.h"
#include "Core/EventType.h"
#include "Core/Map.h"
#include "Core/MapManager.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ombel::Text;
using Vec = kinra::Vector2<float>;

// Fixture that removes the singletons which the tests may have created, among them the loader with
// its "Text" prototype.
class TextTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ombel::MapManager::destroyInstance();
        tools::ScriptLoader::destroyInstance();
    }
};

TEST_F(TextTest, DefaultFontIsDejaVuSans)
{
    EXPECT_EQ(Text::getDefaultFont().getInfo().family, "DejaVu Sans");
    // The address is the same on each call, which lets the tests below compare font pointers.
    EXPECT_EQ(&Text::getDefaultFont(), &Text::getDefaultFont());
}

TEST_F(TextTest, ConstructorsSetStringFontSizeAndColour)
{
    // No file is loaded into this font; its address is what counts. Text points to the font
    // instead of copying it, so it must outlive the texts.
    const sf::Font own;
    const sf::Font* standard = &Text::getDefaultFont();
    const sf::Color red(255, 0, 0, 128);
    struct Case
    {
        const char* name;
        // A function, so each text is built inside the loop and under the trace that names its
        // case.
        std::function<Text()> make;
        std::string string;
        const sf::Font* font;
        unsigned int size;
        sf::Color color;
    };
    // Character sizes drop their fraction: 24.9 gives 24, 31.99 gives 31 and 0.5 gives 0. Floats
    // are shown with up to six significant digits, so 1234567 becomes 1.23457e+06 and 2.f is just
    // 2.
    const std::vector<Case> cases = {
        {"none", [] { return Text(); }, "", standard, 20, sf::Color::White},
        {"string", [] { return Text(std::string("Menu")); }, "Menu", standard, 20, sf::Color::White},
        {"string, colour", [&] { return Text("Menu", red); }, "Menu", standard, 20, red},
        {"string, font, size, colour", [&] { return Text("Jeu", own, 24.9f, red); }, "Jeu", &own, 24, red},
        {"int", [] { return Text(42); }, "42", standard, 20, sf::Color::White},
        {"negative int, colour", [&] { return Text(-7, red); }, "-7", standard, 20, red},
        {"int, font, size", [&] { return Text(3, own, 12.f); }, "3", &own, 12, sf::Color::White},
        {"int, font, size, colour", [&] { return Text(3, own, 0.5f, red); }, "3", &own, 0, red},
        {"float, colour", [] { return Text(0.25f, sf::Color::White); }, "0.25", standard, 20, sf::Color::White},
        {"float 0.5", [&] { return Text(0.5f, red); }, "0.5", standard, 20, red},
        {"float, six digits", [&] { return Text(1234567.f, red); }, "1.23457e+06", standard, 20, red},
        {"float, font, size, colour", [&] { return Text(2.f, own, 31.99f, red); }, "2", &own, 31, red},
        {"UTF-8 string", [] { return Text(std::string("Épée à l'œil")); }, "Épée à l'œil", standard, 20,
         sf::Color::White},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Text text = c.make();
        EXPECT_EQ(text.getStdString(), c.string);
        EXPECT_EQ(text.getFont(), c.font);
        EXPECT_EQ(text.getCharacterSize(), c.size);
        EXPECT_EQ(text.getFillColor(), c.color);
        EXPECT_FALSE(text.getClipRect().has_value());
    }
}

TEST_F(TextTest, Utf8StringsAreShownAsTheirCodePoints)
{
    Text text(std::string("Été"));
    // The string has 5 bytes, since each accented letter takes two, but 3 code points. A
    // byte-by-byte conversion would give 5.
    ASSERT_EQ(text.getString().getSize(), 3u);
    EXPECT_EQ(text.getString()[0], 0xC9u);

    // The C string overload must decode as well: 6 bytes here, 5 code points.
    text.setString("naïve");
    EXPECT_EQ(text.getString().getSize(), 5u);
    EXPECT_EQ(text.getStdString(), "naïve");
}

TEST_F(TextTest, ANoBreakSpaceIsShownAsAPlainSpace)
{
    // Every way a UTF-8 string comes in: constructors, setString, append, the block's string key.
    const sf::Font font;
    // The escape takes exactly four hex digits, so the B after it stays a letter of its own. Each
    // entry builds the same A, no-break space, B.
    const std::vector<std::pair<const char*, std::function<Text()>>> ways = {
        {"constructor", [] { return Text(std::string("A\u00a0B")); }},
        {"constructor with colour", [] { return Text(std::string("A\u00a0B"), sf::Color::Red); }},
        {"constructor with font", [&font] { return Text(std::string("A\u00a0B"), font, 12.f, sf::Color::Red); }},
        {"setString",
         []
         {
             Text text;
             text.setString(std::string("A\u00a0B"));
             return text;
         }},
        {"setString of a C string",
         []
         {
             Text text;
             text.setString("A\u00a0B");
             return text;
         }},
        {"append",
         []
         {
             Text text(std::string("A"));
             text.append("\u00a0B");
             return text;
         }},
        {"string key",
         []
         {
             Text text;
             text.setAttribute("string", "A\u00a0B");
             return text;
         }},
    };
    for (const auto& way : ways)
    {
        const Text text = way.second();
        // Fatal, because the next check indexes into the string. The no-break space is two bytes
        // in UTF-8 but must end up as one character.
        ASSERT_EQ(text.getString().getSize(), 3u) << way.first;
        EXPECT_EQ(text.getString()[1], static_cast<sf::Uint32>(' ')) << way.first;
        // The replacement is lasting: reading the string back gives the plain space, not the
        // character passed in.
        EXPECT_EQ(text.getStdString(), "A B") << way.first;
    }
}

TEST_F(TextTest, AppendFormatsNumbersLikeTheConstructors)
{
    struct Case
    {
        const char* start;
        // The lambda picks the overload by its argument type: int, float or string.
        std::function<void(Text&)> append;
        const char* shown;
    };
    // Numbers are added without a separator, so any space has to be part of the text itself, as in
    // "Score ". Spaces at the ends of an appended string are kept.
    const std::vector<Case> cases = {
        {"Score ", [](Text& t) { t.append(7); }, "Score 7"},
        {"x", [](Text& t) { t.append(0.5f); }, "x0.5"},
        {"", [](Text& t) { t.append(-12); }, "-12"},
        {"Vie", [](Text& t) { t.append(std::string(" à ")); }, "Vie à "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        Text text{std::string(c.start)};
        c.append(text);
        EXPECT_EQ(text.getStdString(), c.shown);
    }
}

TEST_F(TextTest, CopyAndCloneAreUnclippedWithANewId)
{
    // Original and copies all point to this one font, so it is declared first and destroyed last.
    const sf::Font own;
    Text original("Pause", own, 30.f, sf::Color::Green);
    original.setStyle(sf::Text::Bold);
    original.setPosition(40.f, 50.f);
    original.setRotation(30.f);
    original.setClipRect(1.f, 2.f, 3.f, 4.f);
    // A second clip rectangle replaces the first instead of being intersected with it; the two do
    // not overlap.
    original.setClipRect(100.f, 50.f, 200.f, 20.f);
    ASSERT_TRUE(original.getClipRect().has_value());
    EXPECT_EQ(*original.getClipRect(), sf::FloatRect(100.f, 50.f, 200.f, 20.f));

    const Text copy(original);
    const std::unique_ptr<Text> clone(original.clone());
    // The vector type is spelled out because the two pointers differ in constness, and a plain
    // braced list would not have one element type.
    for (const Text* made : std::vector<const Text*>{&copy, clone.get()})
    {
        EXPECT_FALSE(made->getClipRect().has_value());
        EXPECT_NE(made->getId(), original.getId());
        EXPECT_EQ(made->getStdString(), "Pause");
        EXPECT_EQ(made->getFont(), &own);
        EXPECT_EQ(made->getCharacterSize(), 30u);
        EXPECT_EQ(made->getStyle(), sf::Text::Bold);
        EXPECT_EQ(made->getFillColor(), sf::Color::Green);
        EXPECT_EQ(made->getPosition(), sf::Vector2f(40.f, 50.f));
        EXPECT_EQ(made->getRotation(), 30.f);
    }
    // The copies must differ from each other too, not just from the original.
    EXPECT_NE(copy.getId(), clone->getId());
}

TEST_F(TextTest, CopyHasAFreshGraphicPart)
{
    ombel::Map map;
    Text original("a");
    // These three settings all differ from their defaults, so each one would show if it were
    // copied. Font, style and transform are copied, as the test above checks; map, visibility and
    // z-order start afresh.
    original.setMap(&map);
    original.setVisible(false);
    original.setZOrder(4);

    const Text copy(original);
    EXPECT_EQ(copy.getMap(), nullptr);
    EXPECT_TRUE(copy.isVisible());
    EXPECT_EQ(copy.getZOrder(), 0);
}

// Observer that keeps, for each event, its type, the vector it carried and the text's position at
// that moment.
class PositionRecorder : public ombel::EventObserver
{
public:
    explicit PositionRecorder(const Text& text) : m_text(text) {}
    void onEvent(const ombel::Event& event) override
    {
        types.push_back(event.type);
        // Assumes that the event's data points to a Vec, so it must be registered just for event
        // types that carry one. The vector is copied, as the pointer is not kept beyond the call.
        payloads.push_back(*static_cast<Vec*>(event.data));
        // The qualified call reads SFML's own position and goes past Text's overloads with a mode,
        // which take the map into account.
        positionsDuringCall.push_back(m_text.sf::Text::getPosition());
    }
    std::vector<int> types;
    std::vector<Vec> payloads;
    std::vector<sf::Vector2f> positionsDuringCall;

private:
    const Text& m_text;
};

TEST_F(TextTest, PositionModesGoThroughTheMapAndAnnounceTheGivenVector)
{
    ombel::Map map;
    // Moves the map so that world and local coordinates differ by 500 in x.
    map.setPosition(500.f, 0.f);
    Text text("hud");
    text.setMap(&map);
    PositionRecorder recorder(text);
    // Moves and scales are observed as well, so the later count can prove that they announce
    // nothing.
    for (int type :
         {ombel::EventType::GraphicPositionSet, ombel::EventType::GraphicMoved, ombel::EventType::GraphicScaled})
        text.addObserver(type, &recorder);

    // Mode 0 takes world coordinates: the map's position is subtracted, and (520, 30) - (500, 0)
    // leaves (20, 30) in the transform.
    text.setPosition(Vec(520.f, 30.f), 0);
    EXPECT_EQ(text.sf::Text::getPosition(), sf::Vector2f(20.f, 30.f));
    EXPECT_EQ(text.getPosition(0), Vec(520.f, 30.f));
    EXPECT_EQ(text.getPosition(1), Vec(20.f, 30.f));
    ASSERT_EQ(recorder.types, std::vector<int>{ombel::EventType::GraphicPositionSet});
    // The event carries the vector as given, in world coordinates, and not the converted (20, 30).
    EXPECT_EQ(recorder.payloads.front(), Vec(520.f, 30.f));
    EXPECT_EQ(recorder.positionsDuringCall.front(), sf::Vector2f(0.f, 0.f)) << "observers hear before the move";

    // Mode 1 goes straight into the transform and ignores the map.
    text.setPosition(Vec(5.f, 6.f), 1);
    EXPECT_EQ(text.sf::Text::getPosition(), sf::Vector2f(5.f, 6.f));

    // Scale and move change the transform without events.
    text.move(Vec(1.f, 1.f));
    // From (5, 6), the moves (1, 1) and (1, 0) lead to (7, 7).
    text.move(1.f, 0.f);
    text.setScale(Vec(2.f, 3.f));
    EXPECT_EQ(text.sf::Text::getPosition(), sf::Vector2f(7.f, 7.f));
    EXPECT_EQ(text.getScale(), sf::Vector2f(2.f, 3.f));
    // Two events, one for each setPosition call above.
    EXPECT_EQ(recorder.types.size(), 2u);

    text.setMap(nullptr);
    // Without a map there is nothing to add, so mode 0 gives the transform's own position.
    EXPECT_EQ(text.getPosition(0), Vec(7.f, 7.f));
    // Called while the recorder still exists: it was declared after the text and so is destroyed
    // before it.
    text.removeAll();
}

/// Prints text and reads the block back into a text made by the script loader from the "Text" prototype.
std::unique_ptr<Text> roundTrip(const Text& text, std::string* printed = nullptr)
{
    std::ostringstream out;
    text.print(out);
    if (printed != nullptr)
        *printed = out.str();
    // The extra word marks where the block ends, so a reader that takes too much or too little is
    // noticed.
    std::istringstream in(out.str() + "after\n");
    std::string line;
    // The loader starts inside the block, so the line with the type name and the line with the
    // brace are skipped.
    std::getline(in, line);
    std::getline(in, line);
    // The loader needs a prototype for the class name before it can build a Text. This runs on
    // each call, also with the name already added.
    tools::ScriptLoader::getInstance()->getClassFactory().add("Text", std::make_unique<Text>(), true);
    std::unique_ptr<tools::Scriptable> read = tools::ScriptLoader::getInstance()->readBlock(in, "Text");
    std::string next;
    in >> next;
    EXPECT_EQ(next, "after") << "the reader stops at the block's end";
    // Ownership passes from the base pointer to the derived one. If the loader built something
    // other than a Text the result is null, so callers check it before use.
    return std::unique_ptr<Text>(dynamic_cast<Text*>(read.release()));
}

TEST_F(TextTest, BlockIsWrittenWithFixedIndentation)
{
    Text text(std::string("Start"));
    text.setCharacterSize(18);
    std::string printed;
    roundTrip(text, &printed);
    std::ostringstream expected;
    // The id differs from text to text and is taken from the object. The comparison ends after
    // "position ", before the values of the transform.
    expected << "\t\t\tText\n\t\t\t{\nid " << text.getId() << "\n\t\t\t\tstring Start\n\t\t\t\tsize 18\nposition ";
    EXPECT_EQ(printed.substr(0, expected.str().size()), expected.str());
    EXPECT_NE(printed.find("blendMode Alpha\n"), std::string::npos);
    // The last five characters are three tabs, the closing brace and the line end.
    EXPECT_EQ(printed.substr(printed.size() - 5), "\t\t\t}\n");
}

TEST_F(TextTest, BlockRoundTripKeepsTheWholeString)
{
    // Strings that a reader of lines and words could damage: inner, leading and trailing spaces,
    // an empty value, a line break and a double slash. "C:\\jeu\\n" ends in a backslash and the
    // letter n, which must not come back as a line break.
    const std::vector<std::string> strings = {"Start",
                                              "Appuyez sur une touche",
                                              "Score ",
                                              "",
                                              "deux\nlignes",
                                              "C:\\jeu\\n",
                                              "http://exemple // pas un commentaire",
                                              "  écart  "};
    for (const std::string& string : strings)
    {
        SCOPED_TRACE(string);
        Text text(string);
        // Size and rotation differ from those of a new text, so a key that was not read would
        // show.
        text.setCharacterSize(33);
        text.setRotation(45.f);
        std::unique_ptr<Text> read = roundTrip(text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getStdString(), string);
        EXPECT_EQ(read->getCharacterSize(), 33u);
        EXPECT_EQ(read->getRotation(), 45.f);
        EXPECT_EQ(read->getId(), text.getId());
    }
}

TEST_F(TextTest, ReaderTakesKeysInAnyOrderAndNestedBlocks)
{
    // The stream starts after the opening brace. The unknown nested block has its own size 99 and
    // its own closing brace: the one must not be applied, the other must not end the outer block.
    std::istringstream block("    blendMode Add\n"
                             "    Mystery thing\n"
                             "    {\n"
                             "        size 99\n"
                             "    }\n"
                             "    string Deux mots\n"
                             "    size 12\n"
                             "    rotation 15\n"
                             "}\n"
                             "after\n");
    Text text;
    text.read(block);
    // The value runs to the end of the line, so the second word belongs to it.
    EXPECT_EQ(text.getStdString(), "Deux mots");
    EXPECT_EQ(text.getCharacterSize(), 12u);
    EXPECT_EQ(text.getRotation(), 15.f);
    std::string next;
    block >> next;
    EXPECT_EQ(next, "after");
}

TEST_F(TextTest, SizeValuesParseAsLeadingDecimalDigits)
{
    // Reading stops at the first character that is no digit, so 30px gives 30. A leading plus is
    // accepted, a negative number or no digits give 0, and a value too large for an int is held at
    // 2147483647.
    const std::vector<std::pair<std::string, unsigned int>> cases = {
        {"24", 24}, {"+18", 18}, {"30px", 30}, {"abc", 0}, {"-5", 0}, {"99999999999", 2147483647u}};
    for (const auto& [value, size] : cases)
    {
        SCOPED_TRACE(value);
        std::istringstream block("size " + value + "\n}\n");
        Text text;
        text.read(block);
        EXPECT_EQ(text.getCharacterSize(), size);
    }
}

TEST_F(TextTest, ReaderStopsAtTheEndOfAStreamInsideTheBlock)
{
    // There is neither a line end nor a closing brace. The reader has to stop when the stream runs
    // out and still keep the last value.
    std::istringstream block("string Fin de flux");
    Text text;
    text.read(block);
    EXPECT_EQ(text.getStdString(), "Fin de flux");
}

} // namespace
