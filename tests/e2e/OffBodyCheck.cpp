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
#include "game/levels/Level3Prison.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LoadingState.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "tests/e2e/LevelBodies.h"
#include "tests/e2e/TraceRecorder.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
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

/// The box holding body's shape in the world and, given corners, its outline's corners in order (a disc's by the
/// octagon inside it); false without a shape.
bool shapeOf(const kinra::PhysicObject& body, Box& box, std::vector<sf::Vector2f>* corners)
{
    if (corners != nullptr)
        corners->clear();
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
            if (corners != nullptr)
                corners->push_back({point.x, point.y});
        }
        return true;
    }
    const kinra::Vector2<float> centre = body.getPosition();
    const float radius = body.getRadius();
    box = Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    if (corners != nullptr)
    {
        static const std::array<sf::Vector2f, 8> octagon = []
        {
            std::array<sf::Vector2f, 8> turns;
            for (int i = 0; i < 8; ++i)
            {
                const float angle = static_cast<float>(i) * 3.14159265f / 4.f;
                turns[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
            }
            return turns;
        }();
        for (const sf::Vector2f& turn : octagon)
            corners->push_back({centre.x + radius * turn.x, centre.y + radius * turn.y});
    }
    return radius > 0.f;
}

/// The shape of body in the world; false without a shape.
bool outlineOf(const kinra::PhysicObject& body, offbody::Outline& outline)
{
    return shapeOf(body, outline.box, &outline.corners);
}

/// The box holding body's shape in the world; false without a shape.
bool bodyBox(const kinra::PhysicObject& body, Box& box)
{
    return shapeOf(body, box, nullptr);
}

bool hurtingGroup(int id)
{
    return std::find(std::begin(PhysicsGroup::HurtingGroups), std::end(PhysicsGroup::HurtingGroups), id) !=
           std::end(PhysicsGroup::HurtingGroups);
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

/// Sorts entries by body, one a body: the first of each body's when earlier says which came first, else any (the
/// values of a body's entries agree).
template <typename Value, typename Earlier = std::nullptr_t>
void settle(std::vector<std::pair<const kinra::PhysicObject*, Value>>& entries, Earlier earlier = nullptr)
{
    std::sort(entries.begin(), entries.end(),
              [&earlier](const auto& a, const auto& b)
              {
                  if (a.first != b.first)
                      return std::less<const void*>()(a.first, b.first);
                  if constexpr (std::is_same_v<Earlier, std::nullptr_t>)
                      return false;
                  else
                      return earlier(a.second, b.second);
              });
    entries.erase(
        std::unique(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        entries.end());
}

/// The value of body among settled entries, or null.
template <typename Value>
const Value* valueOf(const std::vector<std::pair<const kinra::PhysicObject*, Value>>& entries,
                     const kinra::PhysicObject* body)
{
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), body,
                         [](const auto& entry, const void* key) { return std::less<const void*>()(entry.first, key); });
    return found != entries.end() && found->first == body ? &found->second : nullptr;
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
    m_grid = Grid{};
    m_bare.clear();
    m_samples.clear();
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
    m_subjectsDrawn = false;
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
    return row != nullptr && offbody::judgesLevel(row->group);
}

