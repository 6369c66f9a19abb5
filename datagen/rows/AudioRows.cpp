// Sound effects and music.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

// Holds the sounds and the music as two constant tables, which audioRows turns into one list of
// asset rows. A sound entry gives a file's path, its name and a flag, which is true for the four
// .wav files and AmbianceSong_Iso.ogg. The name need not follow the file's: toucheguard.wav goes
// by "Hit". One entry holds two spellings of its name, parted by a comma and differing only in
// case.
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

// A music entry has a path and a name but no flag. The name is written out since it can't be
// derived from the path: "15 - boss fin.ogg" is "bgm_lvl3_boss".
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

} // namespace

// Builds a new list on each call, the sounds added before the music. Unlike the image and
// animation groups, it passes no Role to table::add.
std::vector<AssetRow> audioRows()
{
    std::vector<AssetRow> rows;
    table::add(rows, kSounds);
    table::add(rows, kMusics);
    return rows;
}

} // namespace datagen
