#ifndef TESTS_GUI_WIDGETTESTSUPPORT_H
#define TESTS_GUI_WIDGETTESTSUPPORT_H

#include "Physics/Vector2.h"
#include "gui/GUIContainer.h"
#include "gui/GUIElement.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport
{

/// The plainest concrete element and container.
class Leaf : public ombel::GUIElement
{
public:
    explicit Leaf(const std::string& name, kinra::Vector2<float> size = kinra::Vector2<float>(1.f, 1.f),
                  kinra::Vector2<float> position = kinra::Vector2<float>(0.f, 0.f))
        : GUIElement(name, 0, size, position, kinra::Vector2<float>(), kinra::Vector2<float>())
    {
    }
    std::string getTypeName() const override { return "Leaf"; }
};

class Panel : public ombel::GUIContainer
{
public:
    explicit Panel(const std::string& name, kinra::Vector2<float> size = kinra::Vector2<float>(1.f, 1.f),
                   kinra::Vector2<float> position = kinra::Vector2<float>(0.f, 0.f), bool autoLayout = true)
        : GUIContainer(name, 0, size, position, kinra::Vector2<float>(), kinra::Vector2<float>())
    {
        setAutoSize(autoLayout);
        setAutoPosition(autoLayout);
    }
    std::string getTypeName() const override { return "Panel"; }
};

inline void expectVector(const kinra::Vector2<float>& actual, float x, float y, const std::string& what,
                         float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, x, tolerance) << what;
    EXPECT_NEAR(actual.y, y, tolerance) << what;
}

} // namespace testsupport

#endif
