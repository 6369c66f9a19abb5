/*
 * Plays the title sequence on a single millisecond clock, then asks for the main menu. Each update
 * advances elapsedMs and derives colours, scale and position from it: the backdrop fades in during
 * the first second, the logo grows from 1000 ms, bounces and rises, and the buttons fade in one
 * after another from 4000 ms. The constructor loads the images before making sprites from them,
 * and the destructor drops the sprites before releasing the images.
 */
#include "game/states/MenuIntro.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/common/ProgramState.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <cmath>

namespace
{

// The constructor builds the names imageB1 to imageB4 from an index, so they must stay in step
// with ButtonY.
constexpr MenuState::Picture Pictures[] = {
    {"bgMenu", "background.png"}, {"imageFond", "fond.png"},  {"imageLogo", "logo.png"}, {"imageB1", "new.png"},
    {"imageB2", "option.png"},    {"imageB3", "credits.png"}, {"imageB4", "quit.png"},   {"imageSword", "sword.png"},
};

constexpr float ButtonX = 462.f;
constexpr float ButtonY[4] = {250.f, 356.f, 462.f, 568.f};

/// The timeline ends after this many milliseconds.
constexpr int TitleLength = 5725;

const sf::Color Transparent(255, 255, 255, 0);
const sf::Color Opaque(255, 255, 255, 255);

std::unique_ptr<ombel::Sprite> spriteOf(const char* image)
{
    return std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getImage(image));
}

// Caps the top only; a negative value would wrap in the cast, so callers must pass 0 or more.
sf::Uint8 alphaOf(int value)
{
    return static_cast<sf::Uint8>(value > 255 ? 255 : value);
}

} // namespace

MenuIntro::MenuIntro()
{
    loadResources();
    showBackdrop("bgMenu");
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    // Each showing of the title sets both volumes back to 100; MenuChoice reads the sound volume
    // when it is made.
    window->setSoundVolume(100.f);
    window->setMusicVolume(100.f);

    fondSprite = spriteOf("imageFond");
    // The backdrop covers the screen from its corner.
    fondSprite->setPosition(kinra::Vector2<float>(0.f, 0.f), 1);
    logoSprite = spriteOf("imageLogo");
    logoSprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    logoSprite->setPosition(kinra::Vector2<float>(640.f, 360.f), 1);
    logoSprite->setColor(Transparent);
    for (int i = 0; i < 4; ++i)
    {
        const std::string image = "imageB" + std::to_string(i + 1);
        buttonSprites[i] = spriteOf(image.c_str());
        ombel::Sprite& picture = *buttonSprites[i];
        picture.setPosition(kinra::Vector2<float>(ButtonX, ButtonY[i]), 1);
        picture.setColor(Transparent);
        const sf::Texture* texture = picture.getTexture();
        const sf::Vector2u size = texture != nullptr ? texture->getSize() : sf::Vector2u();
        // Shows the top third of the button picture; without a texture the rectangle is empty.
        picture.setTextureRect(sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y / 3)));
    }
    for (std::unique_ptr<ombel::Sprite>& sword : swordSprites)
    {
        sword = spriteOf("imageSword");
        sword->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        sword->setColor(Transparent);
    }
}

MenuIntro::~MenuIntro()
{
    fondSprite.reset();
    logoSprite.reset();
    for (std::unique_ptr<ombel::Sprite>& picture : buttonSprites)
        picture.reset();
    for (std::unique_ptr<ombel::Sprite>& sword : swordSprites)
        sword.reset();
    unloadResources();
}

void MenuIntro::loadResources()
{
    loadMenuImages(Pictures);
}

void MenuIntro::unloadResources()
{
    releaseMenuImages(Pictures);
}

