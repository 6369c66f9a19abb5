// What the levels place: props, bonuses, quest objects, effects and backdrops.
#include "datagen/rows/RowGroups.h"

#include "datagen/LevelProducer.h"
#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

const ImageEntry kImages[] = {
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
    {"Asset/Entity/Objects_Inventory/silex.png", "silex", Item, 32, 32},
    {"Asset/Bonus/Trunk.png", "Trunk", Item, 320, 40},
    {"Asset/Bonus/Wood.png", "Wood", Item, 200, 30},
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
    {"Asset/Item/Animation_rideau/Animation_rideau1.png", "Rideau1", Prop, 200, 300},
};

const AnimationEntry kAnimations[] = {
    {Atlas, "Asset/Entity/Objects_Inventory/effet_objet/anm_objet_effet.anm", "anm_objet_effet", Effect, 64, 64, 8, -1,
     100, "idle"},
    {File, "Asset/Fx/goutte/impact_eau/impact_eau.anm", "impact_eau", Effect, 40, 30, 8, -1, 100, "idle"},
    {File, "Asset/Item/Animation_Bloc_Glace/Bloc_glace.anim", "Bloc_glace", Prop, 120, 120, 8, 1, 100, "break"},
    {File, "Asset/Entity/Mob/Animations_boule_blanche_de_merde/Boule_blanche.anm", "BOULE_BLANCHE", Item, 40, 30, 8, -1,
     100, "idle"},
    {File, "Asset/Entity/Objects_Inventory/rune_lum/anim_rune_lum.anm", "anim_rune_lum", Effect, 40, 40, 8, -1, 100,
     "walk"},
    {File, "Asset/Item/animation_poutre/Poutre.anm", "POUTRE", Prop, 80, 220, 8, 1, 100, "break"},
    {File, "Asset/Item/Animation_Flamme/Flamme.anm", "Torch", Effect, 40, 60, 8, -1, 100, "idle"},
    {File, "Asset/Item/animation_feu/Feu_de_camp.anm", "campfire", Effect, 240, 200, 8, -1, 100, "idle"},
    {File, "Asset/Item/Wall/Wall_lvl1.anim", "Wall_lvl1", Prop, 120, 400, 8, 1, 100, "break"},
    {File, "Asset/Item/Dragon_Skull/Animation_Skull/Anim_Skull.anm", "Anim_Skull", Prop, 420, 200, 8, 1, 100, "break"},
    {File, "Asset/Item/Fall_planche/Fall_planche.anm", "Fall_planche", Prop, 220, 220, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite01/Stalactique1.anm", "STALACTITE1", Prop, 50, 120, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite02/Stalactique2.anm", "STALACTITE2", Prop, 50, 120, 8, 1, 100, "break"},
    {File, "Asset/Item/stalactite03/Stalactique3.anm", "STALACTITE3", Prop, 50, 120, 8, 1, 100, "break"},
    {File, "Level/Level3ISO/Background/Taverne/AnimTaverne", "AnimTaverne", Prop, 440, 292, 2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Background/maison_01_solo/AnimMaisonSolo", "AnimMaisonSolo", Prop, 400, 194, 2, -1, 100,
     "idle"},
    {File, "Level/Level3ISO/Background/maison_02_solo/AnimMaisonSolo2", "AnimMaisonSolo2", Prop, 450, 320, 2, -1, 100,
     "idle"},
    {File, "Level/Level3ISO/Background/maison_03_solo/AnimMaison_03_solo", "AnimMaison_03_solo", Prop, 465, 265, 2, -1,
     100, "idle"},
    {File, "Level/Level3ISO/Background/maison_04_solo_grande/AnimMaison_04_solo", "AnimMaison_04_solo", Prop, 450, 195,
     2, -1, 100, "idle"},
    {File, "Level/Level3ISO/Background/maison_05_solo/AnimMaison_05_solo", "AnimMaison_05_solo", Prop, 410, 185, 2, -1,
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
