// The hero in its three views, and its arrows.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

/// The side-view hero's pictures, also the prison hero's: centred on his body's centre, whose lower point is 67.5
/// below it (137.5 rows down), and in the prison 50 px above his body's centre, the 30-px strip of floor he stands
/// on ending 15 below it (135 rows down).
constexpr Size SideViewHero(100, 140, 136);

// Each entry gives a path, a name, a kind and a size, in that order, and the array takes its
// length from the list, so a new picture needs no count changed. The name isn't always the file's
// own: SAUT_00194.png goes in as PlayerStick and TestHeros.png as Keoli. PlayerStick shares
// SideViewHero with the side-view animations below, so a change to that constant resizes them all
// together; its last figure, 136, falls between the two foot rows worked out above it, 135 and
// 137.5.
const ImageEntry kImages[] = {
    {"Asset/Entity/Arrow/arrow.png", "arrow", Item, Size(60, 10)},
    {"Asset/Entity/Arrow/arroweffect.png", "arroweffect", Effect, Size(16, 16)},
    {"Asset/Entity/Arrow/arrowSpider.png", "arrowSpider", Item, Size(40, 10)},
    {"Asset/Entity/Arrow/arrow_silver.png", "arrow_silver", Item, Size(60, 10)},
    {"Asset/Entity/Player/Player_2D/SAUT_00194.png", "PlayerStick", Humanoid, SideViewHero},
    {"Asset/Entity/Player/PlayerTop/TestHeros.png", "Keoli", Humanoid, Size(40, 40)},
    {"Asset/Entity/Player/PlayerTop/PlayerTopMaze/arr\xEA"
     "t.png",
     "Player_Arret", Humanoid, Size(40, 40)},
    {"Asset/Entity/Player/PlayerTop/PlayerTopMaze/arret.png", "Arret_Top", Humanoid, Size(40, 40)},
};

