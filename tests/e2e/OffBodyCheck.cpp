#include "tests/e2e/OffBodyCheck.h"

#include "Core/Image.h"
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/entities/Character.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/levels/Level3Prison.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LoadingState.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Sprite.h"
#include "tests/e2e/LevelBodies.h"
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

/// The groups judged: the solid ones and the hurting ones.
std::vector<int> actingGroups(std::vector<int> groups)
{
    groups.insert(groups.end(), std::begin(PhysicsGroup::HurtingGroups), std::end(PhysicsGroup::HurtingGroups));
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

/// The shape of body in the world; false without a shape.
bool outlineOf(const kinra::PhysicObject& body, offbody::Outline& outline)
{
    outline.corners.clear();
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
        Box& box = outline.box;
        box = Box{points.front().x, points.front().y, points.front().x, points.front().y};
        for (const kinra::Vector2<float>& point : points)
        {
            box.left = std::min(box.left, point.x);
            box.right = std::max(box.right, point.x);
            box.top = std::min(box.top, point.y);
            box.bottom = std::max(box.bottom, point.y);
            outline.corners.push_back({point.x, point.y});
        }
        return true;
    }
    const kinra::Vector2<float> centre = body.getPosition();
    const float radius = body.getRadius();
    outline.box = Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    // A disc by the octagon inside it.
    for (int i = 0; i < 8; ++i)
    {
        const float angle = static_cast<float>(i) * 3.14159265f / 4.f;
        outline.corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return radius > 0.f;
}

/// The box holding body's shape in the world; false without a shape.
bool bodyBox(const kinra::PhysicObject& body, Box& box)
{
    static offbody::Outline outline;
    if (!outlineOf(body, outline))
        return false;
    box = outline.box;
    return true;
}

/// The first of the pictures that show entity (picturesOf).
const ombel::Sprite* pictureOf(const Entity& entity)
{
    const std::vector<const ombel::Sprite*> pictures = picturesOf(entity);
    return pictures.empty() ? nullptr : pictures.front();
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

OffBodyCheck::OffBodyCheck(TraceRecorder& trace)
    : m_trace(trace), m_solidGroups(solidGroups()), m_actingGroups(actingGroups(m_solidGroups))
{
}

void OffBodyCheck::drawn(const ombel::Sprite& sprite)
{
    m_drawn.push_back(&sprite);
}

void OffBodyCheck::sectionLoaded()
{
    m_ground.clear();
    m_paintedRead = false;
    m_painted.clear();
    m_paintedAlpha.clear();
    m_paintedCells.clear();
    m_bare.clear();
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    const kinra::PhysicGroup* group =
        section != nullptr && world != nullptr ? world->getGroup(section->getPhysicGroupId()) : nullptr;
    if (group == nullptr)
        return;
    for (const auto& entry : group->getObjects())
        m_ground.insert(entry.second);
}

void OffBodyCheck::switched()
{
    m_placed.clear();
    m_present.clear();
    m_unowned.clear();
    m_bare.clear();
}

bool OffBodyCheck::inSideViewLevel()
{
    const StateManager* states = StateManager::getInstance();
    if (states->currentState == nullptr || dynamic_cast<const LoadingState*>(states->currentState) != nullptr)
        return false;
    const LevelRow* row = StateRegistry::getInstance()->levelOf(states->currentStateFlag);
    return row != nullptr && row->group == LevelGroup::SideView;
}

void OffBodyCheck::collectOwned(std::vector<Subject>& subjects) const
{
    subjects.clear();
    const auto solid = [this](const kinra::PhysicObject* body)
    {
        return !body->isSensor() &&
               std::binary_search(m_solidGroups.begin(), m_solidGroups.end(), body->getPhysicGroupId());
    };
    // A character's other bodies, and a listed entity's, go by their groups under its picture. A character whose
    // main body is solid (the first level's breakable wall) is judged as a solid; one dying, not at all.
    const auto owned = [&subjects, &solid](const Entity* entity, bool listedCharacter)
    {
        const auto* figure = listedCharacter ? dynamic_cast<const Character*>(entity) : nullptr;
        if (figure != nullptr && (!figure->alive || figure->health <= 0 || figure->dying()))
            return;
        const char* owner = classOf(*entity).c_str();
        for (std::size_t i = 0; i < entity->bodies.size(); ++i)
        {
            const kinra::PhysicObject* body = entity->bodies[i];
            const bool main = figure != nullptr && i == 0 && !body->isSensor() && !solid(body);
            subjects.push_back({pictureOf(*entity), body, main ? offbody::Role::Character : offbody::Role::Solid,
                                owner, main ? figure : nullptr, entity});
        }
    };
    if (const Player* hero = currentPlayer())
        owned(hero, true);
    const GameManager* game = GameManager::getInstance();
    for (const Entity* entity : game->characters)
        owned(entity, true);
    for (const Entity* entity : game->objects)
        owned(entity, false);
    for (const LevelBody& body : levelBodies())
        if (!body.gone)
            subjects.push_back({body.picture, body.body,
                            body.character ? offbody::Role::Character : offbody::Role::Solid, body.name, nullptr});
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

void OffBodyCheck::readPainted()
{
    m_paintedRead = true;
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    if (section == nullptr)
        return;
    for (const auto& [depth, elements] : section->getLayers())
    {
        // The depths that stay in the world: the ground and its marks.
        if (depth != LevelSection::SplitDepth && depth != LevelSection::SplitDepth - 1)
            continue;
        for (const LevelElement& element : elements)
        {
            if (element.sprite == nullptr || element.width <= 0.f || element.height <= 0.f)
                continue;
            const auto* image = dynamic_cast<const ombel::Image*>(element.sprite->getImage().get());
            const ombel::Image* bound = image != nullptr && image->isSheetRegion() ? image->getPage() : image;
            const sf::IntRect rect = element.sprite->getTextureRect();
            if (bound == nullptr || rect.width <= 0 || rect.height <= 0 || element.sprite->getFrameRotation() != 0)
                continue;
            auto plane = m_paintedAlpha.find(bound->getPath());
            if (plane == m_paintedAlpha.end())
                plane = m_paintedAlpha.emplace(bound->getPath(), InkBoxes::decode(bound->getPath())).first;
            if (plane->second.values.empty())
                continue;
            const Box box{element.baseX, element.baseY, element.baseX + element.width, element.baseY + element.height};
            m_painted.push_back({box, static_cast<float>(rect.width) / element.width,
                                 static_cast<float>(rect.height) / element.height, rect.left, rect.top, &plane->second});
        }
    }
    // Each picture under every screen-sized cell it meets.
    for (std::size_t i = 0; i < m_painted.size(); ++i)
    {
        const Box& box = m_painted[i].box;
        for (long long cy = static_cast<long long>(std::floor(box.top / 720.f));
             cy <= static_cast<long long>(std::floor((box.bottom - 0.01f) / 720.f)); ++cy)
            for (long long cx = static_cast<long long>(std::floor(box.left / 1280.f));
                 cx <= static_cast<long long>(std::floor((box.right - 0.01f) / 1280.f)); ++cx)
                m_paintedCells[(cy << 32) + cx].push_back(static_cast<int>(i));
    }
}

bool OffBodyCheck::painted(float x, float y) const
{
    const auto cx = static_cast<long long>(std::floor(x / 1280.f));
    const auto cy = static_cast<long long>(std::floor(y / 720.f));
    const auto cell = m_paintedCells.find((cy << 32) + cx);
    if (cell == m_paintedCells.end())
        return false;
    for (int index : cell->second)
    {
        const Painted& picture = m_painted[static_cast<std::size_t>(index)];
        if (x < picture.box.left || x >= picture.box.right || y < picture.box.top || y >= picture.box.bottom)
            continue;
        const int px = picture.left + static_cast<int>((x - picture.box.left) * picture.scaleX);
        const int py = picture.top + static_cast<int>((y - picture.box.top) * picture.scaleY);
        if (picture.alpha->inked(px, py))
            return true;
    }
    return false;
}

void OffBodyCheck::traceFindings(const std::vector<offbody::Finding>& findings, const std::string& name)
{
    for (const offbody::Finding& finding : findings)
    {
        if (finding.kind == offbody::Kind::Undrawn)
            m_trace.line("offbody undrawn " + name);
        else if (finding.kind == offbody::Kind::Bare)
            m_trace.line("offbody " + name + " bare " + rounded(finding.px));
        else
            m_trace.line("offbody " + name + " " + offbody::sideName(finding.side) + " " + rounded(finding.px));
    }
}

void OffBodyCheck::afterDraw()
{
    if (!inSideViewLevel())
    {
        m_drawn.clear();
        return;
    }
    if (!m_paintedRead)
        readPainted();
    std::sort(m_drawn.begin(), m_drawn.end());
    const Camera* camera = Camera::getExistingInstance();
    Box view{};
    if (camera != nullptr)
    {
        const sf::Vector2f centre = camera->getCenter();
        const sf::Vector2f size = camera->getSize();
        view = Box{centre.x - size.x / 2.f, centre.y - size.y / 2.f, centre.x + size.x / 2.f, centre.y + size.y / 2.f};
    }
    const bool footprints = dynamic_cast<const Level3Prison*>(StateManager::getInstance()->currentState) != nullptr;
    const offbody::Inked inked = [this](float x, float y) { return painted(x, y); };
    collectOwned(m_subjects);
    std::unordered_map<const kinra::PhysicObject*, const Subject*> owners;
    for (const Subject& subject : m_subjects)
        owners.emplace(subject.body, &subject);
    // Dying characters' bodies are left out.
    std::unordered_set<const kinra::PhysicObject*> dying;
    for (const Entity* entity : GameManager::getInstance()->characters)
        if (const auto* figure = dynamic_cast<const Character*>(entity);
            figure != nullptr && (!figure->alive || figure->health <= 0 || figure->dying()))
            dying.insert(figure->bodies.begin(), figure->bodies.end());
    for (const LevelBody& body : levelBodies())
        if (body.gone)
            dying.insert(body.body);
    offbody::Outline shape;
    const auto judgeOwned = [&](const Subject& subject, offbody::Role role)
    {
        const auto placed = m_placed.find(subject.body);
        if (subject.picture != nullptr && placed == m_placed.end())
            return;
        offbody::Look look;
        look.role = role;
        look.shape = shape;
        look.footprint = footprints;
        if (placed != m_placed.end())
            look.earlier = placed->second;
        // An entity shown by several pictures (a fire pool's flames): the box of those drawn.
        for (const ombel::Sprite* picture : subject.entity != nullptr ? picturesOf(*subject.entity)
                                                                      : std::vector<const ombel::Sprite*>{subject.picture})
        {
            Box ink{};
            if (picture == nullptr || !std::binary_search(m_drawn.begin(), m_drawn.end(), picture) ||
                !drawnInk(*picture, ink))
                continue;
            look.ink = look.drawn ? Box{std::min(look.ink.left, ink.left), std::min(look.ink.top, ink.top),
                                        std::max(look.ink.right, ink.right), std::max(look.ink.bottom, ink.bottom)}
                                  : ink;
            look.drawn = true;
        }
        const std::string name = subject.picture != nullptr ? pictureName(*subject.picture) : subject.owner;
        if (role == offbody::Role::Character && subject.picture != nullptr)
        {
            if (const figures::StandingFigure* row = figures::figureShowing(subject.owner, name))
            {
                look.reach = &row->reach;
                // Mirrored by its flip or by a negative scale.
                look.facesLeft = subject.picture->isFlipX() != (subject.picture->getScale().x < 0.f);
            }
        }
        traceFindings(offbody::judge(look, view, inked, subject.owner, name), name);
    };
    for (const Subject& subject : m_subjects)
        if (subject.role == offbody::Role::Character && inWorld(*subject.body) && outlineOf(*subject.body, shape) &&
            shape.box.overlaps(view))
            judgeOwned(subject, offbody::Role::Character);
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    for (int id : world != nullptr ? m_actingGroups : std::vector<int>())
    {
        const kinra::PhysicGroup* group = world->getGroup(id);
        if (group == nullptr)
            continue;
        const bool solidGroup = std::binary_search(m_solidGroups.begin(), m_solidGroups.end(), id);
        for (const auto& entry : group->getObjects())
        {
            const kinra::PhysicObject* body = entry.second;
            if (!body->isActive() || dying.count(body) != 0 || !outlineOf(*body, shape) || !shape.box.overlaps(view))
                continue;
            const bool solid = solidGroup && !body->isSensor();
            const bool hurting = std::find(std::begin(PhysicsGroup::HurtingGroups),
                                           std::end(PhysicsGroup::HurtingGroups), id) != std::end(PhysicsGroup::HurtingGroups);
            if (!solid && !hurting)
                continue;
            const offbody::Role role = solid ? offbody::Role::Solid : offbody::Role::Hurting;
            const auto owner = owners.find(body);
            if (owner != owners.end())
            {
                if (owner->second->role != offbody::Role::Character)
                    judgeOwned(*owner->second, role);
                continue;
            }
            // No owner: the section's pictures are to show it.
            auto name = m_unowned.find(body);
            if (name == m_unowned.end())
                name = m_unowned
                           .emplace(body, (m_ground.count(body) != 0 ? std::string("ground") : std::to_string(id)) +
                                              "@" + rounded((shape.box.left + shape.box.right) / 2.f) + "," +
                                              rounded((shape.box.top + shape.box.bottom) / 2.f))
                           .first;
            if (footprints)
            {
                offbody::Look look;
                look.role = role;
                look.shape = shape;
                look.footprint = true;
                traceFindings(offbody::judge(look, view, inked, name->second, name->second), name->second);
                continue;
            }
            // Its bare points, kept while it does not move.
            auto bare = m_bare.find(body);
            const Box& box = shape.box;
            if (bare == m_bare.end() || bare->second.first.left != box.left || bare->second.first.top != box.top ||
                bare->second.first.right != box.right || bare->second.first.bottom != box.bottom)
                bare = m_bare.insert_or_assign(body, std::make_pair(box, offbody::bareOf(shape, box, inked, Box{}, 4000)))
                           .first;
            traceFindings(offbody::judgeBare(bare->second.second, view, name->second, name->second), name->second);
        }
    }
    m_drawn.clear();
}

void OffBodyCheck::beforeUpdate()
{
    m_present.clear();
    if (!inSideViewLevel())
        return;
    collectOwned(m_subjects);
    for (const Subject& subject : m_subjects)
    {
        Box box{};
        if (subject.picture != nullptr && bodyBox(*subject.body, box))
            m_present[subject.body] = box;
    }
}

void OffBodyCheck::afterUpdate()
{
    m_placed.clear();
    if (!inSideViewLevel())
        return;
    collectOwned(m_subjects);
    for (const Subject& subject : m_subjects)
    {
        const auto present = m_present.find(subject.body);
        Box box{};
        if (present != m_present.end() && bodyBox(*subject.body, box))
            m_placed[subject.body] = {present->second, box};
    }
}

} // namespace e2e
