// The non-player characters and the survivors.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

const ImageEntry kImages[] = {
    {"Asset/Entity/Character/Pnj/lvl1/GluttonWarrior.png", "GluttonWarrior", Humanoid, {120, 180}},
    {"Asset/Entity/Character/Pnj/lvl1/OldLady.png", "OldLady", Humanoid, {90, 150}},
    {"Asset/Entity/Character/Pnj/lvl1/Veterans.png", "Veterans", Humanoid, {140, 160}},
    {"Asset/Entity/Character/Pnj/lvl2/Pnj2_1.png", "Pnj2_1", Humanoid, {100, 160}},
    {"Asset/Entity/Character/Pnj/Iso/pnj_iso.png", "pnj_iso", Humanoid, {60, 100}},
    {"Asset/Entity/Character/Pnj/Iso/pnj_iso_invisible.png", "pnj_iso_invisible", Humanoid, {60, 100}},
    {"Asset/Entity/Character/Pnj/Mirroir/dial_pnj_mir.png", "dial_pnj_mir", Humanoid, {40, 40}},
};

const AnimationEntry kAnimations[] = {
    {File,
     "Asset/Entity/Character/Prisoner/Prisoner_01/Prisoner_01.anm",
     "Prisoner_01",
     Humanoid,
     {100, 140},
     8,
     -1,
     100,
     "idle"},
    {File,
     "Asset/Entity/Character/Prisoner/Prisoner_02/Prisoner_02.anm",
     "Prisoner_02",
     Humanoid,
     {100, 140},
     8,
     -1,
     100,
     "idle"},
};

} // namespace

std::vector<AssetRow> characterRows()
{
    std::vector<AssetRow> rows;
    table::add(rows, kImages, Role::Ally);
    table::add(rows, kAnimations, Role::Ally);
    return rows;
}

} // namespace datagen
