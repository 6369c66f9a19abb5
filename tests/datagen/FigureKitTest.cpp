#include "datagen/FigureKit.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using datagen::Canvas;
using datagen::Figure;
using datagen::FigureKit;
using datagen::Pose;
using datagen::Role;
using testsupport::Ink;

struct Family
{
    const char* name;
    Figure figure;
    Role role;
    unsigned variant;
    bool facesLeft;
    datagen::AllyLook look = datagen::AllyLook::Robed;
};

// The creatures that stand on the ground, each humanoid role with its own silhouette; the brutes in their lightest
// and heaviest builds and two head gears; the allies the hero talks to, each in its own look.
const Family Families[] = {
    {"hero", Figure::Humanoid, Role::Hero, 0, false},
    {"brute", Figure::Humanoid, Role::Enemy, 0, false},
    {"horned brute with a spear", Figure::Humanoid, Role::Enemy, 20, true},
    {"robed ally", Figure::Humanoid, Role::Ally, 0, false},
    {"old lady", Figure::Humanoid, Role::Ally, 0, false, datagen::AllyLook::OldLady},
    {"blacksmith", Figure::Humanoid, Role::Ally, 0, false, datagen::AllyLook::Blacksmith},
    {"peasant", Figure::Humanoid, Role::Ally, 0, true, datagen::AllyLook::Peasant},
    {"Nanmor", Figure::Humanoid, Role::Ally, 0, false, datagen::AllyLook::Nanmor},
    {"archer", Figure::Humanoid, Role::Ally, 0, true, datagen::AllyLook::Archer},
    {"quadruped", Figure::Quadruped, Role::Enemy, 0, true},
    {"crawler", Figure::Crawler, Role::Enemy, 0, false},
};

struct Placement
{
    int width, height, ground, figureHeight, figureWidth;
    /// The height of a whole picture of the figure's width whose figure has the same size; 0: not checked.
    int sameSizeAs;
};

const Placement Placements[] = {
    {160, 200, 197, 0, 0, 200},     // ground near the bottom: the whole picture's size
    {160, 200, 120, 0, 0, 0},       // well above the bottom: shrinks to keep its head inside
    {40, 40, 40, 0, 0, 40},         // a tiny picture, the lowest drawn row on its bottom edge
    {100, 250, 60, 50, 0, 50},      // near the top, a small figure
    {300, 320, 300, 200, 0, 200},   // a wide picture, the figure kept smaller
    {460, 320, 175, 180, 260, 180}, // a wide picture, the figure kept slimmer too
};

/// The whole picture whose figure a placed one keeps the size of.
Placement wholeOf(const Placement& placement)
{
    return Placement{
        placement.figureWidth > 0 ? placement.figureWidth : placement.width, placement.sameSizeAs, 0, 0, 0, 0};
}

Pose poseOf(const Family& family, const Placement& placement, const std::string& action, int frame, int frames)
{
    Pose pose;
    pose.figure = family.figure;
    pose.role = family.role;
    pose.variant = family.variant;
    pose.look = family.look;
    pose.facesLeft = family.facesLeft;
    pose.colour = datagen::Rgba{150, 90, 60, 255};
    pose.action = action;
    pose.frame = frame;
    pose.frames = frames;
    pose.ground = placement.ground;
    pose.figureHeight = placement.figureHeight;
    pose.figureWidth = placement.figureWidth;
    return pose;
}

Ink drawn(const Placement& placement, const Pose& pose)
{
    Canvas canvas(placement.width, placement.height);
    FigureKit::draw(canvas, pose);
    return Ink::of(canvas);
}

std::string caseName(const Family& family, const Placement& placement)
{
    return std::string(family.name) + " in " + std::to_string(placement.width) + "x" +
           std::to_string(placement.height) + ", ground " + std::to_string(placement.ground) + ", figure height " +
           std::to_string(placement.figureHeight) + ", figure width " + std::to_string(placement.figureWidth);
}

TEST(FigureKitTest, TheIdlePoseStandsJustAboveTheGround)
{
    for (const Family& family : Families)
        for (const Placement& placement : Placements)
        {
            const Ink ink = drawn(placement, poseOf(family, placement, "idle", 0, 1));
            EXPECT_EQ(ink.bottom, placement.ground - 1) << caseName(family, placement);
        }
}

// Every frame takes the placement of the reference pose, so a walk bobs and swings about the ground without
// jumping, and with no figure height given the head stays inside the top edge.
TEST(FigureKitTest, AnimationFramesKeepTheirFeetOnTheGround)
{
    for (const Family& family : Families)
        for (const Placement& placement : Placements)
            for (const char* action : {"idle", "walk"})
                for (int frame = 0; frame < 8; ++frame)
                {
                    const Ink ink = drawn(placement, poseOf(family, placement, action, frame, 8));
                    const std::string name = caseName(family, placement) + ", " + action + " " + std::to_string(frame);
                    EXPECT_LE(std::abs(ink.bottom - (placement.ground - 1)), 3) << name;
                    if (placement.figureHeight == 0)
                    {
                        EXPECT_GT(ink.top, 0) << name;
                    }
                }
}

