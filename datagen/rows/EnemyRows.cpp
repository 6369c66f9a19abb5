// The enemies, each kind with its animations.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

// Where the standing kinds' figures stand in their pictures: on the row where the game rests them.
/// The bandit's picture is centred 30 px above its body's centre, its body (45 x 135) resting on its lower point,
/// 67.5 below that centre: the ground lies 97.5 below the picture's centre. 201 px tall so that it falls inside with
/// a clear row below the stride's feet: the game centres a picture on half its height rounded down, the same 100 rows
/// as for 200; the figure keeps the size it has in a 174-px picture, its head in every frame at or above its body's
/// top, 62.5 rows down.
constexpr Size Bandit(160, 201, 198, 174);
/// Striking, its picture is wide enough for the fan of its stroke to reach over its strike sensor (135 x 10, its
/// centre 60 px ahead of the body's), 127.5 px ahead of the body, the figure keeping its size.
constexpr Size BanditStriking(270, 201, 198, 174, 160);
/// The tent bandit's picture is centred on its body's centre (35 x 135), its body resting on the ground: the ground is
/// 187.5 rows down; the figure keeps the size it has in a 170-px picture, a little taller than the body, as slim as
/// lets its club inside.
constexpr Size TentBandit(160, 240, 188, 170, 156);
/// Striking, it smashes at the ground in front of it: its picture is wide enough for the fan of its stroke to reach
/// over its strike sensor (50 x 75, its centre 80 px ahead of the body's and 62.5 below it, from 42.5 above the ground
/// down into it), 105 px ahead of the body, and down to the ground there, the figure keeping its size.
constexpr Size TentBanditStriking(216, 240, 188, 170, 156);
/// The wild boar's picture has its top-left corner 150 left of and 100 above its body's centre (150 x 100): the
/// ground is 150 rows down; 300 px wide, centred on the body whichever way it is turned; 160 px tall, the figure as
/// tall as a 160-px picture's so that its back reaches the body's top, as long as puts its head over its snout's
/// sensor (20 x 100, its centre 90 px ahead of the body's), 100 px ahead.
constexpr Size WildBoar(300, 160, 150, 160, 222);
/// The rat's picture has its top-left corner 70 left of and 50 above its body's centre (100 x 50): 75 rows down; the
/// figure as long as lets its head inside while it cries.
constexpr Size Rat(140, 100, 75, 100, 129);
/// The end soldier's picture has its top 100 above its body's centre (50 x 120): 160 rows down; its centre 50 px
/// ahead of the body, the figure drawn 45 px back from it so that the body lies under it; as wide as lets its spear
/// inside. Striking, the fan of its stroke reaches the picture's front edge, over its strike sensor (a circle of
/// radius 10, its centre 115 px ahead of the body's).
constexpr Size EndSoldier(200, 200, 160, 150, 144, 45);
/// The skeleton's picture is centred 7 px above its body's centre, its body (165 high) resting on its lower point
/// 82.5 below that centre: the ground is 195.5 rows down, its top 30.5. 212 px tall, so that a figure as tall as its
/// body fits: the game centres a picture on half its height rounded down, 106 rows.
constexpr Size Skeleton(150, 212, 195, 212);
/// Striking, its picture is wide enough for the fan of its stroke to reach over its weapon's sensor (a circle of
/// radius 52, its centre 32 px ahead of and 45 above the body's), 84 px ahead of the body either way (the picture's
/// centre 3 px right of the body's), the figure keeping its size.
constexpr Size SkeletonStriking(190, 212, 195, 212, 150);
/// The tentacle's picture is centred on its body (50 x 250): it stands on row 258, its top at the picture's; lashing,
/// its picture is as wide as lets its arm reach over the strike zone (80 x 180, its centre 80 px left of the body's),
/// the tentacle keeping the size it has in a 60-px picture.
constexpr Size TentacleStanding(60, 260, 258, 260);
constexpr Size TentacleLashing(260, 260, 258, 260, 60);
/// The ice dragon's picture is centred on its body's centre (a hexagon 100 high): 150 rows down, less the row its
/// stride reaches below its standing feet; the figure as long as lets its head inside while it strikes.
constexpr Size IceDragon(320, 200, 149, 200, 298);
/// Biting, its jaws reach the foot of its bite sensor (a circle of radius 60, its centre level with the body's and
/// 30 px ahead of it): row 160, 11 below the ground.
constexpr Size IceDragonBiting(320, 200, 149, 200, 298, 0, 11);
/// The prison guard's picture has its top-left corner 230 left of and 160 above its body's centre, its body the
/// 30-px strip of floor it stands on: 175 rows down; the figure as tall as fits above it, as slim as in a 260 x 320
/// picture.
constexpr Size DemoniacGuard(460, 320, 175, 0, 260);
/// The spider bomb's picture is centred on its body, a circle of radius 20: 62 rows down; 84 px tall, so that the
/// figure, about half as tall as its picture, rises to the body's top.
constexpr Size SpiderBomb(60, 84, 62, 84);
/// The cave spider's picture is centred on its body (30 x 70), which no gravity moves: it stands on the body's bottom,
/// 110 rows down; 150 px tall, so that the figure, about half as tall as its picture, rises to the body's top.
constexpr Size CaveSpider(120, 150, 110, 150);
/// The large spider lies stunned with its picture centred 10 px above its body's centre (200 x 100): 210 rows down.
constexpr Size StunnedSpider(400, 300, 210, 300);
/// The bee's picture is drawn at 0.6 of its size with its top-left corner half its size up and left of a point 25 px
/// right of its body's centre (a circle of radius 30): 125 px wide, its figure centred across it lies over the body
/// either way it is turned; its figure low in a 330-px picture, its middle at row 275, lies over the body's height.
/// The figure as large as in a 120 x 136 picture covers the body with a pixel or two to spare on every side.
constexpr Size Bee(125, 330, 329, 136, 120);
// Figures filling their pictures, slimmed so that their weapons stay inside, their feet where they stood.
constexpr Size Slender(100, 250, 238, 250, 73);
constexpr Size Vampire(80, 120, 115, 120, 55);
constexpr Size WolfMan(60, 60, 57, 60, 56);
constexpr Size WolfWoman(40, 40, 38, 40, 36);

