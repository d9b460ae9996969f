/*
 * Checks the race page against a test host whose style, loadout, modifiers and flags are set
 * directly. Clicks are judged by the host's ordered call log, so a missing, extra or misplaced
 * call fails, and captions are read back as the text shown. Because the page picks up host changes
 * when a frame runs, tests change the host first, run a frame and only then click or read.
 */
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"

#include <gtest/gtest.h>

namespace
{
struct FRaceStage
{
    std::shared_ptr<FZvkQuickTestHost> Host = std::make_shared<FZvkQuickTestHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkQuickMenu> Menu;

    FRaceStage()
    {
        Menu = SZvkQuickMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Driver.Frame();
    }
    // Runs a frame first so that host changes made just before are taken in. A tag that is not
    // found reads as disabled.
    bool Enabled(const std::string& Tag)
    {
        Driver.Frame();
        const auto Found = Driver.Find(Tag);
        return Found && Found->IsEnabled();
    }
    // The frame after the move lets the caption respond to the new pointer position.
    void Hover(const std::string& Tag)
    {
        Driver.Hover(Tag);
        Driver.Frame();
    }
};

const char* const Segments[] = {"Move_CPM", "Move_LEGACY", "Move_FLUX", "Move_SLICK"};
const char* const Toggles[] = {"QuickMod_HS", "QuickMod_RL", "QuickMod_PG", "QuickMod_FJ"};
}

TEST(QuickRacePage, TheModifierFormattersListHasteFirst)
{
    // Haste is the highest bit, 8, yet comes first in the list. The others are rocket 1, plasma 2
    // and force jump 4, so 9 = 8 + 1 gives haste and rocket.
    EXPECT_EQ(ZvkModifierKeys(15), (std::vector<std::string>{"hs", "rl", "pg", "fj"}));
    EXPECT_EQ(ZvkModifierKeys(9), (std::vector<std::string>{"hs", "rl"}));
    EXPECT_TRUE(ZvkModifierKeys(0).empty());
}

TEST(QuickRacePage, StylesSwitchThroughThePawnAndSayWhereTheRunCounts)
{
    // An accepted switch logs the request and then a message; a refused one logs the request
    // alone, and clicking the current style logs nothing. Spectating changes the message, not the
    // request.
    const struct
    {
        const char* Name;
        const char* From;
        const char* Segment;
        bool bSpectating;
        const char* Refused;
        std::vector<std::string> Calls;
    } Cases[] = {
        {"to CPM", "LEGACY", "Move_CPM", false, "", {"move CPM", "MOVEMENT: CPM \xC2\xB7 restarted at spawn"}},
        {"FLUX shows as HALV", "CPM", "Move_FLUX", false, "", {"move FLUX", "MOVEMENT: HALV \xC2\xB7 restarted at spawn"}},
        {"spectating", "LEGACY", "Move_CPM", true, "", {"move CPM", "MOVEMENT: You'll race CPM when you join"}},
        {"the current style does nothing", "CPM", "Move_CPM", false, "", {}},
        {"a refusal posts nothing more", "CPM", "Move_SLICK", false, "SLICK", {"move SLICK"}},
    };
    for (const auto& Case : Cases)
    {
        FRaceStage Stage;
        Stage.Host->Style = Case.From;
        Stage.Host->bSpectating = Case.bSpectating;
        Stage.Host->Refused = Case.Refused;
        Stage.Driver.Frame();
        ASSERT_TRUE(Stage.Driver.Click(Case.Segment)) << Case.Name;
        EXPECT_EQ(Stage.Host->Calls, Case.Calls) << Case.Name;
    }
}

TEST(QuickRacePage, TogglesSendTheWholeSetAsTheMovementLibraryNamesIt)
{
    // Each click sends the complete new set. Rocket added to 8 makes 9, sent as "RLHS" with haste
    // last, unlike the display order; force jump added to 3 makes 7, sent as "RLPGFJ". An empty
    // set is sent as "off".
    const struct
    {
        const char* Name;
        uint32_t Set;
        const char* Button;
        const char* Sent;
    } Cases[] = {
        {"rocket onto haste", 8, "QuickMod_RL", "loadout RLHS"},
        {"force jump onto rocket and plasma", 3, "QuickMod_FJ", "loadout RLPGFJ"},
        {"the only modifier off", 1, "QuickMod_RL", "loadout off"},
        {"clear", 13, "QuickModClear", "loadout off"},
        {"plasma alone", 0, "QuickMod_PG", "loadout PG"},
    };
    for (const auto& Case : Cases)
    {
        FRaceStage Stage;
        Stage.Host->Modifiers = Case.Set;
        Stage.Driver.Frame();
        ASSERT_TRUE(Stage.Driver.Click(Case.Button)) << Case.Name;
        EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{Case.Sent}) << Case.Name;
    }
    FRaceStage Plain;
    EXPECT_FALSE(Plain.Enabled("QuickModClear")) << "nothing to clear";
}

