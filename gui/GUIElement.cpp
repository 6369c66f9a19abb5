/*
 * Turns the fractional geometry of a widget tree into pixels and draws one node of it. Absolute
 * values are worked out on request by climbing the parent chain; only the transform and the
 * background's scale are stored results. refresh brings those two up to date: geometry setters and
 * setParent call it at once, while background changes set the dirty flag and wait for
 * updateIfDirty. draw uses what the last refresh stored.
 */
#include "gui/GUIElement.h"

#include "Core/DataManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/AnimationFrame.h"
#include "graphics/Sprite.h"
#include "gui/Border.h"
#include "gui/GUIContainer.h"
#include "utils/Logger.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <exception>

namespace ombel
{

bool isFiniteVector(const kinra::Vector2<float>& vector)
{
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}

// Adding 0.5 and flooring sends halves upward on both sides of zero: 2.5 gives 3 and -2.5 gives
// -2, where std::round would give -3.
kinra::Vector2<float> roundHalfUp(const kinra::Vector2<float>& vector)
{
    return kinra::Vector2<float>(std::floor(vector.x + 0.5f), std::floor(vector.y + 0.5f));
}

GUIElement::GUIElement(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
                       const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
                       kinra::Vector2<float> spare2)
    : m_name(name), m_layer(layer), m_relativePosition(relativePosition), m_relativeSize(relativeSize),
      m_spare1(spare1), m_spare2(spare2)
{
    // The qualified name is needed because this class's own setPosition hides SFML's and would
    // also refresh. With no parent yet, the pixel offset is the bare fraction.
    sf::Transformable::setPosition(relativePosition.x, relativePosition.y);
}

GUIElement::~GUIElement() = default;

// An override must call this one or clear the flag itself, or updateIfDirty would refresh on every
// call.
void GUIElement::refresh()
{
    const kinra::Vector2<float> offset = getPixelOffset();
    sf::Transformable::setPosition(offset.x, offset.y);
    layout();
    m_dirty = false;
}

kinra::Vector2<float> GUIElement::getAbsoluteSize() const
{
    return timesParentSize(m_relativeSize);
}

// Recurses up to the root. Under a parent at x 100 that is 400 wide, a relative x of 0.5 gives 100
// + 0.5 * 400 = 300.
kinra::Vector2<float> GUIElement::getAbsolutePosition() const
{
    if (m_parent == nullptr)
        return m_relativePosition;
    const GUIElement* parent = m_parent;
    return parent->getAbsolutePosition() + m_relativePosition * parent->getAbsoluteSize();
}

kinra::Vector2<float> GUIElement::getPixelOffset() const
{
    return offsetInParent();
}

kinra::Vector2<float> GUIElement::offsetInParent() const
{
    return timesParentSize(m_relativePosition);
}

kinra::Vector2<float> GUIElement::timesParentSize(const kinra::Vector2<float>& fraction) const
{
    if (m_parent == nullptr)
        return fraction;
    return fraction * static_cast<const GUIElement*>(m_parent)->getAbsoluteSize();
}

kinra::Vector2<float> GUIElement::getWindowRatio() const
{
    if (m_parent == nullptr)
        return m_relativeSize;
    return m_relativeSize * static_cast<const GUIElement*>(m_parent)->getWindowRatio();
}

void GUIElement::updateIfDirty()
{
    if (m_dirty)
        refresh();
}

void GUIElement::layout()
{
    if (m_background == nullptr || !m_stretchBackground)
        return;
    // A size such as 0.3 rounds to 0, and a zero scale would leave the sprite with a transform
    // that can't be inverted; 0.0001 keeps it non-zero.
    kinra::Vector2<float> size = roundHalfUp(getAbsoluteSize());
    if (size.x > -0.0001f && size.x < 0.0001f)
        size.x = 0.0001f;
    if (size.y > -0.0001f && size.y < 0.0001f)
        size.y = 0.0001f;
    float referenceX = 0.f;
    float referenceY = 0.f;
    // The current frame's size wins over the texture's, because one texture may hold several
    // frames. Stretching a 64 pixel frame of a 256 pixel texture to 128 needs a scale of 2, not
    // 0.5.
    const AnimationControl* control = m_background->getAnimationControl();
    const AnimationFrame* frame = control != nullptr ? control->getCurrentAnimationFrame() : nullptr;
    if (frame != nullptr)
    {
        referenceX = static_cast<float>(frame->getTextureRect().width);
        referenceY = static_cast<float>(frame->getTextureRect().height);
    }
    else if (const sf::Texture* texture = m_background->getTexture())
    {
        referenceX = static_cast<float>(texture->getSize().x);
        referenceY = static_cast<float>(texture->getSize().y);
    }
    // Without a picture there is nothing to scale to.
    if (referenceX == 0.f || referenceY == 0.f)
        return;
    m_background->sf::Sprite::setScale(size.x / referenceX, size.y / referenceY);
}

kinra::Vector2<float> GUIElement::getShareRatio(int n) const
{
    if (m_parent != nullptr)
        return static_cast<const GUIElement*>(m_parent)->getShareRatio(n);
    // Four children give 1 / sqrt(4) = 0.5 on both axes. n must be positive, since 0 would divide
    // by zero.
    const float root = std::sqrt(static_cast<float>(n));
    return kinra::Vector2<float>(1.f / root, 1.f / root);
}

kinra::Vector2<float> GUIElement::getShareOffset(int n) const
{
    if (m_parent != nullptr)
        return static_cast<const GUIElement*>(m_parent)->getShareOffset(n);
    const float root = std::sqrt(static_cast<float>(n));
    return kinra::Vector2<float>(static_cast<float>(m_index) / root, static_cast<float>(m_index) / root);
}

// The parent is stored first because refresh reads it. Detaching with null leaves the transform as
// it was.
void GUIElement::setParent(GUIContainer* parent)
{
    m_parent = parent;
    if (parent != nullptr)
        refresh();
}

// An element set to 1 answers true even below a hidden parent, as only 2 asks upward.
bool GUIElement::isVisible() const
{
    if (m_visibility == 2)
        return m_parent != nullptr && static_cast<const GUIElement*>(m_parent)->isVisible();
    return m_visibility == 1;
}

bool GUIElement::isActive() const
{
    if (m_active == 2)
        return m_parent != nullptr && static_cast<const GUIElement*>(m_parent)->isActive();
    return m_active == 1;
}

void GUIElement::setPosition(const kinra::Vector2<float>& relativePosition)
{
    if (!isFiniteVector(relativePosition))
        return;
    m_relativePosition = relativePosition;
    refresh();
}

void GUIElement::setSize(const kinra::Vector2<float>& relativeSize)
{
    if (!isFiniteVector(relativeSize))
        return;
    m_relativeSize = relativeSize;
    // The call is virtual, so a derived class redoes what depends on its size, as TextElement does
    // with its lines.
    refresh();
}

void GUIElement::setBackground(const std::string& imageName)
{
    m_background.reset();
    tools::SharedCounted<Resource> image = DataManager::getInstance()->getImage(imageName);
    if (image)
        m_background = std::make_unique<Sprite>(image);
    m_dirty = true;
}

// sprite must not be the one already held: reset would delete it and keep its address.
void GUIElement::setBackgroundSprite(Sprite* sprite)
{
    m_background.reset(sprite);
    m_dirty = true;
}

void GUIElement::setBackgroundStretched(bool stretched)
{
    m_stretchBackground = stretched;
    m_dirty = true;
}

Border* GUIElement::addOption()
{
    try
    {
        auto border = std::make_unique<Border>();
        // border is empty after the move into the table, so the raw pointer is kept for the
        // return. Earlier pointers to an option replaced here become invalid.
        Border* made = border.get();
        m_options[made->getName()] = std::move(border);
        return made;
    }
    catch (const std::exception& failure)
    {
        tools::Logger::print(stdout, "Exception caught: %s\n", failure.what());
    }
    catch (...)
    {
        tools::Logger::print(stdout, "Unknown exception caught\n");
    }
    return nullptr;
}

GUIOption* GUIElement::getOption(const std::string& name) const
{
    const auto found = m_options.find(name);
    return found != m_options.end() ? found->second.get() : nullptr;
}

void GUIElement::clearOptions()
{
    m_options.clear();
}

sf::RenderStates GUIElement::withTransform(sf::RenderStates states) const
{
    // The incoming transform stays on the left, so a point passes through this element's transform
    // first and then its parent's.
    states.transform *= getTransform();
    return states;
}

void GUIElement::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!isVisible())
        return;
    states = withTransform(states);
    if (m_background != nullptr)
        target.draw(*m_background, states);
    for (const auto& option : m_options)
        option.second->draw(target, *this, states);
}

} // namespace ombel
