/*
 * Implements the base physics body: an object that carries a bounding shape, user data, a contact
 * list and a place in a group and grid cell, but does not move by itself. The motion hooks that
 * the world calls while stepping are empty here and the dynamic quantities are constants, so a
 * plain body can pass through every stage unchanged. Position is not stored in the body: it is
 * read from and written to the centre of the shape, and then passed on to the grid through
 * updateGridCell. Methods that change the state stamp the write, and a writable pointer handed out
 * marks the body or its shape as escaped. The body owns its shape, its no-collision normal and any
 * user data made from text.
 */
#include "Physics/PhysicObject.h"

#include "Physics/BoundingShape.h"
#include "Physics/CollisionListener.h"
#include "Physics/GeomShape.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Point.h"
#include "Physics/PoundedPoint.h"
#include "Physics/detail/FiniteInput.h"
#include "Physics/detail/ShapeAccess.h"
#include "utils/ScriptLoader.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <sstream>
#include <utility>

namespace kinra
{

// Atomic, so bodies made on different threads draw different ids. Ids set through setAttribute or
// setPhysicObjectId do not move this counter, so an id given by hand can equal one drawn from it.
std::atomic<int> PhysicObject::s_nextId{0};

// Group -1 means no group, which updateGridCell relies on to skip the world. Cell (-1, -1) matches
// no valid cell, so the first update that finds the body inside the grid files it.
PhysicObject::PhysicObject()
    : physicGroupId(-1), userData(nullptr), collisionCallback(nullptr), m_boundingShape(nullptr), m_staticFlag(true),
      m_physicObjectId(s_nextId.fetch_add(1)), m_gridCell(-1, -1), m_previousGridCell(-1, -1), m_active(true),
      m_collisionListener(nullptr), m_noCollisionNormal(nullptr), m_intervalWidth(0), m_intervalCentre(0),
      m_noResponse(false), m_fromSvg(false), m_registered(false), m_correctionAccumulator(0, 0)
{
}

// The copy draws its own id and starts unregistered, outside the grid and with a fresh correction
// accumulator. It keeps the group id without being held by that group. The shape and the
// no-collision normal are duplicated because each body deletes its own; the listener, the callback
// and user data the source does not own are shared.
PhysicObject::PhysicObject(const PhysicObject& other)
    : tools::Scriptable(), physicGroupId(other.physicGroupId), userData(other.userData),
      collisionCallback(other.collisionCallback), m_boundingShape(nullptr), m_staticFlag(other.m_staticFlag),
      m_physicObjectId(s_nextId.fetch_add(1)), m_gridCell(-1, -1), m_previousGridCell(-1, -1), m_active(other.m_active),
      m_collisionListener(other.m_collisionListener), m_noCollisionNormal(nullptr),
      m_intervalWidth(other.m_intervalWidth), m_intervalCentre(other.m_intervalCentre), m_name(other.m_name),
      m_noResponse(other.m_noResponse), m_fromSvg(other.m_fromSvg), m_registered(false), m_correctionAccumulator(0, 0)
{
    shadowMode = other.shadowMode;
    if (other.m_boundingShape)
        m_boundingShape = other.m_boundingShape->clone();
    if (other.m_noCollisionNormal)
        m_noCollisionNormal = new Vector2<float>(*other.m_noCollisionNormal);
    // User data made from text belongs to its body: the copy gets its own.
    if (other.m_ownedUserData && other.userData == other.m_ownedUserData.get())
    {
        m_ownedUserData.reset(other.m_ownedUserData->clone());
        userData = m_ownedUserData.get();
    }
}

PhysicObject::~PhysicObject()
{
    // Never make the world from a destructor: without one there is no queue or group to leave.
    PhysicManager* manager = PhysicManager::getExistingInstance();
    if (manager)
    {
        // Queue entries go first, so that no later flush can reach a destroyed body.
        manager->forgetPending(this);
        // The delete flag must be false: the body is already being destroyed, and true would ask
        // for a second delete. Derived parts are gone by now, so virtual calls made on the body
        // from here resolve to the PhysicObject versions.
        if (m_registered)
            manager->removeObject(this, physicGroupId, false);
    }
    m_registered = false;
    delete m_noCollisionNormal;
    delete m_boundingShape;
}

void PhysicObject::print(std::ostream& stream) const
{
    stream << "PhysicObject\n{\n";
    printAttributes(stream);
    stream << "}\n";
}

// The words isActive, noCollisionNormal and physicObjectId are also keys of setAttribute, and
// isActive is written as 1 or 0 because the reader compares it with "1". Keep both sides in step.
void PhysicObject::printAttributes(std::ostream& stream) const
{
    stream << "physicObjectId " << m_physicObjectId << '\n';
    stream << "\t\t\t\t\t\tisActive " << (m_active ? 1 : 0) << '\n';
    if (m_boundingShape)
        m_boundingShape->print(stream);
    if (m_noCollisionNormal)
        stream << "\t\t\t\t\t\tnoCollisionNormal " << *m_noCollisionNormal << '\n';
}

// Works one line behind the input: each pass reads the next line before acting on the previous
// one, because only then is it known whether that line began a child object or was a plain
// attribute. For "isActive 1" followed by "}", the pass that reads "}" first applies isActive and
// then returns, so the last attribute before the brace is not lost.
void PhysicObject::read(std::istream& stream)
{
    stampWrite();
    tools::ScriptLoader* loader = tools::ScriptLoader::getInstance();
    std::string previous;
    for (;;)
    {
        std::unique_ptr<tools::Scriptable> child;
        std::string line = loader->readObject(stream, child, previous);
        tools::trim(line);
        if (!previous.empty() && !tools::startsWith(previous, "{") && !tools::startsWith(previous, "}"))
        {
            if (child)
            {
                // The name is copied before the call because arguments have no fixed evaluation
                // order: child could already be moved from when getClassName was called on it.
                const std::string childName = child->getClassName();
                addChild(childName, std::move(child));
            }
            else
            {
                std::string key;
                std::string value;
                tools::splitFirstWord(previous, key, value);
                setAttribute(key, value);
            }
        }
        // An unclosed block ends with the input.
        if (tools::startsWith(line, "}") || (line.empty() && !tools::hasMoreLines(stream)))
            return;
        previous = line;
    }
}

// Only the three bounding shape names are taken. A child with another name, or one that is not a
// BoundingShape, is destroyed with the unique_ptr on return.
void PhysicObject::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    stampWrite();
    if (childName != "BoundingShape" && childName != "BoundingCircle" && childName != "BoundingConvex")
        return;
    if (auto* shape = dynamic_cast<BoundingShape*>(child.get()))
    {
        // Ownership passes from the unique_ptr to the body, which deletes the shape in its
        // destructor or when another replaces it.
        child.release();
        setBoundingShape(shape);
    }
}

