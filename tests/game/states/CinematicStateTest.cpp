/*
 * Checks, row by row, which video and soundtrack CinematicState::filesFor gives for a state flag
 * and a language number. The call is static, so the table needs no running cinematic, window or
 * fixture. Each row holds bare file names, and the folder is added just before the comparison.
 */
#include "game/states/CinematicState.h"

#include "game/common/ProgramState.h"

#include <gtest/gtest.h>

namespace
{

const std::string Cinematic = "../../../Data/Cinematic/";

/// The video and soundtrack of each cinematic by flag and cinematic language.
TEST(CinematicStateTest, ChoosesItsFilesByFlagAndLanguage)
{
    struct Case
    {
        int flag;
        int language;
        std::string video;
        std::string soundtrack;
    };
    const Case cases[] = {
        {STATE_LOGO, 0, "Logo_Vanta.ogv", ""},
        {STATE_LOGO, 1, "Logo_Vanta.ogv", ""},
        {STATE_LOGO, 2, "Logo_Vanta.ogv", ""},
        {STATE_LOGO, 3, "Logo_Vanta.ogv", ""},
        {STATE_CREDITS, 0, "Cine_Credit.ogv", "Son_Credit.ogg"},
        {STATE_CREDITS, 1, "Cine_Credit.ogv", "Son_Credit.ogg"},
        {STATE_CREDITS, 2, "Cine_Credit.ogv", "Son_Credit.ogg"},
        {STATE_CREDITS, 3, "Cine_Credit.ogv", "Son_Credit.ogg"},
        {STATE_INTRO, 0, "Cine_Begin.ogv", "Son_Begin.ogg"},
        {STATE_INTRO, 1, "Cine_Begin_EN.ogv", "Son_Begin.ogg"},
        {STATE_INTRO, 2, "Cine_Begin_FR.ogv", "Son_Begin.ogg"},
        {STATE_INTRO, 3, "", "Son_Begin.ogg"},
        {STATE_ENDING, 0, "Cine_End.ogv", "Son_End.ogg"},
        {STATE_ENDING, 1, "Cine_End_EN.ogv", "Son_End.ogg"},
        {STATE_ENDING, 2, "Cine_End_FR.ogv", "Son_End.ogg"},
        {STATE_ENDING, 3, "", "Son_End.ogg"},
        {STATE_MENU_CHOICE, 0, "", ""},
        {STATE_LEVEL1, 2, "", ""},
    };
    for (const Case& c : cases)
    {
        const CinematicState::Files files = CinematicState::filesFor(c.flag, c.language);
        // The folder goes before a name only when there is one: flag STATE_INTRO with language 3
        // expects an empty video path, not the bare folder, while its soundtrack still expects the
        // folder followed by Son_Begin.ogg.
        EXPECT_EQ(files.video, c.video.empty() ? "" : Cinematic + c.video) << c.flag << " " << c.language;
        EXPECT_EQ(files.soundtrack, c.soundtrack.empty() ? "" : Cinematic + c.soundtrack)
            << c.flag << " " << c.language;
    }
}

} // namespace
