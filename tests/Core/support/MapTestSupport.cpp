#include "support/MapTestSupport.h"

#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/WarpZone.h"
#include "Physics/PhysicManager.h"
#include "effects/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "utils/ScriptLoader.h"

#include <memory>

namespace testsupport
{

void registerMapClasses()
{
    kinra::PhysicManager::getInstance();
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    factory.add("Map", std::make_unique<ombel::Map>(), true);
    factory.add("MapLayer", std::make_unique<ombel::MapLayer>(), true);
    factory.add("WarpZone", std::make_unique<ombel::Map::WarpZone>(), true);
    factory.add("ParticleSystem", std::make_unique<ombel::ParticleSystem>(), true);
    factory.add("Sprite", std::make_unique<ombel::Sprite>(), true);
    factory.add("Entity", std::make_unique<ombel::Entity>(), true);
}

} // namespace testsupport