// A jump played once starts and ends standing: its first and last frames stand on the ground as the idle pose does,
// the frames between them rise off it.
TEST(FigureKitTest, AJumpPlayedOnceLandsOnItsLastFrame)
{
    for (const Family& family : Families)
        for (const Placement& placement : Placements)
        {
            const int frames = 8;
            const int standing = drawn(placement, poseOf(family, placement, "idle", 0, 1)).bottom;
            std::string rows;
            for (int frame = 0; frame < frames; ++frame)
            {
                Pose pose = poseOf(family, placement, "jump", frame, frames);
                pose.once = true;
                rows += " " + std::to_string(drawn(placement, pose).bottom);
            }
            const std::string name =
                caseName(family, placement) + ", lowest rows:" + rows + ", standing " + std::to_string(standing);
            Pose first = poseOf(family, placement, "jump", 0, frames);
            Pose last = poseOf(family, placement, "jump", frames - 1, frames);
            Pose middle = poseOf(family, placement, "jump", frames / 2, frames);
            first.once = last.once = middle.once = true;
            EXPECT_EQ(drawn(placement, first).bottom, standing) << name;
            EXPECT_EQ(drawn(placement, last).bottom, standing) << name;
            EXPECT_LT(drawn(placement, middle).bottom, standing) << name;
        }
}

// Every frame of every action is the whole-picture drawing of its figure height moved by one offset, the reference
// pose's: a frame whose stride or jump reaches below or above the idle pose does so on the ground too.
TEST(FigureKitTest, EveryFrameTakesTheReferencePlacement)
{
    for (const Family& family : Families)
        for (const Placement& placement : Placements)
        {
            if (placement.sameSizeAs == 0)
                continue;
            const Placement whole = wholeOf(placement);
            const int offset = placement.ground - 1 - drawn(whole, poseOf(family, whole, "idle", 0, 1)).bottom;
            for (const char* action : {"idle", "walk", "attack", "jump", "death"})
                for (int frame = 0; frame < 8; ++frame)
                {
                    const Ink placed = drawn(placement, poseOf(family, placement, action, frame, 8));
                    const Ink reference = drawn(whole, poseOf(family, whole, action, frame, 8));
                    const std::string name = caseName(family, placement) + ", " + action + " " + std::to_string(frame);
                    // A pixel either way: the whole picture's bottom line lies between rows, the placed one on a
                    // row. An extent cut by an edge (a falling or a swinging figure, a long weapon) says nothing.
                    const bool across = reference.left > 0 && reference.right < whole.width - 1;
                    if (across && placed.bottom < placement.height - 1 && reference.bottom < whole.height - 1)
                    {
                        EXPECT_NEAR(placed.bottom - reference.bottom, offset, 1) << name;
                    }
                    if (across && placed.top > 0 && reference.top > 0)
                    {
                        EXPECT_NEAR(placed.top - reference.top, offset, 1) << name;
                    }
                }
        }
}

// A placed figure keeps the size and limb thickness it has filling a whole picture of its figure height and width:
// the same extent across and down, centred across its own picture.
TEST(FigureKitTest, APlacedFigureKeepsTheSizeOfItsFigureHeightAndWidth)
{
    for (const Family& family : Families)
        for (const Placement& placement : Placements)
        {
            if (placement.sameSizeAs == 0)
                continue;
            const Ink placed = drawn(placement, poseOf(family, placement, "idle", 0, 1));
            const Placement whole = wholeOf(placement);
            const Ink reference = drawn(whole, poseOf(family, whole, "idle", 0, 1));
            const std::string name = caseName(family, placement);
            const int across = (placement.width - whole.width) / 2;
            EXPECT_NEAR(placed.bottom - placed.top, reference.bottom - reference.top, 1) << name;
            // A long weapon the whole picture cuts at an edge says nothing of the width.
            if (reference.left > 0 && reference.right < whole.width - 1)
            {
                EXPECT_NEAR(placed.left, reference.left + across, 1) << name;
                EXPECT_NEAR(placed.right, reference.right + across, 1) << name;
            }
        }
}

// A figure shift moves every frame across by that many pixels and leaves it as drawn unshifted: same size, same
// rows, so its feet stay on the ground.
TEST(FigureKitTest, AShiftedFigureIsDrawnThatFarAcross)
{
    const Placement placement = Placements[5];
    for (const Family& family : Families)
        for (const int shift : {-40, 25})
            for (const char* action : {"idle", "walk", "attack"})
                for (int frame = 0; frame < 8; ++frame)
                {
                    const Pose centred = poseOf(family, placement, action, frame, 8);
                    Pose shifted = centred;
                    shifted.figureShift = shift;
                    const Ink reference = drawn(placement, centred);
                    const Ink moved = drawn(placement, shifted);
                    const std::string name = caseName(family, placement) + ", shift " + std::to_string(shift) + ", " +
                                             action + " " + std::to_string(frame);
                    EXPECT_EQ(moved.left, reference.left + shift) << name;
                    EXPECT_EQ(moved.right, reference.right + shift) << name;
                    EXPECT_EQ(moved.top, reference.top) << name;
                    EXPECT_EQ(moved.bottom, reference.bottom) << name;
                }
}

} // namespace
