#ifndef TESTS_PHYSICS_BODYTESTSUPPORT_H
#define TESTS_PHYSICS_BODYTESTSUPPORT_H

#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/GeometryPrototypes.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "support/ScriptTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace bodytest
{

/// A box of width w and height h centred on (x, y).
inline kinra::BoundingConvex* box(float w, float h, float x, float y)
{
    auto* shape = new kinra::BoundingConvex(w, h);
    shape->getShape()->getCenter().x = x;
    shape->getShape()->getCenter().y = y;
    return shape;
}

inline std::string printed(const tools::Scriptable& object)
{
    std::ostringstream text;
    object.print(text);
    return text.str();
}

/// A fresh script loader knowing the shapes and the three body classes, as the world registers them; the
/// world itself is destroyed after each test.
class BodyScriptTest : public testing::Test
{
protected:
    BodyScriptTest()
    {
        kinra::PhysicManager::destroyInstance();
        kinra::registerGeometryPrototypes();
        tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
        factory.add("DynamicObject", std::make_unique<kinra::DynamicObject>(), true);
        factory.add("Sensor", std::make_unique<kinra::Sensor>(), true);
        factory.add("ColliderObject", std::make_unique<kinra::ColliderObject>(), true);
    }

    void TearDown() override { kinra::PhysicManager::destroyInstance(); }

    /// Writes the object's text to a file and reads it back through the loader.
    template <typename Body>
    std::unique_ptr<Body> roundTrip(const tools::Scriptable& object)
    {
        const std::string file = scripts.write("body.txt", printed(object));
        std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile(file);
        auto* body = dynamic_cast<Body*>(loaded.get());
        if (body)
            loaded.release();
        return std::unique_ptr<Body>(body);
    }

    testsupport::ScriptFixture scripts;
};

/// Every test starts without a world and destroys the one it made.
class WorldTest : public testing::Test
{
protected:
    void SetUp() override { kinra::PhysicManager::destroyInstance(); }
    void TearDown() override { kinra::PhysicManager::destroyInstance(); }
};

} // namespace bodytest

#endif