void PhysicObject::setAttribute(const std::string& key, const std::string& value)
{
    stampWrite();
    if (key == "isActive")
    {
        // Anything but exactly "1" makes the body inactive, including "true" or an empty value.
        m_active = value == "1";
    }
    else if (key == "noCollisionNormal")
    {
        if (!m_noCollisionNormal)
            m_noCollisionNormal = new Vector2<float>(0, 0);
        std::istringstream text(value);
        text >> *m_noCollisionNormal;
    }
    else if (key == "userData")
    {
        // The first word names the class to instantiate and the rest is the text that object reads
        // itself from. An unknown class leaves the present user data in place.
        std::string className;
        std::string rest;
        tools::splitFirstWord(value, className, rest);
        std::unique_ptr<tools::Scriptable> object =
            tools::ScriptLoader::getInstance()->getClassFactory().instantiate(className);
        if (!object)
            return;
        std::istringstream text(rest);
        object->read(text);
        // Destroys any user data made from earlier text, so userData has to be pointed at the new
        // object straight after.
        m_ownedUserData = std::move(object);
        userData = m_ownedUserData.get();
    }
    else if (key == "PhysicGroupId")
    {
        tools::fromString(physicGroupId, value, std::dec);
    }
    else if (key == "physicObjectId")
    {
        tools::fromString(m_physicObjectId, value, std::dec);
    }
    else
    {
        tools::Scriptable::setAttribute(key, value);
    }
}

// The listener is told first and has no say in the result. The return value is that of the
// callback, or 0 without one.
int PhysicObject::onCollision(PhysicObject* other, int flag)
{
    if (m_collisionListener)
        m_collisionListener->onContact(this, other, flag);
    if (collisionCallback)
        return collisionCallback(this, other);
    return 0;
}

int PhysicObject::getType() const
{
    return 1;
}

int PhysicObject::getShapeKind() const
{
    return m_boundingShape ? m_boundingShape->getKind() : 0;
}

float PhysicObject::getRadius() const
{
    return 0;
}

// Without a shape, out keeps the value the caller gave it, so initialise it before the call.
void PhysicObject::getBoundingShapeTo(BoundingShape*& out) const
{
    if (m_boundingShape)
        out = m_boundingShape;
}