void OffBodyCheck::collectOwned(std::vector<Subject>& subjects, std::vector<const kinra::PhysicObject*>* dying) const
{
    subjects.clear();
    if (dying != nullptr)
        dying->clear();
    const auto solid = [this](const kinra::PhysicObject* body)
    {
        return !body->isSensor() &&
               std::binary_search(m_solidGroups.begin(), m_solidGroups.end(), body->getPhysicGroupId());
    };
    // A character's other bodies, and a listed entity's, go by their groups under its picture. A character whose
    // main body is solid (the first level's breakable wall) is judged as a solid; one dying, not at all (and, among
    // the game manager's characters, its bodies are left out of every group's).
    const auto owned = [&subjects, &solid, dying](const Entity* entity, bool listedCharacter, bool listed)
    {
        // Most listed entities (particles) have no body.
        if (entity->bodies.empty())
            return;
        const auto* figure = listedCharacter ? dynamic_cast<const Character*>(entity) : nullptr;
        if (figure != nullptr && (!figure->alive || figure->health <= 0 || figure->dying()))
        {
            if (listed && dying != nullptr)
                dying->insert(dying->end(), figure->bodies.begin(), figure->bodies.end());
            return;
        }
        const char* owner = classOf(*entity).c_str();
        const ombel::Sprite* picture = pictureOf(*entity);
        for (std::size_t i = 0; i < entity->bodies.size(); ++i)
        {
            const kinra::PhysicObject* body = entity->bodies[i];
            const bool main = figure != nullptr && i == 0 && !body->isSensor() && !solid(body);
            subjects.push_back({picture, body, main ? offbody::Role::Character : offbody::Role::Solid, owner,
                                main ? figure : nullptr, entity});
        }
    };
    // The lists are long (thousands of particles) and their entities scattered: each is fetched ahead.
    const auto walk = [&owned](const std::vector<Entity*>& list, bool listedCharacter, bool listed)
    {
        constexpr std::size_t Ahead = 8;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (i + Ahead < list.size())
                __builtin_prefetch(&list[i + Ahead]->bodies);
            owned(list[i], listedCharacter, listed);
        }
    };
    if (const Player* hero = currentPlayer())
        owned(hero, true, false);
    const GameManager* game = GameManager::getInstance();
    walk(game->characters, true, true);
    // A character among the objects (the first level's tentacles) is a character too.
    walk(game->objects, true, true);
    for (const LevelBody& body : levelBodies())
    {
        if (!body.gone)
            subjects.push_back({body.picture, body.body,
                                body.character ? offbody::Role::Character : offbody::Role::Solid, body.name, nullptr});
        else if (dying != nullptr)
            dying->push_back(body.body);
    }
    if (dying != nullptr)
        std::sort(dying->begin(), dying->end(), std::less<const void*>());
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
                                 static_cast<float>(rect.height) / element.height, rect.left, rect.top,
                                 &plane->second});
        }
    }
    gridPainted();
}

void OffBodyCheck::gridPainted()
{
    m_grid = Grid{};
    if (m_painted.empty())
        return;
    Grid& grid = m_grid;
    grid.left = m_painted.front().box.left;
    grid.top = m_painted.front().box.top;
    for (const Painted& picture : m_painted)
    {
        grid.left = std::min(grid.left, picture.box.left);
        grid.top = std::min(grid.top, picture.box.top);
    }
    // Cells of at most MostCells; a cell's index as cellOf finds it, so a picture lies in the cells of its corners'
    // indices and those between.
    const auto extent = [this, &grid]
    {
        float columns = 0.f;
        float rows = 0.f;
        for (const Painted& picture : m_painted)
        {
            columns = std::max(columns, std::floor((picture.box.right - grid.left) / grid.size) + 1.f);
            rows = std::max(rows, std::floor((picture.box.bottom - grid.top) / grid.size) + 1.f);
        }
        grid.columns = static_cast<int>(std::min(columns, 1e9f));
        grid.rows = static_cast<int>(std::min(rows, 1e9f));
    };
    for (extent(); static_cast<double>(grid.columns) * grid.rows > MostCells; extent())
        grid.size *= 2.f;
    const std::size_t cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    grid.inked.assign(cells, 0);
    std::vector<std::vector<int>> listed(cells);
    for (std::size_t i = 0; i < m_painted.size(); ++i)
    {
        const Painted& picture = m_painted[i];
        const Box& box = picture.box;
        const auto first = [&grid](float at, float origin)
        { return static_cast<int>(std::floor((at - origin) / grid.size)); };
        for (int row = first(box.top, grid.top); row <= first(box.bottom, grid.top); ++row)
            for (int column = first(box.left, grid.left); column <= first(box.right, grid.left); ++column)
            {
                // The cell's points, a pixel more on each side for rounding, within the picture; and the texture
                // pixels they map to, as painted maps them.
                const float cellLeft = grid.left + static_cast<float>(column) * grid.size - 1.f;
                const float cellTop = grid.top + static_cast<float>(row) * grid.size - 1.f;
                const float cellRight = cellLeft + grid.size + 2.f;
                const float cellBottom = cellTop + grid.size + 2.f;
                const float x0 = std::max(cellLeft, box.left);
                const float y0 = std::max(cellTop, box.top);
                const float x1 = std::min(cellRight, box.right);
                const float y1 = std::min(cellBottom, box.bottom);
                if (x1 < x0 || y1 < y0)
                    continue;
                const int px0 = picture.left + static_cast<int>((x0 - box.left) * picture.scaleX);
                const int px1 = picture.left + static_cast<int>((x1 - box.left) * picture.scaleX);
                const int py0 = picture.top + static_cast<int>((y0 - box.top) * picture.scaleY);
                const int py1 = picture.top + static_cast<int>((y1 - box.top) * picture.scaleY);
                bool any = false;
                bool all = true;
                for (int py = py0; py <= py1 && (all || !any); ++py)
                    for (int px = px0; px <= px1 && (all || !any); ++px)
                    {
                        const bool inked = picture.alpha->inked(px, py);
                        any = any || inked;
                        all = all && inked;
                    }
                if (!any)
                    continue;
                const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                                         static_cast<std::size_t>(column);
                if (all && box.left <= cellLeft && cellRight <= box.right && box.top <= cellTop &&
                    cellBottom <= box.bottom)
                    grid.inked[cell] = 1;
                else
                    listed[cell].push_back(static_cast<int>(i));
            }
    }
    grid.start.assign(cells + 1, 0);
    for (std::size_t cell = 0; cell < cells; ++cell)
    {
        grid.start[cell + 1] = grid.start[cell] + static_cast<std::uint32_t>(listed[cell].size());
        grid.pictures.insert(grid.pictures.end(), listed[cell].begin(), listed[cell].end());
    }
}

