// Covers AssetTable, AnimationOut's texts and LevelProducer's texts: the rows the game relies on.
#include "datagen/AssetTable.h"
#include "datagen/AnimationOut.h"
#include "datagen/LevelProducer.h"
#include "datagen/PictureProducer.h"
#include "datagen/levels/LevelLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace
{

using datagen::AssetKind;
using datagen::AssetRow;
using datagen::AssetTable;

// Callers append directly to this prefix, so it has to keep its closing slash.
const std::string D = "../../../Data/";

TEST(AssetTableTest, RefusesPathsOutsideTheDataFolder)
{
    struct Case
    {
        std::string path;
        bool accepted;
    };
    // A path is accepted when plain segments follow the prefix. The prefix's own three ".." are
    // fine, but a later "..", a ".", an empty segment or a backslash is refused, and so is the
    // prefix alone. The byte EA is not valid UTF-8 by itself, yet the path is accepted.
    const Case cases[] = {
        {D + "Asset/a.png", true},
        {D + "Audio/BGM/00 - menu.ogg", true},
        {D + "Asset/arr\xEA"
             "t.png",
         true},
        {D + "Asset/../../x.png", false},
        {D + "..", false},
        {D + "Asset/./a.png", false},
        {D + "Asset//a.png", false},
        {D, false},
        {"../../Data/a.png", false},
        {"/tmp/a.png", false},
        {"Data/a.png", false},
        {D + "Asset/a\\..\\b.png", false},
    };
    for (const Case& c : cases)
    {
        // A new table for each case, so the expected size is just 1 or 0 and no earlier path can
        // influence the result.
        AssetTable table;
        AssetRow row;
        row.path = c.path;
        EXPECT_EQ(table.add(row), c.accepted) << c.path;
        // A refused row must leave no trace: returning false after storing it would fail here.
        EXPECT_EQ(table.rows().size(), c.accepted ? 1u : 0u) << c.path;
    }
}

// The second add brings an identical row; it must be turned down and the first kept, so that a
// path leads to one row.
TEST(AssetTableTest, RefusesAPathTwice)
{
    AssetTable table;
    AssetRow row;
    row.path = D + "a.png";
    EXPECT_TRUE(table.add(row));
    EXPECT_FALSE(table.add(row));
    EXPECT_EQ(table.rows().size(), 1u);
}

// Looks up a row of the standard table by its path below the data folder. A missing row throws
// instead of giving null, so callers can use the result directly, and GoogleTest reports the
// exception as a failure with the path in it.
const AssetRow& rowOf(const std::string& path)
{
    const AssetRow* row = AssetTable::standard().find(D + path);
    if (row == nullptr)
        throw std::runtime_error("no row for " + path);
    return *row;
}

// The sizes, counts and loops the game's behaviour and the level layouts rely on.
TEST(AssetTableTest, RowsMeetWhatTheirUsersAssume)
{
    // Bounds are inclusive, and an equal minimum and maximum demand one exact value. Heights are
    // those of a single frame, not of a whole sheet.
    struct Constraint
    {
        std::string path;
        int minWidth, maxWidth, minHeight, maxHeight;
        int minFrames, maxFrames; ///< 0: not checked
        int loops;                ///< 0: not checked
    };
    const std::string hero = "Asset/Entity/Player/";
    // Read new.png as: exactly 356 wide, a frame 3 to 317 high, exactly 3 frames, loops unchecked.
    // Rows with 1 to 4096 leave the size nearly free and are there for their frames or loops.
    // ChickUndead's 50 comes from its scale, as 50 times 0.2 is 10.
    const Constraint constraints[] = {
        {"Asset/Interface/blank.png", 1, 1, 1, 1, 0, 0, 0},
        {"Asset/Fx/lum.png", 1, 4096, 16, 16, 0, 0, 0},
        {"Asset/Interface/pauseScreen.png", 1280, 1280, 720, 720, 0, 0, 0},
        {"Asset/Menu/background.png", 1280, 1280, 720, 720, 0, 0, 0},
        {"Asset/Menu/fond.png", 1280, 1280, 720, 720, 0, 0, 0},
        {"Asset/Menu/fondControl.png", 1280, 1280, 720, 720, 0, 0, 0},
        {"Level/Loading/chargement.png", 1280, 1280, 720, 720, 0, 0, 0},
        {"Asset/Interface/Bandes.png", 1280, 1280, 720, 720, 0, 0, 0},
        {"Level/Level3ISO/Map/Occulteur.png", 2560, 8192, 1440, 8192, 0, 0, 0},
        {"Asset/Menu/new.png", 356, 356, 3, 317, 3, 3, 0},
        {"Asset/Menu/return.png", 356, 356, 3, 317, 3, 3, 0},
        {"Asset/Menu/sword+.png", 1, 4096, 1, 4096, 1, 1, 0},
        {"Asset/Menu/sword-.png", 1, 4096, 1, 4096, 1, 1, 0},
        {"Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm", 1, 4096, 1, 4096, 9, 16, 0},
        {"Asset/Entity/Character/Enemy/MiniBoss/mage_thunder/mage_thunder.anm", 1, 4096, 1, 4096, 8, 16, 0},
        {"Asset/Entity/Character/Enemy/MiniBoss/mage_fireball/mage_fireball.anm", 1, 4096, 1, 4096, 8, 16, 0},
        {"Asset/Entity/Character/Enemy/MiniBoss/demon/charge/demon_charge.anm", 1, 4096, 1, 4096, 8, 16, 0},
        {"Asset/Entity/Spell/Thunder/lightning.anm", 1, 4096, 1, 4096, 8, 16, 0},
        {"Asset/Entity/Spell/Fireball/birth/birth_fireball.anm", 1, 4096, 1, 4096, 8, 16, 0},
        {hero + "Player_2D/Walk/Walk_sword_down/walk_sword_down.anm", 100, 100, 140, 140, 0, 0, 0},
        {hero + "Player_2D/Death/player_death.anm", 100, 100, 140, 140, 0, 0, 0},
        {hero + "Player_2D/SAUT_00194.png", 100, 100, 140, 140, 0, 0, 0},
        {hero + "PlayerTop/PlayerTopMaze/PlayerTOP", 40, 40, 40, 40, 0, 0, 0},
        {hero + "PlayerTop/PlayerTOPMirr/PlayerTOPWalk.anm", 40, 40, 40, 40, 0, 0, 0},
        {hero + "PlayerIso/AnimGoUp/AnimGoUp", 60, 60, 100, 100, 0, 0, 0},
        {hero + "PlayerIso/AnimStandFace", 60, 60, 100, 100, 0, 0, 0},
        {"Asset/Entity/Mob/Wolf/Run_Wolf/Anim_Run_Wolf", 60, 60, 60, 60, 0, 0, 0},
        {"Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/garde_marche_frontale0001.png", 100, 101, 124,
         125, 0, 0, 0},
        {"Asset/Entity/Character/Enemy/Guard_iso/garde_marche_laterale/AnimGuard_laterale", 100, 101, 124, 125, 0, 0,
         0},
        {"Asset/Fx/roche_mine/roche8.png", 1, 120, 1, 120, 0, 0, 0},
        {"Level/Level3ISO/Asset/QuestObject/jambe/AnimJambe", 1, 50, 1, 40, 0, 0, 0},
        {"Level/Level3ISO/Asset/QuestObject/bouteille/AnimBouteille", 1, 50, 1, 40, 0, 0, 0},
        {"Level/Level3ISO/Asset/QuestObject/rosbif/AnimObjet3", 1, 50, 1, 40, 0, 0, 0},
        // Scaled 0.2 and still at least 10 px tall.
        {"Asset/Entity/Mob/ChickUndead/ChickUndead.anm", 50, 4096, 50, 4096, 0, 0, 0},
        {"Asset/Item/animation_poutre/Poutre.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/stalactite01/Stalactique1.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/stalactite02/Stalactique2.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/stalactite03/Stalactique3.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/Animation_Bloc_Glace/Bloc_glace.anim", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/animation_trappe/animation_trappe.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/Fall_planche/Fall_planche.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Entity/Mob/Animation_Bomb/oeuf/SpiderEgg.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/Dragon_Skull/Animation_Skull/Anim_Skull.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/Wall/Wall_lvl1.anim", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/Animation_rideau/Animation_Rideau.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Item/Animation_Rideau_Reverse/Animation_Rideau_Reverse.anm", 1, 4096, 1, 4096, 0, 0, 1},
        {"Asset/Entity/Mob/Animations_tentacule/Death_tentacule/Tentacule_Dying.anm", 1, 4096, 1, 4096, 0, 0, 1},
    };
    for (const Constraint& c : constraints)
    {
        // A path without a row throws and ends the test at once, so the constraints after it are
        // not checked in that run.
        const AssetRow& row = rowOf(c.path);
        EXPECT_GE(row.width, c.minWidth) << c.path;
        EXPECT_LE(row.width, c.maxWidth) << c.path;
        // An image with several frames stores the height of the whole stack, so it is divided; the
        // other kinds already store the height of one frame. The division drops any remainder,
        // which is why new.png has a separate check below.
        const int frameHeight = row.kind == AssetKind::Image && row.frames > 1 ? row.height / row.frames : row.height;
        EXPECT_GE(frameHeight, c.minHeight) << c.path;
        EXPECT_LE(frameHeight, c.maxHeight) << c.path;
        // The minimum decides for both bounds: a maximum given beside a minimum of 0 would be
        // ignored.
        if (c.minFrames > 0)
        {
            EXPECT_GE(row.frames, c.minFrames) << c.path;
            EXPECT_LE(row.frames, c.maxFrames) << c.path;
        }
        if (c.loops != 0)
        {
            EXPECT_EQ(row.loops, c.loops) << c.path;
        }
    }
    // Three frames must fill the height with no rows left over, and each must stay under 106: a
    // height of 315 gives 105 and passes, 318 gives 106 and fails.
    EXPECT_EQ(rowOf("Asset/Menu/new.png").height % 3, 0);
    EXPECT_LT(rowOf("Asset/Menu/new.png").height / 3, 106);
    EXPECT_GT(rowOf("Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm").pause, 0);
}

/// The sides of a picture whose outermost row or column holds ink: "top", "bottom", "left", "right", space-separated.
std::string inkedEdges(const datagen::Canvas& picture)
{
    // A side is set by a single pixel with alpha above 0, however faint. Corner pixels belong to a
    // row and a column, so ink at (0, 0) alone gives "top left".
    bool top = false, bottom = false, left = false, right = false;
    for (int x = 0; x < picture.width(); ++x)
    {
        top = top || picture.at(x, 0).a > 0;
        bottom = bottom || picture.at(x, picture.height() - 1).a > 0;
    }
    for (int y = 0; y < picture.height(); ++y)
    {
        left = left || picture.at(0, y).a > 0;
        right = right || picture.at(picture.width() - 1, y).a > 0;
    }
    // The fixed order makes the text the same for the same picture, whichever pixel was found
    // first.
    const std::pair<bool, const char*> sides[] = {{top, "top"}, {bottom, "bottom"}, {left, "left"}, {right, "right"}};
    std::string edges;
    for (const auto& [inked, name] : sides)
        if (inked)
            edges += (edges.empty() ? "" : " ") + std::string(name);
    return edges;
}

// Every frame of every figure picture (the hero, the enemies, the allies, and whatever stands on a ground) holds its
// whole figure: no ink on its outermost row or column on any side, where a weapon, a head or a stride would be cut.
// A figure placed on a ground has that ground among its rows and is no taller than its picture. A dying figure falls
// over about its feet as it fades, and may leave its picture; the invisible character is a faint wash over its
// whole picture, no figure.
TEST(AssetTableTest, FigurePicturesHoldTheirWholeFigure)
{
    // Counts the pictures really drawn and inspected, for the check after the loop.
    int frames = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        // One value set is enough to require both to make sense: a figure height of 20 with a
        // ground of 0 fails, because the ground must lie between 1 and the picture's height. This
        // comes before the filter below, so it also covers dying figures.
        if (row.ground != 0 || row.figureHeight != 0)
        {
            EXPECT_GT(row.ground, 0) << row.path;
            EXPECT_LE(row.ground, row.height) << row.path;
            EXPECT_GE(row.figureHeight, 0) << row.path;
            EXPECT_LE(row.figureHeight, row.height) << row.path;
        }
        // Creatures are inspected even without a ground; a row of another role is inspected only
        // when it has one.
        const bool creature =
            row.role == datagen::Role::Hero || row.role == datagen::Role::Enemy || row.role == datagen::Role::Ally;
        const bool image = row.kind == AssetKind::Image;
        const bool picture = image || row.kind == AssetKind::AnimationFile || row.kind == AssetKind::AnimationFolder ||
                             row.kind == AssetKind::AnimationAtlas;
        // Skips rows that are not pictures, rows that are neither creature nor grounded, and the
        // two exceptions named above: a death action and the invisible character, the latter known
        // only by its file name, so renaming that file would bring it into the test.
        if (!picture || (!creature && row.ground == 0) || row.action == "death" ||
            AssetTable::fileName(row.path) == "pnj_iso_invisible.png")
            continue;
        // An image is drawn once whatever its frame count, so for a stacked sheet the edges are
        // those of the whole sheet. The other kinds are drawn frame by frame.
        for (int i = 0; i < (image ? 1 : row.frames); ++i, ++frames)
        {
            const datagen::Canvas drawn =
                image ? datagen::PictureProducer::picture(row) : datagen::PictureProducer::frame(row, i);
            // On failure the message shows the touched sides, such as "top left", with the path
            // and the frame.
            EXPECT_EQ(inkedEdges(drawn), "") << row.path << " frame " << i;
        }
    }
    // Without this the test would pass if the filter let nothing through, for example after a
    // change of roles or kinds.
    EXPECT_GT(frames, 500);
}

