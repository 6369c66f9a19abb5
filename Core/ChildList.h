#ifndef OMBEL_CHILDLIST_H
#define OMBEL_CHILDLIST_H

#include <vector>

namespace ombel
{

/// Appends child to children after making parent its parent through setParent; nothing for a null child.
template <typename Parent, typename Child>
void appendChild(Parent* parent, void (Child::*setParent)(Parent*), std::vector<Child*>& children, Child* child)
{
    if (child == nullptr)
        return;
    (child->*setParent)(parent);
    children.push_back(child);
}

/// Deletes every child of a list that owns them, from the owner's destructor.
template <typename Child>
void deleteChildren(const std::vector<Child*>& children)
{
    for (Child* child : children)
        delete child;
}

} // namespace ombel

#endif
