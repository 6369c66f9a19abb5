#ifndef TESTS_GAME_DISPLAY_GENERATEDRESOURCES_H
#define TESTS_GAME_DISPLAY_GENERATEDRESOURCES_H

namespace testsupport
{

/// The game's logical screen in a window of its size (1280 x 720) with the window manager's off-screen texture (a
/// fatal failure without it), then the game's shared pictures and animations (those loaded at start) and the bonus
/// pictures from the working directory's data; all owned by their managers. An X server is needed.
void loadGeneratedResources();

} // namespace testsupport

#endif
