/*
 * Measures how far the drawn ink of one class of entity reaches past its main body, and the body
 * past the ink, then compares the result with the figures' table. The sampler works on alternating
 * calls: afterDraw notes each body's box, afterUpdate pairs that box with the one after the
 * update, and the next afterDraw judges the pictures against both and the current box. A figure
 * therefore gives its first sample at its second draw at the earliest, with an update between. The
 * largest value per side gathers under the picture's name, and expectRowsHold reads that map at
 * the end.
 */
#include "support/FigureReach.h"

#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/IceDragon.h"
#include "game/entities/Entity.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/Ink.h"
#include "tests/shared/PictureNames.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace testsupport
{

namespace
{

/// The class of entity, demangled.
std::string classOf(const Entity& entity)
{
    int status = 0;
    // With a null output buffer the demangler allocates the text with malloc, so the pointer is
    // released with std::free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(entity).name(), nullptr, nullptr, &status), std::free);
    // When demangling fails the raw type name is used. Either text is copied into the returned
    // string before demangled releases its buffer.
    return status == 0 && demangled ? demangled.get() : typeid(entity).name();
}

/// The ink of every frame of the generated picture name, read once.
const std::vector<Ink>& framesOf(const std::string& name)
{
    // References into a std::map survive later insertions, so a caller may keep the returned
    // vector while other names are added.
    static std::map<std::string, std::vector<Ink>> inks;
    const auto found = inks.find(name);
    if (found != inks.end())
        return found->second;
    const datagen::AssetRow* row = generatedRow(name);
    // A name the generator has no row for is stored as an empty vector, so it is not looked up
    // again and widestOf finds no frame to measure.
    return inks.emplace(name, row != nullptr ? inkOfFrames(*row) : std::vector<Ink>()).first->second;
}

// Turns an index into a side, so the loops below can treat all four alike: 0 top, 1 left, 2 right,
// and any other value bottom.
float& side(figures::Reach& reach, int index)
{
    switch (index)
    {
        case 0:
            return reach.top;
        case 1:
            return reach.left;
        case 2:
            return reach.right;
        default:
            return reach.bottom;
    }
}

float side(const figures::Reach& reach, int index)
{
    // The cast only reuses the switch above: the side is read and returned by value, so the const
    // reach is not changed.
    return side(const_cast<figures::Reach&>(reach), index);
}

// Must stay in the index order of side() and beyond(), or failures would name the wrong side.
constexpr const char* SideNames[] = {"top", "left", "right", "bottom"};
/// The measure's rounding (px).
constexpr float Epsilon = 0.01f;

/// How far box a reaches beyond box b on each side (top, left, right, bottom).
std::array<float, 4> beyond(const WorldBox& a, const WorldBox& b)
{
    // World y grows downwards, so top and left are subtracted the other way round from right and
    // bottom. With a.top 10 and b.top 14 the result is 4, beyond; a negative value means a ends
    // inside b on that side.
    return {b.top - a.top, b.left - a.left, a.right - b.right, a.bottom - b.bottom};
}

/// The widest of a picture's frames, as sprite places it, against the body's places: each side on the place that fits
/// it best, as the check takes it.
Widest widestOf(const ombel::Sprite& sprite, const std::vector<WorldBox>& places)
{
    Widest widest;
    // A flip flag and a negative x scale each mirror the picture, and together they cancel out,
    // hence the inequality.
    const bool flipped = sprite.isFlipX() != (sprite.getScale().x < 0.f);
    for (const Ink& ink : framesOf(picturenames::shown(sprite)))
    {
        // Right less than left marks a frame without ink, which has no edges to compare.
        if (ink.right < ink.left)
            continue;
        const WorldBox drawn = worldBoxOf(sprite, ink);
        for (int s = 0; s < 4; ++s)
        {
            // Each side takes the smallest overhang over all places, so different sides may be
            // fitted by different places. With ink ending at 50 and places ending at 40, 44 and
            // 47, the right side counts 3. The start value only has to exceed real distances;
            // afterDraw passes three places.
            float out = 1e9f;
            float in = 1e9f;
            for (const WorldBox& place : places)
            {
                out = std::min(out, beyond(drawn, place)[static_cast<std::size_t>(s)]);
                in = std::min(in, beyond(place, drawn)[static_cast<std::size_t>(s)]);
            }
            // As drawn unflipped: a flipped picture's left is its art's right.
            const int as = flipped && (s == 1 || s == 2) ? 3 - s : s;
            // The maximum over the frames makes the frame that reaches farthest decide each side.
            side(widest.ink, as) = std::max(side(widest.ink, as), out);
            side(widest.body, as) = std::max(side(widest.body, as), in);
        }
    }
    widest.samples = 1;
    return widest;
}

} // namespace

FigureSampler::FigureSampler(std::string kind) : m_kind(std::move(kind)) {}

// The spider must be recognised before the general rule, since its body is not looked for in
// bodies. Null means that the entity has no body to measure against, and figures() leaves such an
// entity out.
const kinra::PhysicObject* FigureSampler::mainBody(const Entity& figure)
{
    if (const auto* spider = dynamic_cast<const GiantSpider*>(&figure))
        return spider->body.object;
    return figure.bodies.empty() ? nullptr : figure.bodies.front();
}

std::vector<const Entity*> FigureSampler::figures(const std::vector<Entity*>& others) const
{
    std::vector<const Entity*> found;
    const auto add = [this, &found](const Entity* entity)
    {
        // The null test comes first because the later ones dereference the entity. The class must
        // match exactly, so a subclass is not counted. The last test drops repeats, such as a
        // player who also stands in characters. Whatever passes has a graphic and a main body,
        // which afterDraw and afterUpdate dereference without asking again.
        if (entity != nullptr && entity->graphic != nullptr && mainBody(*entity) != nullptr &&
            classOf(*entity) == m_kind && std::find(found.begin(), found.end(), entity) == found.end())
            found.push_back(entity);
    };
    const GameManager* game = GameManager::getInstance();
    for (const Entity* entity : game->characters)
        add(entity);
    for (const Entity* entity : game->objects)
        add(entity);
    add(currentPlayer());
    for (const Entity* entity : others)
        add(entity);
    return found;
}

void FigureSampler::afterDraw(const std::vector<Entity*>& others)
{
    std::map<const Entity*, WorldBox> start;
    for (const Entity* figure : figures(others))
    {
        const WorldBox now = bodyBoxOf(*mainBody(*figure));
        // Noted before the skip below, because afterUpdate takes only figures found in m_start: a
        // figure left out here would never get judged.
        start[figure] = now;
        // Judged once an update has placed its picture.
        const auto placed = m_placed.find(figure);
        if (placed == m_placed.end())
            continue;
        // The picture may have been placed from the body before or after it moved in the update,
        // so both boxes count beside the present one.
        const std::vector<WorldBox> places = {now, placed->second[0], placed->second[1]};
        std::vector<const ombel::Sprite*> pictures = {figure->graphic};
        if (const auto* dragon = dynamic_cast<const IceDragon*>(figure); dragon != nullptr && dragon->blowing)
            pictures.push_back(dragon->breathSprite.get());
        // Pictures drawn together: the farthest ink on each side, the body beyond the nearest.
        Widest together = widestOf(*pictures.front(), places);
        // Two pictures cover the body jointly. With ink reaching 5 and 12 px past it, 12 counts;
        // with the body showing 8 and 3 px past them, only 3 px stay uncovered.
        for (std::size_t i = 1; i < pictures.size(); ++i)
        {
            const Widest other = widestOf(*pictures[i], places);
            for (int s = 0; s < 4; ++s)
            {
                side(together.ink, s) = std::max(side(together.ink, s), side(other.ink, s));
                side(together.body, s) = std::min(side(together.body, s), side(other.body, s));
            }
        }
        // Filed under the figure's own picture, so several figures showing the same picture widen
        // one entry. A new entry starts with 0 samples.
        Widest& seen = m_widest[picturenames::shown(*figure->graphic)];
        for (int s = 0; s < 4; ++s)
        {
            const float ink = std::max(0.f, side(together.ink, s));
            const float body = std::max(0.f, side(together.body, s));
            // The first sample replaces the entry's initial values instead of being compared with
            // them.
            side(seen.ink, s) = seen.samples == 0 ? ink : std::max(side(seen.ink, s), ink);
            side(seen.body, s) = seen.samples == 0 ? body : std::max(side(seen.body, s), body);
        }
        // Counted after all four sides, since they use a count of 0 to recognise the first sample.
        ++seen.samples;
    }
    // Replacing the whole map drops figures that are gone, so their pointers do not linger as
    // keys.
    m_start = std::move(start);
}

void FigureSampler::afterUpdate(const std::vector<Entity*>& others)
{
    std::map<const Entity*, std::array<WorldBox, 2>> placed;
    for (const Entity* figure : figures(others))
    {
        const auto start = m_start.find(figure);
        // A figure that appeared during the update has no start box. It is left out here and
        // judged after the next update.
        if (start != m_start.end())
            placed[figure] = {start->second, bodyBoxOf(*mainBody(*figure))};
    }
    m_placed = std::move(placed);
}

void expectRowsHold(const std::string& kind, const std::map<std::string, Widest>& seen)
{
    const auto line = [](const std::string& picture, const Widest& widest)
    {
        std::ostringstream out;
        // Sides are rounded up to whole pixels for the message only, so 3.2 prints as 4 while the
        // checks use the exact value.
        out << picture << ": ink {" << std::ceil(widest.ink.top) << ", " << std::ceil(widest.ink.left) << ", "
            << std::ceil(widest.ink.right) << ", " << std::ceil(widest.ink.bottom) << "}, body {"
            << std::ceil(widest.body.top) << ", " << std::ceil(widest.body.left) << ", " << std::ceil(widest.body.right)
            << ", " << std::ceil(widest.body.bottom) << "} over " << widest.samples << " draws";
        return out.str();
    };
    for (const auto& [picture, widest] : seen)
        EXPECT_NE(figures::figureShowing(kind, picture), nullptr)
            << kind << " shows a picture of no row: " << line(picture, widest);
    std::ostringstream open;
    const figures::Figure* faulted = nullptr;
    for (const figures::Figure& row : figures::table())
    {
        if (kind != row.kind)
            continue;
        bool showsFault = false;
        for (const std::string& picture : row.pictures)
        {
            const auto found = seen.find(picture);
            if (found == seen.end())
            {
                ADD_FAILURE() << row.name << ": " << kind << " never showed " << picture;
                continue;
            }
            const Widest& widest = found->second;
            bool beyondFault = false;
            for (int s = 0; s < 4; ++s)
            {
                const float ink = side(widest.ink, s);
                const float body = side(widest.body, s);
                // The ink is bounded from both sides: the measure may pass the row by Epsilon
                // only, and the row may pass the measure by Slack at most. For a row of 12, a
                // measure of 12.005 holds and 12.5 fails.
                EXPECT_LE(ink, side(row.ink, s) + Epsilon)
                    << row.name << ", " << SideNames[s] << " ink beyond its row; " << line(picture, widest);
                EXPECT_LE(side(row.ink, s), ink + figures::Slack)
                    << row.name << ", " << SideNames[s] << " ink: the row is not tight; " << line(picture, widest);
                // Only the tightness of the body is checked here. Its upper bound comes last in
                // the loop, because a row with an open fault may exceed it without failing.
                EXPECT_LE(side(row.body, s), body + figures::Slack)
                    << row.name << ", " << SideNames[s] << " body: the row is not tight; " << line(picture, widest);
                // A standing figure's feet meet its body's bottom within 3 px; else a standing or flying figure's
                // body lies wholly under it.
                if (row.stance == figures::Stance::Stands && s == 3)
                {
                    EXPECT_LE(std::max(side(row.ink, s), side(row.body, s)), figures::FeetTolerance)
                        << row.name << ": a standing figure's feet meet its body's bottom";
                }
                else if (row.stance != figures::Stance::Free)
                {
                    // Applies to all four sides of a flying figure and to a standing one's top,
                    // left and right; Stance::Free is exempt.
                    EXPECT_EQ(side(row.body, s), 0.f)
                        << row.name << ": a standing or flying figure's body lies wholly under it, " << SideNames[s];
                }
                if (body <= side(row.body, s) + Epsilon)
                    continue;
                if (row.openFault != nullptr)
                    beyondFault = true;
                else
                    ADD_FAILURE() << row.name << ", " << SideNames[s] << " body beyond its row; "
                                  << line(picture, widest);
            }
            if (beyondFault)
            {
                open << "\n" << line(picture, widest);
                faulted = &row;
                showsFault = true;
            }
        }
        // An open fault has to be seen in at least one of the row's pictures, otherwise the note
        // itself makes the test fail.
        if (row.openFault != nullptr && !showsFault)
            ADD_FAILURE() << row.name << ": no picture shows its open fault any more: drop its note (" << row.openFault
                          << ")";
    }
    // Skipping is kept for runs whose sole finding is an open fault; a failure anywhere earlier in
    // the test leaves it failed. The list holds the pictures of all faulted rows, while the note
    // quoted is that of the last one.
    if (faulted != nullptr && !::testing::Test::HasFailure())
        GTEST_SKIP() << "open fault: " << faulted->openFault << open.str();
}

} // namespace testsupport
