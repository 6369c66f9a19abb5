#ifndef OMBEL_GUICONTAINER_H
#define OMBEL_GUICONTAINER_H

#include "gui/GUIElement.h"

#include <map>
#include <string>

namespace ombel
{

/// An element with children, owned and kept by key (the smallest free integer when added) and by name (unique in
/// the container). Drawing, updating and refreshing visit the children in ascending key order. With auto size or
/// auto position on, every addChild gives each child its share of the container (getShareRatio,
/// getShareOffset). Main thread only.
class GUIContainer : public GUIElement
{
public:
    GUIContainer(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
                 const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
                 kinra::Vector2<float> spare2);
    /// Deletes the children in key order.
    ~GUIContainer() override;

    /// Own refresh, then every child's.
    void refresh() override;
    /// Refresh (the whole subtree) when dirty, then every child's updateIfDirty.
    void updateIfDirty() override;

    /// Own element refresh, then refreshAll of the children that are containers.
    virtual void refreshAll();
    virtual kinra::Vector2<float> getChildScale() const { return kinra::Vector2<float>(1.f, 1.f); }
    /// Takes ownership of element and returns true; when a child already has its name (or element is null),
    /// nothing changes and false is returned: the caller keeps the element.
    virtual bool addChild(GUIElement* element);
    /// Places element at the right neighbour's x and the lower neighbour's y among the children when both exist
    /// (else it keeps its position), then adds it with auto position suspended; auto position is left on.
    /// Ownership and the result as addChild.
    virtual bool appendChild(GUIElement* element);
    /// Takes the child out of both tables and hands it to the caller, parentless; null for an unknown key.
    virtual GUIElement* detachChild(int key);
    /// Deletes the child of that key; nothing for an unknown key.
    virtual void removeChild(int key);

    /// The child of that key, owned by the container; null when none.
    GUIElement* getChild(int key) const;
    /// The direct child of that name, else the first found depth-first in the child containers (name order);
    /// null when none. Owned by its container.
    GUIElement* findChild(const std::string& name) const;
    int getChildCount() const { return static_cast<int>(m_children.size()); }
    /// The smallest non-negative key no child has.
    int nextFreeIndex() const;
    void removeAllChildren();
    const std::map<int, GUIElement*>& getChildren() const { return m_children; }

    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool getAutoSize() const { return m_autoSize; }
    void setAutoPosition(bool autoPosition) { m_autoPosition = autoPosition; }
    bool getAutoPosition() const { return m_autoPosition; }

    /// Enables (true) or disables every interactive descendant.
    void setInteractionEnabled(bool enabled);

protected:
    /// The element's drawing, then the visible children with the container's transform.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    bool m_autoSize = true;
    bool m_autoPosition = true;
    std::map<int, GUIElement*> m_children;
    std::map<std::string, GUIElement*> m_childrenByName;
};

} // namespace ombel

#endif
