#ifndef FUZZ_MAPCLASSES_H
#define FUZZ_MAPCLASSES_H

#include "Core/Entity.h"
#include "Core/EntityGroup.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/WarpZone.h"
#include "effects/ParticleSystem.h"
#include "graphics/AnimationModel.h"
#include "graphics/Background.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "utils/ScriptLoader.h"

#include <memory>

namespace fuzzsupport
{

/// Lets the script loader make T for blocks headed name.
template <typename T>
void addPrototype(const char* name)
{
    tools::ScriptLoader::getInstance()->getClassFactory().add(name, std::make_unique<T>(), true);
}

/// The classes a map file names: the map, its layers and warp zones, what a layer holds, and animation models.
inline void registerMapClasses()
{
    addPrototype<ombel::Map>("Map");
    addPrototype<ombel::MapLayer>("MapLayer");
    addPrototype<ombel::Map::WarpZone>("WarpZone");
    addPrototype<ombel::Entity>("Entity");
    addPrototype<ombel::EntityGroup>("EntityGroup");
    addPrototype<ombel::ParticleSystem>("ParticleSystem");
    addPrototype<ombel::Sprite>("Sprite");
    addPrototype<ombel::Shape>("Shape");
    addPrototype<ombel::Text>("Text");
    addPrototype<ombel::Background>("Background");
    addPrototype<ombel::AnimationModel>("AnimationModel");
}

} // namespace fuzzsupport

#endif
