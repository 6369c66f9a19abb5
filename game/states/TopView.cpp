/*
 * Defines the top-view screen's destructor, which adds no cleanup of its own.
 */
#include "game/states/TopView.h"

TopView::~TopView() = default;
