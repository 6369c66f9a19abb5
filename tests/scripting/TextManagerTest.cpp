/*
 * Checks texts looked up by category, number and language, loaded from XML files. The fixture
 * writes a small set of files into a scratch folder and starts each test with a new manager. A
 * languages file names the languages and the file of each category, so one loadLanguages call
 * brings in both. Lookups then go by an explicit language or by the current one and give an empty
 * string when there is no text.
 */
#include "scripting/TextManager.h"
#include "utils/Logger.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using ombel::TextManager;

int silence(std::FILE*, const char*, std::va_list)
{
    return 0;
}

// Counts calls of upperCase, so a test can tell a filter that was not called from one that was
// given an empty text. It is shared by the whole file, so a test sets it to 0 before counting.
int filterCalls = 0;

std::string upperCase(const std::string& text)
{
    ++filterCalls;
    std::string result = text;
    // The cast matters for bytes above 127, such as those of "é" in UTF-8: as plain char they can
    // be negative, which std::toupper does not accept.
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

/// A scratch folder holding a languages file and two category files, named by absolute paths.
class TextManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A manager of its own: others' tests leave languages and texts in the process-wide one.
        TextManager::destroyInstance();
        tools::Logger::getInstance()->setPrintHook(&silence);
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/keoli-texts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
        // The groups are out of order on purpose and cover the odd cases: group 2 has just a
        // German text, a language the file below does not list, group -4 has a negative number,
        // and group 5 holds a backslash followed by n, not a real line break.
        write("dialogs.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- dialogues -->\n"
              "<texts>\n"
              "  <group id=\"3\"><t id=\"fr\" text=\"Bonjour é\"/><t id=\"en\" text=\"Hello\"/></group>\n"
              "  <group id=\"1\"><t id=\"fr\" text=\"un\"/></group>\n"
              "  <group id=\"2\"><t id=\"de\" text=\"zwei\"/></group>\n"
              "  <group id=\"-4\"><t id=\"fr\" text=\"negative\"/></group>\n"
              "  <group id=\"5\"><t id=\"fr\" text=\"two\\nlines\"/><t id=\"en\" text=\"a\\nb\\nc\"/></group>\n"
              "</texts>\n");
        write("menus.xml", "<texts><g id=\"1\"><t id=\"en\" text=\"Play\"/></g></texts>");
        write("other.xml", "<texts><g id=\"1\"><t id=\"en\" text=\"Other\"/></g></texts>");
        // Holds the irregular rows too: a language without an id, the category "menus" listed
        // twice with different files, and a category with an empty file name.
        write("languages.xml",
              "<?xml version=\"1.0\"?>\n<!-- languages -->\n"
              "<languages><l id=\"fr\" name=\"Français\"/><l id=\"en\" name=\"English\"/><l name=\"x\"/>"
              "</languages>\n"
              "<traductions>\n"
              "  <c name=\"dialogs\" file=\"" +
                  folder +
                  "dialogs.xml\"/>\n"
                  "  <c name=\"menus\" file=\"" +
                  folder +
                  "menus.xml\"/>\n"
                  "  <c name=\"menus\" file=\"" +
                  folder +
                  "other.xml\"/>\n"
                  "  <c name=\"broken\" file=\"\"/>\n"
                  "</traductions>\n");
    }

    // The manager goes before its files. remove_all is given an error code, so a failed cleanup
    // does not throw.
    void TearDown() override
    {
        TextManager::destroyInstance();
        tools::Logger::getInstance()->setPrintHook(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Replaces a file of the same name, which lets a test swap the languages file between two
    // loads. The stream closes on return, so the text is on disk before the manager reads it.
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream file(folder + name, std::ios::binary);
        file << text;
    }

    // Ends in a slash, so a file name can be appended directly.
    std::string folder;
};

