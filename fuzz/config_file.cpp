// Feeds arbitrary bytes to the engine's configuration reader as ombel.cfg (Game::readConfig, with the key bindings
// through InputManager::readShortcuts), writes the settings read back to the file (Game::writeDefaultConfig) and
// reads it again: the second read must give the settings of the first. Volumes are compared as the file holds them
// (six decimals). The display is a fake one, so no X server is needed.
#include "Core/DataManager.h"
#include "Core/DisplayInfo.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "fuzz/FuzzSupport.h"
#include "scripting/TextManager.h"
#include "utils/LoadingFailed.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/// Two fullscreen modes and a desktop of 2560 x 1440.
class FixedDisplay : public ombel::DisplayInfo
{
public:
    std::vector<sf::VideoMode> getFullscreenModes() const override
    {
        return {sf::VideoMode(1920, 1080, 32), sf::VideoMode(1280, 720, 32)};
    }
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(2560, 1440, 32); }
    bool hasFocus(const sf::Window*) const override { return false; }
    sf::Vector2i getPointerPosition(const sf::Window*) const override { return sf::Vector2i(-1, -1); }
    void setPointerPosition(const sf::Window*, const sf::Vector2i&) override {}
};

/// The bindings the reader may change: it only rebinds actions that have one.
constexpr int BoundActions[] = {0, 1, 2, 7, 40};

/// What a read hands to the managers, as text.
std::string settings()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    const sf::VideoMode& mode = window->getVideoMode();
    const sf::ContextSettings& context = window->getContextSettings();
    char volumes[128];
    std::snprintf(volumes, sizeof volumes, "%f %f", static_cast<double>(window->getSoundVolume()),
                  static_cast<double>(window->getMusicVolume()));
    std::ostringstream text;
    text << "mode " << mode.width << "x" << mode.height << "x" << mode.bitsPerPixel << " fullscreen "
         << window->isFullscreen() << " style " << window->getStyle() << " context " << context.depthBits << "/"
         << context.stencilBits << "/" << context.antialiasingLevel << " hd "
         << ombel::DataManager::getInstance()->getHdMode() << " volumes " << volumes << " language ["
         << ombel::TextManager::getInstance().getLanguage() << "]\n";
    for (const auto& entry : ombel::InputManager::getInstance()->getShortcuts())
        text << "shortcut " << entry.first << " " << entry.second.action << " " << entry.second.device << " "
             << entry.second.deviceId << " " << entry.second.key << "\n";
    return text.str();
}

/// The settings every input starts from.
void resetSettings()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    static_cast<void>(window->setVideoMode(1920, 1080, false, 32));
    window->setStyle(ombel::SFMLManager::Titlebar | ombel::SFMLManager::Resize | ombel::SFMLManager::Close);
    window->setContextSettings(sf::ContextSettings(0, 0, 0, 2, 0));
    window->setSoundVolume(1.f);
    window->setMusicVolume(1.f);
    ombel::DataManager::getInstance()->setHdMode(0);
    ombel::TextManager::getInstance().setLanguage("");
    ombel::InputManager* input = ombel::InputManager::getInstance();
    input->clearShortcuts();
    for (const int action : BoundActions)
        input->addShortcut(action, ombel::Shortcut::Keyboard, 0, action + 3);
}

/// readConfig; false when the file cannot be loaded or parsed.
bool read(ombel::Game& game)
{
    try
    {
        return game.readConfig();
    }
    catch (const tools::LoadingFailed&)
    {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchDirectory();
    ombel::SFMLManager::getInstance()->setDisplayInfo(std::make_unique<FixedDisplay>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ombel::Game game;
    resetSettings();
    std::ofstream("ombel.cfg", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!read(game))
        return 0;
    const std::string first = settings();

    // As at start-up, where a regenerated file is read again by the same managers.
    if (!game.writeDefaultConfig())
        std::abort();
    if (!read(game))
    {
        std::fprintf(stderr, "the written configuration does not read:\n%s\n", first.c_str());
        std::abort();
    }
    const std::string second = settings();
    if (first != second)
    {
        std::fprintf(stderr, "the written configuration reads differently:\n%s---\n%s", first.c_str(),
                     second.c_str());
        std::abort();
    }
    return 0;
}
