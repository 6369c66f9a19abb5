/*
 * Exercises the graphic base class through a probe that pairs it with an SFML sprite, and through
 * the concrete drawables. The probe logs the hooks the base calls, while a recorder attached as
 * observer stores events together with the position at the moment they arrive, so the order of
 * notification and change can be checked. The tests cover position conversion through a map,
 * copying, the update and activation gates, z-order comparison, and the text form with its nested
 * blocks. Map manager and script loader are process-wide, so the fixture destroys both after each
 * test.
 */
#include "graphics/Graphic.h"

#include "Core/Event.h"
#include "Core/EventObserver.h"
#include "Core/EventType.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "graphics/Background.h"
#include "graphics/IdPool.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::EventType;
using ombel::Graphic;
using Vec = kinra::Vector2<float>;

/// A sprite-like graphic: an SFML sprite beside the graphic base, recording what the base calls.
class Probe : public sf::Sprite, public Graphic
{
public:
    Probe() = default;
    // Copies the two bases and nothing else: the log, the children and the relative origin of a
    // copy start empty. The unique_ptr children would also rule out an implicit copy constructor.
    Probe(const Probe& other) : sf::Sprite(other), Graphic(other) {}

    Probe* clone() const override { return new Probe(*this); }

    // Changes the SFML transform first and raises the event after it, the reverse of the order the
    // tests expect from setPosition. The vector overload forwards here, so one call raises one
    // event.
    void setScale(float x, float y) override
    {
        sf::Sprite::setScale(x, y);
        notifyVector(EventType::GraphicScaled, Vec(x, y));
    }
    void setScale(const Vec& scale) override { setScale(scale.x, scale.y); }
    void move(float dx, float dy) override
    {
        sf::Sprite::move(dx, dy);
        // The payload is the offset, not the resulting position.
        notifyVector(EventType::GraphicMoved, Vec(dx, dy));
    }
    void move(const Vec& offset) override { move(offset.x, offset.y); }
    tools::SharedCounted<kinra::GeomShape<float>> getBounds() const override { return {}; }
    void animate() override { log.push_back("animate"); }
    void onActivate() override { log.push_back("onActivate"); }
    void onDeactivate() override { log.push_back("onDeactivate"); }
    void onMapLayerChanged(ombel::MapLayer* layer) override
    {
        // Compares the argument with the layer stored at this moment, which reveals whether the
        // base calls the hook before or after it stores the new layer.
        log.push_back(layer == getMapLayer() ? "layer unchanged" : "layer changing");
    }
    void setRelativeOrigin(const Vec& origin) override { relativeOrigin = origin; }
    Vec getRelativeOrigin() const override { return relativeOrigin; }

    // Both bases have a setPosition, so an unqualified call would be ambiguous without this one.
    // It also hides the SFML version, which tests reach as sf::Sprite::setPosition when they want
    // to bypass the observers.
    void setPosition(const Vec& position, int mode) { setPositionOf(*this, position, mode); }
    Vec getPosition(int mode) const { return getPositionOf(*this, mode); }

    /// Reads its block as the concrete graphics do: the first word, then the shared reader. Returns the word the
    /// reader stops at.
    std::string readBlock(std::istream& stream)
    {
        std::string word;
        stream >> word;
        // The word is passed in holding the first keyword and comes back holding the one that
        // stopped the reader, "}" for a complete block.
        readAttributes(stream, this, word);
        return word;
    }
    void read(std::istream& stream) override { readBlock(stream); }
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override
    {
        childNames.push_back(childName);
        children.push_back(std::move(child));
    }

    /// The blend mode as its number, readable and assignable.
    struct BlendNumber
    {
        // A reference into the graphic, so assigning to the temporary that blendMode() returns
        // changes the graphic itself. It must not outlive the probe.
        ombel::BlendMode& mode;
        BlendNumber& operator=(int number)
        {
            // The cast lets tests store numbers that stand for no named mode, such as 7 or -1, to
            // see how the writer treats them.
            mode = static_cast<ombel::BlendMode>(number);
            return *this;
        }
        operator int() const { return static_cast<int>(mode); }
    };
    BlendNumber blendMode() { return {m_blendMode}; }
    bool isActive() const { return m_active; }

