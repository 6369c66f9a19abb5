/*
 * Makes planks that crack under a touch and then give way. The contact callback only raises a
 * plank's touched flag; update does the rest, running the timer, choosing the crack frame and
 * finally switching the body off and letting the animation play. Each body carries a pointer to
 * its Plank, which leads back to the owner and its level. Nothing here lowers the flag, so a
 * touched plank falls even if the contact ends.
 */
#include "game/levels/cave/CavePlanks.h"

#include "Physics/ColliderObject.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/cave/CaveKit.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Cave.h"

#include <algorithm>
#include <iterator>

namespace
{

using Vec = kinra::Vector2<float>;

/// The planks' bodies and angles: levelnumbers::cave::planks.
const auto& Planks = levelnumbers::cave::planks::Planks;
// One index serves both the numbers and m_planks, so the two sizes must agree.
static_assert(std::size(levelnumbers::cave::planks::Planks) == CavePlanks::Count);
/// Each picture's corner from its plank's centre.
const Vec PlankSpriteOffset(110.f, 110.f);
const std::size_t MirroredPlank = 1;
const float FallDelay = 0.5f;
const char* const PlankAnimation = "Fall_planche";
/// The picture's frames: cracking while the body holds, then falling apart.
constexpr int CrackFrames = levelnumbers::cave::planks::CrackFrames;

} // namespace

// The bodies receive the addresses of m_planks' elements, so this object must stay where it is
// while they live. The owner is filled in first because onContact reads it, and placeSprites needs
// both bodies and sprites.
CavePlanks::CavePlanks(const MotherState* level) : m_level(level)
{
    for (Plank& plank : m_planks)
    {
        plank.owner = this;
        plank.sprite = CaveKit::animationSprite(PlankAnimation);
        // The animation stays paused while the plank holds, so that update alone picks its frames.
        plank.sprite->pauseAnimation();
    }
    m_planks[MirroredPlank].sprite->setFlipX(true);
    for (std::size_t i = 0; i < Count; ++i)
        m_planks[i].body = CaveKit::makeTurnedCollider(
            Planks[i].rect, Planks[i].angle,
            {LevelKit::centreOf(Planks[i].rect), PhysicsGroup::CavePlanks, &onContact, &m_planks[i]});
    placeSprites();
}

CavePlanks::~CavePlanks()
{
    for (Plank& plank : m_planks)
        CaveKit::destroyBody(plank.body);
    for (Plank& plank : m_planks)
        CaveKit::destroySprite(plank.sprite);
}

void CavePlanks::update()
{
    for (Plank& plank : m_planks)
    {
        if (!plank.touched)
            continue;
        plank.timer += elapsed();
        // Once the body is off, the plank is left to its animation; going further would set its
        // frame again on each update.
        if (!plank.body->isActive())
            continue;
        if (plank.timer > FallDelay)
        {
            plank.body->setActive(false);
            // Cracking uses frames 0 to CrackFrames - 1, so this is the first frame of the fall,
            // from which the animation then plays on.
            CaveKit::showFrame(plank.sprite, CrackFrames);
            plank.sprite->resumeAnimation();
        }
        else
        {
            const int crack = static_cast<int>(plank.timer / FallDelay * static_cast<float>(CrackFrames));
            // At a timer of 0.25 s the ratio is 0.5, half of CrackFrames. At exactly 0.5 s the
            // plank still holds but the ratio is 1, so the limit keeps it on the last crack frame.
            CaveKit::showFrame(plank.sprite, std::min(crack, CrackFrames - 1));
        }
    }
}

void CavePlanks::placeSprites()
{
    for (std::size_t i = 0; i < Count; ++i)
        CaveKit::placeSprite(m_planks[i].sprite, m_planks[i].body->getPosition() - PlankSpriteOffset);
}

void CavePlanks::draw() const
{
    for (const Plank& plank : m_planks)
        drawGraphic(plank.sprite, "plank");
}

void CavePlanks::declareBodyPictures(BodyPictures& pairs) const
{
    // A plank whose body has gone falls apart on its way out.
    for (const Plank& plank : m_planks)
        pairs.add("CavePlank", plank.body, plank.sprite,
                  plank.body != nullptr && !plank.body->isActive() ? BodyPictures::Gone : BodyPictures::None);
}

int CavePlanks::onContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    auto* plank = self != nullptr ? static_cast<Plank*>(self->getUserData()) : nullptr;
    // Touches made while another state is current are ignored, so a plank does not start to crack
    // behind the pause menu.
    if (plank != nullptr && CaveKit::isCurrent(plank->owner->m_level))
        plank->touched = true;
    return 0;
}
