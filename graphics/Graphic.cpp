/*
 * Holds the state and behaviour shared by drawable objects: the gated per-frame update, activation
 * hooks, map-relative positions and the text form. The SFML side is reached by casting across to
 * the transform or sprite of the concrete object, and steps that find none are skipped. When a
 * block is loaded, readAttributes handles the transform keys itself and passes other lines through
 * readOtherLine, which ends in setAttribute, addChild or keepUnknownBlock. Position changes made
 * through setPositionOf are announced to observers before they are stored.
 */
#include "graphics/Graphic.h"

#include "Core/Event.h"
#include "Core/EventType.h"
#include "Core/Map.h"
#include "Core/MapManager.h"
#include "utils/ScriptLoader.h"
#include "utils/StreamFunctions.h"
#include "utils/StreamMark.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace ombel
{

namespace
{

kinra::Vector2<float> toVector(const sf::Vector2f& vector)
{
    return kinra::Vector2<float>(vector.x, vector.y);
}

sf::Vector2f toSfml(const kinra::Vector2<float>& vector)
{
    return sf::Vector2f(vector.x, vector.y);
}

kinra::Vector2<float> readVector(std::istream& stream)
{
    kinra::Vector2<float> vector;
    stream >> vector;
    return vector;
}

// Takes four bare numbers in the order r g b a, without the letters that Color's inline form puts
// before them.
sf::Color readColor(std::istream& stream)
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    readUInt8(stream, r);
    readUInt8(stream, g);
    readUInt8(stream, b);
    readUInt8(stream, a);
    return sf::Color(r, g, b, a);
}

/// The draw order of a graphic; any other drawable counts as 0.
int drawOrderOf(const sf::Drawable* drawable)
{
    // The cast gives null for a null pointer too, so that also counts as 0.
    const auto* graphic = dynamic_cast<const Graphic*>(drawable);
    return graphic != nullptr ? graphic->getDrawOrder() : 0;
}

} // namespace

Graphic::Graphic()
    : m_blendMode(BlendMode::Alpha), m_active(false), m_removalPending(false), m_deleteOnRemoval(false), m_zOrder(0),
      m_userFlag(true), m_map(nullptr), m_mapLayer(nullptr), m_visible(true), m_updateEnabled(true),
      m_userCallback(nullptr), m_onActivate(nullptr), m_onUpdate(nullptr), m_onDeactivate(nullptr)
{
}

// The map and layer pointers are copied directly, without setMapLayer, so onMapLayerChanged does
// not run for the copy. It starts inactive, so its first activate() runs the hooks even when the
// source was already active.
Graphic::Graphic(const Graphic& other)
    : CameraTarget(), Identifiable(other), m_blendMode(other.m_blendMode), m_active(false), m_removalPending(false),
      m_deleteOnRemoval(false), m_zOrder(0), m_userFlag(other.m_userFlag), m_map(other.m_map),
      m_mapLayer(other.m_mapLayer), m_visible(other.m_visible), m_offset(other.m_offset), m_updateEnabled(true),
      m_initialPosition(other.m_initialPosition), m_placed(other.m_placed), m_userCallback(nullptr),
      m_onActivate(nullptr), m_onUpdate(nullptr), m_onDeactivate(nullptr)
{
}

Graphic::~Graphic() = default;

void Graphic::setRelativeOrigin(const kinra::Vector2<float>&) {}

kinra::Vector2<float> Graphic::getRelativeOrigin() const
{
    return kinra::Vector2<float>();
}

void Graphic::onMapLayerChanged(MapLayer*) {}

int Graphic::update(float)
{
    return 0;
}

void Graphic::onDeactivate() {}

kinra::Vector2<int> Graphic::getFrameSize() const
{
    return kinra::Vector2<int>();
}

int Graphic::getDrawOrder() const
{
    return 0;
}

void Graphic::update()
{
    if (!m_updateEnabled)
        return;
    if (!MapManager::getInstance()->isUpdateEnabled() && m_mapLayer != nullptr)
        return;
    animate();
    if (m_onUpdate != nullptr)
        m_onUpdate(this);
}

void Graphic::activate()
{
    if (m_active)
        return;
    onActivate();
    if (m_onActivate != nullptr)
        m_onActivate(this);
    // Set only after both hooks, so code inside them still sees the graphic as inactive and must
    // not call activate() again, which would run them once more.
    m_active = true;
}

void Graphic::deactivate()
{
    if (!m_active)
        return;
    onDeactivate();
    if (m_onDeactivate != nullptr)
        m_onDeactivate(this);
    m_active = false;
}

void Graphic::setMapLayer(MapLayer* layer)
{
    // Runs before the assignment, so an override can still find the old layer in m_mapLayer while
    // it receives the new one.
    onMapLayerChanged(layer);
    m_mapLayer = layer;
}

