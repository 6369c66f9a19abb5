#ifndef TESTS_SHARED_FIGURES_H
#define TESTS_SHARED_FIGURES_H

#include <string>
#include <vector>

/// The figures' table: every picture a character of a level shows (standing, walking, striking, hit, jumping,
/// falling, dying...), in rows of its kind, with how far those pictures reach beyond its main body and how far the
/// body lies beyond them, each side the widest over the pictures' frames as the game places them. The game tests
/// (tests/game/FiguresTest.cpp) drive each kind as the game does, hold every frame of every picture it shows within its
/// row and each row tight over its pictures, and fail a picture a kind's table can show that has no row (or no
/// line in unjudged()); the end-to-end driver's offbody check judges every picture a character shows against its row,
/// and traces one of no row. Header only; plain data.
namespace figures
{

/// A row may reach beyond the widest frame of each of its pictures by at most this (px).
constexpr float Slack = 3.f;
/// A standing figure's feet may lie this far above or below its body's bottom (px).
constexpr float FeetTolerance = 3.f;

/// Px on each side; left and right as the picture is drawn unflipped (a flipped picture swaps them).
struct Reach
{
    float top = 0.f;
    float left = 0.f;
    float right = 0.f;
    float bottom = 0.f;
};

/// How a row's pictures hold the figure over its body.
enum class Stance
{
    /// Standing or walking: its feet meet its ground and its body's bottom (FeetTolerance), its body lies wholly
    /// under the figure above them.
    Stands,
    /// Flying: its body lies wholly under the figure.
    Flies,
    /// Anything else (a strike, a hit, a jump, a fall, a death): the body may lie beyond the figure by its row.
    Free
};

struct Figure
{
    /// The row's name.
    const char* name;
    /// The class of its entity.
    const char* kind;
    /// The pictures: animation or image names.
    std::vector<std::string> pictures;
    /// How far the pictures' drawn pixels reach beyond the main body on each side, the widest over their frames.
    Reach ink;
    /// How far the main body lies beyond the pictures' drawn pixels on each side, the widest over their frames.
    Reach body = {};
    Stance stance = Stance::Free;
    /// A known fault of its body against its figure (the body beyond the figure), not yet mended: the game test
    /// skips the row while the fault is there and fails once it is gone; null for none.
    const char* openFault = nullptr;
};

/// A picture a kind's table can show that no row judges, and why: never shown, or drawn apart from the figure (an
/// effect, a gauge) or together with another picture whose row judges both.
struct Unjudged
{
    const char* kind;
    const char* picture;
    const char* why;
};

/// The open faults of the heroes' rows.
constexpr const char* HeroHead = "the figure's head 10 to 15 px below its body's top";
constexpr const char* PrisonHeroFootprint =
    "its body, a 100-px footprint, 26 px beyond the figure's back and 1 to 23 px beyond its front";

/// The table: each kind's pictures in rows of like reach.
inline const std::vector<Figure>& table()
{
    static const std::vector<Figure> rows = {
        // The side-view hero: on the ground, in the air, striking, drawing and shooting his bow, climbing, landing
        // hard, rolling and sliding, clinging to a wall, dying.
        {"SideViewHero",
         "PlayerScroll",
         {"without_sword_stand", "sword_down_stand", "sword_release_stand", "walk_without_sword", "walk_sword_down",
          "walk_sword_up"},
         {0.f, 11.f, 22.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Stands,
         HeroHead},
        {"SideViewHeroInTheAir",
         "PlayerScroll",
         {"jump_without_sword", "jump_sword_down", "jump_sword_up", "doubleJump_without_sword", "doubleJump_sword_down",
          "doubleJump_sword_up", "fall_without_sword", "fall_sword_down", "fall_sword_up"},
         {0.f, 9.f, 21.f},
         {0.f, 0.f, 0.f, 1.f},
         Stance::Stands,
         HeroHead},
        {"SideViewHeroStriking",
         "PlayerScroll",
         {"sword_rotat_stand", "sword_rotat_walk", "sword_horiz_stand", "sword_horiz_walk", "sword_out_hit",
          "sword_out_hit_walk", "sword_put_away_stand", "Bow_stand_prepare", "Bow_stand_fire", "Bow_walk_prepare",
          "Bow_walk_ready", "Player_climbingUp", "Player_climbingDown", "impact_without_sword", "impact_sword_down"},
         {0.f, 11.f, 23.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Free,
         HeroHead},
        // Shot walking, the body moving on from where the picture was placed.
        {"SideViewHeroShootingWalking",
         "PlayerScroll",
         {"Bow_walk_fire"},
         {0.f, 11.f, 15.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Free,
         HeroHead},
        // Curled over his halved body; the picture kept a frame or two once the body stands again.
        {"SideViewHeroRolling",
         "PlayerScroll",
         {"roll_without_sword", "roll_sword_down", "SLIDING_SWORD_UP"},
         {1.f, 2.f, 2.f, 1.f},
         {34.f, 0.f, 0.f, 34.f}},
        // Sliding off a ledge, and once a roll's picture has run while his body is still halved (35 px lower).
        {"SideViewHeroSliding",
         "PlayerScroll",
         {"slide_without_sword", "slide_sword_down", "slide_sword_up"},
         {24.f, 11.f, 22.f, 34.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Free,
         HeroHead},
        {"SideViewHeroClinging",
         "PlayerScroll",
         {"PlayerStick"},
         {0.f, 7.f, 20.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Free,
         HeroHead},
        {"SideViewHeroDying", "PlayerScroll", {"player_death"}, {0.f, 28.f, 20.f, 3.f}, {121.f, 0.f, 24.f, 1.f}},
        // The prison hero: his body the strip of floor he stands on.
        {"PrisonHero",
         "PlayerJail",
         {"sword_down_stand", "sword_release_stand", "sword_put_away_stand", "walk_sword_down", "walk_sword_up"},
         {92.f, 0.f, 0.f, 2.f},
         {},
         Stance::Stands,
         PrisonHeroFootprint},
        {"PrisonHeroStriking",
         "PlayerJail",
         {"sword_out_hit", "sword_rotat_stand", "sword_rotat_walk", "sword_horiz_stand", "sword_horiz_walk"},
         {101.f, 0.f, 0.f, 2.f},
         {},
         Stance::Free,
         PrisonHeroFootprint},
        {"PrisonHeroDying", "PlayerJail", {"player_death"}, {88.f, 0.f, 0.f, 5.f}, {18.f, 20.f, 51.f}},
        {"Bandit",
         "Bandit",
         {"Bandit_Marche_Arme", "Bandit_Engage", "Bandit_Desengage"},
         {5.f, 26.f, 53.f, 3.f},
         {0.f, 0.f, 0.f, 1.f},
         Stance::Stands},
        {"BanditStriking", "Bandit", {"Bandit_Attaque"}, {39.f, 26.f, 111.f, 3.f}, {0.f, 0.f, 0.f, 1.f}},
        {"TentBandit",
         "BanditIdle",
         {"Bandit_Tente_Engage", "Bandit_Tente_Desengage"},
         {7.f, 30.f, 61.f, 3.f},
         {0.f, 0.f, 0.f, 1.f},
         Stance::Stands},
        {"TentBanditStriking", "BanditIdle", {"Bandit_Tente_Atk"}, {16.f, 30.f, 89.f, 3.f}, {0.f, 0.f, 0.f, 1.f}},
        {"WildBoar", "WildBoar", {"Boar_walking"}, {7.f, 27.f, 23.f, 2.f}, {}, Stance::Stands},
        {"WildBoarAiming", "WildBoar", {"Boar_charge"}, {7.f, 43.f, 23.f, 2.f}, {}, Stance::Stands},
        {"WildBoarRunning", "WildBoar", {"Boar_course"}, {7.f, 27.f, 1.f, 2.f}, {}, Stance::Stands},
        {"WildBoarStunned", "WildBoar", {"Boar_hit"}, {7.f, 27.f, 23.f, 2.f}},
        {"WildBoarDying", "WildBoar", {"boar_death"}, {36.f, 27.f, 58.f, 10.f}, {0.f, 66.f, 0.f, 0.f}},
        {"Rat", "Rat", {"rat_walking"}, {16.f, 9.f, 7.f, 1.f}, {}, Stance::Stands},
        {"RatCrying", "Rat", {"rat_warcry"}, {16.f, 18.f, 7.f, 1.f}},
        {"RatCharging", "Rat", {"rat_hit"}, {16.f, 9.f, 7.f, 1.f}},
        {"RatDying", "Rat", {"rat_dying"}, {52.f, 48.f, 0.f, 0.f}, {0.f, 1.f, 45.f, 35.f}},
        {"EndSoldier",
         "EndSoldier",
         {"EndSoldierMovement", "EndSoldierStanding"},
         {7.f, 78.f, 13.f, 2.f},
         {},
         Stance::Stands},
        {"EndSoldierStriking", "EndSoldier", {"EndSoldierAttack"}, {38.f, 123.f, 13.f, 9.f}},
        {"EndSoldierJumping", "EndSoldier", {"EndSoldierJump"}, {16.f, 78.f, 6.f, 0.f}, {0.f, 0.f, 0.f, 12.f}},
        {"Skeleton",
         "Skeleton",
         {"Skeleton_Marche_Sword", "Skeleton_Marche_Spear"},
         {7.f, 46.f, 21.f, 1.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Stands},
        {"SkeletonStriking",
         "Skeleton",
         {"Skeleton_Attaque_Sword", "Skeleton_Attaque_Spear"},
         {21.f, 69.f, 21.f, 1.f},
         {0.f, 0.f, 0.f, 2.f}},
        {"SkeletonDying",
         "Skeleton",
         {"Skeleton_Mort_Sword", "Skeleton_Mort_Spear"},
         {3.f, 41.f, 51.f, 17.f},
         {133.f, 28.f, 0.f, 1.f}},
        {"IceDragon", "IceDragon", {"Mob_Glace_Marche"}, {34.f, 72.f, 67.f, 2.f}, {0.f, 0.f, 0.f, 1.f}, Stance::Stands},
        {"IceDragonBiting", "IceDragon", {"Mob_Glace_Attaque"}, {34.f, 69.f, 67.f, 10.f}},
        // Its blast drawn with it, in front of it.
        {"IceDragonBlowing", "IceDragon", {"Mob_Glace_Souffle"}, {34.f, 255.f, 67.f, 2.f}, {0.f, 0.f, 0.f, 1.f}},
        {"CrystalDragon",
         "CrystalDragon",
         {"CrystalDragon"},
         {11.f, 48.f, 45.f, 1.f},
         {0.f, 0.f, 0.f, 1.f},
         Stance::Stands},
        {"SpiderBomb", "SpiderBomb", {"SpiderBombMarche"}, {3.f, 4.f, 2.f}, {}, Stance::Stands},
        {"SpiderEgg", "SpiderBomb", {"SpiderEgg"}, {2.f, 2.f, 2.f, 2.f}, {}, Stance::Stands},
        {"SpiderBombExploding", "SpiderBomb", {"SpiderBombExplo"}, {37.f, 39.f, 39.f, 38.f}},
        {"Bat", "Bat", {"chauve_souris"}, {13.f, 21.f, 21.f, 8.f}, {}, Stance::Flies},
        {"BatDying", "Bat", {"bat_death"}, {12.f, 25.f, 19.f, 15.f}, {1.f, 0.f, 19.f, 0.f}},
        {"Bee", "Bee", {"mob_volant"}, {7.f, 3.f, 3.f, 3.f}, {}, Stance::Flies},
        {"ChickUndead", "ChickUndead", {"ChickUndead"}, {8.f, 6.f, 6.f, 1.f}, {}, Stance::Flies},
        {"ChickUndeadDying", "ChickUndead", {"ChickUndead_Dead"}, {0.f, 4.f, 5.f, 6.f}, {30.f, 35.f, 0.f, 3.f}},
        {"CaveSpider", "SpiderCave", {"Araignee_attaque"}, {2.f, 33.f, 28.f}, {}, Stance::Stands},
        {"StunnedGiantSpider", "GiantSpider", {"araignee_stun_anim"}, {53.f, 60.f, 44.f}, {}, Stance::Stands},
        {"GiantSpiderHanging",
         "GiantSpider",
         {"araignee_standby_anim"},
         {56.f, 60.f, 44.f, 41.f},
         {0.f, 0.f, 0.f, 3.f}},
        {"GiantSpiderSpawning",
         "GiantSpider",
         {"araignee_ponte_anim", "araignee_toile_anim"},
         {12.f, 60.f, 44.f, 32.f}},
        {"GiantSpiderHurt", "GiantSpider", {"araignee_degats_anim"}, {56.f, 60.f, 44.f}, {0.f, 0.f, 0.f, 3.f}},
        {"Tentacle", "Tentacle", {"Tentacule_Spawn", "Tentacule_Dying"}, {2.f, 0.f, 0.f, 3.f}},
        {"TentacleLashing", "Tentacle", {"Tentacule_Attack"}, {2.f, 98.f, 0.f, 3.f}},
        {"Demon", "Boss", {"demon_idle", "demon_chase"}, {8.f, 49.f, 9.f, 2.f}, {0.f, 0.f, 0.f, 2.f}, Stance::Stands},
        {"DemonCharging", "Boss", {"demon_charge"}, {33.f, 28.f, 9.f, 2.f}, {0.f, 0.f, 0.f, 2.f}},
        {"DemonStriking", "Boss", {"demon_sword"}, {69.f, 146.f, 9.f, 9.f}},
        {"Mage",
         "Boss",
         {"mage_idle", "mage_teleportation"},
         {9.f, 71.f, 29.f, 1.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Stands},
        {"MageCasting",
         "Boss",
         {"mage_fireball", "mage_thunder"},
         {37.f, 71.f, 29.f, 1.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Stands},
        {"MageDying", "Boss", {"mage_demise"}, {7.f, 71.f, 73.f, 40.f}, {166.f, 26.f}},
        {"Sorceress",
         "MinionSorceress",
         {"mage_teleportation_bis", "mage_idle"},
         {9.f, 71.f, 29.f, 1.f},
         {0.f, 0.f, 0.f, 2.f}},
        {"SorceressCasting", "MinionSorceress", {"mage_fireball"}, {37.f, 71.f, 29.f, 1.f}, {0.f, 0.f, 0.f, 2.f}},
        {"DemoniacGuard",
         "DemoniacGuard",
         {"GuardWalking", "GuardStanding"},
         {123.f, 85.f, 24.f, 2.f},
         {0.f, 0.f, 0.f, 2.f},
         Stance::Stands},
        // Figures without a body: their feet on the ground their level gives them.
        {"OldLady", "Pnj", {"OldLady"}, {}, {}, Stance::Stands},
        {"Blacksmith", "Pnj", {"GluttonWarrior"}, {}, {}, Stance::Stands},
        {"Veterans", "Pnj", {"Veterans"}, {}, {}, Stance::Stands},
        {"Peasant", "Pnj", {"Pnj2_1"}, {}, {}, Stance::Stands},
        {"Prisoner", "Survivor", {"Prisoner_01", "Prisoner_02"}, {}, {}, Stance::Stands},
    };
    return rows;
}

/// The pictures of the kinds' tables that no row judges.
inline const std::vector<Unjudged>& unjudged()
{
    static const std::vector<Unjudged> rows = {
        {"Bandit", "Bandit_Marche", "the plain walk, loaded first, is never shown"},
        {"BanditIdle", "Bandit_Tente_Idle", "shown only until its first update, a draw the check leaves out"},
        {"Rat", "rat_fail", "never shown"},
        {"Rat", "rat_running", "never shown"},
        {"EndSoldier", "EndSoldierEngage", "never shown"},
        {"EndSoldier", "EndSoldierDesengage", "never shown"},
        {"IceDragon", "IceDragon", "loaded, never shown"},
        {"IceDragon", "Souffle", "the blast, drawn only with Mob_Glace_Souffle, whose row judges both together"},
        {"Tentacle", "Tentacule_Vide", "shown by no phase"},
        {"GiantSpider", "araignee_chute_anim", "shown by no phase"},
        {"GiantSpider", "araignee_fil", "its thread, its own sprite drawn from the rock above down to its body"},
        {"DemoniacGuard", "DemoniacGuardJump", "never shown"},
        {"Boss", "mage_teleportation_bis", "the sorceresses' appearance; the boss never shows it"},
        {"Boss", "effect_fireball", "a cast's effect, its own sprite"},
        {"Boss", "effect_thunder", "a cast's effect, its own sprite"},
        {"Boss", "effect_demise", "the death's effect, its own sprite"},
        {"Boss", "tattoos_idle", "the tattoos, their own sprite drawn over the figure"},
        {"Boss", "tattoos_thunder", "the tattoos, their own sprite drawn over the figure"},
        {"Boss", "tattoos_fireball", "the tattoos, their own sprite drawn over the figure"},
        {"Boss", "tattoos_teleportation", "the tattoos, their own sprite drawn over the figure"},
        {"Boss", "tattoos_teleportation_bis", "the tattoos, their own sprite drawn over the figure"},
        {"Boss", "tattoos_demise", "the tattoos, their own sprite drawn over the figure"},
        {"Boss", "MOTIF", "a gauge, drawn on the screen"},
        {"Boss", "CACH_BANNER", "a gauge's cover, drawn on the screen"},
        {"Boss", "health_banner", "a gauge, drawn on the screen"},
        {"Boss", "mana_banner", "a gauge, drawn on the screen"},
        {"MinionSorceress", "tattoos_teleportation_bis", "the tattoos, their own sprite drawn over the figure"},
        {"MinionSorceress", "tattoos_idle", "the tattoos, their own sprite drawn over the figure"},
        {"MinionSorceress", "tattoos_fireball", "the tattoos, their own sprite drawn over the figure"},
        {"MinionSorceress", "effect_fireball", "a cast's effect, its own sprite"},
    };
    return rows;
}

/// The row named name, or null.
inline const Figure* figure(const std::string& name)
{
    for (const Figure& row : table())
        if (name == row.name)
            return &row;
    return nullptr;
}

/// The row of a figure of class kind showing picture, or null (a picture of no row).
inline const Figure* figureShowing(const std::string& kind, const std::string& picture)
{
    for (const Figure& row : table())
        if (kind == row.kind)
            for (const std::string& shown : row.pictures)
                if (shown == picture)
                    return &row;
    return nullptr;
}

} // namespace figures

#endif
