/*
 * Collects the current level section's pictures at two depths and passes them, with their boxes
 * and texture rectangles, to m_ground, which answers the later inked queries. m_read lets read do
 * this once; after a section change, forget has to come before the next read, or the old pictures
 * stay in use.
 */
#include "tests/e2e/SectionInk.h"

#include "Core/Image.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "graphics/Sprite.h"

#include <vector>

namespace e2e
{

void SectionInk::forget()
{
    m_read = false;
    m_ground.clear();
}

void SectionInk::read()
{
    if (m_read)
        return;
    // Set before the section is looked up, so a call that finds no section also counts as the one
    // read until forget.
    m_read = true;
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    if (section == nullptr)
        return;
    std::vector<GroundInk::Picture> pictures;
    for (const auto& [depth, elements] : section->getLayers())
    {
        // The depths that stay in the world: the ground and its marks.
        if (depth != LevelSection::SplitDepth && depth != LevelSection::SplitDepth - 1)
            continue;
        for (const LevelElement& element : elements)
        {
            if (element.sprite == nullptr || element.width <= 0.f || element.height <= 0.f)
                continue;
            // The cast gives null for a missing image as well as for one of another type, so the
            // null test below drops both.
            const auto* image = dynamic_cast<const ombel::Image*>(element.sprite->getImage().get());
            // A picture drawn whole from a file of its own.
            if (image == nullptr || image->isSheetRegion() || element.sprite->getFrameRotation() != 0)
                continue;
            // The box takes two corners, not a corner and a size: baseX 100 with width 40 spans
            // 100 to 140.
            pictures.push_back({image->getPath(),
                                offbody::Box{element.baseX, element.baseY, element.baseX + element.width,
                                             element.baseY + element.height},
                                element.sprite->getTextureRect()});
        }
    }
    m_ground.read(pictures);
}

} // namespace e2e
