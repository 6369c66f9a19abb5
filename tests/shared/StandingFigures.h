#ifndef TESTS_SHARED_STANDINGFIGURES_H
#define TESTS_SHARED_STANDINGFIGURES_H

#include <string>
#include <vector>

/// The standing figures' table: every kind of figure that stands, walks or flies in a level, with its standing and
/// walking pictures and how far those pictures may reach beyond its main body. The game tests
/// (tests/game/StandingFiguresTest.cpp) build each row's kind as the game does and hold every frame of its pictures
/// within its row's reach; the end-to-end driver's offbody check lets a figure's picture reach beyond its body in the
/// running game only by its row's reach. Header only; plain data.
namespace figures
{

/// How far (px) a figure's drawn pixels may reach beyond its body on each side; the bottom only for a flying
/// figure (a standing one's feet meet its body's bottom).
struct Reach
{
    float top = 0.f;
    float left = 0.f;
    float right = 0.f;
    float bottom = 0.f;
};

struct StandingFigure
{
    /// The row's name, the game test's case.
    const char* name;
    /// The class of its entity.
    const char* kind;
    /// Its standing and walking pictures: animation or image names.
    std::vector<std::string> pictures;
    /// Its pictures' reach beyond the body, the widest over their frames (left and right as the figure faces
    /// right: a figure facing left swaps them).
    Reach reach;
    /// A known fault of its body against its figure, not yet mended (the game test skips the row while the fault
    /// is there and fails once it is gone); null for none.
    const char* openFault = nullptr;
    /// A flying figure: no ground; its body lies under its figure on every side, its bottom too.
    bool flies = false;
};

/// Standing, walking, and in the air: the game moves the hero's body up and down, his feet stay on its bottom.
inline const std::vector<std::string>& heroStandingAndWalking()
{
    static const std::vector<std::string> pictures = {
        "without_sword_stand",      "sword_down_stand",      "sword_release_stand",
        "walk_without_sword",       "walk_sword_down",       "walk_sword_up",
        "jump_without_sword",       "jump_sword_down",       "jump_sword_up",
        "doubleJump_without_sword", "doubleJump_sword_down", "doubleJump_sword_up",
        "fall_without_sword",       "fall_sword_down",       "fall_sword_up"};
    return pictures;
}

/// The table, a row a kind (a kind with two looks, two rows).
inline const std::vector<StandingFigure>& standingFigures()
{
    static const std::vector<StandingFigure> rows = {
        {"SideViewHero",
         "PlayerScroll",
         heroStandingAndWalking(),
         {0.f, 11.f, 22.f},
         "the figure's head 10 to 15 px below its body's top"},
        {"PrisonHero",
         "PlayerJail",
         {"sword_down_stand", "sword_release_stand", "walk_sword_down", "walk_sword_up"},
         {92.f, 0.f, 0.f},
         "its body, a 100-px footprint, 17 to 26 px beyond the figure's left edge and 6 to 11 px beyond its right"},
        {"Bandit",
         "Bandit",
         {"Bandit_Marche", "Bandit_Marche_Arme", "Bandit_Engage", "Bandit_Desengage"},
         {5.f, 26.f, 53.f}},
        {"TentBandit",
         "BanditIdle",
         {"Bandit_Tente_Idle", "Bandit_Tente_Engage", "Bandit_Tente_Desengage"},
         {7.f, 30.f, 61.f}},
        {"WildBoar", "WildBoar", {"Boar_walking", "Boar_course", "Boar_charge"}, {7.f, 40.f, 26.f}},
        {"Rat", "Rat", {"rat_walking", "rat_running"}, {16.f, 8.f, 8.f}},
        {"EndSoldier",
         "EndSoldier",
         {"EndSoldierMovement", "EndSoldierStanding", "EndSoldierEngage", "EndSoldierDesengage"},
         {7.f, 78.f, 13.f}},
        {"Skeleton", "Skeleton", {"Skeleton_Marche_Sword", "Skeleton_Marche_Spear"}, {7.f, 46.f, 15.f}},
        {"IceDragon", "IceDragon", {"Mob_Glace_Marche"}, {34.f, 72.f, 67.f}},
        {"CrystalDragon", "CrystalDragon", {"CrystalDragon"}, {11.f, 47.f, 46.f}},
        {"SpiderBomb", "SpiderBomb", {"SpiderBombMarche"}, {3.f, 4.f, 2.f}},
        {"SpiderEgg", "SpiderBomb", {"SpiderEgg"}, {2.f, 2.f, 2.f}},
        {"Bat", "Bat", {"chauve_souris"}, {13.f, 21.f, 21.f, 8.f}, nullptr, true},
        {"ChickUndead", "ChickUndead", {"ChickUndead"}, {8.f, 5.f, 7.f, 1.f}, nullptr, true},
        {"CaveSpider", "SpiderCave", {"Araignee_attaque"}, {2.f, 33.f, 28.f}},
        {"StunnedGiantSpider", "GiantSpider", {"araignee_stun_anim"}, {53.f, 60.f, 44.f}},
        {"Demon", "Boss", {"demon_idle", "demon_chase"}, {8.f, 49.f, 9.f}},
        {"Mage",
         "Boss",
         {"mage_idle", "mage_fireball", "mage_thunder", "mage_teleportation", "mage_teleportation_bis"},
         {37.f, 71.f, 29.f}},
        {"DemoniacGuard", "DemoniacGuard", {"GuardWalking", "GuardStanding"}, {123.f, 85.f, 24.f}},
        {"OldLady", "Pnj", {"OldLady"}, {0.f, 0.f, 0.f}},
        {"Blacksmith", "Pnj", {"GluttonWarrior"}, {0.f, 0.f, 0.f}},
        {"Veterans", "Pnj", {"Veterans"}, {0.f, 0.f, 0.f}},
        {"Peasant", "Pnj", {"Pnj2_1"}, {0.f, 0.f, 0.f}},
        {"Prisoner", "Survivor", {"Prisoner_01", "Prisoner_02"}, {0.f, 0.f, 0.f}},
    };
    return rows;
}

/// The row named name, or null.
inline const StandingFigure* standingFigure(const std::string& name)
{
    for (const StandingFigure& row : standingFigures())
        if (name == row.name)
            return &row;
    return nullptr;
}

/// The row of a figure of class kind showing picture, or null (a picture of none of its kind's rows: an attack, a
/// fall, a death).
inline const StandingFigure* figureShowing(const std::string& kind, const std::string& picture)
{
    for (const StandingFigure& row : standingFigures())
        if (kind == row.kind)
            for (const std::string& shown : row.pictures)
                if (shown == picture)
                    return &row;
    return nullptr;
}

} // namespace figures

#endif
