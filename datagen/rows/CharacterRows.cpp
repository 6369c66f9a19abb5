// The non-player characters and the survivors.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

/// The first level's characters are centred on their places, above the designed ground by 68 (the old lady), 80 (the
/// blacksmith) and 75 (the veterans).
constexpr Size OldLady(90, 150, 143);
constexpr Size Blacksmith(120, 180, 170);
constexpr Size Veterans(140, 160, 155);
/// The forest's peasant is centred on her place, 90 px above the ground: 200 px tall so that it falls inside, the
/// figure keeping the size it has in a 160-px picture.
constexpr Size Peasant(100, 200, 190, 160);
/// The prisoners are centred on their cell's point, 50 px above the foot of the prison's back wall where they stand.
constexpr Size Prisoner(100, 140, 120);

/// The characters the hero talks to each wear a green of their own, apart from one another and within the allies'
/// hues (clear of the hero's blue, the enemies' reds and the items' gold).
constexpr Rgba BlacksmithGreen{119, 153, 61, 255};
constexpr Rgba PeasantGreen{102, 204, 61, 255};
constexpr Rgba NanmorGreen{92, 153, 96, 255};
constexpr Rgba ArcherGreen{66, 166, 108, 255};
constexpr Rgba OldLadyGreen{124, 191, 176, 255};

const ImageEntry kImages[] = {
    {"Asset/Entity/Character/Pnj/lvl1/GluttonWarrior.png", "GluttonWarrior", Humanoid, Blacksmith, 1, BlacksmithGreen,
     AllyLook::Blacksmith},
    {"Asset/Entity/Character/Pnj/lvl1/OldLady.png", "OldLady", Humanoid, OldLady, 1, OldLadyGreen, AllyLook::OldLady},
    {"Asset/Entity/Character/Pnj/lvl1/Veterans.png", "Veterans", Humanoid, Veterans},
    {"Asset/Entity/Character/Pnj/lvl2/Pnj2_1.png", "Pnj2_1", Humanoid, Peasant, 1, PeasantGreen, AllyLook::Peasant},
    {"Asset/Entity/Character/Pnj/Iso/pnj_iso.png", "pnj_iso", Humanoid, Size(60, 100), 1, ArcherGreen,
     AllyLook::Archer},
    {"Asset/Entity/Character/Pnj/Iso/pnj_iso_invisible.png", "pnj_iso_invisible", Humanoid, Size(60, 100)},
    {"Asset/Entity/Character/Pnj/Mirroir/dial_pnj_mir.png", "dial_pnj_mir", Humanoid, Size(40, 40), 1, NanmorGreen,
     AllyLook::Nanmor},
};

const AnimationEntry kAnimations[] = {
    {File, "Asset/Entity/Character/Prisoner/Prisoner_01/Prisoner_01.anm", "Prisoner_01", Humanoid, Prisoner, 8, -1, 100,
     "idle"},
    {File, "Asset/Entity/Character/Prisoner/Prisoner_02/Prisoner_02.anm", "Prisoner_02", Humanoid, Prisoner, 8, -1, 100,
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
