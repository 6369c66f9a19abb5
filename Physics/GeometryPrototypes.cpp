/*
 * Registers one default-built prototype per shape class and element type with the script loader's
 * factory, then the two bounding shapes, which have no element type and so go in once under plain
 * names.
 */
#include "Physics/GeometryPrototypes.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "utils/ScriptLoader.h"

#include <memory>
#include <string>

namespace kinra
{

namespace
{

template <typename T>
void registerShapes(tools::ScriptLoader::Factory& factory)
{
    // With T = float the word is "Float", so the first key becomes "ConvexFloat"; a type
    // getTypeName does not know would be keyed "Convexvoid".
    const std::string type = getTypeName<T>();
    factory.add("Convex" + type, std::make_unique<Convex<T>>(), true);
    factory.add("Rectangle" + type, std::make_unique<Rectangle<T>>(), true);
    factory.add("Segment" + type, std::make_unique<Segment<T>>(), true);
    factory.add("Circle" + type, std::make_unique<Circle<T>>(), true);
}

} // namespace

void registerGeometryPrototypes()
{
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    registerShapes<float>(factory);
    registerShapes<int>(factory);
    factory.add("BoundingConvex", std::make_unique<BoundingConvex>(), true);
    factory.add("BoundingCircle", std::make_unique<BoundingCircle>(), true);
}

} // namespace kinra
