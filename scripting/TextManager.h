#ifndef OMBEL_TEXTMANAGER_H
#define OMBEL_TEXTMANAGER_H

#include "utils/Singleton.h"

#include <string>

namespace ombel
{

/// The game's texts by language; lookups without a language use the current one.
class TextManager : public tools::Singleton<TextManager>
{
public:
    /// The process-wide manager, made on first use; it lives until destroyInstance.
    static TextManager& getInstance();

    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    void setLanguage(const std::string& language) { m_language = language; }
    /// Empty until set.
    std::string getLanguage() const { return m_language; }

private:
    friend class tools::Singleton<TextManager>;

    TextManager() = default;
    ~TextManager() = default;

    std::string m_language;
};

} // namespace ombel

#endif