const ImageEntry kImages[] = {
    {"Asset/Entity/Character/Enemy/Bandit_Tente/engage/engage_00000.png", "Bandit_Tente_Idle", Humanoid, TentBandit},
    {"Asset/Entity/Mob/Wolf/Walk_Men/d20.png", "Arret_npc", Humanoid, WolfMan},
    {"Asset/Entity/Mob/Wolf/arret.PNG", "Arret_wolf", Quadruped, Size(60, 60)},
    {"Asset/Entity/Mob/Mob_Glace/mob_glace.png", "IceDragon", Quadruped, IceDragon},
    {"Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/garde_marche_frontale0001.png", "guard_iso",
     Humanoid, Size(100, 124)},
    {"Asset/Entity/Mob/Wolf/Women/w1.png", "arrow_silver", Humanoid, WolfWoman},
    {"Asset/Entity/Mob/Bat_Maze/Bat_Maze.png", "Bat", Flyer, Size(60, 40)},
};

const AnimationEntry kAnimations[] = {
    {File, "Asset/Entity/Mob/bat_v2/chauve_souris.anm", "chauve_souris", Flyer, Size(80, 60), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Mob/Slender/slendy_anim.anm", "slendy_anim", Humanoid, Slender, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animations_bandit/marche/Bandit_Marche.anm", "Bandit_Marche", Humanoid, Bandit, 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Mob/Animations_bandit/marche_arme/Bandit_Marche_Arme.anm", "Bandit_Marche_Arme", Humanoid,
     Bandit, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Mob/Animations_bandit/engage/Bandit_Engage.anm", "Bandit_Engage", Humanoid, Bandit, 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Mob/Animations_bandit/desengage/Bandit_Desengage.anm", "Bandit_Desengage", Humanoid, Bandit, 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animations_bandit/attaque_2/attaque_2.anm", "Bandit_Attaque", Humanoid, BanditStriking, 8,
     -1, 100, "slash"},
    {File, "Asset/Entity/Character/Enemy/Bandit_Tente/atk/atk.anm", "Bandit_Tente_Atk", Humanoid, TentBanditStriking, 8,
     -1, 100, "smash"},
    {File, "Asset/Entity/Character/Enemy/Bandit_Tente/desengage/desengage.anm", "Bandit_Tente_Desengage", Humanoid,
     TentBandit, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/Bandit_Tente/engage/engage.anm", "Bandit_Tente_Engage", Humanoid, TentBandit,
     8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Mob_Volant/mob_volant.anm", "mob_volant", Flyer, Bee, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/bat_v2/death_bat/bat_death.anm", "bat_death", Flyer, Size(80, 60), 8, -1, 100, "death"},
    {File, "Asset/Entity/Mob/ChickUndead/ChickUndead.anm", "ChickUndead", Flyer, Size(400, 400), 8, -1, 100, "walk",
     true},
    {File, "Asset/Entity/Mob/ChickUndead/bird_death/ChickUndead_Dead.anm", "ChickUndead_Dead", Flyer, Size(400, 400), 8,
     -1, 100, "death", true},
    {File, "Asset/Entity/Mob/CrystalDragon/CrystalDragon.anm", "CrystalDragon", Quadruped, Size(300, 200), 8, -1, 100,
     "walk", true},
    {File, "Asset/Entity/Character/Enemy/Demoniac_Guard/Walking/GuardWalking.anm", "GuardWalking", Humanoid,
     DemoniacGuard, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Character/Enemy/Demoniac_Guard/Standing/GuardStanding.anm", "GuardStanding", Humanoid,
     DemoniacGuard, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Character/Enemy/Demoniac_Guard/Jump/EndSoldierJump.anm", "DemoniacGuardJump", Humanoid,
     DemoniacGuard, 8, 1, 100, "jump", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierMovement/EndSoldierMovement.anm", "EndSoldierMovement", Humanoid,
     EndSoldier, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierAttack/EndSoldierAttack.anm", "EndSoldierAttack", Humanoid,
     EndSoldier, 8, -1, 100, "slash", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierJump/EndSoldierJump.anm", "EndSoldierJump", Humanoid, EndSoldier, 8,
     1, 100, "jump", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierStanding/EndSoldierStanding.anm", "EndSoldierStanding", Humanoid,
     EndSoldier, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierEngage/EndSoldierEngage.anm", "EndSoldierEngage", Humanoid,
     EndSoldier, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierDesengage/EndSoldierDesengage.anm", "EndSoldierDesengage", Humanoid,
     EndSoldier, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_walk/rat_walking.anm", "rat_walking", Quadruped, Rat, 8, -1, 100,
     "walk", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_warcry/rat_warcry.anm", "rat_warcry", Quadruped, Rat, 8, -1, 100,
     "attack", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_hit/rat_hit.anm", "rat_hit", Quadruped, Rat, 8, -1, 100, "hit", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_fail/rat_fail.anm", "rat_fail", Quadruped, Rat, 8, -1, 100, "hit",
     true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_running/rat_running.anm", "rat_running", Quadruped, Rat, 8, -1, 100,
     "walk", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_dying/rat_dying.anm", "rat_dying", Quadruped, Rat, 8, -1, 100, "death",
     true},
    {File, "Asset/Entity/Mob/Animation_vampire/vampire_stand/Vampire_Stand.anm", "Vampire_Stand", Humanoid, Vampire, 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animation_vampire/vampire_walk/Vampire_Walk.anm", "Vampire_Walk", Humanoid, Vampire, 8, -1,
     100, "walk"},
    {Folder, "Asset/Entity/Mob/Wolf/Run_Wolf/Anim_Run_Wolf", "Anim_Run_Wolf", Quadruped, Size(60, 60), 8, -1, 100,
     "walk"},
    {Folder, "Asset/Entity/Mob/Wolf/Walk_Men/Anim_Men", "Anim_Men", Humanoid, WolfMan, 8, -1, 100, "walk"},
    {Folder, "Asset/Entity/Mob/Wolf/Trans_W_M/Anim_trans_W_M", "Anim_trans_W_M", Quadruped, Size(60, 60), 8, -1, 100,
     "idle"},
    {Folder, "Asset/Entity/Mob/Wolf/Trans_M_W/Anim_trans_M_W", "Anim_trans_M_W", Quadruped, Size(60, 60), 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Mob/Araignee_Boss/standby/araignee_standby_anim.anm", "araignee_standby_anim", Crawler,
     Size(400, 300), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Araignee_Boss/chute/araignee_chute_anim.anm", "araignee_chute_anim", Crawler,
     Size(400, 300), 8, -1, 100, "jump"},
    {File, "Asset/Entity/Mob/Araignee_Boss/stun/araignee_stun_anim.anm", "araignee_stun_anim", Crawler, StunnedSpider,
     8, -1, 100, "hit"},
    {File, "Asset/Entity/Mob/Araignee_Boss/ponte/araignee_ponte_anim.anm", "araignee_ponte_anim", Crawler,
     Size(400, 300), 8, -1, 100, "attack"},
    {File, "Asset/Entity/Mob/Araignee_Boss/toile/araignee_toile_anim.anm", "araignee_toile_anim", Crawler,
     Size(400, 300), 8, -1, 100, "attack"},
    {File, "Asset/Entity/Mob/Araignee_Boss/degats/araignee_degats_anim.anm", "araignee_degats_anim", Crawler,
     Size(400, 300), 8, -1, 100, "hit"},
    {File, "Asset/Entity/Mob/Animation_Bomb/explosion/SpiderBombExplo.anm", "SpiderBombExplo", Effect, Size(120, 120),
     8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animation_Bomb/marche/SpiderBombMarche.anm", "SpiderBombMarche", Crawler, SpiderBomb, 8,
     -1, 100, "walk"},
    {File, "Asset/Entity/Mob/Animation_Bomb/oeuf/SpiderEgg.anm", "SpiderEgg", Blob, Size(50, 50), 8, 1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animation_araignee/Araignee_attaque.anm", "Araignee_attaque", Crawler, CaveSpider, 8, -1,
     100, "attack"},
    {File, "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Deplacement/Mob_Glace_Marche.anm", "Mob_Glace_Marche", Quadruped,
     IceDragon, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Attaque/Mob_Glace_Attaque.anm", "Mob_Glace_Attaque", Quadruped,
     IceDragonBiting, 8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Souffle/Mob_Glace_Souffle.anm", "Mob_Glace_Souffle", Quadruped,
     IceDragon, 8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/Mob_Glace/Souffle/Souffle.anm", "Souffle", Effect, Size(320, 100), 8, -1, 100, "attack",
     true},
    {File, "Asset/Entity/Mob/Animations_tentacule/spawn_tentacule/Tentacule_Spawn.anm", "Tentacule_Spawn", Tentacle,
     TentacleStanding, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animations_tentacule/Death_tentacule/Tentacule_Dying.anm", "Tentacule_Dying", Tentacle,
     TentacleStanding, 8, 1, 100, "death"},
    {File, "Asset/Entity/Mob/Animations_tentacule/attack_tentacule/Tentacule_Attack.anm", "Tentacule_Attack", Tentacle,
     TentacleLashing, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Mob/Animations_tentacule/Tentacule_Vide.anm", "Tentacule_Vide", Tentacle, TentacleStanding, 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Attaque_Spear/Skeleton_Attaque_Spear.anm", "Skeleton_Attaque_Spear",
     Humanoid, SkeletonStriking, 8, -1, 100, "slash", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Attaque_Sword/Skeleton_Attaque_Sword.anm", "Skeleton_Attaque_Sword",
     Humanoid, SkeletonStriking, 8, -1, 100, "slash", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Marche_Spear/Skeleton_Marche_Spear.anm", "Skeleton_Marche_Spear",
     Humanoid, Skeleton, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Marche_Sword/Skeleton_Marche_Sword.anm", "Skeleton_Marche_Sword",
     Humanoid, Skeleton, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Mort_Spear/Skeleton_Mort_Spear.anm", "Skeleton_Mort_Spear", Humanoid,
     Skeleton, 8, -1, 100, "death", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Mort_Sword/Skeleton_Mort_Sword.anm", "Skeleton_Mort_Sword", Humanoid,
     Skeleton, 8, -1, 100, "death", true},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_walk/Boar_walking.anm", "Boar_walking", Quadruped, WildBoar, 8, -1,
     100, "walk", true},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_charge/Boar_charge.anm", "Boar_charge", Quadruped, WildBoar, 8, -1,
     100, "attack", true},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_run_loop/Boar_course.anm", "Boar_course", Quadruped, WildBoar, 8, -1,
     100, "walk", true},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_hit_and_recovers/Boar_hit.anm", "Boar_hit", Quadruped, WildBoar, 8,
     -1, 100, "hit", true},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_death/Boar_death.anm", "boar_death", Quadruped, WildBoar, 8, -1, 100,
     "death", true},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_laterale/AnimGuard_laterale", "AnimGuard_laterale",
     Humanoid, Size(100, 124), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/AnimGuard_bas", "AnimGuard_bas", Humanoid,
     Size(100, 124), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_diagonale-haut/AnimGuard_diagH", "AnimGuard_diagH",
     Humanoid, Size(100, 124), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_diagonale-bas/AnimGuard_diagB", "AnimGuard_diagB",
     Humanoid, Size(100, 124), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_arriere/AnimGuard_MarcheA", "AnimGuard_MarcheA",
     Humanoid, Size(100, 124), 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/AnimGuard_arret", "AnimGuard_arret", Humanoid,
     Size(100, 124), 8, -1, 100, "idle"},
};

} // namespace

std::vector<AssetRow> enemyRows()
{
    std::vector<AssetRow> rows;
    table::add(rows, kImages, Role::Enemy);
    table::add(rows, kAnimations, Role::Enemy);
    return rows;
}

} // namespace datagen
