/*
 * Anchors the destructor in one source file; it has no work of its own.
 */
#include "game/states/ScrollView.h"

ScrollView::~ScrollView() = default;
