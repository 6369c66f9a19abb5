#ifndef OMBEL_GUISHEET_H
#define OMBEL_GUISHEET_H

#include "gui/GUIContainer.h"

namespace ombel
{

/// The root container of a screen: its absolute size is the screen size times the window's letterbox scale and
/// its absolute position the letterbox offset (window pixels), so every widget below it follows the window. Its
/// relative size is (1, 1); visibility and activity are 1. Main thread only.
class GUISheet : public GUIContainer
{
public:
    GUISheet(const std::string& name, int layer, const kinra::Vector2<int>& screenSize,
             const kinra::Vector2<float>& relativePosition);

    kinra::Vector2<float> getAbsoluteSize() const override;
    kinra::Vector2<float> getAbsolutePosition() const override;
    /// Relative position times the parent's absolute size, or the sheet's own without a parent.
    kinra::Vector2<float> getPixelOffset() const override;
    /// Screen size divided by the size of the window's current view; (1, 1) while there is no window.
    kinra::Vector2<float> getWindowRatio() const override;
    std::string getTypeName() const override { return "Sheet"; }

    /// Stores both truncated to integers and refreshes; NaN and infinite sizes are refused.
    void setScreenSize(float width, float height);
    const kinra::Vector2<int>& getScreenSize() const { return m_screenSize; }

private:
    kinra::Vector2<int> m_screenSize;
};

} // namespace ombel

#endif