    Vec relativeOrigin;
    std::vector<std::string> log;
    std::vector<std::string> childNames;
    std::vector<std::unique_ptr<tools::Scriptable>> children;
};

/// A drawable that is no graphic.
class PlainDrawable : public sf::Drawable
{
    void draw(sf::RenderTarget&, sf::RenderStates) const override {}
};

struct Received
{
    int type;
    ombel::EventObservable* source;
    Vec payload;
    // Sampled inside the observer call, so it tells whether the transform had already changed when
    // the event was raised.
    sf::Vector2f positionDuringCall;
};

class Recorder : public ombel::EventObserver
{
public:
    explicit Recorder(const sf::Transformable& watched) : m_watched(watched) {}

    void onEvent(const ombel::Event& event) override
    {
        // Reads the event data as a vector, which holds for the three transform events that
        // observeTransformEvents registers. Observing a type with other data would make this cast
        // wrong. The vector is copied, so the record does not depend on the sender's storage.
        events.push_back({event.type, event.source, *static_cast<Vec*>(event.data), m_watched.getPosition()});
    }

    std::vector<Received> events;

private:
    // Held by reference: the watched object has to live as long as events can arrive.
    const sf::Transformable& m_watched;
};

void observeTransformEvents(Probe& probe, Recorder& recorder)
{
    // One recorder serves all three types, so its list also keeps the order between events of
    // different types.
    for (int type : {EventType::GraphicMoved, EventType::GraphicPositionSet, EventType::GraphicScaled})
        probe.addObserver(type, &recorder);
}

std::string sfText(const sf::Vector2f& v)
{
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return text.str();
}

class GraphicTest : public ::testing::Test
{
protected:
    // Without this, a disabled update switch or a class registered by one test would carry over
    // into the next.
    void TearDown() override
    {
        ombel::MapManager::destroyInstance();
        tools::ScriptLoader::destroyInstance();
    }
};

// The transform operations of the base reach the SFML transform of each concrete drawable.
TEST_F(GraphicTest, TransformOperationsReachTheTransformOfEveryDrawable)
{
    ombel::Sprite sprite;
    ombel::Text text;
    ombel::Shape shape;
    ombel::Background background;
    // Holds the same object twice, once as graphic and once as SFML transformable, so an operation
    // goes in through one view and is checked through the other.
    struct Case
    {
        const char* name;
        Graphic& graphic;
        sf::Transformable& transform;
    };
    const Case cases[] = {
        {"Sprite", sprite, sprite},
        {"Text", text, text},
        {"Shape", shape, shape},
        {"Background", background, background},
    };
    for (const Case& c : cases)
    {
        ombel::Map map(3);
        map.setPosition(sf::Vector2f(1000, -200));
        c.graphic.setMap(&map);

        // Mode 0 takes world coordinates and stores them relative to the map: 100 - 1000 = -900
        // and 50 - (-200) = 250.
        c.graphic.setPosition(Vec(100, 50), 0);
        EXPECT_EQ(c.transform.getPosition(), sf::Vector2f(-900, 250)) << c.name;
        EXPECT_EQ(c.graphic.getPosition(0), Vec(100, 50)) << c.name;
        EXPECT_EQ(c.graphic.getPosition(1), Vec(-900, 250)) << c.name;
        // Mode 1 stores the vector unchanged, whatever the map position.
        c.graphic.setPosition(Vec(3, 4), 1);
        EXPECT_EQ(c.transform.getPosition(), sf::Vector2f(3, 4)) << c.name;

        c.graphic.move(1, 2);
        c.graphic.move(Vec(10, 20));
        // Moves add up from the position just set: 3 + 1 + 10 = 14 and 4 + 2 + 20 = 26.
        EXPECT_EQ(c.transform.getPosition(), sf::Vector2f(14, 26)) << c.name;
        c.graphic.setScale(2, 3);
        EXPECT_EQ(c.transform.getScale(), sf::Vector2f(2, 3)) << c.name;
        c.graphic.setScale(Vec(4, 5));
        // A second scale replaces the first instead of multiplying it, which would give (8, 15).
        EXPECT_EQ(c.transform.getScale(), sf::Vector2f(4, 5)) << c.name;
        // The map ends with this pass of the loop while the graphic lives on, so the graphic must
        // let go of the pointer first.
        c.graphic.setMap(nullptr);
    }
}

