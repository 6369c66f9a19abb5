#ifndef GAME_TOPVIEW_H
#define GAME_TOPVIEW_H

#include "game/states/IngameState.h"

/// A top-view level screen.
class TopView : public IngameState
{
public:
    TopView() = default;
    ~TopView() override;
};

#endif