TEST(QuickRacePage, RogueliteRunsAndMissingWeaponsDisableWhatTheyMust)
{
    FRaceStage Stage;
    // With haste on there is something to clear, so the clear button below is disabled by the
    // missing weapons and not by an empty set.
    Stage.Host->Modifiers = 8;
    Stage.Host->bWeapons = false;
    for (const char* Tag : Segments)
        EXPECT_TRUE(Stage.Enabled(Tag)) << Tag << ": styles need no weapons";
    for (const char* Tag : Toggles)
        EXPECT_FALSE(Stage.Enabled(Tag)) << Tag;
    EXPECT_FALSE(Stage.Enabled("QuickModClear"));

    // Weapons are back, which leaves the roguelite run as the reason for everything being
    // disabled.
    Stage.Host->bWeapons = true;
    Stage.Host->bRoguelite = true;
    for (const char* Tag : Segments)
        EXPECT_FALSE(Stage.Enabled(Tag)) << Tag;
    for (const char* Tag : Toggles)
        EXPECT_FALSE(Stage.Enabled(Tag)) << Tag;
    EXPECT_FALSE(Stage.Enabled("QuickModClear"));
    Stage.Hover("QuickMod_RL");
    EXPECT_EQ(Stage.Driver.TextOf("QuickCaptionLabel"), "Leaderboard") << "a disabled choice previews nothing";
}

TEST(QuickRacePage, TheCaptionNamesTheBoardAndPreviewsTheChoiceUnderThePointer)
{
    FRaceStage Stage;
    // Only the loadout text is set here, not the modifier bits, so the board line must come from
    // that text. It names haste first even though "RLHS" puts it last.
    Stage.Host->Style = "LEGACY";
    Stage.Host->Loadout = "RLHS";
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("MoveBoardLine"), "VQ3 \xC2\xB7 Haste + Rocket");

    Stage.Host->Style = "CPM";
    Stage.Host->Loadout = "HS";
    // The bits now agree with the loadout text, giving the previews below a consistent starting
    // set: haste on, and rocket added by the hovered toggle.
    Stage.Host->Modifiers = 8;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickCaptionLabel"), "Leaderboard");
    EXPECT_EQ(Stage.Driver.TextOf("MoveBoardLine"), "CPM \xC2\xB7 Haste");
    EXPECT_EQ(Stage.Driver.TextOf("QuickCaptionNote"), "a change starts a new run");

    Stage.Hover("QuickMod_RL");
    EXPECT_EQ(Stage.Driver.TextOf("QuickCaptionLabel"), "Switch to");
    EXPECT_TRUE(Stage.Driver.IsShown("QuickPreviewLine"));
    EXPECT_FALSE(Stage.Driver.IsShown("MoveBoardLine"));
    EXPECT_EQ(Stage.Driver.TextOf("QuickPreviewLine"), "CPM \xC2\xB7 Haste + Rocket");
    EXPECT_EQ(Stage.Driver.TextOf("QuickCaptionNote"), "starts a new run");

    // The previews change one thing at a time: clear drops the modifiers and keeps the style,
    // while hovering another style keeps haste.
    Stage.Hover("QuickModClear");
    EXPECT_EQ(Stage.Driver.TextOf("QuickPreviewLine"), "CPM") << "clear previews the style alone";
    Stage.Hover("Move_FLUX");
    EXPECT_EQ(Stage.Driver.TextOf("QuickPreviewLine"), "HALV \xC2\xB7 Haste");
    Stage.Hover("Move_CPM");
    EXPECT_EQ(Stage.Driver.TextOf("QuickCaptionLabel"), "Leaderboard") << "the current style previews nothing";

    Stage.Host->bSpectating = true;
    Stage.Hover("QuickMod_PG");
    EXPECT_EQ(Stage.Driver.TextOf("QuickCaptionNote"), "applies when you join");
    // The pointer still rests on the plasma toggle, so it is the page change that must end the
    // preview.
    Stage.Menu->ShowPage(EZvkQuickPage::Quit);
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Menu->GetCaptionLabelText(), "Leaderboard") << "no preview under the quit question";
}

TEST(QuickRacePage, TheNoteStaysOnlyWhileTheWholeCaptionFitsTheBoard)
{
    // The test shaper advances half the font size per character: "Leaderboard"
    // 11 x 7, "a change starts a new run" 25 x 6, and the line
    // "VQ3 · Haste + Rocket + Plasma + Force Jump" 42 x 7; with the paddings
    // of 13 the caption needs 77 + 294 + 13 + 150 = 534 pixels.
    FRaceStage Stage;
    Stage.Host->Style = "LEGACY";
    Stage.Host->Loadout = "RLPGFJHS";
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("MoveBoardLine"), "VQ3 \xC2\xB7 Haste + Rocket + Plasma + Force Jump");
    EXPECT_TRUE(Stage.Driver.IsShown("QuickCaptionNote")) << "a full-HD menu has room";
    // Inner width here means the board's width less 20. Spare is how far that exceeds the 534
    // pixels needed, measured at the starting viewport size.
    const float Spare = Stage.Driver.GeometryOf("QuickBoard").W - 20.0f - 534.0f;
    // Guards the arithmetic below: without room to spare, narrowing the viewport could not bring
    // the board down to the limit.
    ASSERT_GT(Spare, 1.0f);
    // One pixel either side of the limit: an exact fit keeps the note, and one pixel less hides
    // it.
    const struct
    {
        float Inner;
        bool bShown;
    } Cases[] = {{534.0f, true}, {533.0f, false}};
    for (const auto& Case : Cases)
    {
        // The board takes every pixel the viewport gives up or gains.
        Stage.Driver.GetApp().SetViewportSize({1920.0f - Spare - (534.0f - Case.Inner), 1080.0f});
        Stage.Driver.Frame();
        Stage.Driver.Frame();
        // Confirms the width first, so a layout that did not shrink as expected fails here and not
        // as a puzzling visibility result.
        ASSERT_FLOAT_EQ(Stage.Driver.GeometryOf("QuickBoard").W - 20.0f, Case.Inner);
        EXPECT_EQ(Stage.Driver.IsShown("QuickCaptionNote"), Case.bShown) << Case.Inner;
    }
}