TEST(AssetTableTest, FilesRegisterTheNamesTheirUsersAskFor)
{
    // The registered name often differs from the file name, in letter case or altogether:
    // Flamme.anm registers "Torch". The path ending in AnimGoLeft/AnimGoRight registers
    // "AnimGoRight", after its last part and not its folder.
    const std::map<std::string, std::string> names = {
        {"Asset/Entity/Mob/Animations_bandit/attaque_2/attaque_2.anm", "Bandit_Attaque"},
        {"Asset/Entity/Mob/Animations_Boar/Boar_death/Boar_death.anm", "boar_death"},
        {"Asset/Item/Animation_Flamme/Flamme.anm", "Torch"},
        {"Asset/Item/animation_feu/Feu_de_camp.anm", "campfire"},
        {"Asset/Entity/Player/PlayerTop/PlayerTOPMirr/PlayerTOPWalk.anm", "animation_PlayerTopMirr"},
        {"Asset/Item/Animation_rideau/Animation_Rideau.anm", "Rideau"},
        {"Asset/Item/Animation_Rideau_Reverse/Animation_Rideau_Reverse.anm", "Rideau_Inverse"},
        {"Asset/Item/animation_trappe/animation_trappe.anm", "Trappe"},
        {"Asset/Item/stalactite01/Stalactique1.anm", "STALACTITE1"},
        {"Asset/Item/stalactite02/Stalactique2.anm", "STALACTITE2"},
        {"Asset/Item/stalactite03/Stalactique3.anm", "STALACTITE3"},
        {"Asset/Entity/Player/Player_2D/Roll/sword_up/Sliding_sword_up.anm", "SLIDING_SWORD_UP"},
        {"Asset/Entity/Mob/EndSoldier/EndSoldierJump/EndSoldierJump.anm", "EndSoldierJump"},
        {"Asset/Entity/Player/PlayerIso/AnimGoLeft/AnimGoRight", "AnimGoRight"},
        {"Asset/Item/Wall/Wall_lvl1.anim", "Wall_lvl1"},
    };
    for (const auto& entry : names)
        EXPECT_EQ(rowOf(entry.first).names.front(), entry.second) << entry.first;
    // Two files are called EndSoldierJump.anm. The one under Mob/EndSoldier has the plain name, so
    // this one must register another, or the two would clash in the tree.
    EXPECT_NE(rowOf("Asset/Entity/Character/Enemy/Demoniac_Guard/Jump/EndSoldierJump.anm").names.front(),
              "EndSoldierJump");
    for (const char* folder :
         {"Run_Wolf/Anim_Run_Wolf", "Walk_Men/Anim_Men", "Trans_W_M/Anim_trans_W_M", "Trans_M_W/Anim_trans_M_W"})
        EXPECT_EQ(rowOf(std::string("Asset/Entity/Mob/Wolf/") + folder).kind, AssetKind::AnimationFolder) << folder;
    // The kind matters beyond the path: an atlas has one page name, where the other animations
    // have a name for each frame.
    for (const char* atlas : {"Asset/Entity/Spell/Fireball/effect/effect_fireball.anm",
                              "Asset/Entity/Spell/Thunder/effect/effect_thunder.anm",
                              "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/effect/effect_demise.anm",
                              "Asset/Entity/Objects_Inventory/effet_objet/anm_objet_effet.anm"})
        EXPECT_EQ(rowOf(atlas).kind, AssetKind::AnimationAtlas) << atlas;
}

