#include "tests/e2e/OffBodyCheck.h"

#include "Core/Image.h"
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/enemies/Bat.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/Character.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LoadingState.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Sprite.h"
#include "tests/e2e/LevelProbes.h"
#include "tests/e2e/TraceRecorder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace e2e
{

namespace
{

using offbody::Box;

/// The class of entity, demangled once a class.
const std::string& classOf(const Entity& entity)
{
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index type(typeid(entity));
    const auto found = names.find(type);
    if (found != names.end())
        return found->second;
    const char* mangled = typeid(entity).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return names.emplace(type, status == 0 && demangled ? demangled.get() : mangled).first->second;
}

/// The groups whose bodies stop the hero's body: the colliding pairs with his group.
std::vector<int> solidGroups()
{
    std::vector<int> groups;
    const auto add = [&groups](const PhysicsGroup::Pair& pair)
    {
        if (!pair.colliding || (pair.first != PhysicsGroup::PlayerBody && pair.second != PhysicsGroup::PlayerBody))
            return;
        const int other = pair.first == PhysicsGroup::PlayerBody ? pair.second : pair.first;
        if (other != PhysicsGroup::PlayerBody && std::find(groups.begin(), groups.end(), other) == groups.end())
            groups.push_back(other);
    };
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::StartupPairs)
        add(pair);
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
        add(pair);
    std::sort(groups.begin(), groups.end());
    return groups;
}

/// The box holding body's shape in the world; false without a shape.
bool bodyBox(const kinra::PhysicObject& body, Box& box)
{
    kinra::BoundingShape* shape = nullptr;
    body.getBoundingShapeTo(shape);
    if (shape == nullptr)
        return false;
    if (const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape))
    {
        static std::vector<kinra::Vector2<float>> points;
        points.clear();
        convex->getWorldPoints(points);
        if (points.empty())
            return false;
        box = Box{points.front().x, points.front().y, points.front().x, points.front().y};
        for (const kinra::Vector2<float>& point : points)
        {
            box.left = std::min(box.left, point.x);
            box.right = std::max(box.right, point.x);
            box.top = std::min(box.top, point.y);
            box.bottom = std::max(box.bottom, point.y);
        }
        return true;
    }
    const kinra::Vector2<float> centre = body.getPosition();
    const float radius = body.getRadius();
    box = Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    return radius > 0.f;
}

/// Whether entity is a kind that dies through EnemyDeath and has started its dying sequence: its figure falls and
/// fades on a body that no longer fights.
bool dying(const Entity& entity)
{
    if (const auto* bat = dynamic_cast<const Bat*>(&entity))
        return bat->death.started();
    if (const auto* chick = dynamic_cast<const ChickUndead*>(&entity))
        return chick->death.started();
    if (const auto* rat = dynamic_cast<const Rat*>(&entity))
        return rat->death.started();
    if (const auto* skeleton = dynamic_cast<const Skeleton*>(&entity))
        return skeleton->death.started();
    if (const auto* boar = dynamic_cast<const WildBoar*>(&entity))
        return boar->death.started();
    return false;
}

/// Whether body takes part in the world now: filed in a group and active.
bool inWorld(const kinra::PhysicObject& body)
{
    return body.isRegistered() && body.isActive();
}

std::string rounded(float value)
{
    return std::to_string(std::lround(value));
}

} // namespace

std::string pictureName(const ombel::Sprite& sprite)
{
    if (std::string name = sprite.getAnimationName(); !name.empty())
        return name;
    if (std::string file = sprite.getFileName(); !file.empty())
        return file;
    const tools::SharedCounted<ombel::Resource> image = sprite.getImage();
    return image ? image->getName() : "?";
}

OffBodyCheck::OffBodyCheck(TraceRecorder& trace) : m_trace(trace), m_solidGroups(solidGroups()) {}

void OffBodyCheck::drawn(const ombel::Sprite& sprite)
{
    m_drawn.push_back(&sprite);
}

void OffBodyCheck::sectionLoaded()
{
    m_ground.clear();
    m_groundBoxes.clear();
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    const kinra::PhysicGroup* group =
        section != nullptr && world != nullptr ? world->getGroup(section->getPhysicGroupId()) : nullptr;
    if (group == nullptr)
        return;
    for (const auto& entry : group->getObjects())
    {
        m_ground.insert(entry.second);
        Box box{};
        if (bodyBox(*entry.second, box))
            m_groundBoxes.push_back(box);
    }
}

void OffBodyCheck::switched()
{
    m_placed.clear();
    m_present.clear();
    m_unpaired.clear();
}

bool OffBodyCheck::inSideViewLevel()
{
    const StateManager* states = StateManager::getInstance();
    if (states->currentState == nullptr || dynamic_cast<const LoadingState*>(states->currentState) != nullptr)
        return false;
    const LevelRow* row = StateRegistry::getInstance()->levelOf(states->currentStateFlag);
    return row != nullptr && row->group == LevelGroup::SideView;
}

