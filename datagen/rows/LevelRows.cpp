// What the levels place: props, bonuses, quest objects, effects and backdrops.
#include "datagen/rows/RowGroups.h"

#include "datagen/LevelProducer.h"
#include "datagen/Pen.h"
#include "datagen/rows/TableEntries.h"
#include "levelnumbers/Level1.h"
#include "levelnumbers/Level2Cave.h"
#include "levelnumbers/LevelBoss.h"
#include "levelnumbers/Stalactites.h"

namespace datagen
{

namespace
{

using namespace table;

namespace Bridge = levelnumbers::level1::drawbridge;
namespace Mine = levelnumbers::level1::mine;
namespace Wall = levelnumbers::level1::wall;

/// The arena's slab picture: as large as the largest platform, which the level stretches it over.
constexpr Size arenaSlab()
{
    float width = 0.f;
    float height = 0.f;
    for (const levelnumbers::Rect& platform : levelnumbers::levelboss::Platforms)
    {
        width = platform.width > width ? platform.width : width;
        height = platform.height > height ? platform.height : height;
    }
    return Size(static_cast<int>(width), static_cast<int>(height));
}

/// The first level's falling boulder: a picture as large as its body's circle, centred on it, the round rock filling
/// it (SceneryKit).
constexpr Size Boulder(static_cast<int>(2.f * levelnumbers::stalactites::BoulderRadius),
                       static_cast<int>(2.f * levelnumbers::stalactites::BoulderRadius));
/// The cave's rolling rock: its round rock (SceneryKit: an outline 0.5 to 0.515 units of the side's 90 % from its
/// centre) about its kill zone's circle, which kills the hero before its body meets him.
constexpr int RockSide = static_cast<int>(levelnumbers::cave::rock::KillRadius / (0.5075f * Pen::Span) + 0.5f);
/// The cave elevator's side walls, as large as their bodies.
constexpr Size ElevatorWall(static_cast<int>(levelnumbers::cave::elevator::Walls[0].width),
                            static_cast<int>(levelnumbers::cave::elevator::Walls[0].height));
/// The pointed stalactites' animations: a picture as large as the offset from its body's position at which the game
/// draws it, the triangle from its top left corner (SceneryKit).
constexpr Size PointedStalactite(static_cast<int>(levelnumbers::stalactites::PointedPicture.x),
                                 static_cast<int>(levelnumbers::stalactites::PointedPicture.y));

const ImageEntry kImages[] = {
    {"Asset/Fx/goutte/la_goutte.png", "goutte", Effect, Size(12, 20)},
    {"Asset/Fx/goutte/la_goutte2.png", "goutte2", Effect, Size(12, 20)},
    {"Asset/Fx/roche_mine/roche1.png", "roche_mine1", Prop, Size(98, 92)},
    {"Asset/Fx/roche_mine/roche2.png", "roche_mine2", Prop, Size(100, 94)},
    {"Asset/Fx/roche_mine/roche3.png", "roche_mine3", Prop, Size(102, 96)},
    {"Asset/Fx/roche_mine/roche4.png", "roche_mine4", Prop, Size(104, 98)},
    {"Asset/Fx/roche_mine/roche5.png", "roche_mine5", Prop, Size(106, 100)},
    {"Asset/Fx/roche_mine/roche6.png", "roche_mine6", Prop, Size(108, 102)},
    {"Asset/Fx/roche_mine/roche7.png", "roche_mine7", Prop, Size(110, 104)},
    // The mine's boulder (and a stone): a square block of rock, drawn as large as its body (levelnumbers/Level1.h).
    {"Asset/Fx/roche_mine/roche8.png", "roche_mine8", Prop, Size(Mine::RockSide, Mine::RockSide)},
    {"Asset/Fx/roche_mine/roche9.png", "roche_mine9", Prop, Size(114, 108)},
    {"Asset/Fx/roche_mine/roche10.png", "roche_mine10", Prop, Size(116, 110)},
    {"Asset/Fx/roche_mine/roche11.png", "roche_mine11", Prop, Size(118, 112)},
    {"Asset/Fx/roche_mine/roche12.png", "roche_mine12", Prop, Size(120, 114)},
    {"Asset/Bonus/Stalactite.png", "Stalactite", Prop, Boulder},
    {"Asset/Item/stalactite1.png", "Stalactite1", Prop, Size(50, 120)},
    {"Asset/Item/Stalactite2.png", "Stalactite2", Prop, Size(50, 120)},
    {"Asset/Item/Stalactite3.png", "Stalactite3", Prop, Size(50, 120)},
    {"Asset/Bonus/fleches.png", "ArrowBonus", Item, Size(40, 40)},
    {"Asset/Bonus/potion.png", "HealthBonus", Item, Size(40, 40)},
    {"Asset/Entity/Objects_Inventory/silex.png", "silex", Item, Size(32, 32)},
    {"Asset/Bonus/Trunk.png", "Trunk", Item, Size(320, 40)},
    {"Asset/Bonus/Wood.png", "Wood", Item, Size(200, 30)},
    // A camp fire's top-left corner is 80 above the grass (320 rows at the level's scale of 0.25): the fire lies in
    // the bottom rows, lit (the animation) or not (the image).
    {"Asset/Item/feu_de_camp.png", "CampFire", Prop, Size(240, 320)},
    // The breakable wall's face fills its pictures' top rows, the tunnel's rock to its floor (levelnumbers/Level1.h):
    // the standing wall's origin and the breaking frames' centre lie at its body's centre, half its body's height
    // below the top row. It fills their middle columns, its body's width; breaking, it falls into rubble on the floor,
    // spread into the columns beside it.
    {"Asset/Item/Wall/Wall_lvl1_full.png", "Wall_lvl1_f", Prop,
     Size(120, static_cast<int>(Wall::Body.height / 2.f / Wall::PictureOriginY))},
    // The skull's pictures are drawn over its collider (levels/SkullOutline.h). Centred 120 right of it at a scale of
    // 1.3, they are 480 wide for the collider's left side (310 left of their middle) to lie 2 inside their left edge;
    // the collider's floor is their bottom row.
    {"Asset/Item/Dragon_Skull/crane0.png", "Crane0", Prop, Size(480, 200)},
    {"Asset/Item/Dragon_Skull/crane1.png", "Crane1", Prop, Size(480, 200)},
    {"Asset/Item/Dragon_Skull/crane2.png", "Crane2", Prop, Size(480, 200)},
    {"Asset/Item/Dragon_Skull/crane3.png", "Crane3", Prop, Size(480, 200)},
    {"Asset/Item/Dragon_Skull/crane4.png", "Crane4", Prop, Size(480, 200)},
    {"Asset/Item/Dragon_Skull/crane5.png", "Crane5", Prop, Size(480, 200)},
    // The roast's top-left corner is 160 above the grass by the camp fire: its spit stands in the bottom rows.
    {"Asset/Entity/Mob/Orop_Embroche.png", "Orop", Prop, Size(80, 160)},
    // The drawbridge's plank is as tall as its body (levelnumbers/Level1.h), its foot the picture's bottom centre.
    {"Asset/Item/Bloc_Plateforme.png", "Bridge", Prop, Size(60, static_cast<int>(Bridge::Plank.height))},
    // The arena's platforms: each drawn stretched over its body while it is on.
    {"Asset/Item/Dalle_arene.png", "ArenaSlab", Prop, arenaSlab()},
    {"Level/Labyrinth/Background/etoile_x3.png", "background_silver_x3", Prop, Size(64, 32)},
    {"Level/Labyrinth/Background/test_1.png", "nuage1", Prop, Size(200, 200)},
    {"Asset/Fx/water_sewer_trap.png", "water_sewer_trap", Effect, Size(32, 32)},
    {"Asset/Item/plateforme_plan_2.png", "Plateforme", Prop, Size(1296, 2160)},
    {"Asset/Item/plateforme_plan_99.png", "PlateformeChaine", Prop, Size(1296, 2160)},
    // The elevator's side wall, drawn over its body while it rides.
    {"Asset/Item/plateforme_paroi.png", "PlateformeParoi", Prop, ElevatorWall},
    {"Asset/Item/Levier_ouvert.png", "Levier_Ferme", Prop, Size(60, 80)},
    {"Asset/Item/Levier_ferme.png", "Levier_Ouvert", Prop, Size(60, 80)},
    // A gate's top-left corner is its body's top-left, the picture as tall as the body (the key gate's 200, the lever
    // gate's 340): drawn behind the ground, its foot lies hidden in the floor and its top rises into the rock.
    {"Asset/Item/Grille.png", "Gate", Prop, Size(58, 200)},
    {"Asset/Item/Grille_grande.png", "Gate_tall", Prop, Size(58, 340)},
    // The cave's rolling rock turns about its picture's centre on its body's, a circle of radius 90.
    {"Asset/Item/Rocher.png", "Rocher", Prop, Size(RockSide, RockSide)},
    {"Asset/Item/Key_mini_boss.png", "Key", Item, Size(32, 32)},
    // The giant spider's thread, stretched by the game from the rock down to the spider's body.
    {"Asset/Entity/Mob/Araignee_Boss/fil/araignee_fil.png", "araignee_fil", Prop, Size(4, 32)},
    {"Level/Level3ISO/Map/Occulteur.png", "Occulteur", Prop, Size(2560, 1440)},
    // A cell door's top-left corner is 226 above the foot of the prison's back wall, where its prisoners stand.
    {"Level/Level3/Background/Asset/Porte_01.png", "Door", Prop, Size(120, 226)},
    {"Asset/Fx/img1.png", "dot_fire,img1", Effect, Size(16, 16)},
    {"Level/Mirror/Background/TestBack.png", "TestBack", Prop, Size(1280, 720)},
    {"Asset/Item/miroir.png", "mir", Prop, Size(16, 128)},
    {"Asset/Fx/lum.png", "lum", Effect, Size(32, 16)},
    {"Asset/Item/Animation_rideau/Animation_rideau1.png", "Rideau1", Prop, Size(200, 300)},
};

const AnimationEntry kAnimations[] = {
    {Atlas, "Asset/Entity/Objects_Inventory/effet_objet/anm_objet_effet.anm", "anm_objet_effet", Effect, Size(64, 64),
     8, -1, 100, "idle"},
    {File, "Asset/Fx/goutte/impact_eau/impact_eau.anm", "impact_eau", Effect, Size(40, 30), 8, -1, 100, "idle"},
    {File, "Asset/Item/Animation_Bloc_Glace/Bloc_glace.anim", "Bloc_glace", Prop, Size(120, 120), 8, 1, 100, "break"},
    {File, "Asset/Entity/Mob/Animations_boule_blanche_de_merde/Boule_blanche.anm", "BOULE_BLANCHE", Item, Size(40, 30),
     8, -1, 100, "idle"},
    {File, "Asset/Entity/Objects_Inventory/rune_lum/anim_rune_lum.anm", "anim_rune_lum", Effect, Size(40, 40), 8, -1,
     100, "walk"},
    {File, "Asset/Item/animation_poutre/Poutre.anm", "POUTRE", Prop,
     Size(Mine::BeamPictureWidth, Mine::BeamPictureHeight), 8, 1, 100, "break"},
    {File, "Asset/Item/Animation_Flamme/Flamme.anm", "Torch", Effect, Size(40, 60), 8, -1, 100, "idle"},
    {File, "Asset/Item/animation_feu/Feu_de_camp.anm", "campfire", Effect, Size(240, 320), 8, -1, 100, "idle"},
    {File, "Asset/Item/Wall/Wall_lvl1.anim", "Wall_lvl1", Prop, Size(120, static_cast<int>(Wall::Body.height)), 8, 1,
     100, "break"},
    {File, "Asset/Item/Dragon_Skull/Animation_Skull/Anim_Skull.anm", "Anim_Skull", Prop, Size(480, 200), 8, 1, 100,
     "break"},
    {File, "Asset/Item/Fall_planche/Fall_planche.anm", "Fall_planche", Prop, Size(220, 220), 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite01/Stalactique1.anm", "STALACTITE1", Prop, PointedStalactite, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite02/Stalactique2.anm", "STALACTITE2", Prop, PointedStalactite, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite03/Stalactique3.anm", "STALACTITE3", Prop, PointedStalactite, 8, 1, 100, "break"},
    {File, "Level/Level3ISO/Background/Taverne/AnimTaverne", "AnimTaverne", Prop, Size(440, 292), 2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Background/maison_01_solo/AnimMaisonSolo", "AnimMaisonSolo", Prop, Size(400, 194), 2, -1,
     100, "idle"},
    {File, "Level/Level3ISO/Background/maison_02_solo/AnimMaisonSolo2", "AnimMaisonSolo2", Prop, Size(450, 320), 2, -1,
     100, "idle"},
    {File, "Level/Level3ISO/Background/maison_03_solo/AnimMaison_03_solo", "AnimMaison_03_solo", Prop, Size(465, 265),
     2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Background/maison_04_solo_grande/AnimMaison_04_solo", "AnimMaison_04_solo", Prop,
     Size(450, 195), 2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Background/maison_05_solo/AnimMaison_05_solo", "AnimMaison_05_solo", Prop, Size(410, 185),
     2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Asset/QuestObject/jambe/AnimJambe", "AnimJambe", Item, Size(50, 40), 8, -1, 100, "idle"},
    {File, "Level/Level3ISO/Asset/QuestObject/bouteille/AnimBouteille", "AnimBouteille", Item, Size(50, 40), 8, -1, 100,
     "idle"},
    {File, "Level/Level3ISO/Asset/QuestObject/rosbif/AnimObjet3", "AnimObjet3", Item, Size(50, 40), 8, -1, 100, "idle"},
    {File, "Level/Level3/Background/Asset/anim flamme/anim_flamme.anm", "anim_flamme", Effect, Size(40, 60), 8, -1, 100,
     "idle"},
    {File, "Asset/Item/Animation_rideau/Animation_Rideau.anm", "Rideau", Prop, Size(200, 300), 8, 1, 100, "break"},
    {File, "Asset/Item/Animation_Rideau_Reverse/Animation_Rideau_Reverse.anm", "Rideau_Inverse", Prop, Size(200, 300),
     8, 1, 100, "break"},
    {File, "Asset/Item/animation_trappe/animation_trappe.anm", "Trappe", Prop, Size(160, 120), 8, 1, 100, "break"},
};

} // namespace

std::vector<AssetRow> levelRows()
{
    std::vector<AssetRow> rows;
    table::add(rows, kImages);
    table::add(rows, kAnimations);
    for (const AssetRow& row : LevelProducer::rows())
        rows.push_back(row);
    return rows;
}

} // namespace datagen
