#ifndef OMBEL_GUIELEMENT_H
#define OMBEL_GUIELEMENT_H

#include "Physics/Vector2.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include <map>
#include <memory>
#include <string>

namespace ombel
{

class Border;
class GUIContainer;
class GUIOption;
class Sprite;

/// A node of the widget tree. Its relative position and size are fractions of the parent's absolute size; its
/// absolute values are window pixels (the root sheet answers with the window's letterbox). The SFML transform
/// position holds the pixel offset inside the parent, so drawing chains the transforms. A change of geometry marks
/// the element dirty or refreshes it at once (see each setter); updateIfDirty refreshes a dirty element.
/// Visibility and activity are 0 off, 1 on, 2 inherit from the parent (off without a parent). Main thread only.
class GUIElement : public sf::Drawable, public sf::Transformable
{
public:
    GUIElement(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
               const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
               kinra::Vector2<float> spare2);
    ~GUIElement() override;

    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    /// Sets the transform position to the pixel offset, lays the background out and clears the dirty flag.
    virtual void refresh();
    /// Relative size times the parent's absolute size; the relative size itself without a parent.
    virtual kinra::Vector2<float> getAbsoluteSize() const;
    /// The parent's absolute position plus the relative position times its absolute size; the relative position
    /// itself without a parent.
    virtual kinra::Vector2<float> getAbsolutePosition() const;
    /// Relative position times the parent's absolute size; the relative position itself without a parent.
    virtual kinra::Vector2<float> getPixelOffset() const;
    /// Relative size times the parent's window ratio; the relative size itself without a parent.
    virtual kinra::Vector2<float> getWindowRatio() const;
    /// The relative position (not the transform's).
    virtual kinra::Vector2<float> getPosition() const { return m_relativePosition; }
    /// The relative size.
    virtual kinra::Vector2<float> getSize() const { return m_relativeSize; }
    virtual std::string getTypeName() const = 0;
    virtual void updateIfDirty();
    /// Scales a stretched background to the absolute size (rounded half up, no component below 0.0001); a
    /// background without texture or frame size is left as it is.
    virtual void layout();
    /// The relative size this element takes among n children of an auto-sizing container: the parent's answer,
    /// or (1, 1) / sqrt(n) without a parent.
    virtual kinra::Vector2<float> getShareRatio(int n) const;
    /// The relative position among n children: the parent's answer, or (index, index) / sqrt(n) without one.
    virtual kinra::Vector2<float> getShareOffset(int n) const;

    const std::string& getName() const { return m_name; }
    int getLayer() const { return m_layer; }
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    /// Not owned: the container holding the element, or null.
    GUIContainer* getParent() const { return m_parent; }
    /// A non-null parent refreshes the element.
    void setParent(GUIContainer* parent);

    /// Resolved visibility: 1 true, 0 false, 2 the parent's (false without one).
    bool isVisible() const;
    int getVisibility() const { return m_visibility; }
    void setVisible(int visibility) { m_visibility = visibility; }
    /// Resolved activity, as isVisible.
    bool isActive() const;
    void setActive(int active) { m_active = active; }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    /// Store the relative value and refresh at once; NaN and infinite components are refused.
    void setPosition(const kinra::Vector2<float>& relativePosition);
    void setSize(const kinra::Vector2<float>& relativeSize);
    /// Two vectors kept for the element's owner; nothing reads them.
    const kinra::Vector2<float>& getSpare1() const { return m_spare1; }
    const kinra::Vector2<float>& getSpare2() const { return m_spare2; }
    void setSpare1(const kinra::Vector2<float>& value) { m_spare1 = value; }
    void setSpare2(const kinra::Vector2<float>& value) { m_spare2 = value; }

    /// Replaces the background by a sprite of the registered image of that name, or by none when no image has
    /// it; marks dirty.
    void setBackground(const std::string& imageName);
    /// Takes ownership of sprite (may be null), deleting the old one; marks dirty.
    void setBackgroundSprite(Sprite* sprite);
    /// The element's own, or null.
    Sprite* getBackgroundSprite() const { return m_background.get(); }
    /// Also marks dirty.
    void setBackgroundStretched(bool stretched);
    bool isBackgroundStretched() const { return m_stretchBackground; }

    /// Files a new default border under its name, replacing (and deleting) the option filed there; returns it,
    /// owned by the element. Null when making it throws (the failure is logged).
    Border* addOption();
    /// The option filed under name, owned by the element; null when none.
    GUIOption* getOption(const std::string& name) const;
    bool hasOptions() const { return !m_options.empty(); }
    void clearOptions();

protected:
    /// Draws the background and the options when the element's visibility resolves to true.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    /// The states with this element's transform combined.
    sf::RenderStates withTransform(sf::RenderStates states) const;
    /// Relative position times the parent's absolute size, or the relative position without a parent.
    kinra::Vector2<float> offsetInParent() const;
    /// fraction times the parent's absolute size; fraction itself without a parent.
    kinra::Vector2<float> timesParentSize(const kinra::Vector2<float>& fraction) const;
    /// Raw setters for containers that place children without refreshing them.
    void storeSize(const kinra::Vector2<float>& relativeSize) { m_relativeSize = relativeSize; }
    void storePosition(const kinra::Vector2<float>& relativePosition) { m_relativePosition = relativePosition; }

    friend class GUIContainer;

private:
    bool m_dirty = true;
    std::string m_name;
    int m_layer;
    int m_index = -1;
    GUIContainer* m_parent = nullptr;
    int m_tag = 0;
    int m_active = 2;
    int m_visibility = 2;
    kinra::Vector2<float> m_relativePosition;
    kinra::Vector2<float> m_relativeSize;
    kinra::Vector2<float> m_spare1;
    kinra::Vector2<float> m_spare2;
    std::unique_ptr<Sprite> m_background;
    bool m_stretchBackground = false;
    std::map<std::string, std::unique_ptr<GUIOption>> m_options;
};

/// Whether both components are finite.
bool isFiniteVector(const kinra::Vector2<float>& vector);
/// Each component rounded half up (a fractional part of 0.5 or more goes up).
kinra::Vector2<float> roundHalfUp(const kinra::Vector2<float>& vector);

} // namespace ombel

#endif