// Position convention: mode 1 is map-local, mode 0 world; setPosition tells observers first.
TEST_F(GraphicTest, PositionModesConvertThroughTheMapPosition)
{
    // The stored position is what SFML holds; world and local are what getPosition returns for
    // modes 0 and 1. Without a map the three are equal.
    struct Case
    {
        bool hasMap;
        sf::Vector2f mapPosition;
        int setMode;
        sf::Vector2f stored;
        sf::Vector2f world;
        sf::Vector2f local;
    };
    const Case cases[] = {
        {false, {0, 0}, 0, {100, 50}, {100, 50}, {100, 50}},
        {false, {0, 0}, 1, {100, 50}, {100, 50}, {100, 50}},
        {true, {1000, 0}, 0, {-900, 50}, {100, 50}, {-900, 50}},
        {true, {1000, 0}, 1, {100, 50}, {1100, 50}, {100, 50}},
        // Any mode but 1 takes the vector as world coordinates.
        {true, {1000, -200}, 2, {-900, 250}, {100, 50}, {-900, 250}},
        {true, {0, 0}, 0, {100, 50}, {100, 50}, {100, 50}},
    };
    for (const Case& c : cases)
    {
        ombel::Map map(3);
        map.setPosition(c.mapPosition);
        Probe probe;
        // A start value that differs from all expected results, set through SFML so that no event
        // is raised. Seeing it again in the recorded event proves that the event came before the
        // change.
        probe.sf::Sprite::setPosition(7, 7);
        if (c.hasMap)
            probe.setMap(&map);
        Recorder recorder(probe);
        // Observers are attached after the setup, so the single expected event can come only from
        // the setPosition call below.
        observeTransformEvents(probe, recorder);

        probe.setPosition(Vec(100, 50), c.setMode);

        const std::string where =
            "map " + std::string(c.hasMap ? sfText(c.mapPosition) : "none") + ", mode " + std::to_string(c.setMode);
        EXPECT_EQ(probe.sf::Sprite::getPosition(), c.stored) << where;
        EXPECT_EQ(probe.getPosition(0), Vec(c.world.x, c.world.y)) << where;
        EXPECT_EQ(probe.getPosition(1), Vec(c.local.x, c.local.y)) << where;
        // Reading and setting treat mode 2 differently: the getter returns the local position, as
        // for mode 1, while the setter takes world coordinates, as for mode 0.
        EXPECT_EQ(probe.getPosition(2), Vec(c.local.x, c.local.y)) << where;
        ASSERT_EQ(recorder.events.size(), 1u) << where;
        const Received& event = recorder.events.front();
        EXPECT_EQ(event.type, EventType::GraphicPositionSet) << where;
        EXPECT_EQ(event.source, static_cast<ombel::EventObservable*>(&probe)) << where;
        // The payload is the vector as the caller passed it, before any conversion. With the map
        // at (1000, 0) and mode 0 it is (100, 50), though (-900, 50) gets stored.
        EXPECT_EQ(event.payload, Vec(100, 50)) << where;
        EXPECT_EQ(event.positionDuringCall, sf::Vector2f(7, 7)) << "raised before the transform changes; " << where;
    }
}