// The path can't be worked out from the name, nor the name from the path: AnimGoRight lies in the
// AnimGoLeft folder, AnimGoUpRight in AnimGoUpLeft, and PlayerTOPWalk.anm goes in as
// animation_PlayerTopMirr. Folder spelling varies too (Without_sword under Jump, without_sword
// under Roll), which matters on a case-sensitive file system, and some paths have no extension.
// The size follows the view: SideViewHero for Player_2D, 40 by 40 for PlayerTop, 60 by 100 for
// PlayerIso. The last string is chosen row by row, not taken from the name: the slides and ladder
// climbs use "walk", and Bow_walk_fire is "walk" where Bow_stand_fire is "attack".
const AnimationEntry kAnimations[] = {
    {File, "Asset/Entity/Player/Player_2D/Walk/Walk_sword_down/walk_sword_down.anm", "walk_sword_down", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/Walk_without_sword/walk_without_sword.anm", "walk_without_sword",
     Humanoid, SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/Walk_sword_up/walk_sword_up.anm", "walk_sword_up", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Slide/without_sword/slide_without_sword.anm", "slide_without_sword", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Slide/sword_down/slide_sword_down.anm", "slide_sword_down", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Slide/sword_up/slide_sword_up.anm", "slide_sword_up", Humanoid, SideViewHero,
     8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Roll/sword_down/roll_sword_down.anm", "roll_sword_down", Humanoid,
     SideViewHero, 8, -1, 100, "roll"},
    {File, "Asset/Entity/Player/Player_2D/Roll/sword_up/Sliding_sword_up.anm", "SLIDING_SWORD_UP", Humanoid,
     SideViewHero, 8, -1, 100, "roll"},
    {File, "Asset/Entity/Player/Player_2D/Roll/without_sword/roll_without_sword.anm", "roll_without_sword", Humanoid,
     SideViewHero, 8, -1, 100, "roll"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Double/Without_sword/doubleJump_without_sword.anm",
     "doubleJump_without_sword", Humanoid, SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Double/Sword_down/doubleJump_sword_down.anm", "doubleJump_sword_down",
     Humanoid, SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Double/Sword_up/doubleJump_sword_up.anm", "doubleJump_sword_up",
     Humanoid, SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Impact/sword_down/impact_sword_down.anm", "impact_sword_down", Humanoid,
     SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Impact/without_sword/impact_without_sword.anm", "impact_without_sword",
     Humanoid, SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Fall/Fall_without_sword/fall_without_sword.anm", "fall_without_sword",
     Humanoid, SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Fall/Fall_sword_down/fall_sword_down.anm", "fall_sword_down", Humanoid,
     SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Fall/Fall_sword_up/fall_sword_up.anm", "fall_sword_up", Humanoid,
     SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Death/player_death.anm", "player_death", Humanoid, SideViewHero, 8, -1, 100,
     "death"},
    {File, "Asset/Entity/Player/Player_2D/Jump/Without_sword/jump_without_sword.anm", "jump_without_sword", Humanoid,
     SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump/Sword_down/jump_sword_down.anm", "jump_sword_down", Humanoid,
     SideViewHero, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump/Sword_up/jump_sword_up.anm", "jump_sword_up", Humanoid, SideViewHero, 8,
     -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/ClimbLadder/Player_climbingUp.anm", "Player_climbingUp", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/ClimbLadder/Player_climbingDown.anm", "Player_climbingDown", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/coup_1_standing/sword_rotat_stand.anm", "sword_rotat_stand",
     Humanoid, SideViewHero, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/Coup_1_Walk/sword_rotat_walk.anm", "sword_rotat_walk", Humanoid,
     SideViewHero, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/enchainement_standing/sword_horiz_stand.anm",
     "sword_horiz_stand", Humanoid, SideViewHero, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/enchainement_walk/sword_horiz_walk.anm", "sword_horiz_walk",
     Humanoid, SideViewHero, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/sortie_coup/sword_out_hit.anm", "sword_out_hit", Humanoid,
     SideViewHero, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/sortie_coup_walk/sword_out_hit_walk.anm", "sword_out_hit_walk",
     Humanoid, SideViewHero, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Standing/standing_sword_out/sword_release_stand.anm", "sword_release_stand",
     Humanoid, SideViewHero, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Standing/standing_sword_down/sword_down_stand.anm", "sword_down_stand",
     Humanoid, SideViewHero, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Standing/standing_without_sword/without_sword_stand.anm",
     "without_sword_stand", Humanoid, SideViewHero, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/rangement_epee_standing/sword_put_away_stand.anm",
     "sword_put_away_stand", Humanoid, SideViewHero, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_Bow/Bow_stand_prepare/Bow_stand_prepare.anm", "Bow_stand_prepare",
     Humanoid, SideViewHero, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_Bow/arc_tir/Bow_stand_fire.anm", "Bow_stand_fire", Humanoid,
     SideViewHero, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Walk/bow_walk_ready/Bow_walk_ready.anm", "Bow_walk_ready", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/bow_walk_fire/Bow_walk_fire.anm", "Bow_walk_fire", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/bow_walk_prepare/Bow_walk_prepare.anm", "Bow_walk_prepare", Humanoid,
     SideViewHero, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOP", "PlayerTOP", Humanoid, Size(40, 40), 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOPARROW", "PlayerTOPARROW", Humanoid, Size(40, 40), 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOPF", "PlayerTOPF", Humanoid, Size(40, 40), 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTOPMirr/PlayerTOPWalk.anm", "animation_PlayerTopMirr", Humanoid,
     Size(40, 40), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoUp/AnimGoUp", "AnimGoUp", Humanoid, Size(60, 100), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoDown/AnimGoDown", "AnimGoDown", Humanoid, Size(60, 100), 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoLeft/AnimGoLeft", "AnimGoLeft", Humanoid, Size(60, 100), 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoLeft/AnimGoRight", "AnimGoRight", Humanoid, Size(60, 100), 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoUpLeft/AnimGoUpLeft", "AnimGoUpLeft", Humanoid, Size(60, 100), 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoUpLeft/AnimGoUpRight", "AnimGoUpRight", Humanoid, Size(60, 100), 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoDownLeft/AnimGoDownLeft", "AnimGoDownLeft", Humanoid, Size(60, 100), 8,
     -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoDownLeft/AnimGoDownRight", "AnimGoDownRight", Humanoid, Size(60, 100),
     8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_arriere/AnimFreezeUp", "AnimFreezeUp", Humanoid,
     Size(60, 100), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_diagonale-bas/AnimFreezeDownRight", "AnimFreezeDownRight",
     Humanoid, Size(60, 100), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_diagonale-haut/AnimFreezeUpRight", "AnimFreezeUpRight",
     Humanoid, Size(60, 100), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_frontale/AnimFreezeDown", "AnimFreezeDown", Humanoid,
     Size(60, 100), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_laterale/AnimFreezeRight", "AnimFreezeRight", Humanoid,
     Size(60, 100), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_arriere/AnimShootUp", "AnimShootUp", Humanoid, Size(60, 100), 8, -1,
     100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_diagonale-bas/AnimShootDownRight", "AnimShootDownRight", Humanoid,
     Size(60, 100), 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_diagonale-haut/AnimShootUpRight", "AnimShootUpRight", Humanoid,
     Size(60, 100), 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_frontale/AnimShootDown", "AnimShootDown", Humanoid, Size(60, 100),
     8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_laterale/AnimShootRight", "AnimShootRight", Humanoid, Size(60, 100),
     8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/AnimStandLeft", "AnimStandLeft", Humanoid, Size(60, 100), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/AnimStandFace", "AnimStandFace", Humanoid, Size(60, 100), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/AnimStandBack", "AnimStandBack", Humanoid, Size(60, 100), 8, -1, 100, "idle"},
};

} // namespace

// Turns the two tables above into one list, the pictures first and then the animations, all under
// Role::Hero. The tables sit in an unnamed namespace, so this function is the only way other
// source files reach them, and the level's tables can bear the same names kImages and kAnimations
// without a clash at link time. It takes no arguments and changes nothing outside itself, so
// calling it twice builds the same list twice. A new hero asset needs only an entry in the right
// table; this function stays as it is.
std::vector<AssetRow> heroRows()
{
    // The list is local and starts empty, so nothing carries over from an earlier call, and the
    // caller may change or sort its own result without touching the tables, which are const.
    std::vector<AssetRow> rows;
    // The role is given once for the whole table, since an entry has no field for it. Whatever is
    // put in kImages therefore gets Role::Hero, the arrows included: arrowSpider is an Item by its
    // kind and still goes in under the hero's role. A picture that shouldn't have this role
    // belongs in another group's table; the level's rows, for one, are added without naming a
    // role. The array is passed whole, not as a pointer and a count, so there is no length to keep
    // in step with the list.
    table::add(rows, kImages, Role::Hero);
    // The same role has to be named again here, because it belongs to the call and isn't
    // remembered from the one before. Leaving it out would still compile, as the level's tables
    // are added in just that way, but the hero's animations would then no longer be marked like
    // his pictures. Swapping the two calls would change the order of the rows handed to the
    // caller.
    table::add(rows, kAnimations, Role::Hero);
    // Returning the local by its plain name lets the compiler build it in place or move it, so the
    // rows aren't copied on the way out and the caller owns the vector.
    return rows;
}

} // namespace datagen
