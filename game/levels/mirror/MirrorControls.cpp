/*
 * Turns wheel, shoot and interact input into changes on one list of segments. update() first steps
 * the selection, then scans the segments near the player to find his mark or turn the free mirror,
 * and last handles the shoot action, so placing uses this frame's selection. updateSegments() then
 * refreshes geometry, colours, carries and draws. The room table's indices double as positions in
 * the list, so its order must stay fixed.
 */
#include "game/levels/mirror/MirrorControls.h"

#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Mirror.h"
#include "game/entities/Player.h"
#include "game/levels/mirror/MirrorRoomTable.h"
#include "graphics/Sprite.h"

#include <cmath>

namespace
{

/// The reach within which the player works or carries a mirror.
constexpr float ControlReach = 100.f;
/// The free mirror: half length, turn per wheel step, the angle it wraps to, and the turn it wraps past.
constexpr float FreeMirrorHalf = 64.f;
constexpr float FreeMirrorStep = 3.f;
constexpr float MadeAngle = 0.1f;
constexpr float FullTurn = 360.f;

// Colours of the segments: the selected variant, mirrors in play, the rest.
const sf::Color SelectedColour(255, 255, 100, 100);
const sf::Color InPlayColour(255, 255, 255, 255);
const sf::Color DimColour(100, 100, 100, 100);

kinra::Vector2<float> heroPlace()
{
    // Without a player the place is the room's corner, outside each mark's box and out of reach of
    // the variants.
    Player* player = currentPlayer();
    return player != nullptr ? kinra::Vector2<float>(player->x, player->y) : kinra::Vector2<float>(0.f, 0.f);
}

float distanceTo(const kinra::Vector2<float>& from, float x, float y)
{
    const float dx = x - from.x;
    const float dy = y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool inside(const MirrorRoom::Mark& mark, const kinra::Vector2<float>& place)
{
    return place.x > mark.left && place.x < mark.right && place.y > mark.top && place.y < mark.bottom;
}

} // namespace

MirrorControls::MirrorControls()
{
    // Pushed in table order, so a mark's firstVariant and lastVariant index this list directly.
    // The turn is added to the angle the Mirror was made with.
    for (const MirrorRoom::SegmentPlace& place : MirrorRoom::Segments)
    {
        auto* segment = new Mirror(place.x, place.y, place.half);
        segment->kind = place.kind;
        segment->angle += place.turn;
        mirrors.push_back(segment);
    }
}

MirrorControls::~MirrorControls()
{
    for (Mirror* segment : mirrors)
        delete segment;
    mirrors.clear();
}

void MirrorControls::update(bool firstGone)
{
    ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    // Taken once, so the variant selection and the free mirror see the same wheel movement.
    const int wheel = mouse != nullptr ? mouse->takeWheelDelta() : 0;
    // Steps within the range set on an earlier frame, before the scan can change it. On mark 2 (32
    // to 34) a step past 34 goes to 32, and a step below 32 goes to 34.
    if (wheel < 0 && ++selectedVariant > variantLast)
        selectedVariant = variantFirst;
    if (wheel > 0 && --selectedVariant < variantFirst)
        selectedVariant = variantLast;

    const kinra::Vector2<float> place = heroPlace();
    for (std::size_t i = mirrors.size(); i-- > 0;)
    {
        Mirror& segment = *mirrors[i];
        float d = 0.f;
        if (segment.kind == MIRROR_VARIANT)
            markDistance = distanceTo(place, segment.x, segment.y);
        if (segment.kind == MIRROR_FREE)
            d = distanceTo(place, segment.x, segment.y);
        // Variants of one mark share a centre, so selectMark may run several times a frame;
        // repeats give the same result. When no variant is in reach it does not run, and markZone
        // keeps its last value.
        if (markDistance < ControlReach && segment.kind == MIRROR_VARIANT)
            selectMark(place);
        else if (segment.kind == MIRROR_FREE && d < ControlReach && firstGone)
            turnFree(segment, wheel);
    }

    if (playerActions().shoot != 0)
        putInPlay(mouse, firstGone);

    // Forgets the choice, so the next free mark entered starts at its own first variant.
    if (markZone == NoMark)
        variantChosen = false;
}

void MirrorControls::selectMark(const kinra::Vector2<float>& place)
{
    // A box extends 64 from its variants' centre, its corners about 90.5 away, all within the
    // reach of 100. A player walking off a mark therefore crosses a strip where this value stands
    // and the selection is dropped.
    markZone = NoMark;
    for (int mark = 0; mark < MirrorRoom::MarkCount; ++mark)
    {
        const MirrorRoom::Mark& box = MirrorRoom::Marks[mark];
        // A used mark is passed over, so standing on it counts as being on no mark.
        if (inside(box, place) && markUsed[static_cast<std::size_t>(mark)] == 0)
        {
            // Zones count from 1, so the arrays are indexed with markZone - 1.
            markZone = mark + 1;
            variantFirst = box.firstVariant;
            variantLast = box.lastVariant;
            break;
        }
    }
    if (markZone == NoMark)
    {
        selectedVariant = NoVariant;
        return;
    }
    // Only on entering the mark; on later frames the wheel's choice must survive.
    if (!variantChosen)
    {
        selectedVariant = variantFirst;
        variantChosen = true;
    }
    // Rewritten each frame while the mark is free and left alone once it is used, so it ends up
    // holding the variant put in play, which resetMarks() needs.
    placedVariant[static_cast<std::size_t>(markZone - 1)] = selectedVariant;
}

void MirrorControls::turnFree(Mirror& segment, int wheel)
{
    if (wheel > 0)
        segment.angle += FreeMirrorStep;
    if (wheel < 0)
        segment.angle -= FreeMirrorStep;
    // 358 plus a step of 3 is 361 and becomes 0.1, while exactly 360 stays. Turning the other way
    // does not wrap: 0.1 goes to -2.9.
    if (segment.angle > FullTurn || segment.angle == 0.f)
        segment.angle = MadeAngle;
}

void MirrorControls::putInPlay(ombel::Mouse* mouse, bool firstGone)
{
    // Zones 1 to 3 place a variant; both 0, before any mark was met, and NoMark go on to the free
    // mirror.
    if (markZone >= 1 && markZone < NoMark)
    {
        // NoVariant, 100, lies beyond the list's at most 40 entries, so this bound also rejects
        // it.
        if (selectedVariant >= 0 && selectedVariant < static_cast<int>(mirrors.size()))
            mirrors[static_cast<std::size_t>(selectedVariant)]->kind = MIRROR_ACTIVE;
        markUsed[static_cast<std::size_t>(markZone - 1)] = MarkInPlay;
    }
    else if (firstGone && freeMirrorCount == 0 && mouse != nullptr)
    {
        // Never set back here, so a second free mirror cannot be made, even after resetMarks().
        freeMirrorCount = 1;
        const kinra::Vector2<float> at = mouse->getPosition(false);
        auto* free = new Mirror(at.x, at.y, FreeMirrorHalf);
        free->kind = MIRROR_FREE;
        // Appended last, which leaves the table's indices unchanged.
        mirrors.push_back(free);
    }
}

void MirrorControls::updateSegments()
{
    const kinra::Vector2<float> place = heroPlace();
    const bool carrying = playerActions().interactHeld != 0;
    for (std::size_t i = mirrors.size(); i-- > 0;)
    {
        Mirror& segment = *mirrors[i];
        segment.updateGeometry();
        const float d = distanceTo(place, segment.x, segment.y);
        sf::Color colour = DimColour;
        if (segment.kind == MIRROR_VARIANT && static_cast<int>(i) == selectedVariant && d < ControlReach)
            colour = SelectedColour;
        else if (segment.kind == MIRROR_ACTIVE || segment.kind == MIRROR_FREE)
            colour = InPlayColour;
        segment.sprite->setColor(colour);
        if (segment.kind == MIRROR_FREE && d < ControlReach && carrying)
        {
            // Moved after updateGeometry(), so the geometry takes up the new place on the next
            // call.
            segment.x = place.x;
            segment.y = place.y;
        }
        // Walls get geometry for the beam but are not drawn.
        if (segment.kind == MIRROR_ACTIVE || segment.kind == MIRROR_VARIANT || segment.kind == MIRROR_FREE)
            drawGraphic(segment.sprite.get(), "mirror");
    }
}

void MirrorControls::resetMarks()
{
    for (int& placed : placedVariant)
    {
        // 0 can mean none because index 0 is a wall. A variant that was selected but never placed
        // is already MIRROR_VARIANT, so writing it again changes nothing.
        if (placed != 0 && placed < static_cast<int>(mirrors.size()))
            mirrors[static_cast<std::size_t>(placed)]->kind = MIRROR_VARIANT;
        placed = 0;
    }
    markUsed.fill(0);
}
