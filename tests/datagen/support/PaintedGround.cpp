#include "support/PaintedGround.h"

#include <cmath>

namespace testsupport
{

bool contains(const datagen::PaintedElement& element, float x, float y)
{
    return x >= element.x && y >= element.y && x < element.x + element.width && y < element.y + element.height;
}

datagen::Rgba pixelOf(const Painted& picture, float x, float y)
{
    const datagen::PaintedElement& element = picture.first;
    const datagen::Canvas& canvas = picture.second;
    return canvas.at(static_cast<int>((x - element.x) * canvas.width() / element.width),
                     static_cast<int>((y - element.y) * canvas.height() / element.height));
}

PaintedGround::PaintedGround(const datagen::LevelLayout& layout)
{
    for (const datagen::PaintedElement& element : datagen::GroundPainter::elements(layout))
        if (element.zone >= 0)
            (element.file.rfind("ground", 0) == 0 ? m_pictures : m_bands)
                .emplace_back(element, datagen::GroundPainter::paint(layout, element));
}

datagen::Rgba PaintedGround::operator()(float x, float y) const
{
    for (const Painted& band : m_bands)
        if (contains(band.first, x, y))
            return pixelOf(band, x, y);
    for (const Painted& picture : m_pictures)
        if (contains(picture.first, x, y))
            return pixelOf(picture, x, y);
    return datagen::Rgba{};
}

float PaintedGround::opaqueBelow(float x, float y, float bottom) const
{
    for (float row = std::floor(y) + 0.5f; row < bottom; row += 1.f)
        if ((*this)(x, row).a == 255)
            return std::floor(row);
    return NAN;
}

} // namespace testsupport