// Lookup compares exact bytes: "stalactite1.png" and "Stalactite2.png" differ in their first
// letter's case, "arret.PNG" has a capital extension, and spaces are kept.
TEST(AssetTableTest, NamesByteForByte)
{
    for (const char* path :
         {"Asset/Item/stalactite1.png", "Asset/Item/Stalactite2.png", "Asset/Entity/Mob/Wolf/arret.PNG",
          "Audio/BGM/00 - menu.ogg", "Level/Level3/Background/Asset/anim flamme/anim_flamme.anm"})
        EXPECT_NO_THROW(rowOf(path)) << path;
    EXPECT_NO_THROW(rowOf("Asset/Entity/Player/PlayerTop/PlayerTopMaze/arr\xEA"
                          "t.png"));
    // C3 AA is the UTF-8 form of the letter stored above as the single byte EA. It must find
    // nothing, which shows that lookup converts no encodings. It calls find() because rowOf()
    // would throw.
    EXPECT_EQ(AssetTable::standard().find(D + "Asset/Entity/Player/PlayerTop/PlayerTopMaze/arr\xC3\xAA"
                                              "t.png"),
              nullptr);
}

// Animation and frame names are registered tree-wide: two files must never register the same one.
TEST(AssetTableTest, AnimationAndFrameNamesAreUniqueInTheTree)
{
    std::set<std::string> animations;
    // Shared by atlas pages and single frames, so a page cannot take the name of a frame either.
    std::set<std::string> frameFiles;
    std::set<std::string> files;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        // Placed before the filter, so paths are compared for the whole table and not just for
        // animations.
        EXPECT_TRUE(files.insert(row.path).second) << row.path;
        const bool animation = row.kind == AssetKind::AnimationFile || row.kind == AssetKind::AnimationFolder ||
                               row.kind == AssetKind::AnimationAtlas;
        if (!animation)
            continue;
        // Stops the test when it fails, since front() on an empty list is undefined behaviour.
        ASSERT_EQ(row.names.size(), 1u) << row.path;
        EXPECT_TRUE(animations.insert(row.names.front()).second) << row.path;
        if (row.kind == AssetKind::AnimationAtlas)
        {
            EXPECT_TRUE(frameFiles.insert(datagen::AnimationOut::pageName(row)).second) << row.path;
        }
        else
        {
            for (int i = 0; i < row.frames; ++i)
                EXPECT_TRUE(frameFiles.insert(datagen::AnimationOut::frameName(row, i)).second) << row.path;
        }
    }
}

