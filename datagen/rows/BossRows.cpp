// The boss, its spells and its banners.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"
#include "levelnumbers/Spells.h"

namespace datagen
{

namespace
{

using namespace table;

/// The boss's pictures face left unflipped (the game flips them toward a hero on the right).
/// The demon's picture is centred on its body's centre (a hexagon 220 high): its ground is 260 rows down, less the
/// row its stride reaches below its standing feet; its figure as tall as lets its raised sword inside the picture, and
/// slim enough that its axe stays inside, at a width where no breathing frame lifts its feet two rows off its ground;
/// drawn 5 px back from the picture's centre so that its back covers its body.
constexpr Size Demon(250, 300, 259, 270, 218, 5);
/// Striking, its picture is wide enough for the fan of its stroke to reach over its sword's sensor (a circle of
/// radius 100, its centre 90 px ahead of the body's), 190 px ahead, and 80 px taller for the fan's top, its ground
/// as far below its centre; the figure keeping its size.
constexpr Size DemonStriking(420, 380, 299, 270, 218, 5);
/// The mage's picture is centred on its body's centre (55 x 210): its feet on the body's bottom, 249 rows down, its
/// head at the body's top; 290 px tall so that its raised axe stays inside, slimmed so that the axe does sideways.
constexpr Size Mage(200, 290, 249, 264, 184);
/// The gauges are placed by their own sizes (left edge half the width right of a fixed x, the covers' 10 px further
/// right; top half the height below a fixed y): a frame and its bar of one size lie on one box, the 300 x 30 fill
/// inside the frame's 5 px rim; the cover, as wide as the fill and as tall as the box, lands on the fill's left edge
/// and rows.
constexpr Size GaugeBox(310, 40);
constexpr Size GaugeCover(300, 40);
/// The spells' pictures are as large as their bodies (SceneryKit draws them filling their pictures): a fireball's its
/// circle's box, the lightning's its column, a fire pool's flame as tall as the pool (its flames stand at most 30 px
/// apart, each 40 px wide).
namespace Spells = levelnumbers::spells;
constexpr Size Fireball(static_cast<int>(2.f * Spells::FireballRadius), static_cast<int>(2.f * Spells::FireballRadius));
constexpr Size Lightning(static_cast<int>(Spells::LightningWidth), static_cast<int>(Spells::LightningHeight));
constexpr Size PoolFlame(40, static_cast<int>(Spells::PoolHeight));

const ImageEntry kImages[] = {
    {"Asset/Entity/Character/Enemy/MiniBoss/banner/motif_00000.png", "MOTIF", Ui, GaugeBox},
    {"Asset/Entity/Character/Enemy/MiniBoss/banner/banner_noir.png", "CACH_BANNER", Ui, GaugeCover, 1, {0, 0, 0, 255}},
};

const AnimationEntry kAnimations[] = {
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_idle/mage_idle.anm", "mage_idle", Humanoid, Mage, 8, -1, 100,
     "idle", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_thunder/mage_thunder.anm", "mage_thunder", Humanoid, Mage, 8, -1,
     100, "attack", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_fireball/mage_fireball.anm", "mage_fireball", Humanoid, Mage, 8,
     -1, 100, "attack", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/mage_teleportation.anm", "mage_teleportation",
     Humanoid, Mage, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/mage_teleportation_bis.anm",
     "mage_teleportation_bis", Humanoid, Mage, 8, -1, 100, "idle", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/mage_demise.anm", "mage_demise", Humanoid, Mage, 8, -1,
     100, "death", true},
    {Atlas, "Asset/Entity/Spell/Fireball/effect/effect_fireball.anm", "effect_fireball", Effect, Size(200, 200), 8, -1,
     100, "attack"},
    {Atlas, "Asset/Entity/Spell/Thunder/effect/effect_thunder.anm", "effect_thunder", Effect, Size(200, 200), 8, -1,
     100, "attack"},
    {Atlas, "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/effect/effect_demise.anm", "effect_demise", Effect,
     Size(200, 200), 8, -1, 100, "death"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_idle/tattoos/tattoos_idle.anm", "tattoos_idle", Effect,
     Size(200, 260), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_thunder/tattoos/tattoos_thunder.anm", "tattoos_thunder", Effect,
     Size(200, 260), 8, -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_fireball/tattoos/tattoos_fireball.anm", "tattoos_fireball",
     Effect, Size(200, 260), 8, -1, 100, "attack"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/tattoos/tattoos_teleportation.anm",
     "tattoos_teleportation", Effect, Size(200, 260), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/tattoos/tattoos_teleportation_bis.anm",
     "tattoos_teleportation_bis", Effect, Size(200, 260), 8, -1, 100, "idle"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/tattoos/tattoos_demise.anm", "tattoos_demise", Effect,
     Size(200, 260), 8, -1, 100, "death"},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/idle/demon_idle.anm", "demon_idle", Humanoid, Demon, 8, -1, 100,
     "idle", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/chase/demon_chase.anm", "demon_chase", Humanoid, Demon, 8, -1,
     100, "walk", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/charge/demon_charge.anm", "demon_charge", Humanoid, Demon, 8,
     -1, 100, "attack", true},
    {File, "Asset/Entity/Character/Enemy/MiniBoss/demon/sword/demon_sword.anm", "demon_sword", Humanoid, DemonStriking,
     8, -1, 100, "slash", true},
    {File,
     "Asset/Entity/Character/Enemy/MiniBoss/banner/health_banner/banner_health.anm",
     "health_banner",
     Ui,
     GaugeBox,
     8,
     -1,
     100,
     "idle",
     false,
     {200, 30, 40, 255}},
    {File,
     "Asset/Entity/Character/Enemy/MiniBoss/banner/mana_banner/banner_mana.anm",
     "mana_banner",
     Ui,
     GaugeBox,
     8,
     -1,
     100,
     "idle",
     false,
     {50, 110, 230, 255}},
    {File, "Asset/Entity/Spell/Fireball/birth/birth_fireball.anm", "birth_fireball", Effect, Fireball, 8, -1, 100,
     "attack"},
    {File, "Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm", "ignite_fireball", Effect, Fireball, 10, -1, 75,
     "attack"},
    {File, "Asset/Entity/Spell/Fireball/fireball.anm", "fireball", Effect, Fireball, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Spell/Thunder/lightning.anm", "lightning", Effect, Lightning, 8, -1, 100, "attack"},
    {File, "Asset/Entity/Spell/Pool/Fire/pool_fire.anm", "pool_fire", Effect, PoolFlame, 8, -1, 100, "idle"},
    {File, "Asset/Entity/Spell/Pool/Electricity/pool_electricity.anm", "pool_electricity", Effect, Size(200, 60), 8, -1,
     100, "idle"},
};

} // namespace

std::vector<AssetRow> bossRows()
{
    std::vector<AssetRow> rows;
    table::add(rows, kImages, Role::Enemy);
    table::add(rows, kAnimations, Role::Enemy);
    return rows;
}

} // namespace datagen
