/*
 * Adds no data or behaviour of its own to the in-game screen.
 */
#ifndef GAME_SCROLLVIEW_H
#define GAME_SCROLLVIEW_H

#include "game/states/IngameState.h"

/// A side-view level screen.
class ScrollView : public IngameState
{
public:
    ScrollView() = default;
    ~ScrollView() override;
};

#endif