void OffBodyCheck::collect(std::vector<Subject>& subjects) const
{
    subjects.clear();
    const auto solid = [this](const kinra::PhysicObject* body)
    {
        return !body->isSensor() &&
               std::binary_search(m_solidGroups.begin(), m_solidGroups.end(), body->getPhysicGroupId());
    };
    // A character whose main body is solid (the first level's breakable wall) is judged as a solid.
    const auto character = [&subjects, &solid](const Entity* entity)
    {
        const auto* figure = dynamic_cast<const Character*>(entity);
        if (figure == nullptr || !figure->alive || figure->health <= 0 || dying(*figure) ||
            figure->graphic == nullptr || figure->bodies.empty() || figure->bodies.front()->isSensor() ||
            solid(figure->bodies.front()))
            return;
        subjects.push_back(
            {figure->graphic, figure->bodies.front(), offbody::Role::Character, classOf(*figure).c_str()});
    };
    const auto solids = [&subjects, &solid](const Entity* entity)
    {
        for (const kinra::PhysicObject* body : entity->bodies)
            if (solid(body))
                subjects.push_back({entity->graphic, body, offbody::Role::Solid, classOf(*entity).c_str()});
    };
    if (const Player* hero = currentPlayer())
        character(hero);
    const GameManager* game = GameManager::getInstance();
    for (const Entity* entity : game->characters)
    {
        character(entity);
        solids(entity);
    }
    for (const Entity* entity : game->objects)
        solids(entity);
    for (const LevelBody& body : levelBodies())
        subjects.push_back(
            {body.picture, body.body, body.character ? offbody::Role::Character : offbody::Role::Solid, body.name});
}

bool OffBodyCheck::drawnInk(const ombel::Sprite& sprite, Box& box)
{
    const auto* image = dynamic_cast<const ombel::Image*>(sprite.getImage().get());
    if (image == nullptr)
        return false;
    const ombel::Image* bound = image->isSheetRegion() ? image->getPage() : image;
    if (bound == nullptr)
        return false;
    const sf::IntRect rect = sprite.getTextureRect();
    const int rotation = sprite.getFrameRotation();
    // A region stored turned by a quarter lies on its page rect.height wide and rect.width high.
    const sf::IntRect region = rotation == 0 ? rect : sf::IntRect(rect.left, rect.top, rect.height, rect.width);
    const InkBoxes::Ink& ink = m_inks.of(bound->getPath(), region);
    if (ink.box.width <= 0)
        return false;
    const std::array<sf::Vertex, 4> quad = ombel::Sprite::buildQuad(rect, sprite.getFrameOffset(), rotation,
                                                                    sprite.isFlipX(), sprite.isFlipY(), sf::Color());
    // A turned picture's ink is boxed from its outline; else its box says as much.
    box = sprite.getRotation() != 0.f ? offbody::drawnBox(quad, sprite.getTransform(), ink.hull)
                                      : offbody::drawnBox(quad, sprite.getTransform(), ink.box);
    return !box.empty();
}

void OffBodyCheck::afterDraw()
{
    if (!inSideViewLevel())
    {
        m_drawn.clear();
        return;
    }
    std::sort(m_drawn.begin(), m_drawn.end());
    const Camera* camera = Camera::getExistingInstance();
    Box view{};
    if (camera != nullptr)
    {
        const sf::Vector2f centre = camera->getCenter();
        const sf::Vector2f size = camera->getSize();
        view = Box{centre.x - size.x / 2.f, centre.y - size.y / 2.f, centre.x + size.x / 2.f, centre.y + size.y / 2.f};
    }
    collect(m_subjects);
    std::unordered_set<const kinra::PhysicObject*> known;
    for (const Subject& subject : m_subjects)
    {
        known.insert(subject.body);
        if (subject.picture == nullptr || !inWorld(*subject.body) ||
            !std::binary_search(m_drawn.begin(), m_drawn.end(), subject.picture))
            continue;
        const auto placed = m_placed.find(subject.body);
        Box ink{};
        Box body{};
        if (placed == m_placed.end() || !drawnInk(*subject.picture, ink) || !ink.overlaps(view) ||
            !bodyBox(*subject.body, body))
            continue;
        const std::string name = pictureName(*subject.picture);
        for (const offbody::Finding& finding :
             offbody::judge(ink, body, placed->second, subject.role, subject.owner, name, m_groundBoxes, view))
            m_trace.line("offbody " + name + " " + offbody::sideName(finding.side) + " " + rounded(finding.px));
    }
    reportUnpaired(known);
    m_drawn.clear();
}

void OffBodyCheck::reportUnpaired(const std::unordered_set<const kinra::PhysicObject*>& known)
{
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    if (world == nullptr)
        return;
    for (int id : m_solidGroups)
    {
        const kinra::PhysicGroup* group = world->getGroup(id);
        if (group == nullptr)
            continue;
        for (const auto& entry : group->getObjects())
        {
            const kinra::PhysicObject* body = entry.second;
            Box box{};
            if (body->isSensor() || !body->isActive() || m_ground.count(body) != 0 || known.count(body) != 0 ||
                m_unpaired.count(body) != 0 || !bodyBox(*body, box))
                continue;
            m_unpaired.insert(body);
            m_trace.line("offbody unpaired " + std::to_string(id) + "@" + rounded((box.left + box.right) / 2.f) + "," +
                         rounded((box.top + box.bottom) / 2.f) + " " + rounded(box.right - box.left) + "x" +
                         rounded(box.bottom - box.top));
        }
    }
}

void OffBodyCheck::beforeUpdate()
{
    m_present.clear();
    if (!inSideViewLevel())
        return;
    collect(m_subjects);
    for (const Subject& subject : m_subjects)
    {
        Box box{};
        if (bodyBox(*subject.body, box))
            m_present[subject.body] = box;
    }
}

void OffBodyCheck::afterUpdate()
{
    m_placed.clear();
    if (!inSideViewLevel())
        return;
    collect(m_subjects);
    for (const Subject& subject : m_subjects)
    {
        const auto present = m_present.find(subject.body);
        Box box{};
        if (present != m_present.end() && bodyBox(*subject.body, box))
            m_placed[subject.body] = {present->second, box};
    }
}

} // namespace e2e