bool PhysicObject::isActive() const
{
    return m_active;
}

bool PhysicObject::isReserved() const
{
    return false;
}

float PhysicObject::getMaxSpeed() const
{
    return 0;
}

Vector2<float> PhysicObject::getLinearVelocity() const
{
    return Vector2<float>(0, 0);
}

void PhysicObject::getLinearVelocityTo(Vector2<float>& out) const
{
    out = Vector2<float>(0, 0);
}

Vector2<float>* PhysicObject::getLinearVelocityRef()
{
    // Marked even though this version returns null. Callers have to check the pointer before using
    // it.
    markEscaped();
    return nullptr;
}

Vector2<float> PhysicObject::getPosition() const
{
    if (m_boundingShape && m_boundingShape->getShape())
    {
        // as_const selects the const getCenter, since the non-const one marks the shape escaped
        // and a mere read must not do that.
        const PoundedPoint<float>& center = std::as_const(*m_boundingShape->getShape()).getCenter();
        return Vector2<float>(center.x, center.y);
    }
    return Vector2<float>(0, 0);
}

// Unlike getPosition, which answers (0, 0) for a body without a shape, this leaves out untouched
// in that case.
void PhysicObject::getPositionTo(Vector2<float>& out) const
{
    if (m_boundingShape && m_boundingShape->getShape())
    {
        const PoundedPoint<float>& center = std::as_const(*m_boundingShape->getShape()).getCenter();
        out = Vector2<float>(center.x, center.y);
    }
}

bool PhysicObject::isEscaped() const
{
    return m_escaped || (m_boundingShape != nullptr && m_boundingShape->getShape() != nullptr &&
                         m_boundingShape->getShape()->isEscaped());
}

// The larger of the body's own stamp and its shape's, so a change made directly on the shape shows
// here too: with 5 on the body and 9 on the shape the answer is 9.
std::uint64_t PhysicObject::getWriteStamp() const
{
    const std::uint64_t shape = m_boundingShape != nullptr ? m_boundingShape->getWriteStamp() : 0;
    return m_writeStamp > shape ? m_writeStamp : shape;
}

PoundedPoint<float>* PhysicObject::getCenter() const
{
    if (m_boundingShape && m_boundingShape->getShape())
        return &m_boundingShape->getShape()->getCenter(); // marks the shape escaped
    return nullptr;
}

std::string PhysicObject::getTypeName() const
{
    return "PhysicObject";
}

int PhysicObject::getCollisionNormalType() const
{
    return 1;
}

bool PhysicObject::getApplySupportReaction() const
{
    return false;
}

Vector2<float> PhysicObject::getForce() const
{
    return Vector2<float>(0, 0);
}

Vector2<float> PhysicObject::getLastContactVector() const
{
    return Vector2<float>(0, 0);
}

float PhysicObject::getMass() const
{
    return 1.0f;
}

float PhysicObject::getInverseInertia() const
{
    return 0;
}

float PhysicObject::getAngularVelocity() const
{
    return 0;
}

float PhysicObject::getLinearDamping() const
{
    return 1.0f;
}

float PhysicObject::getBouncingCoef() const
{
    return 0;
}

float PhysicObject::getEnvironmentResistance() const
{
    return 0;
}

Vector2<float> PhysicObject::getNoCollisionNormal() const
{
    if (m_noCollisionNormal)
        return *m_noCollisionNormal;
    return Vector2<float>(0, 0);
}

float PhysicObject::getAngularDamping() const
{
    return 1.0f;
}

void PhysicObject::setPhysicObjectId(int id)
{
    m_physicObjectId = id;
}

void PhysicObject::setActive(bool active)
{
    stampWrite();
    m_active = active;
}

void PhysicObject::setLinearVelocity(const Vector2<float>&) {}

void PhysicObject::setAngularVelocity(float, bool) {}

// A position that is not finite is refused whole, leaving both shape and cell as they were. With
// refile false the shape moves but the body stays filed under its old cell until a later
// updateGridCell.
void PhysicObject::setPosition(const Vector2<float>& position, bool refile)
{
    if (!detail::FiniteInput::accept(position))
        return;
    placeShape(position);
    if (m_boundingShape && refile)
        updateGridCell();
}

void PhysicObject::placeShape(const Vector2<float>& position)
{
    stampWrite();
    if (m_boundingShape && m_boundingShape->getShape())
    {
        PoundedPoint<float>& center = detail::ShapeAccess::centre(*m_boundingShape->getShape());
        center.x = position.x;
        center.y = position.y;
        center.pound = 1;
    }
}

