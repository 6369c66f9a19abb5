// The engine configuration file of ombel::Game: readConfig and writeDefaultConfig.
#include "Core/DataManager.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "Core/WindowStyleNames.h"
#include "scripting/TextManager.h"
#include "utils/LoadingFailed.h"
#include "utils/Logger.h"

#include <tinyxml.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ombel
{

namespace
{

/// The element's text as a decimal unsigned number; fallback when it is missing, empty or not a number.
unsigned int readUnsigned(const TiXmlElement* parent, const char* name, unsigned int fallback)
{
    const TiXmlElement* element = parent->FirstChildElement(name);
    const char* text = element != nullptr ? element->GetText() : nullptr;
    if (text == nullptr || *text == '\0')
        return fallback;
    unsigned long value = 0;
    for (const char* digit = text; *digit != '\0'; ++digit)
    {
        if (*digit < '0' || *digit > '9')
            return fallback;
        value = value * 10 + static_cast<unsigned long>(*digit - '0');
        if (value > 0xffffffffUL)
            return fallback;
    }
    return static_cast<unsigned int>(value);
}

/// Window sizes the reader takes; beyond them a size falls back to its default.
constexpr long MinWindowWidth = 320;
constexpr long MinWindowHeight = 180;
constexpr long MaxWindowSize = 16384;

/// The screen's size attribute name as a decimal number: fallback when it is missing, and fallback with a logged
/// line when it is no number or lies outside minimum to MaxWindowSize.
int readWindowSize(const TiXmlElement* screen, const char* name, int fallback, long minimum, const std::string& file)
{
    const char* text = screen->Attribute(name);
    if (text == nullptr)
        return fallback;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    while (end != text && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end == text || *end != '\0')
    {
        tools::Logger::print(stderr, "%s: screen %s \"%s\" is not a number, using %d\n", file.c_str(), name, text,
                             fallback);
        return fallback;
    }
    if (errno == ERANGE || value < minimum || value > MaxWindowSize)
    {
        tools::Logger::print(stderr, "%s: screen %s %s is outside %ld to %ld, using %d\n", file.c_str(), name, text,
                             minimum, MaxWindowSize, fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

/// The element's volume attribute: 1.0 when it is missing, and 1.0 with a logged line when it is no number or
/// no volume (not finite, negative or above SFMLManager::MaxVolume).
float readVolume(const TiXmlElement* element, const std::string& file)
{
    constexpr float Fallback = 1.f;
    const char* text = element->Attribute("volume");
    if (text == nullptr)
        return Fallback;
    char* end = nullptr;
    const double volume = std::strtod(text, &end);
    while (end != text && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end == text || *end != '\0')
    {
        tools::Logger::print(stderr, "%s: %s volume \"%s\" is not a number, using %.1f\n", file.c_str(),
                             element->Value(), text, static_cast<double>(Fallback));
        return Fallback;
    }
    if (!SFMLManager::isVolume(volume))
    {
        tools::Logger::print(stderr, "%s: %s volume %s is outside 0 to %.0f, using %.1f\n", file.c_str(),
                             element->Value(), text, static_cast<double>(SFMLManager::MaxVolume),
                             static_cast<double>(Fallback));
        return Fallback;
    }
    return static_cast<float>(volume);
}

/// text with every run of white space made one blank and both ends trimmed. The XML reader folds an element text's
/// runs of white space before it drops a stray "&" or decodes a reference, so "a & b" reads "a  b", and the file
/// written from that reads "a b": folded here, a text reads the same from the file the writer makes of it.
std::string foldWhiteSpace(const char* text)
{
    std::string folded;
    bool blank = false;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (std::isspace(static_cast<unsigned char>(*c)))
        {
            blank = !folded.empty();
            continue;
        }
        if (blank)
            folded += ' ';
        blank = false;
        folded += *c;
    }
    return folded;
}

TiXmlElement* appendElement(TiXmlNode* parent, const char* name)
{
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

void appendNumber(TiXmlNode* parent, const char* name, unsigned int value)
{
    appendElement(parent, name)->LinkEndChild(new TiXmlText(std::to_string(value).c_str()));
}

std::string formatReal(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

} // namespace

bool Game::readConfig()
{
    TiXmlDocument document;
    std::error_code ignored;
    // A directory opens as a file on Linux.
    if (std::filesystem::is_directory(m_configFile, ignored) || !document.LoadFile(m_configFile.c_str()))
        throw tools::LoadingFailed(m_configFile, "TinyXML : Unable to load config file");

    SFMLManager* window = SFMLManager::getInstance();
    TiXmlElement* root = document.RootElement();
    TiXmlElement* graphic = root != nullptr ? root->FirstChildElement("graphic") : nullptr;
    if (graphic != nullptr)
    {
        if (TiXmlElement* screen = graphic->FirstChildElement("screen"))
        {
            const int width = readWindowSize(screen, "width", 1280, MinWindowWidth, m_configFile);
            const int height = readWindowSize(screen, "height", 1024, MinWindowHeight, m_configFile);
            int bpp = 32;
            const char* fullscreenText = screen->Attribute("fullscreen");
            const bool fullscreen = fullscreenText != nullptr && std::string(fullscreenText) == "true";
            if (const char* style = screen->Attribute("style"))
                window->setStyle(WindowStyleNames::parse(style));
            screen->QueryIntAttribute("bpp", &bpp);
            if (!window->setVideoMode(static_cast<unsigned int>(width), static_cast<unsigned int>(height), fullscreen,
                                      static_cast<unsigned int>(bpp)))
            {
                // The requested fullscreen mode was refused: keep the one the window manager fell back to.
                screen->SetAttribute("width", window->getWindowWidth());
                screen->SetAttribute("height", window->getWindowHeight());
                document.SaveFile(m_configFile.c_str());
            }
        }

        const unsigned int depth = readUnsigned(graphic, "depth", 24);
        const unsigned int stencil = readUnsigned(graphic, "stencil", 8);
        const unsigned int antialiasing = readUnsigned(graphic, "antialiasing", 0);
        window->setContextSettings(sf::ContextSettings(depth, stencil, antialiasing, 2, 0));

        int mode = 0;
        const TiXmlElement* definition = graphic->FirstChildElement("definition");
        if (definition != nullptr && definition->QueryIntAttribute("mode", &mode) == TIXML_SUCCESS)
            DataManager::getInstance()->setHdMode(mode);
    }

    if (const TiXmlElement* audio = root != nullptr ? root->FirstChildElement("audio") : nullptr)
    {
        if (const TiXmlElement* sounds = audio->FirstChildElement("sounds"))
            window->setSoundVolume(readVolume(sounds, m_configFile));
        if (const TiXmlElement* musics = audio->FirstChildElement("musics"))
            window->setMusicVolume(readVolume(musics, m_configFile));
    }

    if (const TiXmlElement* language = root != nullptr ? root->FirstChildElement("language") : nullptr)
    {
        const TiXmlElement* name = language->FirstChildElement("default_language");
        const char* text = name != nullptr ? name->GetText() : nullptr;
        if (text != nullptr)
            TextManager::getInstance().setLanguage(foldWhiteSpace(text));
    }

    InputManager::getInstance()->readShortcuts(root);
    readConfigExtras(root);
    return true;
}

bool Game::writeDefaultConfig()
{
    SFMLManager* window = SFMLManager::getInstance();
    auto* root = new TiXmlElement("ombel");

    TiXmlElement* graphic = appendElement(root, "graphic");
    TiXmlElement* screen = appendElement(graphic, "screen");
    const sf::VideoMode& mode = window->getVideoMode();
    screen->SetAttribute("width", static_cast<int>(mode.width));
    screen->SetAttribute("height", static_cast<int>(mode.height));
    screen->SetAttribute("bpp", static_cast<int>(mode.bitsPerPixel));
    screen->SetAttribute("fullscreen", window->isFullscreen() ? "true" : "false");
    const std::string style = WindowStyleNames::format(window->getStyle());
    if (!style.empty())
        screen->SetAttribute("style", style.c_str());
    const sf::ContextSettings& context = window->getContextSettings();
    appendNumber(graphic, "depth", context.depthBits);
    appendNumber(graphic, "stencil", context.stencilBits);
    appendNumber(graphic, "antialiasing", context.antialiasingLevel);
    appendElement(graphic, "definition")->SetAttribute("mode", DataManager::getInstance()->getHdMode());

    TiXmlElement* audio = appendElement(root, "audio");
    appendElement(audio, "sounds")->SetAttribute("volume", formatReal(window->getSoundVolume()).c_str());
    appendElement(audio, "musics")->SetAttribute("volume", formatReal(window->getMusicVolume()).c_str());

    InputManager::getInstance()->writeShortcuts(root);

    TiXmlElement* language = appendElement(root, "language");
    const std::string current = TextManager::getInstance().getLanguage();
    if (!current.empty())
        appendElement(language, "default_language")->LinkEndChild(new TiXmlText(current.c_str()));

    writeConfigExtras(root);

    TiXmlDocument document;
    document.LinkEndChild(root);
    return document.SaveFile(m_configFile.c_str());
}

} // namespace ombel
