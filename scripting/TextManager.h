#ifndef OMBEL_TEXTMANAGER_H
#define OMBEL_TEXTMANAGER_H

#include "utils/Singleton.h"

#include <map>
#include <string>
#include <vector>

namespace ombel
{

/// The game's translated texts: known languages, and categories in which each text id has one text per language.
/// Lookups without a language use the current one; every text handed out passes through the filter when one is
/// set. Texts are UTF-8 as read from their XML files. Main thread only.
class TextManager : public tools::Singleton<TextManager>
{
public:
    /// A known language: its index (0, 1, ... in order of registration) and display name.
    struct Language
    {
        int index;
        std::string name;
    };
    /// Turns a text into the one handed out (for instance to fill placeholders).
    using TextFilter = std::string (*)(const std::string& text);
    /// Text id -> language index -> text.
    using Category = std::map<int, std::map<int, std::string>>;

    /// The process-wide manager, made on first use; never destroyed, it lives to the end of the process.
    static TextManager& getInstance();

    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    /// Sets the current language; the language table is not consulted.
    void setLanguage(const std::string& language) { m_language = language; }
    /// Empty until set.
    std::string getLanguage() const { return m_language; }
    /// Sets or (null) clears the filter.
    void setFilter(TextFilter filter) { m_filter = filter; }

    /// Registers a language under the next index; a known key keeps its record.
    void addLanguage(const std::string& key, const std::string& name);
    /// -1 for an unknown language.
    int getLanguageIndex(const std::string& key) const;
    /// Empty for an unknown language.
    std::string getLanguageName(const std::string& key) const;
    /// The record, valid until the manager is destroyed; null for an unknown language.
    const Language* findLanguage(const std::string& key) const;
    const std::map<std::string, Language>& getLanguages() const { return m_languages; }

    /// The text of id in category and language, through the filter; empty (filter not called) for an unknown
    /// category, empty (filtered) for a missing text.
    std::string getText(const std::string& language, const std::string& category, int id) const;
    /// getText in the current language.
    std::string getText(const std::string& category, int id) const;
    /// Appends the non-empty texts of ids, in order; nothing for an unknown category.
    void getTexts(const std::string& language, const std::string& category, const std::vector<int>& ids,
                  std::vector<std::string>& texts) const;
    void getTexts(const std::string& category, const std::vector<int>& ids, std::vector<std::string>& texts) const;

    /// Empties the categories, then reads the languages file directory + file: "languages" registers languages by
    /// "id" and "name"; "traductions" names category files by "name" and "file" (the first file of a name wins;
    /// backslashes become "/"), each then read by loadTexts as written, relative to the working directory. The
    /// document is read from its first element on. False when the file cannot be read or parsed.
    [[nodiscard]] bool loadLanguages(const std::string& file, const std::string& directory);
    /// Reads the texts file directory + file into category: under "texts", each child is a group with an int "id"
    /// (negative skipped), each of whose children gives a text ("text", "\n" turned into line breaks) for the
    /// language "id". A text under an unregistered language is skipped with a log line. False when the file cannot
    /// be read or parsed.
    [[nodiscard]] bool loadTexts(const std::string& category, const std::string& file, const std::string& directory);

    /// The text with every backslash-n pair turned into a line break.
    static std::string expandLineBreaks(const std::string& text);

private:
    TextManager() = default;
    ~TextManager() = default;

    friend class tools::Singleton<TextManager>;

    std::string lookUpText(const Category& category, const std::string& language, int id) const;

    std::map<std::string, Category> m_categories;
    std::map<std::string, Language> m_languages;
    int m_languageCount = 0;
    std::string m_language;
    TextFilter m_filter = nullptr;
};

} // namespace ombel

#endif