// Takes ownership of shape. A replacement is moved to where the old shape was, so a body at (3, 4)
// given a shape centred on (0, 0) stays at (3, 4); a first shape keeps its own centre.
void PhysicObject::setBoundingShape(BoundingShape* shape)
{
    stampWrite();
    // Without this check, setting the same shape again would delete it and then store the dangling
    // pointer.
    if (shape == m_boundingShape)
        return;
    const bool replacing = m_boundingShape != nullptr;
    // Has to be read before the delete, as the position lives in the old shape.
    const Vector2<float> oldCenter = PhysicObject::getPosition();
    delete m_boundingShape;
    m_boundingShape = shape;
    if (replacing)
        placeShape(oldCenter);
}

bool PhysicObject::hasInterval() const
{
    return false;
}

// The bounds are inclusive, so intervals that merely touch overlap: centre 10 with width 4 spans 8
// to 12, and centre 13 with width 2 spans 12 to 14, which gives true. time is set to 0 on success
// and left alone otherwise.
bool PhysicObject::overlapsInterval(PhysicObject& other, float& time) const
{
    const float lower = m_intervalCentre - m_intervalWidth / 2;
    const float upper = m_intervalCentre + m_intervalWidth / 2;
    const float otherLower = other.m_intervalCentre - other.m_intervalWidth / 2;
    const float otherUpper = other.m_intervalCentre + other.m_intervalWidth / 2;
    if (otherLower > upper || otherUpper < lower)
        return false;
    time = 0;
    return true;
}

void PhysicObject::setCollisionNormalType(int) {}

void PhysicObject::setApplySupportReaction(bool) {}

void PhysicObject::addForceAtPoint(Vector2<float>, Vector2<float>) {}

void PhysicObject::clipVelocity(Vector2<float>&) const {}

void PhysicObject::setLastContactVector(Vector2<float>) {}

void PhysicObject::setLastContactValue(float) {}

void PhysicObject::setEnvironmentResistance(float) {}

void PhysicObject::setNoCollisionNormal(const Vector2<float>& normal)
{
    delete m_noCollisionNormal;
    m_noCollisionNormal = new Vector2<float>(normal);
}

bool PhysicObject::isGravityApplied() const
{
    return false;
}

bool PhysicObject::isGravityAppliedThisStep() const
{
    return false;
}

// Tells a normal that was set to (0, 0) from one never set; getNoCollisionNormal returns (0, 0)
// for both.
bool PhysicObject::hasNoCollisionNormal() const
{
    return m_noCollisionNormal != nullptr;
}

void PhysicObject::addForce(Vector2<float>) {}

void PhysicObject::clearForces() {}

void PhysicObject::prepareCollisionTest() {}

void PhysicObject::move(float) {}

void PhysicObject::applyGravity(Vector2<float>, float) {}

void PhysicObject::integrateForces(float) {}

void PhysicObject::followParent() {}

void PhysicObject::scale(float sx, float sy)
{
    stampWrite();
    if (m_boundingShape)
        m_boundingShape->scale(sx, sy);
}

void PhysicObject::scale(const Point<float>& factors)
{
    stampWrite();
    if (m_boundingShape)
        m_boundingShape->scale(factors);
}

// Keeps one contact per partner. A repeated partner is overwritten in its own slot, so the order
// stays that of first meeting: with A and B recorded, adding A again leaves A as the answer of
// getFirstContact.
void PhysicObject::addContact(PhysicObject* other, const Vector2<float>& normal, const Vector2<float>& point,
                              const Vector2<float>& correction, const Vector2<float>& velocity,
                              const Vector2<float>& otherVelocity, float time)
{
    stampWrite();
    Contact contact;
    contact.velocity = velocity;
    contact.otherVelocity = otherVelocity;
    contact.normal = normal;
    contact.point = point;
    contact.correction = correction;
    contact.other = other;
    contact.time = time;
    for (Contact& recorded : m_contacts)
    {
        if (recorded.other == other)
        {
            recorded = contact;
            return;
        }
    }
    m_contacts.push_back(contact);
}

void PhysicObject::setStatic(bool isStatic)
{
    m_staticFlag = isStatic;
}

bool PhysicObject::isStatic() const
{
    return true;
}

Vector2<float> PhysicObject::getOffset() const
{
    return Vector2<float>(0, 0);
}

Vector2<float> PhysicObject::getRotatedOffset() const
{
    return Vector2<float>(0, 0);
}

void PhysicObject::onContactFlag(PhysicObject*, int) {}