// Checks one animation text line by line, then the opening of one atlas text.
TEST(AssetTableTest, AnimationTextsHaveTheEngineLayout)
{
    const AssetRow& row = rowOf("Asset/Item/animation_trappe/animation_trappe.anm");
    const std::string text = datagen::AnimationOut::animationText(row);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Animation Trappe");
    // Lines must end in a bare newline.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The newline at the end makes the number match whole: "Frames 1" would otherwise be found
    // inside "Frames 12".
    EXPECT_NE(text.find("Frames " + std::to_string(row.frames) + "\n"), std::string::npos);
    int frameLines = 0;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string word;
        int count = 0;
        while (words >> word)
            ++count;
        if (line.find(".png") != std::string::npos)
        {
            // A frame line is five words separated by blanks, so a space in a frame's file name
            // would raise the count and fail here.
            EXPECT_EQ(count, 5) << line;
            ++frameLines;
        }
    }
    // The lines found must agree with the row, and so with the number announced after "Frames".
    EXPECT_EQ(frameLines, row.frames);

    const std::string atlas =
        datagen::AnimationOut::atlasText(rowOf("Asset/Entity/Spell/Thunder/effect/effect_thunder.anm"));
    // An atlas text opens with an empty line, and the page name then stands alone on a line of its
    // own.
    EXPECT_EQ(atlas.substr(0, 1), "\n");
    EXPECT_NE(atlas.find("\neffect_thunder_page.png\n"), std::string::npos);
}

