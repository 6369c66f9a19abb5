/*
 * Lets the player step two volumes that live in the window manager, not in this screen. The arrow
 * buttons' actions read and write them there, update turns them into the numbers shown, and draw
 * turns them into selector positions. No copy of a volume is kept apart from the texts, so a
 * change made elsewhere shows up too. The pictures must be loaded before the backdrop and the
 * sprites fetch them by name.
 */
#include "game/states/MenuSound.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "game/common/ProgramState.h"
#include "game/ui/Button.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdio>

namespace
{

// Loading and release both walk this table, so a picture added here is also given back.
constexpr MenuState::Picture Pictures[] = {
    {"bgMenu", "background.png"}, {"img_Selector", "selector.png"}, {"img_Slider", "gslider.png"}};

/// The volume as a whole number ("%i").
std::string volumeText(float volume)
{
    // Sixteen characters hold any 32-bit int with its sign and final zero. The cast drops the
    // fraction, so 99.9 shows as 99.
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(volume));
    return text;
}

/// A one-frame arrow button stepping a volume by 10 within 0 to 100.
Button* stepButton(const std::string& name, const char* file, kinra::Vector2<float> position, bool music, int step)
{
    auto* button = new Button(name, MenuState::menuFile(file), position, 1);
    button->action = [music, step]()
    {
        ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
        const float volume = music ? window->getMusicVolume() : window->getSoundVolume();
        // The test comes before the step, so a step that would pass a limit is refused, not
        // shortened: 90 goes up to 100, but 95 stays at 95, and 5 does not go down.
        const bool allowed = step > 0 ? volume <= 90.f : volume >= 10.f;
        if (allowed)
        {
            if (music)
                window->setMusicVolume(volume + static_cast<float>(step));
            else
                window->setSoundVolume(volume + static_cast<float>(step));
        }
        // The click counts as handled even at a limit, so the elements after this one are not
        // updated in that frame.
        return true;
    };
    return button;
}

} // namespace

MenuSound::MenuSound()
    : musicLabel("Volume Musique", sf::Color::White),
      musicValue(volumeText(ombel::SFMLManager::getInstance()->getMusicVolume()), sf::Color::White),
      soundLabel("Volume Son", sf::Color::White),
      soundValue(volumeText(ombel::SFMLManager::getInstance()->getSoundVolume()), sf::Color::White)
{
    returnButton = switchButton("return", "return.png", kinra::Vector2<float>(462.f, 543.f), STATE_MENU_OPTION);
    // A minus button stands 5 px above its row's texts, its picture 10 px taller than a plus one's: both middles lie
    // on the texts' line.
    musicUpButton = stepButton("Music+", "sword+.png", kinra::Vector2<float>(820.f, 435.f), true, 10);
    musicDownButton = stepButton("Music-", "sword-.png", kinra::Vector2<float>(450.f, 430.f), true, -10);
    soundUpButton = stepButton("Sound+", "sword+.png", kinra::Vector2<float>(820.f, 485.f), false, 10);
    soundDownButton = stepButton("Sound-", "sword-.png", kinra::Vector2<float>(450.f, 480.f), false, -10);
    // Has to come before showBackdrop and the getImage calls below, which look the pictures up by
    // name.
    loadResources();
    showBackdrop("bgMenu");
    for (Button* button : {returnButton, musicUpButton, musicDownButton, soundUpButton, soundDownButton})
        addElement(button);

    musicLabel.setPosition(kinra::Vector2<float>(260.f, 435.f), 1);
    musicValue.setPosition(kinra::Vector2<float>(880.f, 435.f), 1);
    soundLabel.setPosition(kinra::Vector2<float>(275.f, 485.f), 1);
    soundValue.setPosition(kinra::Vector2<float>(880.f, 485.f), 1);

    ombel::DataManager* data = ombel::DataManager::getInstance();
    const kinra::Vector2<float> centre(0.5f, 0.5f);
    sliderSprite.setImage(data->getImage("img_Slider"), true);
    musicSelector.setImage(data->getImage("img_Selector"), true);
    soundSelector.setImage(data->getImage("img_Selector"), true);
    // With the origin in the middle, the positions given in draw are the pictures' centres, which
    // selectorX relies on.
    for (ombel::Sprite* sprite : {&sliderSprite, &musicSelector, &soundSelector})
        sprite->setRelativeOrigin(centre);
}

MenuSound::~MenuSound()
{
    unloadResources();
}

void MenuSound::loadResources()
{
    loadMenuImages(Pictures);
}

void MenuSound::unloadResources()
{
    releaseMenuImages(Pictures);
}

float MenuSound::selectorX(float volume)
{
    // Maps 0 to 512, 50 to 649.5 and 100 to 787, a 275 px track whose middle lies on the slider's
    // centre at x 650. Moving the slider means changing both numbers here.
    return volume * 2.75f + 512.f;
}

void MenuSound::update()
{
    const ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    // The texts are set before the elements run, so they hold the volumes from before this frame's
    // click.
    musicValue.setString(volumeText(window->getMusicVolume()));
    soundValue.setString(volumeText(window->getSoundVolume()));
    updateSelection();
    updateElements();
}

void MenuSound::draw()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    // Read from the window manager at draw time, so the selectors follow a click without waiting
    // for the next update.
    musicSelector.setPosition(kinra::Vector2<float>(selectorX(window->getMusicVolume()), 447.f), 1);
    soundSelector.setPosition(kinra::Vector2<float>(selectorX(window->getSoundVolume()), 497.f), 1);
    drawBackdrop();
    sf::RenderTexture* target = window->getRenderTexture();
    if (target != nullptr)
    {
        // One sprite serves both rows: it is drawn at the music row, then moved and drawn again
        // for the sound row. The selectors come after both sliders so that they lie on top.
        sliderSprite.setPosition(kinra::Vector2<float>(650.f, 450.f), 1);
        target->draw(sliderSprite);
        target->draw(musicLabel);
        target->draw(musicValue);
        sliderSprite.setPosition(kinra::Vector2<float>(650.f, 500.f), 1);
        target->draw(sliderSprite);
        target->draw(soundLabel);
        target->draw(soundValue);
        target->draw(musicSelector);
        target->draw(soundSelector);
    }
    drawElementsAndCursor();
}

void MenuSound::updateSelection()
{
    // This order gives the selection its numbers and differs from the order on the screen, since
    // return comes first.
    followHover(lastSelection, {returnButton, musicUpButton, musicDownButton, soundUpButton, soundDownButton});
}
