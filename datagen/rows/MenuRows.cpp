// The menus, the screens around them and the head-up display: their pictures and the font.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

const ImageEntry kImages[] = {
    {"Asset/Interface/Hud/cursor.png", "cursor", Ui, Size(32, 32), 1, {205, 175, 255, 255}},
    {"Asset/Interface/pauseScreen.png", "pause", Ui, Size(1280, 720)},
    {"Asset/Interface/fleche.png", "Next_Level", Ui, Size(64, 64), 1, {70, 200, 90, 255}},
    {"Asset/Interface/blank.png", "pixel", Ui, Size(1, 1)},
    {"Level/Loading/chargement.png", "chargement", Ui, Size(1280, 720)},
    {"Level/Loading/LoadingIcon.png", "loadingScreenIcon", Ui, Size(512, 512)},
    {"Asset/Interface/Hud/heart.png", "img_Interface_Heart", Ui, Size(40, 40), 1, {215, 30, 45, 255}},
    {"Asset/Interface/Hud/arrow.png", "img_Interface_Arrow", Ui, Size(80, 40), 1, {235, 150, 40, 255}},
    {"Asset/Interface/Hud/arrowEmpty.png", "img_Interface_ArrowEmpty", Ui, Size(80, 40), 1, {125, 120, 115, 255}},
    {"Level/Labyrinth/Background/etoile.png",
     "img_Interface_Arrow_Maze,background_silver",
     Ui,
     Size(32, 32),
     1,
     {205, 212, 228, 255}},
    {"Asset/Interface/Dialbox/dial_pnj1.png", "../../../Data/Asset/Interface/Dialbox/dial_pnj1.png", Ui,
     Size(550, 175)},
    {"Asset/Interface/Dialbox/dial_pnj4.png", "../../../Data/Asset/Interface/Dialbox/dial_pnj4.png", Ui,
     Size(550, 175)},
    {"Asset/Interface/Dialbox/dial_pnjmirr.png", "../../../Data/Asset/Interface/Dialbox/dial_pnjmirr.png", Ui,
     Size(550, 175)},
    {"Asset/Interface/Dialbox/infobulle.png", "../../../Data/Asset/Interface/Dialbox/infobulle.png", Ui,
     Size(550, 175)},
    {"Asset/Interface/Dialbox/dial_object.png", "../../../Data/Asset/Interface/Dialbox/dial_object.png", Ui,
     Size(550, 175)},
    {"Asset/Interface/questavailable_iso.png", "indic_pnj_havetotalk_iso", Ui, Size(32, 48), 1, {250, 205, 40, 255}},
    {"Asset/Interface/questavailable_scroll.png",
     "indic_pnj_havetotalk_scroll",
     Ui,
     Size(32, 48),
     1,
     {250, 205, 40, 255}},
    {"Asset/Menu/background.png", "bgMenu", Ui, Size(1280, 720)},
    {"Asset/Menu/fond.png", "imageFond", Ui, Size(1280, 720)},
    {"Asset/Menu/logo.png", "imageLogo", Ui, Size(600, 200), 1, {245, 195, 60, 255}},
    {"Asset/Menu/new.png", "imageB1,new", Ui, Size(356, 300), 3},
    {"Asset/Menu/continue.png", "continue", Ui, Size(356, 300), 3},
    {"Asset/Menu/option.png", "imageB2,option", Ui, Size(356, 300), 3},
    {"Asset/Menu/credits.png", "imageB3,credit", Ui, Size(356, 300), 3},
    {"Asset/Menu/quit.png", "imageB4,quit", Ui, Size(356, 300), 3},
    {"Asset/Menu/sword.png", "imageSword", Ui, Size(64, 64)},
    {"Asset/Menu/control.png", "control", Ui, Size(356, 300), 3},
    {"Asset/Menu/sound.png", "sound", Ui, Size(356, 300), 3},
    {"Asset/Menu/language.png", "language", Ui, Size(356, 300), 3},
    {"Asset/Menu/return.png", "return", Ui, Size(356, 300), 3},
    {"Asset/Menu/fondControl.png", "fondControl", Ui, Size(1280, 720)},
    {"Asset/Menu/none.png", "none", Ui, Size(356, 300), 3},
    {"Asset/Menu/english.png", "english", Ui, Size(356, 300), 3},
    {"Asset/Menu/french.png", "french", Ui, Size(356, 300), 3},
    // A volume row's line lies on its texts' (top 435 at size 20: glyphs 440 to 455, middle 448). The plus badge,
    // placed by its top at the texts' top, is as tall as puts its middle there; the minus badge, placed 5 px higher,
    // is the same disc with 5 px clear above and below, a taller box to click; the slider, placed by its centre 2 px
    // below the line, draws its groove that much above its own centre.
    {"Asset/Menu/sword+.png", "Music+,Sound+", Ui, Size(26, 26)},
    {"Asset/Menu/sword-.png", "Music-,Sound-", Ui, Size(26, 36)},
    {"Asset/Menu/selector.png", "img_Selector", Ui, Size(20, 40)},
    {"Asset/Menu/gslider.png", "img_Slider", Ui, Size(300, 24)},
    {"Asset/Interface/Bandes.png", "Bandes", Ui, Size(1280, 720)},
    {"Asset/Interface/Ombre1.png", "Zone1", Ui, Size(1280, 1440)},
    {"Asset/Interface/Ombre2.png", "Zone2", Ui, Size(1280, 1440)},
};

const FontEntry kFonts[] = {
    {"Asset/Interface/viking.ttf", "viking_font"},
};

} // namespace

std::vector<AssetRow> menuRows()
{
    std::vector<AssetRow> rows;
    table::add(rows, kImages);
    table::add(rows, kFonts);
    return rows;
}

} // namespace datagen
