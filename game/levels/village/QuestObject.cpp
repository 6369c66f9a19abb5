/*
 * The constructor and destructor are defined here because unique_ptr needs the complete Sprite
 * type to delete the picture.
 */
#include "game/levels/village/QuestObject.h"

#include "graphics/Sprite.h"

QuestObject::QuestObject() = default;

QuestObject::~QuestObject() = default;