bool PhysicObject::isSensor() const
{
    return false;
}

// Only records the cell and its predecessor; the grid itself is changed by refileInGrid.
void PhysicObject::setGridCell(const Vector2<int>& cell)
{
    m_previousGridCell = m_gridCell;
    m_gridCell = cell;
}

float PhysicObject::getAngle() const
{
    return m_boundingShape ? m_boundingShape->getAngle() : 0;
}

// Moves the body to group id at once, creating that group when it does not exist. Removal has to
// come before physicGroupId changes, since it looks the body up under the old id, and it passes
// false so the body survives the move. As it changes groups, call it on the main thread.
void PhysicObject::setPhysicGroupId(int id)
{
    PhysicManager* manager = PhysicManager::getInstance();
    // A body held by a group (this very pointer) leaves it first, so that no group keeps a stale entry.
    PhysicGroup* previous = manager->getGroup(physicGroupId);
    if (previous && previous->getObject(m_physicObjectId) == this)
        manager->removeObject(this, physicGroupId, false);

    physicGroupId = id;
    PhysicGroup* group = manager->getGroup(id);
    if (!group)
        group = manager->createGroup(id);
    group->addObject(this);
}

void PhysicObject::translate(Vector2<float> delta)
{
    if (!detail::FiniteInput::accept(delta))
        return;
    stampWrite();
    if (!m_boundingShape)
        return;
    if (m_boundingShape->getShape())
        m_boundingShape->getShape()->translate(delta);
    updateGridCell();
}

// Files the body under the cell its position falls in, with the grid centred on the world origin.
// With 10 columns of width 2, x = 3 gives (10 * 0.5 * 2 + 3) / 2 = 6.5, hence column 6. Returns -1
// for a body in no group or a negative grid size, otherwise the computed column, even when that
// lies outside the grid.
int PhysicObject::updateGridCell()
{
    // Bodies in no group are never filed; checked first so that no world is made for them.
    if (physicGroupId == -1)
        return -1;
    PhysicManager* manager = PhysicManager::getInstance();
    const Vector2<int> size = manager->getGridSize();
    if (size.x < 0 || size.y < 0)
        return -1;
    const Vector2<float> cellSize = manager->getGridCellSize();
    const Vector2<float> position = getPosition();
    const int column = static_cast<int>((size.x * 0.5f * cellSize.x + position.x) / cellSize.x);
    const int row = static_cast<int>((size.y * 0.5f * cellSize.y + position.y) / cellSize.y);
    // A body that leaves the grid keeps its last valid cell: in the same grid x = 11 gives column
    // 10, which is past the last one, so nothing is refiled.
    if ((column != m_gridCell.x || row != m_gridCell.y) && column >= 0 && column < size.x && row >= 0 && row < size.y)
    {
        const Vector2<int> cell(column, row);
        // Refiling comes before setGridCell because the grid moves the body out of the cell it
        // currently records.
        manager->refileInGrid(cell, this);
        setGridCell(cell);
    }
    return column;
}

// Stamps the write only when a contact was really erased, so a fruitless call does not count as a
// change.
bool PhysicObject::removeContact(const PhysicObject* other)
{
    for (auto it = m_contacts.begin(); it != m_contacts.end(); ++it)
    {
        if (it->other == other)
        {
            stampWrite();
            m_contacts.erase(it);
            return true;
        }
    }
    return false;
}

Contact PhysicObject::getFirstContact() const
{
    return m_contacts.empty() ? Contact() : m_contacts.front();
}

// Returns the part of delta not yet covered by earlier corrections, so several contacts pushing
// the same way do not add up. With (0, 3) accumulated, a delta of (0, 5) yields (0, 2) and raises
// the total to (0, 5); a following (0, 4) yields (0, 0). A push across or against the accumulated
// correction passes in full.
Vector2<float> PhysicObject::limitCorrection(Vector2<float> delta)
{
    const float length = delta.getLength();
    Vector2<float> direction(delta.x, delta.y);
    direction.normalize();
    // The accumulated correction projected on the direction of delta; zero or negative means that
    // nothing has been corrected that way yet.
    const float covered = m_correctionAccumulator.x * direction.x + m_correctionAccumulator.y * direction.y;
    Vector2<float> remaining;
    if (covered > 0 && covered < length)
        remaining = direction * (length - covered);
    else if (covered >= length)
        return Vector2<float>(0, 0);
    else
        remaining = delta;
    m_correctionAccumulator += remaining;
    return remaining;
}

} // namespace kinra
