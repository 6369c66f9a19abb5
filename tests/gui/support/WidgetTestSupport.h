#ifndef TESTS_GUI_WIDGETTESTSUPPORT_H
#define TESTS_GUI_WIDGETTESTSUPPORT_H

#include "Core/DataManager.h"
#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "Physics/Vector2.h"
#include "gui/GUIContainer.h"
#include "gui/GUIElement.h"
#include "gui/GUISheet.h"
#include "support/InputTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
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

/// A window manager on a fake display without window and a sheet with automatic layout off; the engine
/// singletons the widgets made are destroyed after the test.
class SheetFixture : public ::testing::Test
{
protected:
    /// Video mode video; with a definition (non-zero), the letterbox scales and offsets it into the video mode.
    void makeSheet(sf::Vector2u video, sf::Vector2u definition, kinra::Vector2<int> screen)
    {
        window = ombel::SFMLManager::getInstance();
        window->setDisplayInfo(std::make_unique<FakeDisplay>(std::make_shared<bool>(true)));
        if (definition.x != 0 && definition.y != 0)
            window->setDefinition(definition.x, definition.y, 32);
        window->setVideoMode(video.x, video.y, false, 32);
        sheet = std::make_unique<ombel::GUISheet>("root", 0, screen, kinra::Vector2<float>(0.f, 0.f));
        sheet->setAutoSize(false);
        sheet->setAutoPosition(false);
    }
    void TearDown() override
    {
        sheet.reset();
        ombel::DataManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
        ombel::EventManager::destroyInstance();
    }

    ombel::SFMLManager* window = nullptr;
    std::unique_ptr<ombel::GUISheet> sheet;
};

} // namespace testsupport

#endif
