#ifndef GAME_TALKBOX_H
#define GAME_TALKBOX_H

#include "Physics/Vector2.h"

#include <string>

/// A dialogue box's text as the game draws it (UTF-8, lines cut at "\n", each centred on the box), with the box's
/// name, size, character size and the lines a page of it shows.
struct TalkBox
{
    std::string key;
    std::string text;
    kinra::Vector2<float> size;
    int characterSize;
    int linesPerPage;
};

#endif
