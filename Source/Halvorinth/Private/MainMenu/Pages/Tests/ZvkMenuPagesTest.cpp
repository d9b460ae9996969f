/*
 * Pins the lookups that lead from a menu page to its id, title and window slot, from ids and
 * window names back again, and from a window's row to its size on a given desktop. The
 * expectations sit mostly in tables whose rows run through the same checks. The remaining cases
 * cover input that matches no row, where the lookups fall back to a fixed answer.
 */
#include "Game/MainMenu/Public/ZvkMenuPages.h"

#include <gtest/gtest.h>

TEST(MenuPages, IdsSlotsAndTitlesFollowTheTable)
{
    struct FRow
    {
        EZvkMenuPage Page;
        const char* Id;
        int32_t Slot;
        const char* Title;
    };
    // Slots 0 to 3 belong to one page each, while the twelve settings pages share slot 4, the
    // settings window.
    const FRow Rows[] = {
        {EZvkMenuPage::Play, "play", 0, "play"},           {EZvkMenuPage::Local, "local", 1, "local"},
        {EZvkMenuPage::Servers, "servers", 2, "servers"},  {EZvkMenuPage::Demos, "demos", 3, "demos"},
        {EZvkMenuPage::Audio, "audio", 4, "Volume"},       {EZvkMenuPage::Controls, "controls", 4, "Controls"},
        {EZvkMenuPage::Graphics, "graphics", 4, "Graphics"}, {EZvkMenuPage::Quick, "quick", 4, "Quick access"},
        {EZvkMenuPage::HudSpeedo, "hud-speedo", 4, "Race HUD"}, {EZvkMenuPage::Helper, "helper", 4, "Strafehelper"},
        {EZvkMenuPage::Camera, "camera", 4, "Camera"},     {EZvkMenuPage::Ghosts, "ghosts", 4, "Ghosts & markers"},
        {EZvkMenuPage::Character, "character", 4, "Character & profile"}, {EZvkMenuPage::Race, "race", 4, "Race setup"},
        {EZvkMenuPage::Sounds, "sounds", 4, "Event sounds"}, {EZvkMenuPage::Startup, "startup", 4, "Startup"},
    };
    for (const FRow& Row : Rows)
    {
        EXPECT_EQ(ZvkMenuPageId(Row.Page), Row.Id);
        EXPECT_EQ(ZvkMenuPageSlot(Row.Page), Row.Slot) << Row.Id;
        // The title is looked up by the row's id, not by its page, so a wrong id in the table
        // would show here as well.
        EXPECT_EQ(ZvkMenuPageTitle(Row.Id), Row.Title) << Row.Id;
    }
}

TEST(MenuPages, OnlySettingsIdsNamePagesAndTheirCaseIsIgnored)
{
    EXPECT_EQ(ZvkMenuPageFromId("local"), EZvkMenuPage::Play) << "the window pages are no settings pages";
    EXPECT_EQ(ZvkMenuPageFromId("CONTROLS"), EZvkMenuPage::Controls);
    EXPECT_EQ(ZvkMenuPageFromId("Hud-Speedo"), EZvkMenuPage::HudSpeedo);
    EXPECT_EQ(ZvkMenuPageFromId(""), EZvkMenuPage::Play);
    EXPECT_EQ(ZvkMenuPageFromId("controls "), EZvkMenuPage::Play) << "whole texts only";
    EXPECT_EQ(ZvkMenuPageTitle("SOUNDS"), "Event sounds");
    // An unknown id comes back as its own title, so a caller gets a text to show in any case.
    EXPECT_EQ(ZvkMenuPageTitle("nowhere"), "nowhere");
}

TEST(MenuPages, ValuesOutsideTheTableFallBackToPlayAndToTheSettingsWindow)
{
    // The table has sixteen rows, so 16 stands for a value past its end.
    const auto Beyond = static_cast<EZvkMenuPage>(16);
    EXPECT_EQ(ZvkMenuPageId(Beyond), "play");
    EXPECT_EQ(ZvkMenuPageSlot(Beyond), 0);
    EXPECT_FALSE(ZvkIsSettingsPage(Beyond));
    EXPECT_STREQ(ZvkMenuWindowSpecOf(5).WindowId, "Win.Settings");
    EXPECT_STREQ(ZvkMenuWindowSpecOf(-1).WindowId, "Win.Settings");
}

TEST(MenuPages, TheHudGroupIsPagesEightToEleven)
{
    // The loop runs to ZvkMenuPageCount, so a newly added page is checked too, and inserting one
    // before the group shifts the numbers and fails here.
    for (int32_t Page = 0; Page < ZvkMenuPageCount; ++Page)
        EXPECT_EQ(ZvkIsHudGroupPage(static_cast<EZvkMenuPage>(Page)), Page >= 8 && Page <= 11) << Page;
}

TEST(MenuPages, WindowIdsMapToTheirSlots)
{
    EXPECT_EQ(ZvkMenuSlotOfWindow("Win.Play"), 0);
    EXPECT_EQ(ZvkMenuSlotOfWindow("Win.Maps"), 1);
    EXPECT_EQ(ZvkMenuSlotOfWindow("Win.Settings"), 4);
    // A window without a slot gives -1. Since ZvkMenuWindowSpecOf(-1) answers with the settings
    // window, a caller has to test for -1 before using the result as a slot.
    EXPECT_EQ(ZvkMenuSlotOfWindow("Win.About"), -1);
    EXPECT_EQ(ZvkMenuSlotOfWindow("win.play"), -1) << "window ids are exact";
}

TEST(MenuPages, WindowWidthsStayBetween640AndTheDesktopLess160)
{
    struct FCase
    {
        int32_t Slot;
        double Desktop;
        double Width;
    };
    // Maps is 1640 wide, Play 1240, Demos 1300.
    const FCase Cases[] = {
        {1, 1920.0, 1640.0}, {0, 1920.0, 1240.0}, {1, 1700.0, 1540.0}, {1, 1000.0, 840.0},
        {1, 800.0, 640.0},   {1, 799.0, 640.0},   {1, 100.0, 640.0},   {3, 1460.0, 1300.0},
    };
    for (const FCase& Case : Cases)
    {
        // The desktop width goes in by pointer so that null can mean there is none to clamp
        // against, as in the last case below.
        const FZvkMenuWindowSize Size = ZvkClampedMenuWindowSize(ZvkMenuWindowSpecOf(Case.Slot), &Case.Desktop);
        EXPECT_EQ(Size.Width, Case.Width) << Case.Slot << " on " << Case.Desktop;
        // The height is not clamped, whatever the desktop's width.
        EXPECT_EQ(Size.Height, ZvkMenuWindowSpecOf(Case.Slot).Height);
    }
    const FZvkMenuWindowSize Alone = ZvkClampedMenuWindowSize(ZvkMenuWindowSpecOf(1), nullptr);
    EXPECT_EQ(Alone.Width, 1640.0) << "without a window manager the row's own size";
    EXPECT_EQ(Alone.Height, 950.0);
}
