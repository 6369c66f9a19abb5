/*
 * Builds the two characters that stand at NanmorPlace and the list of their dialogue boxes.
 * addCalling and addThankful share picture, place and box, and differ in behaviour number and
 * dialogue. Neither looks for the other character, so the caller decides when each is added and
 * what becomes of the first. talkBoxes needs neither of them to exist.
 */
#include "game/levels/mirror/Nanmor.h"

#include "game/entities/EntityServices.h"
#include "game/entities/Pnj.h"

#include <memory>

namespace
{

const kinra::Vector2<float> NanmorPlace(Nanmor::X, Nanmor::Y);
const char* const NanmorBox = "dial_pnjmirr.png";
const char* const Picture = "Mirroir/dial_pnj_mir.png";
const kinra::Vector2<float> BoxPlace(400.f, 425.f);
const kinra::Vector2<float> BoxSize(850.f, 200.f);
constexpr int CallBehaviour = 5;
constexpr int ThanksBehaviour = 6;
const char* const CallKey = "dial_pnj_1";
const char* const HelpKey = "Help";
const char* const ThanksKey = "dial_pnj_end_1";
const char* const Call = "NANMOR:Nooon ! Au secours, ces vampires veulent ma peau ! Aidez-moi !";
// The blank after each dash and after "Attention," is a no-break space.
const char* const Help =
    "Vous devez placer les miroirs sur les marques au sol, pour cela\n"
    "-\u00a0Utilisez le clic droit pour les placer.\n"
    " -\u00a0Déplacez les avec la touche action.\n"
    "-\u00a0Orientez les miroirs avec la molette.\n"
    "-\u00a0Activez le rayon en appuyant sur la touche d'action en étant face à la fenêtre.\n"
    "Attention,\u00a0vous n'avez que trois essais pour éviter à Nanmor une mort particulièrement douloureuse.";
const char* const Thanks = "NANMOR:Merci pour ton aide, mon gars. Je t'ai ouvert la trappe vers les souterrains.";

} // namespace

Pnj* Nanmor::addCalling()
{
    // addCharacter takes the unique_ptr, so the pointer kept here does not own the character and
    // must not be deleted by the caller.
    Pnj* calling =
        addCharacter(std::make_unique<Pnj>(NanmorBox, Picture, NanmorPlace, BoxPlace, BoxSize, CallBehaviour));
    calling->addDialog(CallKey, Call);
    calling->addDialog(HelpKey, Help);
    return calling;
}

Pnj* Nanmor::addThankful()
{
    Pnj* thankful =
        addCharacter(std::make_unique<Pnj>(NanmorBox, Picture, NanmorPlace, BoxPlace, BoxSize, ThanksBehaviour));
    thankful->addDialog(ThanksKey, Thanks);
    return thankful;
}

std::vector<TalkBox> Nanmor::talkBoxes()
{
    // Keys, texts and BoxSize are the same constants the add calls use, so an edited line changes
    // in both places. A line added there needs its own entry here.
    return {Pnj::talkBox(CallKey, Call, BoxSize), Pnj::talkBox(HelpKey, Help, BoxSize),
            Pnj::talkBox(ThanksKey, Thanks, BoxSize)};
}
