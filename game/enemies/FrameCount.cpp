/*
 * Supplies a frame count of at least 1, so lengths computed from it do not collapse to zero.
 */
#include "game/enemies/FrameCount.h"

#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "utils/Logger.h"

#include <set>
#include <string>

int shownFrameCount(const ombel::Sprite* sprite)
{
    const ombel::Animation* animation = sprite != nullptr ? sprite->getAnimation() : nullptr;
    if (animation != nullptr && animation->getFrameCount() > 0)
        return animation->getFrameCount();
    static std::set<std::string> reported;
    const std::string name = animation != nullptr ? animation->getName() : std::string();
    // insert reports whether the name is new; all sprites without an animation share the empty
    // name and one message.
    if (reported.insert(name).second)
        tools::Logger::print(stdout, "No frames in animation \"%s\": timed as 1 frame\n", name.c_str());
    return 1;
}
