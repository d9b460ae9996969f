/*
 * Checks the small functions that turn the game's state into what the desktop shows: the banner
 * line, the session window's title and size, and the tray's ping. They are called with plain
 * values, so no game or widget is started. The mute toggle is the one piece here that carries
 * state from one call to the next.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndTexts.h"

#include <gtest/gtest.h>

TEST(FrontEndTexts, BannerNamesTheCourseTheModeAndWhereTheSessionIs)
{
    struct FCase
    {
        FZvkFrontEndReading Reading;
        const char* Expected;
    };
    // With the reading's first flag false the banner is the bare product line, even though the
    // course and server are filled in. With it true, the course part and the place part are added
    // separately, so a missing course still leaves LOCAL.
    const FCase Cases[] = {
        {{false, "hv_vector", "CPM", true, "Far"}, "HALVORINTH 2001"},
        {{true, "", "CPM", false, ""}, "HALVORINTH 2001 *** LOCAL ***"},
        // A built-in course by its catalogue title, its id spelled loosely.
        {{true, "hv_vector", "CPM", true, "Night Server"}, "HALVORINTH 2001 *** Vector (CPM) *** ONLINE: Night Server ***"},
        {{true, "VECTOR", "CPM", false, ""}, "HALVORINTH 2001 *** Vector (CPM) *** LOCAL ***"},
        // A course the catalogue does not know names nothing.
        {{true, "zz_nowhere", "CPM", false, ""}, "HALVORINTH 2001 *** LOCAL ***"},
        // Style names read as the player knows them.
        {{true, "hv_vector", "LEGACY TAS", false, ""}, "HALVORINTH 2001 *** Vector (VQ3 TAS) *** LOCAL ***"},
        {{true, "hv_vector", "FLUX", false, ""}, "HALVORINTH 2001 *** Vector (HALV) *** LOCAL ***"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFrontEndBannerText(Case.Reading), Case.Expected) << Case.Expected;
}

TEST(FrontEndTexts, SessionTitleSaysLocalOnlineOrTheServersName)
{
    // The escaped bytes are the UTF-8 form of a long dash. Offline the server's name is ignored
    // even when one is given.
    EXPECT_EQ(ZvkSessionWindowTitle(false, "Night Server"), "Session \xE2\x80\x94 Local");
    EXPECT_EQ(ZvkSessionWindowTitle(true, ""), "Session \xE2\x80\x94 Online");
    EXPECT_EQ(ZvkSessionWindowTitle(true, "Night Server"), "Session \xE2\x80\x94 Night Server");
}

TEST(FrontEndTexts, SessionWindowGrowsForWideAndShrinksForShortQuickMenuPages)
{
    struct FCase
    {
        std::optional<int> Page;
        float Width, Height;
    };
    // No open page gives the standard 860 by 714, as do pages 1 and 9. Pages 0 and 7 change just
    // the height, pages 4 and 8 just the width.
    const FCase Cases[] = {
        {std::nullopt, 860, 714}, {0, 860, 592}, {1, 860, 714}, {4, 1180, 714},
        {7, 860, 592},            {8, 1180, 714}, {9, 860, 714},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkSessionWindowSize Size = ZvkSessionWindowSize(Case.Page);
        EXPECT_EQ(Size.Width, Case.Width) << Case.Page.value_or(-1);
        EXPECT_EQ(Size.Height, Case.Height) << Case.Page.value_or(-1);
    }
}

TEST(FrontEndTexts, TrayPingShowsOnlyAConnectedNonNegativePing)
{
    // Zero is a real ping and is kept, while a negative one counts as no reading.
    EXPECT_EQ(ZvkTrayPingValue(true, 42), 42);
    EXPECT_EQ(ZvkTrayPingValue(true, 0), 0);
    EXPECT_EQ(ZvkTrayPingValue(true, -1), std::nullopt);
    EXPECT_EQ(ZvkTrayPingValue(false, 42), std::nullopt);
    EXPECT_EQ(ZvkTrayPingText(true, 42), "42 ms");
    EXPECT_EQ(ZvkTrayPingText(false, 42), "");
}

TEST(FrontEndTexts, MuteRemembersTheVolumeItTookAndStartsFromTheDefault)
{
    FZvkTrayMute Mute;
    // Already silent and never muted by the tray: the default comes back.
    EXPECT_FLOAT_EQ(Mute.Toggle(0.0f), 0.8f);
    // 0.5 is remembered and 0 comes back; toggling that 0 restores 0.5. The remembered value
    // outlasts the restore, which is why the negative volume below gives 0.5 again and not the
    // default 0.8.
    FZvkTrayMute Again;
    const float Muted = Again.Toggle(0.5f);
    EXPECT_FLOAT_EQ(Muted, 0.0f);
    EXPECT_FLOAT_EQ(Again.Toggle(Muted), 0.5f);
    // A negative volume counts as muted.
    EXPECT_FLOAT_EQ(Again.Toggle(-0.2f), 0.5f);
}