bool OffBodyCheck::painted(float x, float y) const
{
    const Grid& grid = m_grid;
    const float column = std::floor((x - grid.left) / grid.size);
    const float row = std::floor((y - grid.top) / grid.size);
    // No picture holds a point outside the grid.
    if (!(column >= 0.f && row >= 0.f && column < static_cast<float>(grid.columns) &&
          row < static_cast<float>(grid.rows)))
        return false;
    const std::size_t cell =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) + static_cast<std::size_t>(column);
    if (grid.inked[cell] != 0)
        return true;
    for (std::uint32_t k = grid.start[cell]; k < grid.start[cell + 1]; ++k)
    {
        const Painted& picture = m_painted[static_cast<std::size_t>(grid.pictures[k])];
        if (x < picture.box.left || x >= picture.box.right || y < picture.box.top || y >= picture.box.bottom)
            continue;
        const int px = picture.left + static_cast<int>((x - picture.box.left) * picture.scaleX);
        const int py = picture.top + static_cast<int>((y - picture.box.top) * picture.scaleY);
        if (picture.alpha->inked(px, py))
            return true;
    }
    return false;
}

offbody::Bare OffBodyCheck::sampled(const offbody::Outline& shape, const Box& part, int limit)
{
    // Where a shape drawn this frame may ink it, the answer is this frame's alone.
    if (fansMeet(part))
    {
        const offbody::Inked inked = [this](float x, float y) { return inkedNow(x, y); };
        return offbody::bareOf(shape, part, inked, Box{}, limit);
    }
    // The answer rests on these alone while the section's pictures stay.
    std::string key(sizeof(float) * (2 * shape.corners.size() + 8) + sizeof limit, '\0');
    char* at = key.data();
    const auto put = [&at](const void* bytes, std::size_t size)
    {
        std::memcpy(at, bytes, size);
        at += size;
    };
    for (const sf::Vector2f& corner : shape.corners)
    {
        put(&corner.x, sizeof(float));
        put(&corner.y, sizeof(float));
    }
    for (const Box* box : {&shape.box, &part})
    {
        put(&box->left, sizeof(float));
        put(&box->top, sizeof(float));
        put(&box->right, sizeof(float));
        put(&box->bottom, sizeof(float));
    }
    put(&limit, sizeof limit);
    if (const auto found = m_samples.find(key); found != m_samples.end())
        return found->second;
    if (m_samples.size() >= KeptSamples)
        m_samples.clear();
    const offbody::Inked inked = [this](float x, float y) { return painted(x, y); };
    return m_samples.emplace(std::move(key), offbody::bareOf(shape, part, inked, Box{}, limit)).first->second;
}

