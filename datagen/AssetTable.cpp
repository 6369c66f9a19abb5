#include "datagen/AssetTable.h"

#include "datagen/LevelProducer.h"
#include "datagen/PathSeed.h"

#include <cstdio>

namespace datagen
{

namespace
{

constexpr Figure Humanoid = Figure::Humanoid, Quadruped = Figure::Quadruped, Flyer = Figure::Flyer,
                 Crawler = Figure::Crawler, Tentacle = Figure::Tentacle, Blob = Figure::Blob, Item = Figure::Item,
                 Prop = Figure::Prop, Effect = Figure::Effect, Ui = Figure::Ui;
constexpr AssetKind File = AssetKind::AnimationFile, Folder = AssetKind::AnimationFolder,
                    Atlas = AssetKind::AnimationAtlas;

// Paths below "../../../Data/"; names separated by ",".

/// An image: its size; more than one state stacks that many button states vertically.
struct ImageEntry
{
    const char* path;
    const char* names;
    Figure figure;
    int width;
    int height;
    int states = 1;
};

/// An animation: frame size and count, loops (-1 for ever, 1 once), pause in ms, action shown, and whether the
/// unflipped art faces left.
struct AnimationEntry
{
    AssetKind kind;
    const char* path;
    const char* name;
    Figure figure;
    int width;
    int height;
    int frames;
    int loops;
    int pause;
    const char* action;
    bool facesLeft = false;
};

/// A sound: loaded by the resource manager (true) or read by the game's own sound players.
struct SoundEntry
{
    const char* path;
    const char* names;
    bool managed;
};

/// A music, a video or the font.
struct MusicEntry
{
    const char* path;
    const char* names;
};

struct VideoEntry
{
    const char* path;
};

const ImageEntry kImages[] = {
    {"Asset/Interface/Hud/cursor.png", "cursor", Ui, 32, 32},
    {"Asset/Interface/pauseScreen.png", "pause", Ui, 1280, 720},
    {"Asset/Interface/fleche.png", "Next_Level", Ui, 64, 64},
    {"Asset/Interface/blank.png", "pixel", Ui, 1, 1},
    {"Asset/Entity/Arrow/arrow.png", "arrow", Item, 60, 10},
    {"Asset/Entity/Arrow/arroweffect.png", "arroweffect", Effect, 16, 16},
    {"Asset/Entity/Arrow/arrowSpider.png", "arrowSpider", Item, 40, 10},
    {"Asset/Entity/Arrow/arrow_silver.png", "arrow_silver", Item, 60, 10},
    {"Asset/Fx/goutte/la_goutte.png", "goutte", Effect, 12, 20},
    {"Asset/Fx/goutte/la_goutte2.png", "goutte2", Effect, 12, 20},
    {"Asset/Fx/roche_mine/roche1.png", "roche_mine1", Prop, 98, 92},
    {"Asset/Fx/roche_mine/roche2.png", "roche_mine2", Prop, 100, 94},
    {"Asset/Fx/roche_mine/roche3.png", "roche_mine3", Prop, 102, 96},
    {"Asset/Fx/roche_mine/roche4.png", "roche_mine4", Prop, 104, 98},
    {"Asset/Fx/roche_mine/roche5.png", "roche_mine5", Prop, 106, 100},
    {"Asset/Fx/roche_mine/roche6.png", "roche_mine6", Prop, 108, 102},
    {"Asset/Fx/roche_mine/roche7.png", "roche_mine7", Prop, 110, 104},
    {"Asset/Fx/roche_mine/roche8.png", "roche_mine8", Prop, 100, 100},
    {"Asset/Fx/roche_mine/roche9.png", "roche_mine9", Prop, 114, 108},
    {"Asset/Fx/roche_mine/roche10.png", "roche_mine10", Prop, 116, 110},
    {"Asset/Fx/roche_mine/roche11.png", "roche_mine11", Prop, 118, 112},
    {"Asset/Fx/roche_mine/roche12.png", "roche_mine12", Prop, 120, 114},
    {"Asset/Bonus/Stalactite.png", "Stalactite", Item, 50, 50},
    {"Asset/Item/stalactite1.png", "Stalactite1", Prop, 50, 120},
    {"Asset/Item/Stalactite2.png", "Stalactite2", Prop, 50, 120},
    {"Asset/Item/Stalactite3.png", "Stalactite3", Prop, 50, 120},
    {"Asset/Bonus/fleches.png", "ArrowBonus", Item, 40, 40},
    {"Asset/Bonus/potion.png", "HealthBonus", Item, 40, 40},
    {"Level/Loading/chargement.png", "chargement", Ui, 1280, 720},
    {"Level/Loading/LoadingIcon.png", "loadingScreenIcon", Ui, 512, 512},
    {"Asset/Interface/Hud/heart.png", "img_Interface_Heart", Ui, 40, 40},
    {"Asset/Interface/Hud/arrow.png", "img_Interface_Arrow", Ui, 40, 40},
    {"Asset/Interface/Hud/arrowEmpty.png", "img_Interface_ArrowEmpty", Ui, 40, 40},
    {"Level/Labyrinth/Background/etoile.png", "img_Interface_Arrow_Maze,background_silver", Prop, 32, 32},
    {"Asset/Interface/Dialbox/dial_pnj1.png", "../../../Data/Asset/Interface/Dialbox/dial_pnj1.png", Humanoid, 550,
     175},
    {"Asset/Interface/Dialbox/dial_pnj4.png", "../../../Data/Asset/Interface/Dialbox/dial_pnj4.png", Humanoid, 550,
     175},
    {"Asset/Interface/Dialbox/dial_pnjmirr.png", "../../../Data/Asset/Interface/Dialbox/dial_pnjmirr.png", Humanoid,
     550, 175},
    {"Asset/Interface/Dialbox/infobulle.png", "../../../Data/Asset/Interface/Dialbox/infobulle.png", Ui, 550, 175},
    {"Asset/Interface/Dialbox/dial_object.png", "../../../Data/Asset/Interface/Dialbox/dial_object.png", Ui, 550, 175},
    {"Asset/Interface/questavailable_iso.png", "indic_pnj_havetotalk_iso", Ui, 32, 48},
    {"Asset/Interface/questavailable_scroll.png", "indic_pnj_havetotalk_scroll", Ui, 32, 48},
    {"Asset/Menu/background.png", "bgMenu", Ui, 1280, 720},
    {"Asset/Menu/fond.png", "imageFond", Ui, 1280, 720},
    {"Asset/Menu/logo.png", "imageLogo", Ui, 600, 200},
    {"Asset/Menu/new.png", "imageB1,new", Ui, 356, 300, 3},
    {"Asset/Menu/continue.png", "continue", Ui, 356, 300, 3},
    {"Asset/Menu/option.png", "imageB2,option", Ui, 356, 300, 3},
    {"Asset/Menu/credits.png", "imageB3,credit", Ui, 356, 300, 3},
    {"Asset/Menu/quit.png", "imageB4,quit", Ui, 356, 300, 3},
    {"Asset/Menu/sword.png", "imageSword", Ui, 64, 64},
    {"Asset/Menu/control.png", "control", Ui, 356, 300, 3},
    {"Asset/Menu/sound.png", "sound", Ui, 356, 300, 3},
    {"Asset/Menu/language.png", "language", Ui, 356, 300, 3},
    {"Asset/Menu/return.png", "return", Ui, 356, 300, 3},
    {"Asset/Menu/fondControl.png", "fondControl", Ui, 1280, 720},
    {"Asset/Menu/none.png", "none", Ui, 356, 300, 3},
    {"Asset/Menu/english.png", "english", Ui, 356, 300, 3},
    {"Asset/Menu/french.png", "french", Ui, 356, 300, 3},
    {"Asset/Menu/sword+.png", "Music+,Sound+", Ui, 40, 40},
    {"Asset/Menu/sword-.png", "Music-,Sound-", Ui, 40, 40},
    {"Asset/Menu/selector.png", "img_Selector", Ui, 20, 40},
    {"Asset/Menu/gslider.png", "img_Slider", Ui, 300, 20},
    {"Asset/Entity/Player/Player_2D/SAUT_00194.png", "PlayerStick", Humanoid, 100, 140},
    {"Asset/Entity/Player/PlayerTop/TestHeros.png", "Keoli", Humanoid, 40, 40},
    {"Asset/Entity/Player/PlayerTop/PlayerTopMaze/arr\xEA"
     "t.png",
     "Player_Arret", Humanoid, 40, 40},
    {"Asset/Entity/Player/PlayerTop/PlayerTopMaze/arret.png", "Arret_Top", Humanoid, 40, 40},
    {"Asset/Entity/Character/Pnj/lvl1/GluttonWarrior.png", "GluttonWarrior", Humanoid, 120, 180},
    {"Asset/Entity/Character/Pnj/lvl1/OldLady.png", "OldLady", Humanoid, 90, 150},
    {"Asset/Entity/Character/Pnj/lvl1/Veterans.png", "Veterans", Humanoid, 140, 160},
    {"Asset/Entity/Character/Pnj/lvl2/Pnj2_1.png", "Pnj2_1", Humanoid, 100, 160},
    {"Asset/Entity/Character/Pnj/Iso/pnj_iso.png", "pnj_iso", Humanoid, 60, 100},
    {"Asset/Entity/Character/Pnj/Iso/pnj_iso_invisible.png", "pnj_iso_invisible", Humanoid, 60, 100},
    {"Asset/Entity/Character/Pnj/Mirroir/dial_pnj_mir.png", "dial_pnj_mir", Humanoid, 40, 40},
    {"Asset/Entity/Objects_Inventory/silex.png", "silex", Item, 32, 32},
    {"Asset/Bonus/Trunk.png", "Trunk", Item, 320, 40},
    {"Asset/Bonus/Wood.png", "Wood", Item, 200, 30},
    {"Asset/Entity/Character/Enemy/Bandit_Tente/engage/engage_00000.png", "Bandit_Tente_Idle", Humanoid, 160, 160},
    {"Asset/Entity/Character/Enemy/MiniBoss/banner/motif_00000.png", "MOTIF", Ui, 360, 120},
    {"Asset/Entity/Character/Enemy/MiniBoss/banner/banner_noir.png", "CACH_BANNER", Ui, 300, 30},
    {"Asset/Entity/Mob/Wolf/Walk_Men/d20.png", "Arret_npc", Humanoid, 60, 60},
    {"Asset/Entity/Mob/Wolf/arret.PNG", "Arret_wolf", Quadruped, 60, 60},
    {"Asset/Entity/Mob/Mob_Glace/mob_glace.png", "IceDragon", Quadruped, 320, 200},
    {"Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/garde_marche_frontale0001.png", "guard_iso",
     Humanoid, 100, 124},
    {"Asset/Item/feu_de_camp.png", "CampFire", Prop, 240, 200},
    {"Asset/Item/Wall/Wall_lvl1_full.png", "Wall_lvl1_f", Prop, 120, 400},
    {"Asset/Item/Dragon_Skull/crane0.png", "Crane0", Prop, 420, 200},
    {"Asset/Item/Dragon_Skull/crane1.png", "Crane1", Prop, 420, 200},
    {"Asset/Item/Dragon_Skull/crane2.png", "Crane2", Prop, 420, 200},
    {"Asset/Item/Dragon_Skull/crane3.png", "Crane3", Prop, 420, 200},
    {"Asset/Item/Dragon_Skull/crane4.png", "Crane4", Prop, 420, 200},
    {"Asset/Item/Dragon_Skull/crane5.png", "Crane5", Prop, 420, 200},
    {"Asset/Entity/Mob/Orop_Embroche.png", "Orop", Prop, 80, 60},
    {"Asset/Item/Bloc_Plateforme.png", "Bridge", Prop, 60, 480},
    {"Level/Labyrinth/Background/etoile_x3.png", "background_silver_x3", Prop, 64, 32},
    {"Asset/Entity/Mob/Wolf/Women/w1.png", "arrow_silver", Humanoid, 40, 40},
    {"Asset/Entity/Mob/Bat_Maze/Bat_Maze.png", "Bat", Flyer, 60, 40},
    {"Level/Labyrinth/Background/test_1.png", "nuage1", Prop, 200, 200},
    {"Asset/Fx/water_sewer_trap.png", "water_sewer_trap", Effect, 32, 32},
    {"Asset/Item/plateforme_plan_2.png", "Plateforme", Prop, 1296, 2160},
    {"Asset/Item/plateforme_plan_99.png", "PlateformeChaine", Prop, 1296, 2160},
    {"Asset/Item/Levier_ouvert.png", "Levier_Ferme", Prop, 60, 80},
    {"Asset/Item/Levier_ferme.png", "Levier_Ouvert", Prop, 60, 80},
    {"Asset/Item/Grille.png", "Gate", Prop, 58, 238},
    {"Asset/Item/Grille_grande.png", "Gate_tall", Prop, 58, 238},
    {"Asset/Item/Rocher.png", "Rocher", Prop, 100, 100},
    {"Asset/Item/Key_mini_boss.png", "Key", Item, 32, 32},
    {"Level/Level3ISO/Map/Occulteur.png", "Occulteur", Prop, 2560, 1440},
    {"Level/Level3/Background/Asset/Porte_01.png", "Door", Prop, 120, 200},
    {"Asset/Fx/img1.png", "dot_fire,img1", Effect, 16, 16},
    {"Level/Mirror/Background/TestBack.png", "TestBack", Prop, 1280, 720},
    {"Asset/Item/miroir.png", "mir", Prop, 16, 128},
    {"Asset/Fx/lum.png", "lum", Effect, 32, 16},
    {"Asset/Interface/Bandes.png", "Bandes", Ui, 1280, 720},
    {"Asset/Item/Animation_rideau/Animation_rideau1.png", "Rideau1", Prop, 200, 300},
    {"Asset/Interface/Ombre1.png", "Zone1", Ui, 1280, 1440},
    {"Asset/Interface/Ombre2.png", "Zone2", Ui, 1280, 1440},
};

const AnimationEntry kAnimations[] = {
    {Atlas, "Asset/Entity/Objects_Inventory/effet_objet/anm_objet_effet.anm", "anm_objet_effet", Effect, 64, 64, 8, -1,
     100, "idle"},
    {File, "Asset/Fx/goutte/impact_eau/impact_eau.anm", "impact_eau", Effect, 40, 30, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/bat_v2/chauve_souris.anm", "chauve_souris", Flyer, 80, 60, 8, -1, 100, "walk"},
    {File, "Asset/Item/Animation_Bloc_Glace/Bloc_glace.anim", "Bloc_glace", Prop, 120, 120, 8, 1, 100, "break"},
    {File, "Asset/Entity/Mob/Slender/slendy_anim.anm", "slendy_anim", Humanoid, 100, 250, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Walk/Walk_sword_down/walk_sword_down.anm", "walk_sword_down", Humanoid, 100,
     140, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/Walk_without_sword/walk_without_sword.anm", "walk_without_sword",
     Humanoid, 100, 140, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/Walk_sword_up/walk_sword_up.anm", "walk_sword_up", Humanoid, 100, 140, 8,
     -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Slide/without_sword/slide_without_sword.anm", "slide_without_sword", Humanoid,
     100, 140, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Slide/sword_down/slide_sword_down.anm", "slide_sword_down", Humanoid, 100,
     140, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Slide/sword_up/slide_sword_up.anm", "slide_sword_up", Humanoid, 100, 140, 8,
     -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Roll/sword_down/roll_sword_down.anm", "roll_sword_down", Humanoid, 100, 140,
     8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Roll/sword_up/Sliding_sword_up.anm", "SLIDING_SWORD_UP", Humanoid, 100, 140,
     8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Roll/without_sword/roll_without_sword.anm", "roll_without_sword", Humanoid,
     100, 140, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Double/Without_sword/doubleJump_without_sword.anm",
     "doubleJump_without_sword", Humanoid, 100, 140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Double/Sword_down/doubleJump_sword_down.anm", "doubleJump_sword_down",
     Humanoid, 100, 140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Double/Sword_up/doubleJump_sword_up.anm", "doubleJump_sword_up",
     Humanoid, 100, 140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Impact/sword_down/impact_sword_down.anm", "impact_sword_down", Humanoid,
     100, 140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump_Impact/without_sword/impact_without_sword.anm", "impact_without_sword",
     Humanoid, 100, 140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Fall/Fall_without_sword/fall_without_sword.anm", "fall_without_sword",
     Humanoid, 100, 140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Fall/Fall_sword_down/fall_sword_down.anm", "fall_sword_down", Humanoid, 100,
     140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Fall/Fall_sword_up/fall_sword_up.anm", "fall_sword_up", Humanoid, 100, 140, 8,
     -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Death/player_death.anm", "player_death", Humanoid, 100, 140, 8, -1, 100,
     "death"},
    {File, "Asset/Entity/Player/Player_2D/Jump/Without_sword/jump_without_sword.anm", "jump_without_sword", Humanoid,
     100, 140, 8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump/Sword_down/jump_sword_down.anm", "jump_sword_down", Humanoid, 100, 140,
     8, -1, 100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/Jump/Sword_up/jump_sword_up.anm", "jump_sword_up", Humanoid, 100, 140, 8, -1,
     100, "jump"},
    {File, "Asset/Entity/Player/Player_2D/ClimbLadder/Player_climbingUp.anm", "Player_climbingUp", Humanoid, 100, 140,
     8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/ClimbLadder/Player_climbingDown.anm", "Player_climbingDown", Humanoid, 100,
     140, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/coup_1_standing/sword_rotat_stand.anm", "sword_rotat_stand",
     Humanoid, 100, 140, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/Coup_1_Walk/sword_rotat_walk.anm", "sword_rotat_walk", Humanoid,
     100, 140, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/enchainement_standing/sword_horiz_stand.anm",
     "sword_horiz_stand", Humanoid, 100, 140, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/enchainement_walk/sword_horiz_walk.anm", "sword_horiz_walk",
     Humanoid, 100, 140, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/sortie_coup/sword_out_hit.anm", "sword_out_hit", Humanoid, 100,
     140, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/sortie_coup_walk/sword_out_hit_walk.anm", "sword_out_hit_walk",
     Humanoid, 100, 140, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Standing/standing_sword_out/sword_release_stand.anm", "sword_release_stand",
     Humanoid, 100, 140, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Standing/standing_sword_down/sword_down_stand.anm", "sword_down_stand",
     Humanoid, 100, 140, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Standing/standing_without_sword/without_sword_stand.anm",
     "without_sword_stand", Humanoid, 100, 140, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_epee/rangement_epee_standing/sword_put_away_stand.anm",
     "sword_put_away_stand", Humanoid, 100, 140, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_Bow/Bow_stand_prepare/Bow_stand_prepare.anm", "Bow_stand_prepare",
     Humanoid, 100, 140, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/Player_2D/Attaque_Bow/arc_tir/Bow_stand_fire.anm", "Bow_stand_fire", Humanoid, 100, 140,
     8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/Player_2D/Walk/bow_walk_ready/Bow_walk_ready.anm", "Bow_walk_ready", Humanoid, 100, 140,
     8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/bow_walk_fire/Bow_walk_fire.anm", "Bow_walk_fire", Humanoid, 100, 140, 8,
     -1, 100, "walk"},
    {File, "Asset/Entity/Player/Player_2D/Walk/bow_walk_prepare/Bow_walk_prepare.anm", "Bow_walk_prepare", Humanoid,
     100, 140, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOP", "PlayerTOP", Humanoid, 40, 40, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOPARROW", "PlayerTOPARROW", Humanoid, 40, 40, 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOPF", "PlayerTOPF", Humanoid, 40, 40, 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Player/PlayerTop/PlayerTOPMirr/PlayerTOPWalk.anm", "animation_PlayerTopMirr", Humanoid, 40, 40,
     8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoUp/AnimGoUp", "AnimGoUp", Humanoid, 60, 100, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoDown/AnimGoDown", "AnimGoDown", Humanoid, 60, 100, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoLeft/AnimGoLeft", "AnimGoLeft", Humanoid, 60, 100, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoLeft/AnimGoRight", "AnimGoRight", Humanoid, 60, 100, 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoUpLeft/AnimGoUpLeft", "AnimGoUpLeft", Humanoid, 60, 100, 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoUpLeft/AnimGoUpRight", "AnimGoUpRight", Humanoid, 60, 100, 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoDownLeft/AnimGoDownLeft", "AnimGoDownLeft", Humanoid, 60, 100, 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/AnimGoDownLeft/AnimGoDownRight", "AnimGoDownRight", Humanoid, 60, 100, 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_arriere/AnimFreezeUp", "AnimFreezeUp", Humanoid, 60, 100, 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_diagonale-bas/AnimFreezeDownRight", "AnimFreezeDownRight",
     Humanoid, 60, 100, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_diagonale-haut/AnimFreezeUpRight", "AnimFreezeUpRight",
     Humanoid, 60, 100, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_frontale/AnimFreezeDown", "AnimFreezeDown", Humanoid, 60,
     100, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_arrestation_laterale/AnimFreezeRight", "AnimFreezeRight", Humanoid, 60,
     100, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_arriere/AnimShootUp", "AnimShootUp", Humanoid, 60, 100, 8, -1, 100,
     "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_diagonale-bas/AnimShootDownRight", "AnimShootDownRight", Humanoid,
     60, 100, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_diagonale-haut/AnimShootUpRight", "AnimShootUpRight", Humanoid, 60,
     100, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_frontale/AnimShootDown", "AnimShootDown", Humanoid, 60, 100, 8, -1,
     100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/keoli_tir_laterale/AnimShootRight", "AnimShootRight", Humanoid, 60, 100, 8,
     -1, 100, "attack"},
    {File, "Asset/Entity/Player/PlayerIso/AnimStandLeft", "AnimStandLeft", Humanoid, 60, 100, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/AnimStandFace", "AnimStandFace", Humanoid, 60, 100, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Player/PlayerIso/AnimStandBack", "AnimStandBack", Humanoid, 60, 100, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animations_boule_blanche_de_merde/Boule_blanche.anm", "BOULE_BLANCHE", Blob, 40, 30, 8, -1,
     100, "idle"},
    {File, "Asset/Entity/Objects_Inventory/rune_lum/anim_rune_lum.anm", "anim_rune_lum", Effect, 40, 40, 8, -1, 100,
     "walk"},
    {File, "Asset/Entity/Character/Prisoner/Prisoner_01/Prisoner_01.anm", "Prisoner_01", Humanoid, 100, 140, 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Character/Prisoner/Prisoner_02/Prisoner_02.anm", "Prisoner_02", Humanoid, 100, 140, 8, -1, 100,
     "idle"},
    {File, "Asset/Item/animation_poutre/Poutre.anm", "POUTRE", Prop, 80, 220, 8, 1, 100, "break"},
    {File, "Asset/Item/Animation_Flamme/Flamme.anm", "Torch", Effect, 40, 60, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animations_bandit/marche/Bandit_Marche.anm", "Bandit_Marche", Humanoid, 160, 160, 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Mob/Animations_bandit/marche_arme/Bandit_Marche_Arme.anm", "Bandit_Marche_Arme", Humanoid, 160,
     160, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Mob/Animations_bandit/engage/Bandit_Engage.anm", "Bandit_Engage", Humanoid, 160, 160, 8, -1,
     100, "idle"},
    {File, "Asset/Entity/Mob/Animations_bandit/desengage/Bandit_Desengage.anm", "Bandit_Desengage", Humanoid, 160, 160,
     8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animations_bandit/attaque_2/attaque_2.anm", "Bandit_Attaque", Humanoid, 160, 160, 8, -1,
     100, "attack"},
    {File, "Asset/Entity/Character/Enemy/Bandit_Tente/atk/atk.anm", "Bandit_Tente_Atk", Humanoid, 160, 160, 8, -1, 100,
     "attack"},
    {File, "Asset/Entity/Character/Enemy/Bandit_Tente/desengage/desengage.anm", "Bandit_Tente_Desengage", Humanoid, 160,
     160, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/Bandit_Tente/engage/engage.anm", "Bandit_Tente_Engage", Humanoid, 160, 160, 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Mob_Volant/mob_volant.anm", "mob_volant", Flyer, 80, 60, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/bat_v2/death_bat/bat_death.anm", "bat_death", Flyer, 80, 60, 8, -1, 100, "death"},
    {File, "Asset/Entity/Mob/ChickUndead/ChickUndead.anm", "ChickUndead", Flyer, 400, 400, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/ChickUndead/bird_death/ChickUndead_Dead.anm", "ChickUndead_Dead", Flyer, 400, 400, 8, -1,
     100, "death", true},
    {File, "Asset/Entity/Mob/CrystalDragon/CrystalDragon.anm", "CrystalDragon", Quadruped, 300, 200, 8, -1, 100, "walk",
     true},
    {File, "Asset/Entity/Character/Enemy/Demoniac_Guard/Walking/GuardWalking.anm", "GuardWalking", Humanoid, 460, 320,
     8, -1, 100, "walk", true},
    {File, "Asset/Entity/Character/Enemy/Demoniac_Guard/Standing/GuardStanding.anm", "GuardStanding", Humanoid, 460,
     320, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Character/Enemy/Demoniac_Guard/Jump/EndSoldierJump.anm", "DemoniacGuardJump", Humanoid, 460,
     320, 8, -1, 100, "jump", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierMovement/EndSoldierMovement.anm", "EndSoldierMovement", Humanoid, 200,
     200, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierAttack/EndSoldierAttack.anm", "EndSoldierAttack", Humanoid, 200, 200,
     8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierJump/EndSoldierJump.anm", "EndSoldierJump", Humanoid, 200, 200, 8, -1,
     100, "jump", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierStanding/EndSoldierStanding.anm", "EndSoldierStanding", Humanoid, 200,
     200, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierEngage/EndSoldierEngage.anm", "EndSoldierEngage", Humanoid, 200, 200,
     8, -1, 100, "idle", true},
    {File, "Asset/Entity/Mob/EndSoldier/EndSoldierDesengage/EndSoldierDesengage.anm", "EndSoldierDesengage", Humanoid,
     200, 200, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_walk/rat_walking.anm", "rat_walking", Quadruped, 140, 100, 8, -1, 100,
     "walk", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_warcry/rat_warcry.anm", "rat_warcry", Quadruped, 140, 100, 8, -1, 100,
     "attack", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_hit/rat_hit.anm", "rat_hit", Quadruped, 140, 100, 8, -1, 100, "hit",
     true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_fail/rat_fail.anm", "rat_fail", Quadruped, 140, 100, 8, -1, 100, "hit",
     true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_running/rat_running.anm", "rat_running", Quadruped, 140, 100, 8, -1,
     100, "walk", true},
    {File, "Asset/Entity/Mob/Animations_rat/rat_dying/rat_dying.anm", "rat_dying", Quadruped, 140, 100, 8, -1, 100,
     "death", true},
    {File, "Asset/Entity/Mob/Animation_vampire/vampire_stand/Vampire_Stand.anm", "Vampire_Stand", Humanoid, 80, 120, 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animation_vampire/vampire_walk/Vampire_Walk.anm", "Vampire_Walk", Humanoid, 80, 120, 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_idle/mage_idle.anm", "mage_idle", Humanoid, 200, 260, 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_thunder/mage_thunder.anm", "mage_thunder", Humanoid, 200, 260, 8,
     -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_fireball/mage_fireball.anm", "mage_fireball", Humanoid, 200, 260,
     8, -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/mage_teleportation.anm", "mage_teleportation",
     Humanoid, 200, 260, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/mage_teleportation_bis.anm",
     "mage_teleportation_bis", Humanoid, 200, 260, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/mage_demise.anm", "mage_demise", Humanoid, 200, 260, 8,
     -1, 100, "death"},
    {Atlas, "Asset/Entity/Spell/Fireball/effect/effect_fireball.anm", "effect_fireball", Effect, 200, 200, 8, -1, 100,
     "attack"},
    {Atlas, "Asset/Entity/Spell/Thunder/effect/effect_thunder.anm", "effect_thunder", Effect, 200, 200, 8, -1, 100,
     "attack"},
    {Atlas, "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/effect/effect_demise.anm", "effect_demise", Effect, 200,
     200, 8, -1, 100, "death"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_idle/tattoos/tattoos_idle.anm", "tattoos_idle", Effect, 200, 260,
     8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_thunder/tattoos/tattoos_thunder.anm", "tattoos_thunder", Effect,
     200, 260, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_fireball/tattoos/tattoos_fireball.anm", "tattoos_fireball",
     Effect, 200, 260, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/tattoos/tattoos_teleportation.anm",
     "tattoos_teleportation", Effect, 200, 260, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/tattoos/tattoos_teleportation_bis.anm",
     "tattoos_teleportation_bis", Effect, 200, 260, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/tattoos/tattoos_demise.anm", "tattoos_demise", Effect,
     200, 260, 8, -1, 100, "death"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/idle/demon_idle.anm", "demon_idle", Humanoid, 250, 300, 8, -1,
     100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/chase/demon_chase.anm", "demon_chase", Humanoid, 250, 300, 8,
     -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/charge/demon_charge.anm", "demon_charge", Humanoid, 250, 300, 8,
     -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/sword/demon_sword.anm", "demon_sword", Humanoid, 250, 300, 8,
     -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/banner/health_banner/banner_health.anm", "health_banner", Ui, 300, 30,
     8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/banner/mana_banner/banner_mana.anm", "mana_banner", Ui, 300, 30, 8,
     -1, 100, "idle"},
    {File, "Asset/Entity/Spell/Fireball/birth/birth_fireball.anm", "birth_fireball", Effect, 64, 64, 8, -1, 100,
     "attack"},
    {File, "Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm", "ignite_fireball", Effect, 64, 64, 10, -1, 75,
     "attack"},
    {File, "Asset/Entity/Spell/Fireball/fireball.anm", "fireball", Effect, 64, 64, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Spell/Thunder/lightning.anm", "lightning", Effect, 60, 1440, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Spell/Pool/Fire/pool_fire.anm", "pool_fire", Effect, 40, 60, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Spell/Pool/Electricity/pool_electricity.anm", "pool_electricity", Effect, 200, 60, 8, -1, 100,
     "idle"},
    {Folder, "Asset/Entity/Mob/Wolf/Run_Wolf/Anim_Run_Wolf", "Anim_Run_Wolf", Quadruped, 60, 60, 8, -1, 100, "walk"},
    {Folder, "Asset/Entity/Mob/Wolf/Walk_Men/Anim_Men", "Anim_Men", Humanoid, 60, 60, 8, -1, 100, "walk"},
    {Folder, "Asset/Entity/Mob/Wolf/Trans_W_M/Anim_trans_W_M", "Anim_trans_W_M", Quadruped, 60, 60, 8, -1, 100, "idle"},
    {Folder, "Asset/Entity/Mob/Wolf/Trans_M_W/Anim_trans_M_W", "Anim_trans_M_W", Quadruped, 60, 60, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Araignee_Boss/standby/araignee_standby_anim.anm", "araignee_standby_anim", Crawler, 400,
     300, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Araignee_Boss/chute/araignee_chute_anim.anm", "araignee_chute_anim", Crawler, 400, 300, 8,
     -1, 100, "jump"},
    {File, "Asset/Entity/Mob/Araignee_Boss/stun/araignee_stun_anim.anm", "araignee_stun_anim", Crawler, 400, 300, 8, -1,
     100, "hit"},
    {File, "Asset/Entity/Mob/Araignee_Boss/ponte/araignee_ponte_anim.anm", "araignee_ponte_anim", Crawler, 400, 300, 8,
     -1, 100, "attack"},
    {File, "Asset/Entity/Mob/Araignee_Boss/toile/araignee_toile_anim.anm", "araignee_toile_anim", Crawler, 400, 300, 8,
     -1, 100, "attack"},
    {File, "Asset/Entity/Mob/Araignee_Boss/degats/araignee_degats_anim.anm", "araignee_degats_anim", Crawler, 400, 300,
     8, -1, 100, "hit"},
    {File, "Asset/Entity/Mob/Animation_Bomb/explosion/SpiderBombExplo.anm", "SpiderBombExplo", Effect, 120, 120, 8, -1,
     100, "idle"},
    {File, "Asset/Entity/Mob/Animation_Bomb/marche/SpiderBombMarche.anm", "SpiderBombMarche", Crawler, 60, 50, 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Mob/Animation_Bomb/oeuf/SpiderEgg.anm", "SpiderEgg", Blob, 50, 50, 8, 1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animation_araignee/Araignee_attaque.anm", "Araignee_attaque", Crawler, 120, 90, 8, -1, 100,
     "attack"},
    {File, "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Deplacement/Mob_Glace_Marche.anm", "Mob_Glace_Marche", Quadruped, 320,
     200, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Attaque/Mob_Glace_Attaque.anm", "Mob_Glace_Attaque", Quadruped, 320,
     200, 8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Souffle/Mob_Glace_Souffle.anm", "Mob_Glace_Souffle", Quadruped, 320,
     200, 8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/Mob_Glace/Souffle/Souffle.anm", "Souffle", Effect, 320, 100, 8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/Animations_tentacule/spawn_tentacule/Tentacule_Spawn.anm", "Tentacule_Spawn", Tentacle, 60,
     260, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Mob/Animations_tentacule/Death_tentacule/Tentacule_Dying.anm", "Tentacule_Dying", Tentacle, 60,
     260, 8, 1, 100, "death"},
    {File, "Asset/Entity/Mob/Animations_tentacule/attack_tentacule/Tentacule_Attack.anm", "Tentacule_Attack", Tentacle,
     60, 260, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Mob/Animations_tentacule/Tentacule_Vide.anm", "Tentacule_Vide", Tentacle, 60, 260, 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Attaque_Spear/Skeleton_Attaque_Spear.anm", "Skeleton_Attaque_Spear",
     Humanoid, 150, 180, 8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Attaque_Sword/Skeleton_Attaque_Sword.anm", "Skeleton_Attaque_Sword",
     Humanoid, 150, 180, 8, -1, 100, "attack", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Marche_Spear/Skeleton_Marche_Spear.anm", "Skeleton_Marche_Spear",
     Humanoid, 150, 180, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Marche_Sword/Skeleton_Marche_Sword.anm", "Skeleton_Marche_Sword",
     Humanoid, 150, 180, 8, -1, 100, "walk", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Mort_Spear/Skeleton_Mort_Spear.anm", "Skeleton_Mort_Spear", Humanoid,
     150, 180, 8, -1, 100, "death", true},
    {File, "Asset/Entity/Mob/Skeleton/Skeleton_Mort_Sword/Skeleton_Mort_Sword.anm", "Skeleton_Mort_Sword", Humanoid,
     150, 180, 8, -1, 100, "death", true},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_walk/Boar_walking.anm", "Boar_walking", Quadruped, 200, 130, 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_charge/Boar_charge.anm", "Boar_charge", Quadruped, 200, 130, 8, -1,
     100, "attack"},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_run_loop/Boar_course.anm", "Boar_course", Quadruped, 200, 130, 8, -1,
     100, "walk"},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_hit_and_recovers/Boar_hit.anm", "Boar_hit", Quadruped, 200, 130, 8,
     -1, 100, "hit"},
    {File, "Asset/Entity/Mob/Animations_Boar/Boar_death/Boar_death.anm", "boar_death", Quadruped, 200, 130, 8, -1, 100,
     "death"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_laterale/AnimGuard_laterale", "AnimGuard_laterale",
     Humanoid, 100, 124, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/AnimGuard_bas", "AnimGuard_bas", Humanoid, 100,
     124, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_diagonale-haut/AnimGuard_diagH", "AnimGuard_diagH",
     Humanoid, 100, 124, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_diagonale-bas/AnimGuard_diagB", "AnimGuard_diagB",
     Humanoid, 100, 124, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_arriere/AnimGuard_MarcheA", "AnimGuard_MarcheA",
     Humanoid, 100, 124, 8, -1, 100, "walk"},
    {File, "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/AnimGuard_arret", "AnimGuard_arret", Humanoid,
     100, 124, 8, -1, 100, "idle"},
    {File, "Asset/Item/animation_feu/Feu_de_camp.anm", "campfire", Effect, 240, 200, 8, -1, 100, "idle"},
    {File, "Asset/Item/Wall/Wall_lvl1.anim", "Wall_lvl1", Prop, 120, 400, 8, 1, 100, "break"},
    {File, "Asset/Item/Dragon_Skull/Animation_Skull/Anim_Skull.anm", "Anim_Skull", Prop, 420, 200, 8, 1, 100, "break"},
    {File, "Asset/Item/Fall_planche/Fall_planche.anm", "Fall_planche", Prop, 220, 220, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite01/Stalactique1.anm", "STALACTITE1", Prop, 50, 120, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite02/Stalactique2.anm", "STALACTITE2", Prop, 50, 120, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite03/Stalactique3.anm", "STALACTITE3", Prop, 50, 120, 8, 1, 100, "break"},
    {File, "Level/Level3ISO/Background/Taverne/AnimTaverne", "AnimTaverne", Prop, 600, 450, 2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Background/maison_01_solo/AnimMaisonSolo", "AnimMaisonSolo", Prop, 600, 450, 2, -1, 100,
     "idle"},
    {File, "Level/Level3ISO/Background/maison_02_solo/AnimMaisonSolo2", "AnimMaisonSolo2", Prop, 600, 450, 2, -1, 100,
     "idle"},
    {File, "Level/Level3ISO/Background/maison_03_solo/AnimMaison_03_solo", "AnimMaison_03_solo", Prop, 600, 450, 2, -1,
     100, "idle"},
    {File, "Level/Level3ISO/Background/maison_04_solo_grande/AnimMaison_04_solo", "AnimMaison_04_solo", Prop, 600, 450,
     2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Background/maison_05_solo/AnimMaison_05_solo", "AnimMaison_05_solo", Prop, 600, 450, 2, -1,
     100, "idle"},
    {File, "Level/Level3ISO/Asset/QuestObject/jambe/AnimJambe", "AnimJambe", Item, 50, 40, 8, -1, 100, "idle"},
    {File, "Level/Level3ISO/Asset/QuestObject/bouteille/AnimBouteille", "AnimBouteille", Item, 50, 40, 8, -1, 100,
     "idle"},
    {File, "Level/Level3ISO/Asset/QuestObject/rosbif/AnimObjet3", "AnimObjet3", Item, 50, 40, 8, -1, 100, "idle"},
    {File, "Level/Level3/Background/Asset/anim flamme/anim_flamme.anm", "anim_flamme", Effect, 40, 60, 8, -1, 100,
     "idle"},
    {File, "Asset/Item/Animation_rideau/Animation_Rideau.anm", "Rideau", Prop, 200, 300, 8, 1, 100, "break"},
    {File, "Asset/Item/Animation_Rideau_Reverse/Animation_Rideau_Reverse.anm", "Rideau_Inverse", Prop, 200, 300, 8, 1,
     100, "break"},
    {File, "Asset/Item/animation_trappe/animation_trappe.anm", "Trappe", Prop, 160, 120, 8, 1, 100, "break"},
};

const SoundEntry kSounds[] = {
    {"Audio/SE/menu/se_menu_mouse_click.ogg", "se_menu_mouse_click", false},
    {"Audio/SE/menu/se_menu_mouse_on_button.ogg", "se_menu_mouse_on_button,SE_menu_mouse_on_button", false},
    {"Audio/BGM/AmbianceSong_Iso.ogg", "Ambiance_Song", true},
    {"Audio/SE/keoli/se_hit.ogg", "keoli_hit_se", false},
    {"Audio/SE/keoli/se_keoli_die.ogg", "keoli_die_se", false},
    {"Audio/SE/labyrinth/pas.ogg", "pas", false},
    {"Audio/SE/iso/Tir.wav", "Tir", true},
    {"Audio/SE/iso/Grunt.wav", "Grunt", true},
    {"Audio/SE/iso/toucheguard.wav", "Hit", true},
    {"Audio/SE/keoli/se_item.ogg", "potion_se", false},
    {"Audio/SE/keoli/se_item2.ogg", "arrow_se", false},
    {"Audio/Boss/Spell/Fireball/PreCast.ogg", "PreCast", false},
    {"Audio/Boss/Spell/Fireball/FireCast.ogg", "CastImpact", false},
    {"Audio/Boss/Spell/Fireball/FireLoop.ogg", "Loop", false},
    {"Audio/Boss/Spell/Fireball/FireBallImpactA.ogg", "FireImpact", false},
    {"Audio/SE/labyrinth/Wolf_Aggro.ogg", "Wolf", false},
    {"Audio/SE/labyrinth/BatSound.ogg", "BatSound", false},
    {"Audio/SE/iso/Object.wav", "Object", true},
};

const MusicEntry kMusics[] = {
    {"Cinematic/Son_Credit.ogg", ""},
    {"Cinematic/Son_Begin.ogg", ""},
    {"Cinematic/Son_End.ogg", ""},
    {"Audio/BGM/00 - menu.ogg", "bgm_menu"},
    {"Audio/BGM/01 - lvl1 campagne.ogg", "bgm_lvl1_campagne"},
    {"Audio/BGM/02 - lvl1 ice cave.ogg", "bgm_lvl1_ice_cave"},
    {"Audio/BGM/03 - lvl1 darklake.ogg", "bgm_lvl1_darklake"},
    {"Audio/BGM/04 - lvl1 mine.ogg", "bgm_lvl1_mine"},
    {"Audio/BGM/05 - lvl1 mine timer stress.ogg", "bgm_lvl1_mine_timer"},
    {"Audio/BGM/06 - lvl1 labyrinth.ogg", "bgm_lvl1_labyrinth"},
    {"Audio/BGM/07 - lvl2 campagne.ogg", "bgm_lvl2_campagne"},
    {"Audio/BGM/08 - lvl2 cave.ogg", "bgm_lvl2_cave"},
    {"Audio/BGM/09 - lvl2 miniboss.ogg", "bgm_lvl2_miniboss"},
    {"Audio/BGM/10 - lvl2 ascensor.ogg", "bgm_lvl2_ascensor"},
    {"Audio/BGM/11 - lvl2 minijeu.ogg", "bgm_lvl2_minijeu"},
    {"Audio/BGM/12 - lvl3 campagne.ogg", "bgm_lvl3_campagne"},
    {"Audio/BGM/13 - lvl3 jail.ogg", "bgm_lvl3_jail"},
    {"Audio/BGM/14 - lvl3 stairway to boss.ogg", "bgm_lvl3_stairway"},
    {"Audio/BGM/15 - boss fin.ogg", "bgm_lvl3_boss"},
};

const VideoEntry kVideos[] = {
    {"Cinematic/Logo_Vanta.ogv"},    {"Cinematic/Cine_Credit.ogv"},   {"Cinematic/Cine_Begin.ogv"},
    {"Cinematic/Cine_Begin_EN.ogv"}, {"Cinematic/Cine_Begin_FR.ogv"}, {"Cinematic/Cine_End.ogv"},
    {"Cinematic/Cine_End_EN.ogv"},   {"Cinematic/Cine_End_FR.ogv"},
};

const MusicEntry kFonts[] = {
    {"Asset/Interface/viking.ttf", "viking_font"},
};

struct FigureHue
{
    Figure figure;
    Rgba colour;
};

// Distinct hues: a kind's pictures read as that kind at a glance.
const FigureHue kHues[] = {
    {Figure::None, {128, 128, 128, 255}},    {Figure::Humanoid, {60, 110, 220, 255}},
    {Figure::Quadruped, {150, 90, 40, 255}}, {Figure::Flyer, {150, 60, 190, 255}},
    {Figure::Crawler, {40, 150, 60, 255}},   {Figure::Tentacle, {200, 60, 140, 255}},
    {Figure::Blob, {230, 230, 210, 255}},    {Figure::Item, {240, 200, 30, 255}},
    {Figure::Prop, {120, 120, 130, 255}},    {Figure::Effect, {250, 110, 20, 255}},
    {Figure::Ui, {40, 170, 180, 255}},
};

} // namespace

const char* kindName(AssetKind kind)
{
    static const char* const names[] = {"image", "anim-file", "anim-folder", "anim-atlas",    "sound", "music",
                                        "video", "font",      "level-list",  "level-section", "svg"};
    return names[static_cast<int>(kind)];
}

const char* figureName(Figure figure)
{
    static const char* const names[] = {"none", "humanoid", "quadruped", "flyer",  "crawler", "tentacle",
                                        "blob", "item",     "prop",      "effect", "ui"};
    return names[static_cast<int>(figure)];
}

namespace
{

std::vector<std::string> splitNames(const char* names)
{
    std::vector<std::string> split;
    std::string current;
    for (const char* c = names; *c != '\0'; ++c)
    {
        if (*c == ',')
        {
            split.push_back(current);
            current.clear();
        }
        else
            current += *c;
    }
    if (!current.empty())
        split.push_back(current);
    return split;
}

AssetRow makeRow(AssetKind kind, const char* path, const char* names, const char* loader)
{
    AssetRow row;
    row.kind = kind;
    row.path = std::string(AssetTable::DataPrefix) + path;
    row.names = splitNames(names);
    row.loader = loader;
    return row;
}

std::vector<AssetRow> standardRows()
{
    std::vector<AssetRow> rows;
    for (const ImageEntry& entry : kImages)
    {
        AssetRow row = makeRow(AssetKind::Image, entry.path, entry.names, "DataManager::loadImage");
        row.figure = entry.figure;
        row.width = entry.width;
        row.height = entry.height;
        row.frames = entry.states;
        row.action = "idle";
        rows.push_back(row);
    }
    for (const AnimationEntry& entry : kAnimations)
    {
        AssetRow row = makeRow(entry.kind, entry.path, entry.name, "DataManager::loadAnimation");
        row.figure = entry.figure;
        row.width = entry.width;
        row.height = entry.height;
        row.frames = entry.frames;
        row.loops = entry.loops;
        row.pause = entry.pause;
        row.action = entry.action;
        row.facesLeft = entry.facesLeft;
        rows.push_back(row);
    }
    for (const SoundEntry& entry : kSounds)
        rows.push_back(makeRow(AssetKind::Sound, entry.path, entry.names,
                               entry.managed ? "DataManager::loadSound" : "sf::SoundBuffer"));
    for (const MusicEntry& entry : kMusics)
        rows.push_back(makeRow(AssetKind::Music, entry.path, entry.names, "sf::Music"));
    for (const VideoEntry& entry : kVideos)
    {
        AssetRow row = makeRow(AssetKind::Video, entry.path, "", "video clip");
        row.width = 640;
        row.height = 368;
        rows.push_back(row);
    }
    for (const MusicEntry& entry : kFonts)
        rows.push_back(makeRow(AssetKind::Font, entry.path, entry.names, "DataManager::loadFont"));
    for (const AssetRow& row : LevelProducer::rows())
        rows.push_back(row);
    return rows;
}

} // namespace

const AssetTable& AssetTable::standard()
{
    static const AssetTable table = []
    {
        AssetTable made;
        for (const AssetRow& row : standardRows())
        {
            if (!made.add(row))
                std::fprintf(stderr, "asset row refused: %s\n", row.path.c_str());
        }
        return made;
    }();
    return table;
}

bool AssetTable::isDataPath(const std::string& path)
{
    const std::string prefix = DataPrefix;
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
        return false;
    std::string::size_type start = prefix.size();
    while (start <= path.size())
    {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

std::string AssetTable::fileName(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AssetTable::folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string AssetTable::relativePath(const std::string& dataPath)
{
    return "Data/" + dataPath.substr(std::string(DataPrefix).size());
}

bool AssetTable::add(const AssetRow& row)
{
    if (!isDataPath(row.path) || find(row.path) != nullptr)
        return false;
    m_rows.push_back(row);
    return true;
}

const AssetRow* AssetTable::find(const std::string& path) const
{
    for (const AssetRow& row : m_rows)
    {
        if (row.path == path)
            return &row;
    }
    return nullptr;
}

std::string AssetTable::entityKey(const std::string& path)
{
    static const char* const categories[] = {"Data", "Asset", "Entity", "Mob", "Character", "Enemy", "Player", "Level"};
    std::string::size_type start = 0;
    while (start < path.size())
    {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        bool category = part.empty() || part == "..";
        for (const char* name : categories)
            category = category || part == name;
        if (!category)
            return part;
        start = end + 1;
    }
    return path;
}

Rgba AssetTable::keyColour(const AssetRow& row)
{
    Rgba hue = kHues[0].colour;
    for (const FigureHue& entry : kHues)
    {
        if (entry.figure == row.figure)
            hue = entry.colour;
    }
    // Tinted toward a colour of the character's own, a little lighter or darker a file.
    const std::uint64_t key = PathSeed::of(entityKey(row.path));
    const Rgba tint{static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>((key >> 8) & 0xFF),
                    static_cast<std::uint8_t>((key >> 16) & 0xFF), 255};
    PathSeed seed(row.path);
    return hue.mixed(tint, 0.3f).scaled(seed.range(0.9f, 1.1f));
}

void AssetTable::writeManifest(std::ostream& stream) const
{
    stream << "kind\tpath\tnames\tloader\tfigure\twidth\theight\tframes\tloops\tpause\tkey_colour\n";
    for (const AssetRow& row : m_rows)
    {
        std::string names;
        for (const std::string& name : row.names)
            names += (names.empty() ? "" : ",") + name;
        const Rgba key = keyColour(row);
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", key.r, key.g, key.b);
        stream << kindName(row.kind) << '\t' << row.path << '\t' << names << '\t' << row.loader << '\t'
               << figureName(row.figure) << '\t' << row.width << '\t' << row.height << '\t' << row.frames << '\t'
               << row.loops << '\t' << row.pause << '\t' << colour << '\n';
    }
}

} // namespace datagen
