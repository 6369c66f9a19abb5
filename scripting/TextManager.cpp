/*
 * Loads translated texts from XML and answers lookups by language, category and id. Languages must
 * be registered before texts are read, because loadTexts turns each language key into an index
 * through findLanguage and skips unknown keys. A lookup goes from the key to the index, then
 * through category and id to the text, and lookUpText applies the filter last.
 */
#include "scripting/TextManager.h"

#include "utils/Logger.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace ombel
{

namespace
{

/// A missing attribute reads as an empty text.
std::string attributeOf(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value != nullptr ? value : "";
}

/// The leading decimal int of text; 0 when there is none or it is out of range.
int intOf(const std::string& text)
{
    // strtol does not clear errno on success, so an old ERANGE would be taken for a failure of
    // this call. The INT_MIN and INT_MAX tests matter where long is wider than int. "12px" gives
    // 12 and "px" gives 0.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

/// Loads an XML file as UTF-8; false for a directory or a file that cannot be read or parsed.
bool loadDocument(TiXmlDocument& document, const std::string& path)
{
    // With an error_code, is_directory reports a failure instead of throwing; a missing path
    // counts as no directory and is left for LoadFile to refuse.
    std::error_code ignored;
    return !std::filesystem::is_directory(path, ignored) && document.LoadFile(path.c_str(), TIXML_ENCODING_UTF8);
}

} // namespace

TextManager& TextManager::getInstance()
{
    return *Singleton::getInstance();
}

void TextManager::addLanguage(const std::string& key, const std::string& name)
{
    // Returning before the count rises keeps the indices without gaps: adding en, fr and en again
    // gives 0 and 1, and the next new key gets 2.
    if (m_languages.count(key) != 0)
        return;
    m_languages.emplace(key, Language{m_languageCount, name});
    ++m_languageCount;
}

int TextManager::getLanguageIndex(const std::string& key) const
{
    const Language* language = findLanguage(key);
    return language != nullptr ? language->index : -1;
}

std::string TextManager::getLanguageName(const std::string& key) const
{
    const Language* language = findLanguage(key);
    return language != nullptr ? language->name : std::string();
}

const TextManager::Language* TextManager::findLanguage(const std::string& key) const
{
    auto found = m_languages.find(key);
    return found != m_languages.end() ? &found->second : nullptr;
}

std::string TextManager::lookUpText(const Category& category, const std::string& language, int id) const
{
    // An unknown language gives -1, an index under which loadTexts stores nothing, so the result
    // stays empty and still goes through the filter.
    const int index = getLanguageIndex(language);
    std::string result;
    auto texts = category.find(id);
    if (texts != category.end())
    {
        auto text = texts->second.find(index);
        if (text != texts->second.end())
            result = text->second;
    }
    return m_filter != nullptr ? m_filter(result) : result;
}

std::string TextManager::getText(const std::string& language, const std::string& category, int id) const
{
    auto found = m_categories.find(category);
    return found != m_categories.end() ? lookUpText(found->second, language, id) : std::string();
}

std::string TextManager::getText(const std::string& category, int id) const
{
    return getText(m_language, category, id);
}

void TextManager::getTexts(const std::string& language, const std::string& category, const std::vector<int>& ids,
                           std::vector<std::string>& texts) const
{
    auto found = m_categories.find(category);
    if (found == m_categories.end())
        return;
    for (int id : ids)
    {
        std::string text = lookUpText(found->second, language, id);
        // The test sees the filtered text, so the filter decides what counts as empty. texts can
        // grow by fewer entries than ids holds, and positions in the two then no longer match.
        if (!text.empty())
            texts.push_back(std::move(text));
    }
}

void TextManager::getTexts(const std::string& category, const std::vector<int>& ids,
                           std::vector<std::string>& texts) const
{
    getTexts(m_language, category, ids, texts);
}

bool TextManager::loadLanguages(const std::string& file, const std::string& directory)
{
    // Done before the file is opened, so a failed load leaves no texts either. Registered
    // languages stay, with their indices.
    m_categories.clear();
    TiXmlDocument document;
    if (!loadDocument(document, directory + file))
        return false;
    // The category files are collected here and read only after the whole document, so that a
    // "traductions" element standing before "languages" still finds its languages registered.
    std::map<std::string, std::string> files;
    for (const TiXmlElement* element = document.FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        const std::string name = element->ValueStr();
        if (name == "languages")
        {
            for (const TiXmlElement* language = element->FirstChildElement(); language != nullptr;
                 language = language->NextSiblingElement())
            {
                const std::string key = attributeOf(language, "id");
                if (!key.empty())
                    addLanguage(key, attributeOf(language, "name"));
            }
        }
        else if (name == "traductions")
        {
            for (const TiXmlElement* category = element->FirstChildElement(); category != nullptr;
                 category = category->NextSiblingElement())
            {
                const std::string categoryName = attributeOf(category, "name");
                std::string path = attributeOf(category, "file");
                if (categoryName.empty() || path.empty())
                    continue;
                std::replace(path.begin(), path.end(), '\\', '/');
                files.emplace(categoryName, path);
            }
        }
    }
    for (const auto& category : files)
    {
        // Creates the category even when its file then fails to load. Its lookups reach the
        // filter, which those in an unknown category do not.
        m_categories[category.first];
        // A category whose file cannot be read stays empty.
        static_cast<void>(loadTexts(category.first, category.second, ""));
    }
    return true;
}

bool TextManager::loadTexts(const std::string& category, const std::string& file, const std::string& directory)
{
    TiXmlDocument document;
    if (!loadDocument(document, directory + file))
        return false;
    // Taken only after the document has loaded, so a failed call adds no category. Texts already
    // present stay unless the file gives the same id and language again.
    Category& texts = m_categories[category];
    for (const TiXmlElement* element = document.FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        if (element->ValueStr() != "texts")
            continue;
        for (const TiXmlElement* group = element->FirstChildElement(); group != nullptr;
             group = group->NextSiblingElement())
        {
            // A missing id attribute reads as empty text and so as 0, which passes the test below;
            // only negative ids are left out.
            const int id = intOf(attributeOf(group, "id"));
            if (id < 0)
                continue;
            std::map<int, std::string>& translations = texts[id];
            for (const TiXmlElement* translation = group->FirstChildElement(); translation != nullptr;
                 translation = translation->NextSiblingElement())
            {
                const std::string key = attributeOf(translation, "id");
                const Language* language = findLanguage(key);
                if (language == nullptr)
                {
                    tools::Logger::print(stderr, "TextManager : text %d of %s skipped, unknown language '%s'\n", id,
                                         (directory + file).c_str(), key.c_str());
                    continue;
                }
                // Stored by index rather than by key, which is what lookUpText searches with. A
                // repeated language within a group overwrites the earlier text.
                translations[language->index] = expandLineBreaks(attributeOf(translation, "text"));
            }
        }
    }
    return true;
}

std::string TextManager::expandLineBreaks(const std::string& text)
{
    // One pass from the start: a line break never forms a new backslash-n pair.
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The size test keeps a single backslash at the end of the text as it is. The four
        // characters a, backslash, n, b become three: a, a line break, b; the extra step of i
        // passes over the n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
        {
            result += '\n';
            ++i;
        }
        else
            result += text[i];
    }
    return result;
}

} // namespace ombel