bool OffBodyCheck::fansMeet(const Box& part) const
{
    constexpr float Near = offbody::BodyTolerance + 1.f;
    const Box near{{part.left - Near, part.top - Near, part.right + Near, part.bottom + Near}};
    return std::any_of(m_fans.begin(), m_fans.end(),
                       [&near](const offbody::Fan& fan)
                       {
                           return fan.box.left <= near.right && near.left <= fan.box.right &&
                                  fan.box.top <= near.bottom && near.top <= fan.box.bottom;
                       });
}

bool OffBodyCheck::inkedNow(float x, float y) const
{
    return painted(x, y) ||
           std::any_of(m_fans.begin(), m_fans.end(), [x, y](const offbody::Fan& fan) { return fan.holds(x, y); });
}

void OffBodyCheck::drawnShape(const ombel::Shape& shape, const sf::Transform& transform)
{
    // A filled shape inks what it fills (its outline alone, a pixel wide, inks no body).
    if (!shape.isFillEnabled() || shape.getDefaultFillColor().a == 0)
        return;
    std::vector<sf::Vector2f> points(shape.getPointCount());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = shape.getPoint(i);
    m_fans.push_back(offbody::fanOf(points, transform));
}

void OffBodyCheck::judgedByItsRow(offbody::Look& look, const ombel::Sprite& picture, const char* owner,
                                  const std::string& name)
{
    look.figure = figures::figureShowing(owner, name);
    // Mirrored by its flip or by a negative scale.
    look.flipped = picture.isFlipX() != (picture.getScale().x < 0.f);
    if (look.figure == nullptr && look.drawn)
        m_lines.push_back("offbody unmeasured " + name);
}

void OffBodyCheck::traceFindings(const std::vector<offbody::Finding>& findings, const std::string& name)
{
    for (const offbody::Finding& finding : findings)
    {
        if (finding.kind == offbody::Kind::Undrawn)
            m_lines.push_back("offbody undrawn " + name);
        else if (finding.kind == offbody::Kind::Bare)
            m_lines.push_back("offbody " + name + " bare " + rounded(finding.px));
        else
            m_lines.push_back("offbody " + name + " " + offbody::sideName(finding.side) + " " + rounded(finding.px));
    }
}

