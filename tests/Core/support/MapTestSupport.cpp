#include "support/MapTestSupport.h"

#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/WarpZone.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Segment.h"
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

bool addGroupAndSmoke(ombel::MapLayer& layer)
{
    auto* group = new kinra::PhysicGroup(3);
    group->addObject(new kinra::DynamicObject(new kinra::BoundingConvex(4, 4)));
    if (!layer.addPhysicGroup(group))
    {
        delete group;
        return false;
    }
    auto* system = new ombel::ParticleSystem();
    system->setName("smoke");
    if (!layer.addParticleSystem(system))
    {
        delete system;
        return false;
    }
    return true;
}

void addNeighbours(ombel::Map& map, float height)
{
    map.setNeighbourId(ombel::Map::Right, 7);
    map.addWarpZone(new kinra::Segment<float>(kinra::Point<float>(0, 0), kinra::Point<float>(0, height)),
                    ombel::Map::Left, true, 9);
    map.setNeighbourId(ombel::Map::Left, 9);
}

} // namespace testsupport