TEST_F(TextManagerTest, LookupsOfLoadedFiles)
{
    TextManager& texts = TextManager::getInstance();
    filterCalls = 0;
    EXPECT_EQ(texts.getText("dialogs", 3), "");
    texts.setFilter(&upperCase);
    // With no category loaded, the lookup ends before the filter is reached, so the count stays at
    // 0.
    EXPECT_EQ(texts.getText("dialogs", 3), "");
    EXPECT_EQ(filterCalls, 0);
    texts.setFilter(nullptr);

    ASSERT_TRUE(texts.loadLanguages("languages.xml", folder));
    EXPECT_EQ(texts.getLanguageIndex("fr"), 0);
    EXPECT_EQ(texts.getLanguageIndex("en"), 1);
    EXPECT_EQ(texts.getLanguageIndex("de"), -1);
    EXPECT_EQ(texts.getLanguageName("fr"), "Français");
    // The file has three language rows, but the one without an id is not taken.
    EXPECT_EQ(texts.getLanguages().size(), 2u);

    // Rows: explicit language, current language, the reversed rows (declaration first, unknown language skipped).
    EXPECT_EQ(texts.getText("en", "dialogs", 3), "Hello");
    texts.setLanguage("fr");
    EXPECT_EQ(texts.getText("dialogs", 3), "Bonjour é");
    // A text is not borrowed from another language: group 2 exists in German alone and gives
    // nothing in French. The same holds for "menus" two checks below.
    EXPECT_EQ(texts.getText("dialogs", 2), "");
    EXPECT_EQ(texts.getText("fr", "dialogs", -4), "");
    EXPECT_EQ(texts.getText("dialogs", 5), "two\nlines");
    EXPECT_EQ(texts.getText("en", "dialogs", 5), "a\nb\nc");
    EXPECT_EQ(texts.getText("menus", 1), "");
    // "Play" comes from the first of the two "menus" rows; the second would have given "Other".
    EXPECT_EQ(texts.getText("en", "menus", 1), "Play");
    EXPECT_EQ(texts.getText("nowhere", 1), "");

    std::vector<std::string> found;
    // Number 2 has no French text and is left out, so the result can be shorter than the list of
    // numbers and its positions need not match.
    texts.getTexts("dialogs", {1, 2, 3}, found);
    EXPECT_EQ(found, (std::vector<std::string>{"un", "Bonjour é"}));
    // Results are added to the vector without clearing it: an unknown category leaves the two
    // earlier texts in place.
    texts.getTexts("nowhere", {1}, found);
    EXPECT_EQ(found.size(), 2u);

    filterCalls = 0;
    texts.setFilter(&upperCase);
    EXPECT_EQ(texts.getText("en", "dialogs", 3), "HELLO");
    EXPECT_EQ(texts.getText("en", "dialogs", 99), "");
    // Number 99 does not exist, yet its category does, so the filter runs on the empty text as
    // well: two lookups, two calls. The unknown category below adds none.
    EXPECT_EQ(filterCalls, 2);
    EXPECT_EQ(texts.getText("en", "nowhere", 3), "");
    EXPECT_EQ(filterCalls, 2);
}

TEST_F(TextManagerTest, LanguagesStayAcrossLoadsAndCategoriesAreReplaced)
{
    TextManager& texts = TextManager::getInstance();
    // Taken from the manager instead of assuming 0; a new language gets the number of languages
    // before it as its index.
    const int first = static_cast<int>(texts.getLanguages().size());
    texts.addLanguage("it", "Italiano");
    // A repeated id is ignored, so the first name stays.
    texts.addLanguage("it", "ignored");
    ASSERT_TRUE(texts.loadLanguages("languages.xml", folder));
    EXPECT_EQ(texts.getLanguageIndex("it"), first);
    EXPECT_EQ(texts.getLanguageName("it"), "Italiano");
    const int french = texts.getLanguageIndex("fr");
    EXPECT_GE(french, 0);
    EXPECT_EQ(texts.getText("en", "menus", 1), "Play");

    // The new file lists one language and no categories. The known languages keep their indices,
    // since code may have stored them, while "menus" from the former file disappears.
    write("languages.xml", "<languages><l id=\"de\" name=\"Deutsch\"/></languages>");
    const int next = static_cast<int>(texts.getLanguages().size());
    ASSERT_TRUE(texts.loadLanguages("languages.xml", folder));
    EXPECT_EQ(texts.getLanguageIndex("fr"), french);
    EXPECT_EQ(texts.getLanguageIndex("de"), next);
    EXPECT_EQ(texts.getText("en", "menus", 1), "");

    // A file that cannot be read leaves no category, and a folder is no file.
    ASSERT_TRUE(texts.loadTexts("menus", "menus.xml", folder));
    EXPECT_EQ(texts.getText("en", "menus", 1), "Play");
    // Even a load that fails drops the categories held before it, as the next lookup shows.
    EXPECT_FALSE(texts.loadLanguages("missing.xml", folder));
    EXPECT_EQ(texts.getText("en", "menus", 1), "");
    EXPECT_FALSE(texts.loadLanguages("", folder));
    EXPECT_NE(texts.findLanguage("de"), nullptr);
    EXPECT_EQ(texts.findLanguage("xx"), nullptr);
}

TEST_F(TextManagerTest, BackslashesInCategoryPathsBecomeSlashes)
{
    TextManager& texts = TextManager::getInstance();
    std::filesystem::create_directory(folder + "sub");
    write("sub/menus.xml", "<texts><g id=\"7\"><t id=\"en\" text=\"Deep\"/></g></texts>");
    // The path in the file holds one backslash. On POSIX systems that is an ordinary character in
    // a file name, so without the change to a slash the file would not be found.
    write("languages.xml", "<languages><l id=\"en\" name=\"English\"/></languages><traductions><c name=\"m\" file=\"" +
                               folder + "sub\\menus.xml\"/></traductions>");
    ASSERT_TRUE(texts.loadLanguages("languages.xml", folder));
    EXPECT_EQ(texts.getText("en", "m", 7), "Deep");
}

TEST_F(TextManagerTest, LineBreaks)
{
    EXPECT_EQ(TextManager::expandLineBreaks("a\\nb"), "a\nb");
    EXPECT_EQ(TextManager::expandLineBreaks("a\\nb\\nc"), "a\nb\nc");
    // The input is two backslashes, an n and a backslash. The first backslash stays, the second
    // forms the line break with the n, and the last has no n after it and stays too.
    EXPECT_EQ(TextManager::expandLineBreaks("\\\\n\\"), "\\\n\\");
    EXPECT_EQ(TextManager::expandLineBreaks(""), "");
}

} // namespace