void OffBodyCheck::afterDraw()
{
    if (!inSideViewLevel())
    {
        m_drawn.clear();
        m_fans.clear();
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
    const offbody::Sampler sample = [this](const offbody::Outline& shape, const Box& part, int limit)
    { return sampled(shape, part, limit); };
    // Dying characters' bodies are left out.
    collectOwned(m_subjects, &m_dying);
    m_subjectsDrawn = true;
    m_owners.clear();
    for (const Subject& subject : m_subjects)
        m_owners.emplace_back(subject.body, &subject);
    // The subjects lie in one vector: the first has the lowest address.
    settle(m_owners, std::less<const Subject*>());
    offbody::Outline shape;
    const auto judgeOwned = [&](const Subject& subject, offbody::Role role)
    {
        const std::array<Box, 2>* placed = valueOf(m_placed, subject.body);
        if (subject.picture != nullptr && placed == nullptr)
            return;
        offbody::Look look;
        look.role = role;
        look.shape = shape;
        look.footprint = footprints;
        if (placed != nullptr)
            look.earlier.assign(placed->begin(), placed->end());
        // An entity shown by several pictures (a fire pool's flames): the box of those drawn.
        for (const ombel::Sprite* picture : subject.entity != nullptr
                                                ? picturesOf(*subject.entity)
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
        // A solid's picture may reach over its owner's active hurting sensors (the subjects of its picture).
        Box sensor{};
        if (role == offbody::Role::Solid && subject.picture != nullptr)
            for (const Subject& other : m_subjects)
                if (other.picture == subject.picture && other.body->isSensor() && inWorld(*other.body) &&
                    hurtingGroup(other.body->getPhysicGroupId()) && bodyBox(*other.body, sensor))
                    look.hurting.push_back(sensor);
        const std::string name = subject.picture != nullptr ? pictureName(*subject.picture) : subject.owner;
        if (role == offbody::Role::Character && subject.picture != nullptr)
            judgedByItsRow(look, *subject.picture, subject.owner, name);
        traceFindings(offbody::judge(look, view, sample, subject.owner, name), name);
    };
    for (const Subject& subject : m_subjects)
        if (subject.role == offbody::Role::Character && inWorld(*subject.body) && bodyBox(*subject.body, shape.box) &&
            shape.box.overlaps(view) && outlineOf(*subject.body, shape))
            judgeOwned(subject, offbody::Role::Character);
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    const std::uint64_t membership = kinra::PhysicGroup::membershipVersion();
    m_groupBodies.resize(m_actingGroups.size());
    for (std::size_t g = 0; world != nullptr && g < m_actingGroups.size(); ++g)
    {
        const int id = m_actingGroups[g];
        const kinra::PhysicGroup* group = world->getGroup(id);
        if (group == nullptr)
            continue;
        // The group's bodies by ascending id, read again when any group's bodies may have changed.
        GroupBodies& listed = m_groupBodies[g];
        if (listed.group != group || listed.membership != membership)
        {
            listed.group = group;
            listed.membership = membership;
            listed.bodies.clear();
            for (const auto& entry : group->getObjects())
                listed.bodies.push_back(entry.second);
        }
        const bool solidGroup = std::binary_search(m_solidGroups.begin(), m_solidGroups.end(), id);
        for (std::size_t i = 0; i < listed.bodies.size(); ++i)
        {
            constexpr std::size_t Ahead = 4;
            if (i + Ahead < listed.bodies.size())
                __builtin_prefetch(listed.bodies[i + Ahead]);
            const kinra::PhysicObject* body = listed.bodies[i];
            if (!body->isActive() ||
                std::binary_search(m_dying.begin(), m_dying.end(), body, std::less<const void*>()) ||
                !bodyBox(*body, shape.box) || !shape.box.overlaps(view) || !outlineOf(*body, shape))
                continue;
            const bool solid = solidGroup && !body->isSensor();
            const bool hurting = hurtingGroup(id);
            if (!solid && !hurting)
                continue;
            const offbody::Role role = solid ? offbody::Role::Solid : offbody::Role::Hurting;
            if (const Subject* const* owner = valueOf(m_owners, body))
            {
                if ((*owner)->role != offbody::Role::Character)
                    judgeOwned(**owner, role);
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
                traceFindings(offbody::judge(look, view, sample, name->second, name->second), name->second);
                continue;
            }
            // Its bare points, kept while it does not move (and no shape drawn this frame may ink it).
            const Box& box = shape.box;
            if (fansMeet(box))
            {
                const offbody::Inked now = [this](float x, float y) { return inkedNow(x, y); };
                traceFindings(
                    offbody::judgeBare(offbody::bareOf(shape, box, now, Box{}, 4000), view, name->second, name->second),
                    name->second);
                continue;
            }
            auto bare = m_bare.find(body);
            if (bare == m_bare.end() || bare->second.first.left != box.left || bare->second.first.top != box.top ||
                bare->second.first.right != box.right || bare->second.first.bottom != box.bottom)
                bare =
                    m_bare.insert_or_assign(body, std::make_pair(box, offbody::bareOf(shape, box, inked, Box{}, 4000)))
                        .first;
            traceFindings(offbody::judgeBare(bare->second.second, view, name->second, name->second), name->second);
        }
    }
    // The frame's lines in one write.
    m_trace.lines(m_lines);
    m_lines.clear();
    m_drawn.clear();
    m_fans.clear();
}

void OffBodyCheck::beforeUpdate()
{
    m_present.clear();
    const bool drawn = m_subjectsDrawn;
    m_subjectsDrawn = false;
    if (!inSideViewLevel())
        return;
    // Nothing runs between the state's draw and its update: the draw's check collected the same bodies.
    if (!drawn)
        collectOwned(m_subjects, nullptr);
    for (const Subject& subject : m_subjects)
    {
        Box box{};
        if (subject.picture != nullptr && bodyBox(*subject.body, box))
            m_present.emplace_back(subject.body, box);
    }
    settle(m_present);
}

void OffBodyCheck::afterUpdate()
{
    m_placed.clear();
    m_subjectsDrawn = false;
    if (!inSideViewLevel())
        return;
    collectOwned(m_subjects, nullptr);
    for (const Subject& subject : m_subjects)
    {
        const Box* present = valueOf(m_present, subject.body);
        Box box{};
        if (present != nullptr && bodyBox(*subject.body, box))
            m_placed.emplace_back(subject.body, std::array<Box, 2>{*present, box});
    }
    settle(m_placed);
}

} // namespace e2e