// Which paths tell observers: the attribute path's "scale" goes through setScale; readers set the transform
// quietly.
TEST_F(GraphicTest, TransformEventsReachObserversOnlyThroughTheOperations)
{
    struct Case
    {
        std::string action;
        // An empty list means the path must stay silent; the payload is then not compared.
        std::vector<int> expectedTypes;
        Vec expectedPayload;
    };
    const Case cases[] = {
        {"move", {EventType::GraphicMoved}, Vec(3, -4)},
        {"setScale", {EventType::GraphicScaled}, Vec(2, 0.5f)},
        {"attribute scale", {EventType::GraphicScaled}, Vec(2, 0.5f)},
        {"attribute position", {}, Vec()},
        {"read scale", {}, Vec()},
        {"read position", {}, Vec()},
    };
    for (const Case& c : cases)
    {
        Probe probe;
        Recorder recorder(probe);
        observeTransformEvents(probe, recorder);
        std::string word;
        std::istringstream block;
        if (c.action == "move")
            probe.move(Vec(3, -4));
        else if (c.action == "setScale")
            probe.setScale(Vec(2, 0.5f));
        else if (c.action == "attribute scale")
            probe.setAttribute("scale", "{ x 2 y 0.5 }");
        else if (c.action == "attribute position")
            probe.setAttribute("position", "{ x 2 y 0.5 }");
        else
        {
            // Dropping the five characters of "read " leaves the keyword, so "read scale" becomes
            // a block whose first line is "scale { x 2 y 0.5 }". The last brace closes the
            // graphic's own block.
            block.str(c.action.substr(5) + " { x 2 y 0.5 }\n}\n");
            // readAttributes expects the first word to be taken from the stream already.
            block >> word;
            probe.readAttributes(block, &probe, word);
        }

        std::vector<int> types;
        for (const Received& event : recorder.events)
            types.push_back(event.type);
        EXPECT_EQ(types, c.expectedTypes) << c.action;
        // Calling front() on an empty vector is undefined, and the silent paths record nothing.
        if (!recorder.events.empty())
        {
            EXPECT_EQ(recorder.events.front().payload, c.expectedPayload) << c.action;
        }
    }
}

TEST_F(GraphicTest, CopyKeepsPlacementAndDrawingStateButNotIdentityHooksOrObservers)
{
    ombel::Map map(1);
    ombel::MapLayer layer;
    // Declared after the map and the layer, so the probes are destroyed before the objects they
    // point to.
    Probe original;
    original.setMap(&map);
    original.setMapLayer(&layer);
    // The values from here on differ from what a fresh graphic has, so a property that was copied
    // can be told from one that was reset. The z-order, for example, goes from 9 back to 0 in the
    // copy.
    original.setVisible(false);
    original.setUserFlag(false);
    original.blendMode() = 2;
    original.setInitialPosition(Vec(5, 6));
    original.setZOrder(9);
    original.setUpdateEnabled(false);
    original.setRemovalPending(true);
    original.setDeleteOnRemoval(true);
    original.setOnUpdate([](Graphic*) {});
    original.setUserCallback([](Graphic*) {});
    original.activate();
    Recorder recorder(original);
    observeTransformEvents(original, recorder);

    Probe copy(original);

    EXPECT_NE(copy.getId(), original.getId());
    EXPECT_EQ(copy.getMap(), &map);
    EXPECT_EQ(copy.getMapLayer(), &layer);
    EXPECT_FALSE(copy.isVisible());
    EXPECT_FALSE(copy.getUserFlag());
    EXPECT_EQ(copy.blendMode(), 2);
    EXPECT_EQ(copy.getInitialPosition(), Vec(5, 6));
    EXPECT_EQ(copy.getZOrder(), 0);
    EXPECT_TRUE(copy.isUpdateEnabled());
    EXPECT_FALSE(copy.isRemovalPending());
    EXPECT_FALSE(copy.isDeleteOnRemoval());
    EXPECT_EQ(copy.getUserCallback(), nullptr);
    EXPECT_FALSE(copy.isActive());
    // A null list means that no observer was ever registered for this type on the copy.
    EXPECT_EQ(copy.getObservers(EventType::GraphicPositionSet), nullptr);
    // If the copy shared the original's observers, this move would show up in the original's
    // recorder.
    copy.move(1, 1);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GraphicTest, UpdateGateFollowsTheSwitchesAndTheLayer)
{
    struct Case
    {
        bool updateEnabled;
        bool onLayer;
        bool mapsUpdating;
        bool runs;
    };
    // The update runs when the graphic's own switch is on and it is either on no layer or the maps
    // are updating. So {true, false, false} runs, since a graphic without a layer ignores the map
    // switch, while {true, true, false} does not.
    const Case cases[] = {
        {true, false, true, true},    {true, true, true, true},   {false, false, true, false},
        {false, true, true, false},   {true, true, false, false}, {true, false, false, true},
        {false, false, false, false},
    };
    ombel::MapLayer layer;
    for (const Case& c : cases)
    {
        for (bool withCallback : {false, true})
        {
            // The switch belongs to the shared manager and keeps its value between passes, so both
            // directions are set explicitly.
            if (c.mapsUpdating)
                ombel::MapManager::getInstance()->enableUpdate();
            else
                ombel::MapManager::getInstance()->disableUpdate();
            Probe probe;
            probe.setUpdateEnabled(c.updateEnabled);
            if (c.onLayer)
                probe.setMapLayer(&layer);
            // Setting the layer has already logged a hook entry, which would otherwise spoil the
            // comparison below.
            probe.log.clear();
            // The callback receives the base pointer; the cast down is valid because this callback
            // is installed on a Probe.
            if (withCallback)
                probe.setOnUpdate([](Graphic* g) { static_cast<Probe*>(g)->log.push_back("onUpdate callback"); });

            probe.update();

            std::vector<std::string> expected;
            // The order matters too: animate comes before the user's callback, and a closed gate
            // suppresses both.
            if (c.runs)
                expected.push_back("animate");
            if (c.runs && withCallback)
                expected.push_back("onUpdate callback");
            EXPECT_EQ(probe.log, expected) << "update " << c.updateEnabled << ", on layer " << c.onLayer
                                           << ", maps updating " << c.mapsUpdating << ", callback " << withCallback;
        }
    }
}

