/*
 * Creates the village's talking characters from one constant table and lists their dialogue boxes
 * from the same rows. make turns each row into a Pnj, hands it to addCharacter and then attaches
 * the row's lines. talkBoxes walks the rows again without touching the characters, so it can run
 * before or after make. A text or box size changed in the table therefore reaches both.
 */
#include "game/levels/village/Villagers.h"

#include "game/entities/EntityServices.h"
#include "game/entities/Pnj.h"
#include "game/levels/LevelKit.h"

#include <memory>

namespace
{

using Vec = kinra::Vector2<float>;

// Every villager shares this box image and VillagerBoxPlace; the picture and the box size are
// chosen per row.
const char* const VillagerBox = "dial_pnj4.png";
const char* const ArcherPicture = "Iso/pnj_iso.png";
const char* const HiddenPicture = "Iso/pnj_iso_invisible.png";
const Vec VillagerBoxPlace(0.f, 500.f);
const Vec TallBox(1280.f, 220.f);
// Used by the rows from the third on; the first two, with longer texts, take TallBox.
const Vec ShortBox(1280.f, 150.f);
using LevelKit::TalkLine;
// One row of Table. The rows hold vectors, so Table is filled during program start-up, and a
// static initialiser in another source file must not rely on make or talkBoxes.
struct Villager
{
    // Runs from 7 to 17 in row order, so a villager at index i of make's result has behaviour i +
    // 7; index 3, for example, has 10. Inserting a row in the middle breaks that relation.
    int behaviour;
    Vec position;
    Vec boxSize;
    // ArcherPicture in the first row, HiddenPicture in the ten others.
    const char* picture;
    // Six lines for the first row and one for each other row. In the texts, a literal is closed
    // right after \xa0 because a hex escape takes in every hex digit that follows: written
    // together with "ARCHER", the A would become part of the escape. Keep that split when editing.
    std::vector<TalkLine> lines;
};
// "\xc2\xa0" is a no-break space.
const Villager Table[] = {
    {7,
     {880.f, 810.f},
     TallBox,
     ArcherPicture,
     {{"dial_pnj_1",
       "ANCIEN\xc2\xa0"
       "ARCHER:Tiens… C'est rare de voir de nouvelles têtes ici. Enfin c'est justifié, avec tout ce qu'il se "
       "passe...\tVous en faites pas, moi j'ai rien contre les étrangers. Je suis un ancien archer au service du roi. "
       "Je suis devenu inutile après avoir perdu ma jambe... Tu sais quoi? Tu me trouves de quoi me faire une nouvelle "
       "jambe de bois et de quoi boire et moi je te passe mon super arc. Parce que ton jouet là il va à peine les "
       "chatouiller les gardes d'ici."},
      {"dial_pnj_2", "ANCIEN\xc2\xa0"
                     "ARCHER: (hic) Pas la peine de me remercier mon gars."},
      {"dial_pnj_3", "ANCIEN\xc2\xa0"
                     "ARCHER: Plus que deux autres objets."},
      {"dial_pnj_4", "ANCIEN\xc2\xa0"
                     "ARCHER: Encore un et on sera bon."},
      {"dial_pnj_5",
       "ANCIEN\xc2\xa0"
       "ARCHER: Super. Enfin bon je suppose que je pouvais pas te demander de faire mieux, mais bon. Tiens, prends cet "
       "arc et ces flèches, un marché est un marché. Laisse moi cuver maintenant. (VOUS RECEVEZ LE SUPER ARC VOTRE "
       "STOCK DE FLECHES EST REMPLI)"},
      {"dial_pnj_6", "ANCIEN\xc2\xa0"
                     "ARCHER: Laisse moi cuver maintenant."}}},
    {8,
     {3430.f, 1620.f},
     TallBox,
     HiddenPicture,
     {{"dial_pnj_1-1",
       "Keoli: Sans une arme capable de mettre à terre ces soldats, je ferais mieux de ne pas aller plus loin..."}}},
    {9,
     {2815.f, 2214.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_2-1", "Marchande: Vous devriez partir, les étrangers ne sont pas les bienvenus ici."}}},
    {10,
     {3245.f, 2300.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_3-1", "Villageois: J'ai mal à la tête... J'ai tellement bu à la taverne qu'ils ne m'ont même pas "
                       "laissé finir ma dernière bouteille de vin. Elle doit encore y trainer."}}},
    {11,
     {980.f, 2135.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_4-1", "Villageoise: Ne me dérangez pas! (chuchote) Prenez ces flèches si ça peut vous aider, mais ne "
                       "le dites à pesonne. (VOTRE STOCK DE FLECHES EST REMPLI)"}}},
    {12,
     {3315.f, 2110.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_5-1", "Marchand: Une jambe de bois? J'ai vu quelque chose qui ferai l'affaire dans la ferme au sud "
                       "ouest. Prenez aussi ça, je n'en ai plus besoin. (VOTRE STOCK DE FLECHES EST REMPLI)"}}},
    {13,
     {1890.f, 2340.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_6-1", "Villageois: Mon père était archer autrefois, mais il s'est pris une flèche dans le genoux... "
                       "on a dû l'amputer. Depuis il passe ses journées à boire et à maudire la guerre."}}},
    {14,
     {2310.f, 1660.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_7-1",
       "Villageoise: Nous étions un village paisible et pacifique autrefois, mais il y a un mois une sorcière du nom "
       "de morphéa s'est emparée du fort protégeant le village et interdit à quiconque de quitter ses terres ainsi que "
       "d'y pénetrer."}}},
    {15,
     {4165.f, 3025.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_8-1",
       "Vieil\xc2\xa0"
       "Homme: Les récoltes n'ont jamais été aussi bonnes que depuis que cette sorcière est arrivée... Mais rien de "
       "cela n'est naturel, c'est grâce à elle nous le savons tous, et c'est pour celà que nous ne nous rebellons pas. "
       "Mais sa magie du sang nous effraie tous..."}}},
    {16,
     {1750.f, 1175.f},
     ShortBox,
     HiddenPicture,
     {{"dial_pnj_9-1",
       "Petite\xc2\xa0"
       "Fille: Les nouveaux gardes me font peur, mon papa dit qu'ils sont ensorcelés par Morphéa, et que c'est pour ça "
       "qu'ils sont si forts. Je veux qu'elle parte, avant je me sentais bien ici..."}}},
    {17, {3260.f, 3085.f}, ShortBox, HiddenPicture, {{"dial_pnj_10-1", "Alice: ...Il est en retard."}}},
};

