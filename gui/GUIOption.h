#ifndef OMBEL_GUIOPTION_H
#define OMBEL_GUIOPTION_H

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>

namespace ombel
{

class GUIElement;

/// A decoration an element keeps under its name and draws after its background. Owned by the element.
class GUIOption
{
public:
    virtual ~GUIOption();

    /// The name the element files the option under.
    virtual std::string getName() const = 0;
    /// Draws into target for element; states already carry the element's transform, so coordinates are local to
    /// the element's top-left corner.
    virtual void draw(sf::RenderTarget& target, const GUIElement& element, sf::RenderStates states) const = 0;
};

} // namespace ombel

#endif