void MenuIntro::update()
{
    elapsedMs += static_cast<std::int32_t>(GameManager::getInstance()->getElapsedTime() * 1000.f);
    const int t = elapsedMs;

    // Reaches 255 at 1000 ms, and alphaOf holds it there.
    fondSprite->setColor(sf::Color(255, 255, 255, alphaOf(static_cast<int>(t * 0.255))));
    if (t > 1000)
        animateLogo(t);
    if (t > 3975)
        fadeInButtons(t);
    for (std::unique_ptr<ombel::Sprite>& sword : swordSprites)
        sword->setColor(Transparent);

    StateManager* states = StateManager::getInstance();
    if (elapsedMs > TitleLength)
        states->changeState(STATE_MENU_CHOICE);
    if (skipRequested())
        states->changeState(STATE_MENU_CHOICE);
}

void MenuIntro::animateLogo(int t)
{
    const int t1 = t - 1000;
    // The factor is about pi / 3000, so the sine climbs to 1 at 1500 ms and the scale from 0.05
    // upwards: at 500 ms the sine is 0.5 and the scale 0.1. It passes 1 near 1197 ms and is held
    // there; the test on t1 also covers the point where the divisor nears 0.
    double scale = 1.0 / (20.0 - 20.0 * std::sin(t1 * 0.00104719668));
    if (scale > 1.0 || t1 >= 1500)
        scale = 1.0;
    logoSprite->setColor(Opaque);
    logoSprite->setScale(static_cast<float>(scale), static_cast<float>(scale));
    if (t1 <= 1200)
        return;

    const int t2 = t1 - 1200;
    // Half a sine wave over 75 ms: the logo swells to 1.1 at the middle and is back at 1 by the
    // end. This replaces the scale set above.
    scale = t2 >= 75 ? 1.0 : 1.0 + 0.1 * std::sin(t2 * 0.04188786819);
    logoSprite->setScale(static_cast<float>(scale), static_cast<float>(scale));
    if (t2 <= 575)
        return;

    const int t3 = t2 - 575;
    // Eases out over 1500 ms, lifting the logo from y 360 to 140; at 500 ms the rise is 0.5 and y
    // is 250.
    double rise = std::sin(t3 * 0.00104719668);
    if (rise > 1.0 || t3 > 1500)
        rise = 1.0;
    logoSprite->setPosition(kinra::Vector2<float>(640.f, static_cast<float>(360.0 - 220.0 * rise)), 1);
}

void MenuIntro::fadeInButtons(int t)
{
    for (int i = 0; i < 4; ++i)
    {
        // Button i starts 250 ms after the one before it; d is negative until its turn.
        const int d = t - (4000 + 250 * i);
        if (d > 1000)
        {
            buttonSprites[i]->setColor(Opaque);
            continue;
        }
        // A quarter wave from 0 to full over 1000 ms: d = 500 gives 180. Before a button's turn
        // the value is 0 or negative and is skipped, which leaves the button transparent.
        const int alpha = static_cast<int>(255.0 * std::cos(1.570795 - d * 0.0015707951));
        if (alpha >= 1 && alpha <= 255)
            buttonSprites[i]->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
    }
}

// A missing device counts as no request. Escape and joystick button 0 act in the Pressed state,
// the left mouse button in the Released state.
bool MenuIntro::skipRequested()
{
    ombel::InputManager* input = ombel::InputManager::getInstance();
    const ombel::Keyboard* keyboard = input->getKeyboard(0);
    const ombel::Mouse* mouse = input->getMouse(0);
    const ombel::Joystick* joystick = input->getJoystick(0);
    const bool escape = keyboard != nullptr && keyboard->getKeyState(sf::Keyboard::Escape) == ombel::KeyState::Pressed;
    const bool left = mouse != nullptr && mouse->getLeftButtonState() == ombel::KeyState::Released;
    const bool button = joystick != nullptr && joystick->getButtonState(0) == ombel::KeyState::Pressed;
    return escape || left || button;
}

void MenuIntro::draw()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    // The constructor leaves fondSprite's colour alone, so nothing is drawn until the clock has
    // moved and update has set its alpha.
    if (elapsedMs == 0 || target == nullptr)
        return;
    target->draw(*fondSprite);
    target->draw(*logoSprite);
    for (const std::unique_ptr<ombel::Sprite>& picture : buttonSprites)
        target->draw(*picture);
    for (const std::unique_ptr<ombel::Sprite>& sword : swordSprites)
        target->draw(*sword);
}