TEST_F(GraphicTest, ActivationHooksRunOncePerChangeInOrder)
{
    Probe probe;
    probe.setOnActivate([](Graphic* g) { static_cast<Probe*>(g)->log.push_back("onActivate callback"); });
    probe.setOnDeactivate([](Graphic* g) { static_cast<Probe*>(g)->log.push_back("onDeactivate callback"); });

    // A new graphic starts inactive, so this call must change nothing and call no hook.
    probe.deactivate();
    EXPECT_TRUE(probe.log.empty()) << "an inactive graphic is not deactivated";

    probe.activate();
    EXPECT_TRUE(probe.isActive());
    // Repeating a state is ignored: four calls in pairs yield one activation and one deactivation,
    // each running the virtual hook before the callback.
    probe.activate();
    probe.deactivate();
    EXPECT_FALSE(probe.isActive());
    probe.deactivate();

    const std::vector<std::string> expected = {"onActivate", "onActivate callback", "onDeactivate",
                                               "onDeactivate callback"};
    EXPECT_EQ(probe.log, expected);

    Probe bare;
    bare.activate();
    bare.deactivate();
    EXPECT_EQ(bare.log, (std::vector<std::string>{"onActivate", "onDeactivate"})) << "callbacks are optional";
}

TEST_F(GraphicTest, SetMapLayerCallsTheHookBeforeStoring)
{
    ombel::MapLayer layer;
    Probe probe;
    probe.setMapLayer(&layer);
    probe.setMapLayer(&layer);
    probe.setMapLayer(nullptr);
    // The hook runs on all three calls, even when the layer stays the same. The first sees null
    // still stored while the new layer is passed in. Had the base stored first, the argument would
    // match the stored layer and all entries would read "layer unchanged".
    EXPECT_EQ(probe.log, (std::vector<std::string>{"layer changing", "layer unchanged", "layer changing"}));
    EXPECT_EQ(probe.getMapLayer(), nullptr);
}

