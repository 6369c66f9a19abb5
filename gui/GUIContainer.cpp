/*
 * Owns child elements and passes refreshes, updates, drawing and interaction switches down the
 * tree. Each child is filed twice, in m_children by index and in m_childrenByName by name, and
 * both maps must change together, as addChild() and detachChild() do. Adding a child hands its
 * ownership to the container and may share out size and position among all children; detaching
 * hands ownership back to the caller.
 */
#include "gui/GUIContainer.h"

#include "gui/UserInteract.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace ombel
{

GUIContainer::GUIContainer(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
                           const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
                           kinra::Vector2<float> spare2)
    : GUIElement(name, layer, relativeSize, relativePosition, spare1, spare2)
{
}

GUIContainer::~GUIContainer()
{
    // Runs here, while the maps and the GUIElement part still exist for child destructors that
    // look at them.
    removeAllChildren();
}

void GUIContainer::refresh()
{
    GUIElement::refresh();
    for (const auto& child : m_children)
        child.second->refresh();
}

void GUIContainer::updateIfDirty()
{
    if (isDirty())
        refresh();
    // Runs even when the container itself is clean, so a dirty child deeper down still gets its
    // refresh.
    for (const auto& child : m_children)
        child.second->updateIfDirty();
}

void GUIContainer::refreshAll()
{
    GUIElement::refresh();
    for (const auto& child : m_children)
    {
        if (auto* container = dynamic_cast<GUIContainer*>(child.second))
            container->refreshAll();
    }
}

bool GUIContainer::addChild(GUIElement* element)
{
    // On refusal the caller keeps ownership. Only direct children are compared; the same name may
    // occur deeper in the tree.
    if (element == nullptr || m_childrenByName.count(element->getName()) != 0)
        return false;
    const int key = nextFreeIndex();
    m_children[key] = element;
    m_childrenByName[element->getName()] = element;
    element->setIndex(key);
    element->setParent(this);
    // Sharing must follow setIndex(), since an offset such as Button's is computed from the index.
    // All children are gone through, not just the new one, because their shares depend on the
    // count.
    if (m_autoSize || m_autoPosition)
    {
        const int n = getChildCount();
        for (const auto& entry : m_children)
        {
            GUIElement* child = entry.second;
            if (m_autoSize)
            {
                child->storeSize(child->getShareRatio(n));
                child->refresh();
            }
            if (m_autoPosition)
            {
                child->storePosition(child->getShareOffset(n));
                child->refresh();
            }
            if (child != element)
                child->refresh();
        }
    }
    element->setDirty(true);
    return true;
}

bool GUIContainer::appendChild(GUIElement* element)
{
    if (element == nullptr || m_childrenByName.count(element->getName()) != 0)
        return false;
    const kinra::Vector2<float> position = element->getPosition();
    const GUIElement* right = nullptr;
    const GUIElement* below = nullptr;
    // Finds the nearest child position strictly to the right and the nearest strictly below. For
    // an element at (0.2, 0.2) and children at (0.5, 0.1) and (0.7, 0.6), these are 0.5 across and
    // 0.6 down, so it moves to (0.5, 0.6). If either is missing, it keeps its position.
    for (const auto& entry : m_children)
    {
        const kinra::Vector2<float> other = entry.second->getPosition();
        if (other.x > position.x && (right == nullptr || other.x < right->getPosition().x))
            right = entry.second;
        if (other.y > position.y && (below == nullptr || other.y < below->getPosition().y))
            below = entry.second;
    }
    if (right != nullptr && below != nullptr)
        element->storePosition(kinra::Vector2<float>(right->getPosition().x, below->getPosition().y));
    element->refresh();
    // Off during addChild(), which would otherwise replace the position chosen above with a shared
    // offset.
    m_autoPosition = false;
    const bool added = addChild(element);
    m_autoPosition = true;
    return added;
}

GUIElement* GUIContainer::detachChild(int key)
{
    const auto found = m_children.find(key);
    if (found == m_children.end())
        return nullptr;
    GUIElement* child = found->second;
    m_children.erase(found);
    // Looks the entry up by the child's present name, so a child must not be renamed while it is
    // filed, or a stale pointer stays in the map. The other children keep their indices and
    // shares.
    m_childrenByName.erase(child->getName());
    child->setParent(nullptr);
    return child;
}

void GUIContainer::removeChild(int key)
{
    // An unknown key yields null, and deleting null does nothing.
    delete detachChild(key);
}

GUIElement* GUIContainer::getChild(int key) const
{
    const auto found = m_children.find(key);
    return found != m_children.end() ? found->second : nullptr;
}

GUIElement* GUIContainer::findChild(const std::string& name) const
{
    // Direct children win over deeper ones of the same name; only then are nested containers
    // searched, each to its full depth.
    const auto found = m_childrenByName.find(name);
    if (found != m_childrenByName.end())
        return found->second;
    for (const auto& entry : m_childrenByName)
    {
        if (const auto* container = dynamic_cast<const GUIContainer*>(entry.second))
        {
            if (GUIElement* deep = container->findChild(name))
                return deep;
        }
    }
    return nullptr;
}

int GUIContainer::nextFreeIndex() const
{
    // Relies on ascending keys: the first key that differs from the counter marks a gap. Keys 0,
    // 1, 3 give 2, and no children give 0, so the index of a removed child is used again.
    int key = 0;
    for (const auto& entry : m_children)
    {
        if (entry.first != key)
            break;
        ++key;
    }
    return key;
}

void GUIContainer::removeAllChildren()
{
    // Take each child out before deleting it: a child's destructor may still look at its siblings.
    while (!m_children.empty())
        removeChild(m_children.begin()->first);
}

void GUIContainer::setInteractionEnabled(bool enabled)
{
    for (const auto& entry : m_children)
    {
        // Two separate tests, since a child can be both: a Button is switched itself and then
        // passes the switch on to its own children. The container on which this is called is not
        // switched.
        if (auto* interactive = dynamic_cast<UserInteract*>(entry.second))
        {
            if (enabled)
                interactive->enable();
            else
                interactive->disable();
        }
        if (auto* container = dynamic_cast<GUIContainer*>(entry.second))
            container->setInteractionEnabled(enabled);
    }
}

void GUIContainer::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    GUIElement::draw(target, states);
    if (!isVisible())
        return;
    // Applied to the local copy of states after the container's own drawing, so the transform
    // reaches the children but not the caller. Children come after the container and therefore
    // appear on top of it.
    states = withTransform(states);
    for (const auto& entry : m_children)
    {
        if (entry.second->isVisible())
            target.draw(*entry.second, states);
    }
}

} // namespace ombel
