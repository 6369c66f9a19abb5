#ifndef GAME_MENUSTATE_H
#define GAME_MENUSTATE_H

#include "Physics/Vector2.h"
#include "game/common/SoundPlayer.h"
#include "game/states/MotherState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class Button;

namespace ombel
{
class Background;
}

/// A menu screen: a backdrop, a sound effect and the index of the button last under the mouse. Holds the parts
/// every menu shares: the draw of backdrop, buttons and cursor, the "bgMenu" backdrop and the buttons that ask for
/// a screen switch. Main thread only.
class MenuState : public MotherState
{
public:
    MenuState();
    /// Deletes the backdrop and the sound, then the elements and the cursor.
    ~MenuState() override;

    /// Follows the button under the mouse; nothing here.
    virtual void updateSelection() {}

    /// Owned; null until a menu sets it.
    std::unique_ptr<ombel::Background> background;
    /// The selection seen by the previous update (the main menu's).
    std::int32_t previousSelection = 0;
    /// The menu's sound effect (the main menu's hover sound).
    SoundPlayer menuSound;
    /// Index of the button last under the mouse.
    std::int32_t selection = 0;

    /// A picture of the menus: resource name and file below "../../../Data/Asset/Menu/".
    struct Picture
    {
        const char* name;
        const char* file;
    };

    /// Loads / releases each picture as loadMenuImage / releaseMenuImage do.
    template <std::size_t N>
    static void loadMenuImages(const Picture (&pictures)[N])
    {
        for (const Picture& picture : pictures)
            loadMenuImage(picture.name, menuFile(picture.file));
    }
    template <std::size_t N>
    static void releaseMenuImages(const Picture (&pictures)[N])
    {
        for (const Picture& picture : pictures)
            releaseMenuImage(picture.name);
    }

    /// The file of the menu picture file ("../../../Data/Asset/Menu/<file>").
    static std::string menuFile(const std::string& file);
    /// Loads image name from file into group "General" at once, without listener.
    static void loadMenuImage(const std::string& name, const std::string& file);
    /// Releases image name at once, without listener.
    static void releaseMenuImage(const std::string& name);
    /// A new three-frame menu button named name, picture menuFile(file), whose action asks for flag and returns
    /// true. Owned by the caller.
    static Button* switchButton(const std::string& name, const std::string& file, kinra::Vector2<float> position,
                                int flag);
    /// An action asking for flag, returning true.
    static std::function<bool()> requestAction(int flag);

protected:
    /// The shared "bgMenu" backdrop: loaded at once / released.
    static void loadMenuBackground();
    static void releaseMenuBackground();
    /// background = a new backdrop of the image name.
    void showBackdrop(const std::string& name);
    /// drawBackdrop, then drawElementsAndCursor: the draw of the menus.
    void drawMenu();
    /// The backdrop into the window manager's render texture (nothing without one).
    void drawBackdrop();
    /// The elements in list order, then the cursor placed at mouse 0 and drawn while the pointer is over the
    /// window.
    void drawElementsAndCursor();
    /// Index in buttons of the first one under mouse 0; -1 when none.
    static int hoveredIndex(std::initializer_list<const Button*> buttons);
    /// lastSelection = selection when they differ; then selection = index of the first button under the mouse,
    /// kept when none.
    void followHover(std::int32_t& lastSelection, std::initializer_list<const Button*> buttons);
};

#endif