TEST_F(GraphicTest, CompareZOrderSortsSpritesAndShapesAndCountsOtherDrawablesAsZero)
{
    ombel::Sprite back, middle;
    ombel::Shape front;
    back.setZOrder(-1);
    front.setZOrder(3);
    Probe otherGraphic;
    // A low value that must be ignored: if it counted, this probe would sort before both the plain
    // drawable and the sprite at -1.
    otherGraphic.setZOrder(-5);
    PlainDrawable plain, otherPlain;
    struct Case
    {
        const sf::Drawable* a;
        const sf::Drawable* b;
        bool less;
        const char* what;
    };
    const Case cases[] = {
        {&back, &front, true, "sprite -1 before shape 3"},
        {&front, &back, false, "shape 3 after sprite -1"},
        {&front, &front, false, "equal z-orders compare equal"},
        {&back, &plain, true, "a plain drawable counts as 0"},
        {&plain, &back, false, "a plain drawable counts as 0"},
        {&plain, &front, true, "a plain drawable counts as 0"},
        {&middle, &plain, false, "z-order 0 and a plain drawable compare equal"},
        {&plain, &otherPlain, false, "two plain drawables compare equal"},
        {&otherGraphic, &plain, false, "a graphic that is neither sprite nor shape counts as 0"},
        {&back, &otherGraphic, true, "a graphic that is neither sprite nor shape counts as 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Graphic::compareZOrder(c.a, c.b), c.less) << c.what;
}

// Transform lines as written: unindented, position from the initial position, origin or relative origin.
TEST_F(GraphicTest, WriterWritesTheSharedLinesUnindented)
{
    Probe probe;
    probe.setInitialPosition(Vec(10, 20));
    // Differs from the initial position on purpose: the writer must output 10 and 20, not the
    // current place of the sprite.
    probe.sf::Sprite::setPosition(99, 99);
    probe.sf::Sprite::setScale(2, 3);
    probe.setOrigin(4, 5);
    probe.setRotation(30);
    probe.blendMode() = 1;
    std::ostringstream text;
    probe.writeAttributes(text, &probe);
    EXPECT_EQ(text.str(), "position { x 10 y 20 }\n"
                          "scale { x 2 y 3 }\n"
                          "origin { x 4 y 5 }\n"
                          "rotation 30\n"
                          "blendMode Add\n");

    struct OriginCase
    {
        Vec relative;
        std::string line;
    };
    // The relative origin replaces the origin line once it is large enough: 0.01 is written, while
    // 0.005 is treated as zero and the absolute origin (4, 5) appears instead. The keyword
    // spelling is part of the text format.
    const OriginCase origins[] = {
        {Vec(0.01f, 0.01f), "relativOrigin { x 0.01 y 0.01 }"},
        {Vec(0.005f, 0.005f), "origin { x 4 y 5 }"},
        {Vec(0, 0), "origin { x 4 y 5 }"},
    };
    for (const OriginCase& c : origins)
    {
        probe.setRelativeOrigin(c.relative);
        std::ostringstream out;
        probe.writeAttributes(out, &probe);
        // The newlines on both sides make the search match a whole line. It works because the
        // position line comes first, so a line break precedes the origin line.
        EXPECT_NE(out.str().find("\n" + c.line + "\n"), std::string::npos) << out.str();
    }

    struct BlendCase
    {
        int mode;
        std::string name;
    };
    // Numbers beyond the three named modes are all written as "None", negative ones included.
    const BlendCase blends[] = {{0, "Alpha"}, {1, "Add"}, {2, "Multiply"}, {3, "None"}, {7, "None"}, {-1, "None"}};
    for (const BlendCase& c : blends)
    {
        probe.blendMode() = c.mode;
        std::ostringstream out;
        probe.writeAttributes(out, &probe);
        EXPECT_NE(out.str().find("\nblendMode " + c.name + "\n"), std::string::npos) << c.mode;
    }
}

TEST_F(GraphicTest, WriterSkipsTransformLinesOfANonTransformableSelf)
{
    Probe probe;
    probe.setInitialPosition(Vec(1, 2));
    std::ostringstream text;
    // With no transformable given, the position still comes from the graphic base and the origin
    // is written as zero, while the scale, rotation and blend mode lines are left out.
    probe.writeAttributes(text, nullptr);
    EXPECT_EQ(text.str(), "position { x 1 y 2 }\norigin { x 0 y 0 }\n");
}

TEST_F(GraphicTest, WrittenLinesReadBackIntoAnotherGraphic)
{
    // The first pass has no relative origin and so writes the origin line; the second writes the
    // relative one in its place.
    for (const Vec& relative : {Vec(), Vec(0.5f, 1)})
    {
        Probe written;
        written.setInitialPosition(Vec(12.5f, -3));
        written.sf::Sprite::setScale(1.5f, 2);
        written.setOrigin(8, 9);
        written.setRotation(270);
        written.blendMode() = 2;
        written.setRelativeOrigin(relative);
        std::stringstream block;
        written.writeAttributes(block, &written);
        // The writer does not close the block, so the brace is added here. The word behind it
        // shows that the reader stops right after the brace.
        block << "}\nafter\n";

        Probe read;
        std::string word = read.readBlock(block);

        EXPECT_EQ(word, "}");
        EXPECT_EQ(read.getInitialPosition(), Vec(12.5f, -3));
        // Reading a position sets both the initial position and the transform, although the writer
        // used the initial position alone.
        EXPECT_EQ(read.sf::Sprite::getPosition(), sf::Vector2f(12.5f, -3));
        EXPECT_EQ(read.getScale(), sf::Vector2f(1.5f, 2));
        EXPECT_EQ(read.getRotation(), 270);
        EXPECT_EQ(read.blendMode(), 2);
        EXPECT_EQ(read.relativeOrigin, relative);
        // In the second pass the text holds no origin line, so the reading sprite keeps its
        // default origin of (0, 0) although the writing one had (8, 9).
        const sf::Vector2f origin = relative == Vec() ? sf::Vector2f(8, 9) : sf::Vector2f(0, 0);
        EXPECT_EQ(read.getOrigin(), origin) << "a relative origin replaces the origin line";
        block >> word;
        EXPECT_EQ(word, "after");
    }
}

// Each block is read from its first word; "next" is the word the stream gives after the reader returns.
TEST_F(GraphicTest, ReaderHandlesEachLineKind)
{
    struct Case
    {
        std::string block;
        std::string next;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*check)(Probe&);
    };
    const Case cases[] = {
        {"position { x 3 y 4 }\n}\nnext", "next",
         [](Probe& p)
         {
             EXPECT_EQ(p.getInitialPosition(), Vec(3, 4));
             EXPECT_EQ(p.sf::Sprite::getPosition(), sf::Vector2f(3, 4));
         }},
        {"blendMode Screen\n}\nnext", "next", [](Probe& p) { EXPECT_EQ(p.blendMode(), 3); }},
        {"color 10 20 30 300\n}\nnext", "next", [](Probe& p) { EXPECT_EQ(p.getColor(), sf::Color(10, 20, 30, 44)); }},
        {"rotation 45\n}\nnext", "next", [](Probe& p) { EXPECT_EQ(p.getRotation(), 45); }},
        {"speed 12 fast\nflag\n}\nnext", "next",
         [](Probe& p)
         {
             // Unknown lines are kept under their first word with the rest of the line as value,
             // which is empty for a lone word.
             const std::map<std::string, std::string> kept = {{"flag", ""}, {"speed", "12 fast"}};
             EXPECT_EQ(p.getUnknownAttributes(), kept);
         }},
        {"// a comment line\nposition { x 1 y 2 } // and a comment after\n}\nnext", "next",
         [](Probe& p) { EXPECT_EQ(p.getInitialPosition(), Vec(1, 2)) << "read as a word after the comment"; }},
        {"scale { x 2 y 2 }", "",
         [](Probe& p) { EXPECT_EQ(p.getScale(), sf::Vector2f(2, 2)) << "a block cut short ends at the stream end"; }},
        {"}//end\nposition { x 9 y 9 }\n}", "position",
         [](Probe& p) { EXPECT_EQ(p.getInitialPosition(), Vec()) << "a brace with a comment glued still closes"; }},
    };
    for (const Case& c : cases)
    {
        Probe probe;
        std::istringstream block(c.block);
        std::string word = probe.readBlock(block);
        // Stays empty when the stream has run out, which is the expected result for the block that
        // is cut short.
        std::string next;
        block >> next;
        EXPECT_EQ(next, c.next) << c.block;
        c.check(probe);
    }
}

TEST_F(GraphicTest, ReaderIdLineReservesTheId)
{
    // Far above the ranges that the identifier tests use, the highest of which starts at 7 << 40,
    // so a reservation made here cannot disturb them.
    const std::uint64_t id = std::uint64_t(7) << 44;
    Probe probe;
    std::istringstream block("id " + std::to_string(id) + "\n}\n");
    probe.readBlock(block);
    EXPECT_EQ(probe.getId(), id);
    ombel::IdPool::restartAt(id);
    // With the counter set to the id itself, an unreserved id would be handed out as it is.
    // Getting id + 1 proves the reservation.
    EXPECT_EQ(ombel::IdPool::nextFreeId(), id + 1);
}

// A nested block is a child of the graphic: its lines are not the graphic's and its "}" does not end the
// graphic's block.
TEST_F(GraphicTest, NestedBlockIsReadAsAChildAndDoesNotEndTheBlock)
{
    // The loader builds the nested object from this registered prototype. Without it the block
    // would count as an unknown class.
    tools::ScriptLoader::getInstance()->getClassFactory().add("Probe", std::make_unique<Probe>(), true);
    std::istringstream block("blendMode Add\n"
                             "Probe inner\n"
                             "{\n"
                             "    blendMode Multiply\n"
                             "    rotation 90\n"
                             "    speed 3\n"
                             "}\n"
                             "rotation 15\n"
                             "}\n"
                             "after\n");
    Probe outer;
    std::string word = outer.readBlock(block);

    EXPECT_EQ(word, "}");
    EXPECT_EQ(outer.blendMode(), 1);
    EXPECT_EQ(outer.getRotation(), 15);
    EXPECT_TRUE(outer.getUnknownAttributes().empty());
    // The child is announced under its class name, not under "inner". addChild fills both lists
    // together, so this check also guarantees that front() below has an element.
    ASSERT_EQ(outer.childNames, std::vector<std::string>{"Probe"});
    auto* inner = dynamic_cast<Probe*>(outer.children.front().get());
    ASSERT_NE(inner, nullptr);
    // Outer and inner use different values for the same keywords, so a line applied to the wrong
    // graphic would show.
    EXPECT_EQ(inner->blendMode(), 2);
    EXPECT_EQ(inner->getRotation(), 90);
    EXPECT_EQ(inner->getUnknownAttributes(), (std::map<std::string, std::string>{{"speed", "3"}}));
    block >> word;
    EXPECT_EQ(word, "after");
}

TEST_F(GraphicTest, NestedBlockOfAnUnknownClassIsPassedOverWhole)
{
    // The inner block makes this a test of brace depth: its "}" must not end the skipped block, or
    // the following brace would close the outer graphic before "rotation 15" is read.
    std::istringstream block("Mystery thing\n"
                             "{\n"
                             "    rotation 90\n"
                             "    Inner\n"
                             "    {\n"
                             "        zoom 2\n"
                             "    }\n"
                             "}\n"
                             "rotation 15\n"
                             "}\n"
                             "after\n");
    Probe outer;
    std::string word = outer.readBlock(block);

    EXPECT_EQ(word, "}");
    EXPECT_EQ(outer.getRotation(), 15);
    EXPECT_TRUE(outer.childNames.empty());
    // The skipped lines do not turn into attributes of the outer graphic; they are kept apart as
    // block lines, beginning with the header.
    EXPECT_TRUE(outer.getUnknownAttributes().empty());
    ASSERT_FALSE(outer.getUnknownBlockLines().empty());
    EXPECT_EQ(outer.getUnknownBlockLines().front(), "Mystery thing");
    block >> word;
    EXPECT_EQ(word, "after");
}

} // namespace