bool Graphic::toggleUserFlag()
{
    m_userFlag = !m_userFlag;
    return m_userFlag;
}

bool Graphic::compareZOrder(const sf::Drawable* a, const sf::Drawable* b)
{
    // Strictly less, as the standard sorting functions require: two graphics of equal order
    // compare false both ways.
    return drawOrderOf(a) < drawOrderOf(b);
}

void Graphic::writeAttributes(std::ostream& stream, const sf::Drawable* self) const
{
    const auto* transform = dynamic_cast<const sf::Transformable*>(self);
    // Setting or moving the graphic does not change the initial position, so later movement is not
    // written.
    stream << "position " << m_initialPosition << '\n';
    if (transform != nullptr)
        stream << "scale " << toVector(transform->getScale()) << '\n';

    const kinra::Vector2<float> relative = getRelativeOrigin();
    // Compares the squared length, so a relative origin no longer than 0.01 counts as unset and
    // the absolute one is written instead: (0.5, 0) gives 0.25 and is kept, (0.005, 0) gives
    // 0.000025 and is not.
    if (relative.x * relative.x + relative.y * relative.y > 0.0001f)
        stream << "relativOrigin " << relative << '\n';
    else
        stream << "origin " << (transform != nullptr ? toVector(transform->getOrigin()) : kinra::Vector2<float>())
               << '\n';

    if (transform != nullptr)
        stream << "rotation " << transform->getRotation() << '\n';
    if (const auto* graphic = dynamic_cast<const Graphic*>(self))
    {
        stream << "blendMode ";
        writeBlendMode(stream, graphic->m_blendMode) << '\n';
    }
}

void Graphic::setAttribute(const std::string& key, const std::string& value)
{
    std::istringstream text(value);
    auto* transform = dynamic_cast<sf::Transformable*>(this);
    if (key == "position")
    {
        const kinra::Vector2<float> position = readVector(text);
        if (transform != nullptr)
            transform->setPosition(toSfml(position));
        // Marks the graphic as placed even without a transform. Unlike in readAttributes,
        // m_initialPosition stays as it was, so a position given this way is not what
        // writeAttributes puts out.
        m_placed = true;
    }
    else if (key == "scale")
    {
        const kinra::Vector2<float> scale = readVector(text);
        // Goes through the virtual call, so a class that overrides setScale sees the change;
        // readAttributes sets the transform directly.
        setScale(scale.x, scale.y);
    }
    else if (key == "origin")
    {
        const kinra::Vector2<float> origin = readVector(text);
        if (transform != nullptr)
            transform->setOrigin(toSfml(origin));
    }
    else if (key == "rotation")
    {
        // atof answers 0 for text that is not a number, so a malformed angle resets the rotation.
        if (transform != nullptr)
            transform->setRotation(static_cast<float>(std::atof(value.c_str())));
    }
    else if (key == "color")
    {
        const sf::Color color = readColor(text);
        if (auto* sprite = dynamic_cast<sf::Sprite*>(this))
            sprite->setColor(color);
    }
    else if (key == "blendMode")
    {
        readBlendMode(text, m_blendMode);
    }
    else
    {
        Identifiable::setAttribute(key, value);
    }
}

// The caller must have read the first word already. The initial position and placed flag go to
// this object, while transform, colour and blend mode go to self, so the two should normally be
// the same graphic.
void Graphic::readAttributes(std::istream& stream, sf::Drawable* self, std::string& word)
{
    auto* transform = dynamic_cast<sf::Transformable*>(self);
    auto* graphic = dynamic_cast<Graphic*>(self);
    while (word != "}" && !stream.fail())
    {
        if (word == "position")
        {
            m_initialPosition = readVector(stream);
            if (transform != nullptr)
                transform->setPosition(toSfml(m_initialPosition));
            m_placed = true;
        }
        else if (word == "scale" || word == "origin" || word == "relativOrigin")
        {
            // Read before looking for a receiver, so the numbers are consumed even when nothing
            // takes them; otherwise they would come back as the next keys.
            const kinra::Vector2<float> vector = readVector(stream);
            if (word == "relativOrigin")
            {
                if (graphic != nullptr)
                    graphic->setRelativeOrigin(vector);
            }
            else if (transform != nullptr)
            {
                if (word == "scale")
                    transform->setScale(toSfml(vector));
                else
                    transform->setOrigin(toSfml(vector));
            }
        }
        else if (word == "rotation")
        {
            // Taken as a word and converted afterwards: a malformed number read straight into a
            // float would set the fail state and end the loop early.
            std::string angle;
            stream >> angle;
            if (transform != nullptr)
                transform->setRotation(static_cast<float>(std::atof(angle.c_str())));
        }
        else if (word == "color")
        {
            const sf::Color color = readColor(stream);
            if (auto* sprite = dynamic_cast<sf::Sprite*>(self))
                sprite->setColor(color);
        }
        else if (word == "blendMode")
        {
            BlendMode mode = BlendMode::Alpha;
            readBlendMode(stream, mode);
            if (graphic != nullptr)
                graphic->m_blendMode = mode;
        }
        else if (readOtherLine(stream, word))
        {
            // The closing line may have been longer than a bare brace, so word is set to the
            // terminator that the caller expects.
            word = "}";
            return;
        }
        stream >> word;
    }
}

