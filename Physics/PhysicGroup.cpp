/*
 * Keeps a set of physics bodies in a map keyed by body id and deletes those it still holds when it
 * is cleared or destroyed. Bodies come from script blocks, SVG files or callers, and addObject and
 * removeObject keep the map, the world's grid, the registered flag and the membership count in
 * step. PhysicManager compares that count to decide whether its list of bodies is stale. Text goes
 * in through read, which takes a whole block, or setAttribute, which takes one key and value;
 * print writes the form read accepts.
 */
#include "Physics/PhysicGroup.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"
#include "Physics/SvgShapeReader.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <algorithm>
#include <cstdio>
#include <ios>
#include <memory>
#include <sstream>

namespace kinra
{

namespace
{

/// Takes body out of the world's grid. Without a world there is no grid to leave, and none is made here: groups
/// are also emptied from destructors and on loading threads.
void leaveGrid(PhysicObject* body)
{
    if (PhysicManager* manager = PhysicManager::getExistingInstance())
        manager->removeFromGrid(body);
}

// Without a world the body is simply not filed; PhysicManager::addGroup files a group's bodies
// when the group joins.
void enterGrid(PhysicObject* body)
{
    if (PhysicManager* manager = PhysicManager::getExistingInstance())
        manager->addToGrid(body);
}

/// A body of one of the three classes a group block may hold; null for any other word.
std::unique_ptr<PhysicObject> makeBody(const std::string& classWord)
{
    // The match is exact and does not go through the script loader's factory, so a further body
    // class needs its own branch here.
    if (classWord == "DynamicObject")
        return std::make_unique<DynamicObject>();
    if (classWord == "ColliderObject")
        return std::make_unique<ColliderObject>();
    if (classWord == "Sensor")
        return std::make_unique<Sensor>();
    return nullptr;
}

// At the end of the input the result is an empty word, which callers meet as a missing "{" or a
// value that is not there.
std::string nextWord(std::istream& stream)
{
    std::string word;
    stream >> word;
    return word;
}

/// Adds the colliders of an SVG file a group block names; a file that cannot be loaded adds none and is logged.
void loadSvgOrLog(PhysicGroup& group, const std::string& filter, const std::string& file)
{
    if (!group.loadSvg(filter, file))
        tools::Logger::print(stderr, "Error while loading of %s\n", file.c_str());
}

} // namespace

PhysicGroup::PhysicGroup() : PhysicGroup(-1) {}

PhysicGroup::PhysicGroup(int id) : m_physicGroupId(id), m_selfTesting(false), m_selfColliding(false) {}

PhysicGroup::PhysicGroup(const PhysicGroup& other)
    : tools::Scriptable(other), m_interactingGroups(other.m_interactingGroups), m_physicGroupId(other.m_physicGroupId),
      m_selfTesting(other.m_selfTesting), m_selfColliding(other.m_selfColliding)
{
    // A clone takes a fresh id, and is kept under it so that its id finds it.
    for (const auto& entry : other.m_objects)
    {
        // The clones bypass addObject, so neither the grid nor the membership count hears of them
        // here.
        PhysicObject* copy = entry.second->clone();
        m_objects.emplace(copy->getPhysicObjectId(), copy);
    }
}

PhysicGroup::~PhysicGroup()
{
    // The map holds raw pointers and would not delete the bodies itself.
    clear();
}

PhysicGroup* PhysicGroup::clone() const
{
    return new PhysicGroup(*this);
}

void PhysicGroup::setId(int id)
{
    if (id == m_physicGroupId)
        return;
    m_physicGroupId = id;
    // PhysicManager finds a body's group through this number when it flushes a queued removal, so
    // the bodies must carry the same one as the group.
    for (const auto& entry : m_objects)
        entry.second->physicGroupId = id;
}

PhysicObject* PhysicGroup::getObject(int id) const
{
    // The lookup goes by the key the body was stored under: one stored as 4 and since renumbered 9
    // is still found under 4.
    const auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second;
}

bool PhysicGroup::addObject(PhysicObject* body)
{
    const auto found = m_objects.find(body->getPhysicObjectId());
    if (found != m_objects.end() && found->second == body)
    {
        // Already held: a second entry would make the group delete it twice.
        body->physicGroupId = m_physicGroupId;
        return true;
    }
    // With ids 1, 2 and 5 held, a different body arriving as 2 becomes 6. This has to come before
    // the emplace below, which takes its key from the body and would insert nothing under a used
    // id.
    if (found != m_objects.end())
        body->setPhysicObjectId(m_objects.rbegin()->first + 1);
    body->setRegistered(true);
    enterGrid(body);
    m_objects.emplace(body->getPhysicObjectId(), body);
    // Without this PhysicManager would go on stepping its earlier list and miss the new body.
    noteMembershipChange();
    body->physicGroupId = m_physicGroupId;
    return true;
}

bool PhysicGroup::removeObject(PhysicObject* body, bool deleteIt)
{
    if (body == nullptr)
        return false;
    // Only this very body is taken out, never another one carrying the same id. A body renumbered while held
    // is still under its former id.
    auto found = m_objects.find(body->getPhysicObjectId());
    if (found == m_objects.end() || found->second != body)
    {
        // The slow path walks the whole map comparing pointers, and is reached only when the id
        // lookup gives nothing or a different body.
        found = std::find_if(m_objects.begin(), m_objects.end(),
                             [body](const auto& entry) { return entry.second == body; });
        if (found == m_objects.end())
            return false;
    }
    // The entry goes first and the body is deleted last, so neither the map nor the grid is left
    // pointing at a deleted body. Without deleteIt the body keeps its physicGroupId and passes to
    // the caller.
    m_objects.erase(found);
    noteMembershipChange();
    leaveGrid(body);
    body->setRegistered(false);
    if (deleteIt)
    {
        body->physicGroupId = -1;
        delete body;
    }
    return true;
}

void PhysicGroup::clear()
{
    m_interactingGroups.clear();
    std::map<int, PhysicObject*> objects;
    // The map is emptied before the first delete, so code run by a body's destructor finds no
    // half-deleted entries in this group.
    objects.swap(m_objects);
    // One count covers the whole batch, and clearing a group without bodies leaves the count
    // alone.
    if (!objects.empty())
        noteMembershipChange();
    for (const auto& entry : objects)
    {
        PhysicObject* body = entry.second;
        body->physicGroupId = -1;
        body->setRegistered(false);
        leaveGrid(body);
        delete body;
    }
}

bool PhysicGroup::addInteractingGroup(int group, bool colliding)
{
    // The first listing wins: after (3, false), a call with (3, true) returns false and group 3
    // stays contact-only.
    for (const Interaction& interaction : m_interactingGroups)
    {
        if (interaction.first == group)
            return false;
    }
    m_interactingGroups.emplace_back(group, colliding);
    return true;
}

void PhysicGroup::translate(Vector2<float> delta)
{
    // Inactive bodies are shifted too, unlike in moveObjects.
    for (const auto& entry : m_objects)
        entry.second->translate(delta);
}

void PhysicGroup::moveObjects(float dt)
{
    for (const auto& entry : m_objects)
    {
        if (entry.second->isActive())
            entry.second->move(dt);
    }
}

bool PhysicGroup::loadSvg(const std::string& filter, const std::string& file)
{
    return SvgShapeReader(*this, filter).load(file);
}

int PhysicGroup::addCollidersFromPoints(const Vector2<float>& canvas, const std::string& text, bool closed)
{
    return SvgShapeReader(*this, std::string()).addCollidersFromPoints(canvas, text, closed);
}

void PhysicGroup::print(std::ostream& stream) const
{
    // Tabs and line breaks are only for the eye, since read splits on whitespace; the key words,
    // their order within a line and the braces are what it depends on.
    stream << "\t\t\tPhysicGroup\n";
    stream << "\t\t\t{\n";
    stream << "physicGroupId " << m_physicGroupId << '\n';
    stream << "\t\t\t\tselfTesting " << (m_selfTesting ? 1 : 0) << '\n';
    stream << "\t\t\t\tselfColliding " << (m_selfColliding ? 1 : 0) << '\n';
    stream << '\n';
    for (const std::string& svg : m_svgFiles)
        stream << "\t\t\t\tsvg " << svg << '\n';
    if (!m_interactingGroups.empty())
    {
        stream << "\t\t\t\tinteractingGroups\n";
        stream << "\t\t\t\t{\n";
        for (const Interaction& interaction : m_interactingGroups)
            stream << "\t\t\t\t\tgroup " << interaction.first << ' ' << (interaction.second ? 1 : 0) << '\n';
        stream << "\t\t\t\t}\n";
    }
    if (!m_objects.empty())
    {
        stream << "\t\t\t\tlistPhysicObject\n";
        stream << "\t\t\t\t{\n";
        // Bodies made from SVG files are rebuilt from the "svg" lines.
        for (const auto& entry : m_objects)
        {
            if (!entry.second->isFromSvg())
                entry.second->print(stream);
        }
        stream << "\t\t\t\t}\n";
    }
    stream << "\t\t\t}\n";
}

void PhysicGroup::read(std::istream& stream)
{
    const auto reportMissingBrace = [this](const std::string& key)
    {
        tools::Logger::print(stderr, "Error while loading PhysicGroup %d : invalid syntax near %s, '{' missing\n",
                             m_physicGroupId, key.c_str());
    };

    std::string word;
    // Unknown words are skipped one at a time, and the first "}" seen at this level ends the
    // group. A new key with a nested block therefore needs a branch that consumes its own "}".
    while (stream >> word && word != "}")
    {
        if (word == "svg")
        {
            // The text gives the file first and loadSvg takes the filter first. Two statements fix
            // the reading order, which calls placed in the argument list would not.
            const std::string file = nextWord(stream);
            const std::string filter = nextWord(stream);
            loadSvgOrLog(*this, filter, file);
            // The line is kept even when loading failed, so print still writes it back.
            m_svgFiles.push_back(file + " " + filter);
        }
        else if (word == "physicGroupId")
        {
            int id = -1;
            tools::fromString(id, nextWord(stream), std::dec);
            setId(id);
        }
        else if (word == "selfTesting")
        {
            tools::fromString(m_selfTesting, nextWord(stream), std::dec);
        }
        else if (word == "selfColliding")
        {
            tools::fromString(m_selfColliding, nextWord(stream), std::dec);
        }
        else if (word == "interactingGroups")
        {
            if (nextWord(stream) != "{")
            {
                reportMissingBrace(word);
                continue;
            }
            // The inner loop reuses word and leaves "}" in it, but the outer loop reads a new word
            // before testing, so this brace closes only the list.
            while (stream >> word && word != "}")
            {
                if (word != "group")
                    continue;
                int group = -1;
                bool colliding = false;
                tools::fromString(group, nextWord(stream), std::dec);
                tools::fromString(colliding, nextWord(stream), std::dec);
                addInteractingGroup(group, colliding);
            }
        }
        else if (word == "listPhysicObject")
        {
            if (nextWord(stream) != "{")
            {
                reportMissingBrace(word);
                continue;
            }
            while (stream >> word && word != "}")
            {
                std::unique_ptr<PhysicObject> body = makeBody(word);
                if (!body)
                {
                    tools::Logger::print(stderr, "Error object PhysicObject NULL ( line %d, file %s ) \n", 960,
                                         "src\\Kinra\\Physics\\PhysicGroup.cpp");
                    continue;
                }
                // "Sensor 12 {" gives the body id 12 and leaves the "{" for its own read; in
                // "Sensor {" the brace is already consumed and the body keeps the id it was built
                // with.
                const std::string next = nextWord(stream);
                if (!tools::startsWith(next, "{"))
                {
                    int id = -1;
                    tools::fromString(id, next, std::dec);
                    body->setPhysicObjectId(id);
                }
                body->read(stream);
                // The id is settled by now, as addObject uses it as the key. Until the release the
                // unique_ptr deletes the body if its read throws.
                addObject(body.release());
            }
        }
    }
}

void PhysicGroup::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "svg")
    {
        std::istringstream words(value);
        std::string file;
        std::string filter;
        words >> file;
        // "walls.svg" alone selects ids containing "collider", while "walls.svg floor" selects
        // those containing "floor".
        if (!(words >> filter))
            filter = "collider";
        loadSvgOrLog(*this, filter, file);
    }
    else if (key == "selfTesting")
    {
        // Only the exact text "1" switches the flag on; "true" switches it off.
        m_selfTesting = value == "1";
    }
    else if (key == "selfColliding")
    {
        m_selfColliding = value == "1";
    }
    else if (key == "interactingGroups")
    {
        // This form has no colliding flag: "2|5" lists groups 2 and 5, both colliding, and an
        // entry that does not parse is passed over.
        for (const std::string& listed : tools::split("|", value))
        {
            int group = 0;
            if (tools::fromString(group, listed, std::dec))
                addInteractingGroup(group, true);
        }
    }
    else if (key != "listPhysicObject")
    {
        // The key "listPhysicObject" is dropped without reaching the base class, as bodies are
        // built only by read.
        tools::Scriptable::setAttribute(key, value);
    }
}

} // namespace kinra