TEST(AssetTableTest, LevelListNamesEveryDesignedSection)
{
    const std::string list = datagen::LevelProducer::listText();
    // The closing semicolon belongs to the match, so a count of 1 is not found inside 12.
    EXPECT_NE(list.find("parallaxe_count=" + std::to_string(datagen::LevelProducer::sectionNames().size()) + ";"),
              std::string::npos);
    for (std::size_t i = 0; i < datagen::LevelProducer::sectionNames().size(); ++i)
    {
        const std::string& name = datagen::LevelProducer::sectionNames()[i];
        // Entries are numbered from 0 in the order of sectionNames(), so the second section must
        // appear as parallaxe_1_file.
        EXPECT_NE(
            list.find("parallaxe_" + std::to_string(i) + "_file=" + datagen::LevelProducer::sectionPath(name) + ";"),
            std::string::npos);
        const std::string section = datagen::LevelProducer::sectionText(name);
        // Position 0 means that the section's text begins with its name, not merely that it holds
        // it.
        EXPECT_EQ(section.find("name=" + name + ";"), 0u);
        EXPECT_NE(section.find("physic_group_id=3;"), std::string::npos);
        // The layout decides how many pictures the text announces: a section with two zones, the
        // fewest allowed, must say "svg_count=2;".
        const std::size_t screens = datagen::LevelLayout::of(name).zones().size();
        EXPECT_GE(screens, 2u) << name;
        EXPECT_NE(section.find("svg_count=" + std::to_string(screens) + ";"), std::string::npos) << name;
    }
}

} // namespace