// make writes one pointer per row into an array of Count without checking the index, so a twelfth
// row without a larger Count would overrun it. With fewer rows, null pointers would be left at the
// end.
static_assert(sizeof(Table) / sizeof(Table[0]) == Villagers::Count, "one row per villager");

} // namespace

std::array<Pnj*, Villagers::Count> Villagers::make()
{
    std::array<Pnj*, Count> made{};
    std::size_t index = 0;
    for (const Villager& villager : Table)
    {
        // Each call creates new characters, so calling make twice adds a second set. The raw
        // pointer returned is what lets the lines be attached after ownership has passed on.
        Pnj* npc = addCharacter(std::make_unique<Pnj>(VillagerBox, villager.picture, villager.position,
                                                      VillagerBoxPlace, villager.boxSize, villager.behaviour));
        for (const TalkLine& line : villager.lines)
            npc->addDialog(line.key, line.text);
        // Row order is kept, so callers can find a villager by its index in Table.
        made[index++] = npc;
    }
    return made;
}

std::vector<TalkBox> Villagers::talkBoxes()
{
    std::vector<TalkBox> boxes;
    // Gives sixteen boxes in table order: six for the first row, then one for each of the other
    // ten. Every line is paired with its own row's boxSize, the size make gives that character.
    for (const Villager& villager : Table)
        for (const TalkLine& line : villager.lines)
            boxes.push_back(Pnj::talkBox(line.key, line.text, villager.boxSize));
    return boxes;
}