bool Graphic::readOtherLine(std::istream& stream, const std::string& word)
{
    tools::ScriptLoader& loader = *tools::ScriptLoader::getInstance();
    // Steps back over the word just read so the whole line can be read from its first character.
    // This needs a seekable stream standing directly behind that word.
    stream.seekg(-static_cast<std::streamoff>(word.size()), std::ios_base::cur);

    std::unique_ptr<tools::Scriptable> child;
    const std::string line = loader.readObject(stream, child, std::string());
    if (line.empty())
        return false;
    // A closing line with text glued to its brace ("}//end") still closes the block.
    if (tools::startsWith(line, "}"))
        return true;

    // A "{" on the next line makes this line the header of a nested block.
    const tools::StreamMark beforeNext(stream);
    bool consumed = false;
    // Looks one line ahead to tell a plain attribute from a block header. The outcome is a built
    // child, an unknown block opened by a brace, or a line that did not belong here and has to be
    // given back.
    const std::string next = loader.readObject(stream, child, line, &consumed);
    std::string key, value;
    tools::splitFirstWord(line, key, value);
    if (child != nullptr)
    {
        // Fetched before the move, because child no longer holds the object once it is handed
        // over.
        const std::string className = child->getClassName();
        addChild(className, std::move(child));
    }
    else if (!consumed && tools::startsWith(next, "{"))
    {
        keepUnknownBlock(stream, key, value);
    }
    else if (!consumed)
    {
        // Without this rewind the line after the attribute would be lost: for "speed 3" followed
        // by "rotation 90", the rotation must still reach the loop in readAttributes.
        beforeNext.restore();
        setAttribute(key, value);
    }
    return false;
}

sf::Transformable* Graphic::transformable()
{
    return dynamic_cast<sf::Transformable*>(this);
}

const sf::Transformable* Graphic::transformable() const
{
    // The cast only lets the const form share the virtual lookup; the result is const again.
    return const_cast<Graphic*>(this)->transformable();
}

void Graphic::setPosition(const kinra::Vector2<float>& position, int mode)
{
    // Without a transform no event is raised and the graphic is not marked as placed, whereas
    // move() marks it regardless.
    if (sf::Transformable* transform = transformable())
        setPositionOf(*transform, position, mode);
}

kinra::Vector2<float> Graphic::getPosition(int mode) const
{
    if (const sf::Transformable* transform = transformable())
        return getPositionOf(*transform, mode);
    return kinra::Vector2<float>();
}

void Graphic::setScale(float x, float y)
{
    if (sf::Transformable* transform = transformable())
        transform->setScale(x, y);
}

void Graphic::move(float dx, float dy)
{
    m_placed = true;
    if (sf::Transformable* transform = transformable())
        transform->move(dx, dy);
}

void Graphic::setPositionOf(sf::Transformable& transform, const kinra::Vector2<float>& position, int mode)
{
    // Sent before the transform changes, so an observer asking for the position still gets the old
    // one; the event carries the requested value, before the map's position is subtracted.
    notifyVector(EventType::GraphicPositionSet, position);
    m_placed = true;
    // With the map at (100, 50), a world position of (130, 70) is stored as (30, 20).
    if (mode != 1 && m_map != nullptr)
        transform.setPosition(toSfml(position - toVector(m_map->getPosition())));
    else
        transform.setPosition(toSfml(position));
}

kinra::Vector2<float> Graphic::getPositionOf(const sf::Transformable& transform, int mode) const
{
    const kinra::Vector2<float> local = toVector(transform.getPosition());
    // Reverses the subtraction in setPositionOf: a stored (30, 20) on a map at (100, 50) reads as
    // (130, 70) in mode 0. The map's current position is used, so the world result follows a map
    // that moves.
    if (mode == 0 && m_map != nullptr)
        return local + toVector(m_map->getPosition());
    return local;
}

void Graphic::notifyVector(int type, const kinra::Vector2<float>& value)
{
    // A local copy, so the event points to storage that ends with this call; observers that need
    // the value later must copy it.
    kinra::Vector2<float> payload(value);
    const Event event(this, type, &payload);
    notify(event);
}

} // namespace ombel
