// The front-end page names on the headless desktop: each opens its page
// and brings its row or group into view (at the top or the middle, as the
// name asks), flashing the row; some set one pending value or run the search.
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/Settings/Public/Tests/ZvkSettingsMenuStage.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkKeySelector.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"

#include <cmath>
#include <utility>

namespace
{
// Where a name asks the scrolling to leave its target. Top compares the upper edges of row and
// view and Centre their middles, while End has no target and compares the content's bottom with
// the view's.
enum class EPlace
{
    None,
    Top,
    Centre,
    End,
};

class FZvkSettingsPageNamesTest : public FZvkSettingsMenuStage
{
protected:
    std::shared_ptr<FZvkSettingsWindow> Show(const std::string& Name)
    {
        std::shared_ptr<FZvkSettingsWindow> Window = FZvkSettingsWindow::Of(*Menu);
        // Set before the page opens, since a flash started on the way takes its start time from
        // this clock. Now stands still during a test, so the flash is later read at age zero.
        Window->Clock = [this] { return Now; };
        std::string Error;
        EXPECT_TRUE(Menu->ShowFrontEndPage(Name, Error)) << Name << ": " << Error;
        // A pending jump waits until its row has been painted, and the scrolled layout shows a
        // frame later, so several frames run before anything is measured.
        for (int32_t Frame = 0; Frame < 4; ++Frame)
            Driver.Frame();
        return Window;
    }
    std::shared_ptr<hv::ScrollBox> PageScroll() const
    {
        // The rail has a scroll box of its own outside the pane, so the search starts at the pane
        // and takes the first one inside. The result may be null, which the callers assert
        // against.
        return std::dynamic_pointer_cast<hv::ScrollBox>(ZvkFirstWidget(Driver.Find("SettingsPane"), [](const hv::Widget& Each) {
            return dynamic_cast<const hv::ScrollBox*>(&Each) != nullptr;
        }));
    }
    // Where the scroll box's content ends on the screen: the bottom of its last child.
    static float ContentBottom(const hv::ScrollBox& Scroll)
    {
        float Bottom = 0.0f;
        Scroll.ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) { Bottom = Child->GetLastGeometry().ScreenRect().Bottom(); });
        return Bottom;
    }
    static float ContentTop(const hv::ScrollBox& Scroll)
    {
        bool bFirst = true;
        float Top = 0.0f;
        Scroll.ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
            // exchange hands back the old flag and clears it, so the first child passes and later
            // ones leave Top alone.
            if (std::exchange(bFirst, false))
                Top = Child->GetLastGeometry().ScreenRect().Y;
        });
        return Top;
    }

    double Now = 800.0;
};

struct FNameCase
{
    const char* Name;
    EZvkMenuPage Page;
    // The widget brought into view, by tag; with bKey, the first key selector inside it.
    const char* Target;
    bool bKey;
    EPlace Place;
    // The row that flashes, by page id and title; none when empty.
    const char* FlashPage;
    // This field decides whether a flash is checked; FlashPage is read just when it is set. An
    // empty row leaves the flash unchecked rather than proving that there is none.
    const char* FlashRow;
};

const FNameCase NameCases[] = {
    {"controls-walk", EZvkMenuPage::Controls, "Bind_Walk", true, EPlace::Top, "controls", "Walk"},
    {"CONTROLS-CHAT", EZvkMenuPage::Controls, "Bind_QuickChat", true, EPlace::Centre, "controls", "Quick chat"},
    {"controls-keys", EZvkMenuPage::Controls, "SettingsGroup_Run", false, EPlace::Top, "", ""},
    {"controls-end", EZvkMenuPage::Controls, "", false, EPlace::End, "", ""},
    {"graphics-end", EZvkMenuPage::Graphics, "", false, EPlace::End, "", ""},
    {"racers", EZvkMenuPage::Ghosts, "SettingsGroup_OtherRacers", false, EPlace::Top, "ghosts", "Show other racers"},
    {"ghosts", EZvkMenuPage::Ghosts, "SettingsGroup_Ghosts", false, EPlace::Top, "ghosts", "Your ghost"},
    {"crosshair", EZvkMenuPage::HudSpeedo, "CrosshairSize", false, EPlace::Centre, "hud-speedo", "Crosshair size"},
    {"name", EZvkMenuPage::Character, "NameCardBox", false, EPlace::Top, "character", "Player name"},
    // Neither shipped character glows: their suit light row is hidden, so the
    // name shows the character row, where one that glows is chosen.
    {"suit", EZvkMenuPage::Character, "CharacterRow", false, EPlace::Top, "", ""},
    {"identity", EZvkMenuPage::Character, "ProfileKeyRow", false, EPlace::Top, "character", "Profile Key"},
    {"helper", EZvkMenuPage::Helper, "HelperDesignGroup", false, EPlace::Top, "helper", "Strafehelper"},
    {"helper-classic-options", EZvkMenuPage::Helper, "HelperClassicLines", false, EPlace::Top, "helper", "Lines"},
};
}

TEST_F(FZvkSettingsPageNamesTest, EachNameOpensItsPageWithItsRowInViewWhereTheNameAsksAndFlashesIt)
{
    for (const FNameCase& Case : NameCases)
    {
        SCOPED_TRACE(Case.Name);
        // From another page each time, so that every name builds its page anew.
        Show("quick");
        const std::shared_ptr<FZvkSettingsWindow> Window = Show(Case.Name);
        EXPECT_EQ(Menu->GetCurrentPage(), Case.Page);
        const std::shared_ptr<hv::ScrollBox> Scroll = PageScroll();
        ASSERT_TRUE(Scroll);
        const hv::UiRect View = Scroll->GetLastGeometry().ScreenRect();
        // Both ends are taken from screen geometry, which moves with the scrolling. In a view from
        // 100 to 500, content 1000 high scrolled to its end runs from -500 to 500, so End equals
        // the view's bottom.
        const float End = ContentBottom(*Scroll);
        // A page that fits its view has nowhere to scroll: the target only has to show.
        const bool bScrolls = End - ContentTop(*Scroll) > View.H + 1.0f;
        if (Case.Place == EPlace::End)
        {
            ASSERT_TRUE(bScrolls) << "the page is longer than its view";
            EXPECT_GT(Scroll->GetScrollOffset(), 0.0f);
            EXPECT_NEAR(End, View.Bottom(), 1.0f) << "the content's end stands at the view's bottom";
            continue;
        }
        std::shared_ptr<hv::Widget> Target = Driver.Find(Case.Target);
        if (Case.bKey)
            Target = ZvkFirstWidgetOf<hv::KeySelector>(Target);
        ASSERT_TRUE(Target);
        const hv::UiRect Row = Target->GetLastGeometry().ScreenRect();
        // The scrolling stops at the content's end: a target too near it
        // stands as high as the end allows.
        const float Wanted = Case.Place == EPlace::Top ? Row.Y - View.Y : Row.Y + Row.H * 0.5f - (View.Y + View.H * 0.5f);
        // Content still below the view. With room left the scrolling could have gone on, so the
        // target must stand within 1 of its place: for Top, a row at 140 in a view starting at 100
        // gives Wanted 40 and fails when Room is 300, but passes at Room 0, when the end holds it.
        const float Room = End - View.Bottom();
        if (Room > 1.0f)
            EXPECT_NEAR(Wanted, 0.0f, 1.0f) << "the target stands " << Wanted << " from where it was asked";
        else
        {
            EXPECT_GE(Wanted, -1.0f) << "never scrolled past the asked place";
            EXPECT_GE(Row.Y, View.Y - 1.0f);
            EXPECT_LE(Row.Bottom(), View.Bottom() + 1.0f);
            // Without room the page is either scrolled to its end or too short to scroll, and then
            // the offset must still be zero.
            if (bScrolls)
                EXPECT_NEAR(End, View.Bottom(), 1.0f) << "held by the content's end";
            else
                EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 0.0f);
        }
        if (*Case.FlashRow)
        {
            const FZvkSettingRowInfo* Flash = Window->GetRegistry().Find(Case.FlashPage, Case.FlashRow);
            ASSERT_TRUE(Flash);
            // The registry holds the row's widget weakly, so it is locked for the question. Full
            // opacity is expected because the test clock has not moved since the page opened.
            EXPECT_FLOAT_EQ(Window->RowFlashOpacity(Flash->RowWidget.lock().get()), 1.0f) << "the named row flashes";
        }
    }
}

// A number after the hyphen is held to 50 to 250: 300 gives 250 and 10 gives 50. Trailing letters
// are dropped, so 175px is 175, and text that starts with no number ends at 50. With nothing after
// the hyphen, or with the stored 100, the value stays and nothing becomes dirty.
TEST_F(FZvkSettingsPageNamesTest, ACrosshairNameSetsTheSizeHeldToItsRangeAndABareOneChangesNothing)
{
    struct FCase
    {
        const char* Name;
        float Size;
        bool bDirty;
    };
    // The stored size is 100; every case starts there.
    const FCase Cases[] = {
        {"crosshair-120", 120.0f, true},  {"crosshair-300", 250.0f, true},  {"crosshair-10", 50.0f, true},
        {"crosshair-x", 50.0f, true},     {"crosshair-175px", 175.0f, true}, {"Crosshair-99999999999999999999", 250.0f, true},
        {"crosshair--40", 50.0f, true},   {"crosshair-", 100.0f, false},     {"crosshair", 100.0f, false},
        {"crosshair-100", 100.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Show(Case.Name);
        EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::HudSpeedo);
        EXPECT_FLOAT_EQ(Pending().crosshairSize, Case.Size);
        EXPECT_EQ(Menu->IsSettingsDirty(), Case.bDirty);
        // The value goes back to the stored 100 and the menu is told, because the later cases that
        // change nothing expect to find no dirty setting.
        Pending().crosshairSize = 100.0f;
        Menu->MarkSettingsDirty();
    }
}

// As the cases show, off is 0, classic is 1 and cgaz is 6. Another design's name leaves the value
// as it was, yet with the options ending it still brings the lines group into view instead of the
// design group.
TEST_F(FZvkSettingsPageNamesTest, AHelperNamePicksOffClassicOrCgazAndLeavesEveryOtherDesignAlone)
{
    struct FCase
    {
        const char* Name;
        int32_t Before;
        int32_t After;
        const char* Target;
    };
    const FCase Cases[] = {
        {"helper-classic-options", 6, 1, "HelperClassicLines"},
        {"helper-CLASSIC", 6, 1, "HelperDesignGroup"},
        {"helper-off", 1, 0, "HelperDesignGroup"},
        {"helper-cgaz", 0, 6, "HelperDesignGroup"},
        {"helper-compass", 6, 6, "HelperDesignGroup"},
        {"helper-aimDot-options", 1, 1, "HelperClassicLines"},
        {"helper", 1, 1, "HelperDesignGroup"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Show("quick");
        Pending().strafeHelperDesign = Case.Before;
        const auto Window = Show(Case.Name);
        EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Helper);
        EXPECT_EQ(Pending().strafeHelperDesign, Case.After);
        const auto Target = Driver.Find(Case.Target);
        const auto Scroll = PageScroll();
        ASSERT_TRUE(Target && Scroll);
        // A collapsed widget is not laid out, so its geometry would say nothing about the
        // scrolling.
        if (Target->GetVisibility() != hv::Visibility::Collapsed)
        {
            const hv::UiRect View = Scroll->GetLastGeometry().ScreenRect();
            const float Room = ContentBottom(*Scroll) - View.Bottom();
            const float Off = Target->GetLastGeometry().ScreenRect().Y - View.Y;
            // An offset of 30 passes only if no content is left below the view; one of -5 fails in
            // either case, since the target would have gone past the top.
            EXPECT_TRUE(std::fabs(Off) <= 1.0f || (Room <= 1.0f && Off >= -1.0f)) << "at the top, or as high as the end allows: " << Off;
        }
    }
}

// Without text after the hyphen, or without the hyphen, the query falls back to fov. Otherwise
// hyphens become spaces and the letters keep their case, so SETTINGS-SEARCH-Mouse-Wheel asks for
// Mouse Wheel.
TEST_F(FZvkSettingsPageNamesTest, TheSearchNamesRunTheirQueryOnTheGraphicsPage)
{
    struct FCase
    {
        const char* Name;
        const char* Query;
        bool bHits;
    };
    const FCase Cases[] = {
        {"settings-search", "fov", true},
        {"settings-search-", "fov", true},
        {"settings-search-frame-rate-limit", "frame rate limit", true},
        {"SETTINGS-SEARCH-Mouse-Wheel", "Mouse Wheel", true},
        {"settings-searchx", "fov", true},
        // No row says it: the search runs and says so.
        {"settings-search-frame-cap", "frame cap", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const auto Window = Show(Case.Name);
        EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Graphics);
        EXPECT_EQ(Window->GetSearchQuery(), Case.Query);
        EXPECT_EQ(!Window->GetSearchResults().empty(), Case.bHits);
        // The popup collapses only when the query is blank and there are no results, so a query
        // without hits must show it too.
        EXPECT_TRUE(Driver.IsShown("SettingsResults")) << "the results, or the sentence that there are none";
    }
}

TEST_F(FZvkSettingsPageNamesTest, CameraThirdLoadoutDraftAndSuitCustomSetTheirPendingValueOnce)
{
    Show("camera-third");
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Camera);
    EXPECT_EQ(Pending().camera, 1);
    EXPECT_TRUE(Menu->IsSettingsDirty());
    // Cleared by hand so that the second opening is judged alone: the flag would come back only if
    // that opening marked a change.
    Menu->GetPending().bSettingsDirty = false;
    Show("camera-third");
    EXPECT_FALSE(Menu->IsSettingsDirty()) << "already third person: nothing to mark";
    Pending().camera = 0;
    Menu->MarkSettingsDirty();

    Pending().movementWeapons = "";
    Show("loadout-draft");
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Race);
    EXPECT_EQ(Pending().movementWeapons, "RLPG");
    EXPECT_TRUE(Menu->IsSettingsDirty());
    Menu->GetPending().bSettingsDirty = false;
    Show("loadout-draft");
    EXPECT_EQ(Pending().movementWeapons, "RLPG");
    EXPECT_FALSE(Menu->IsSettingsDirty()) << "the set was already the rocket launcher and plasma gun";
    Pending().movementWeapons = "";
    Menu->MarkSettingsDirty();

    Show("suit-custom");
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Character);
    EXPECT_TRUE(Menu->GetPending().SuitColorEditor.bCustom);
    EXPECT_NE(Menu->GetPending().SuitColorEditor.NormalizedColor.find("00f"), std::string::npos) << "pure blue, as typed";
    EXPECT_TRUE(Menu->IsSettingsDirty());
}

TEST_F(FZvkSettingsPageNamesTest, ANameThatAsksNothingOfItsPageLeavesItAtItsTop)
{
    // loadout-rlpg resembles loadout-draft but must leave the pending set alone, which the dirty
    // check at the end covers.
    for (const char* Name : {"graphics", "controls", "loadout-rlpg", "options"})
    {
        SCOPED_TRACE(Name);
        Show("quick");
        const auto Window = Show(Name);
        const auto Scroll = PageScroll();
        ASSERT_TRUE(Scroll);
        EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 0.0f);
        EXPECT_EQ(Window->GetSearchQuery(), "");
        EXPECT_FALSE(Menu->IsSettingsDirty());
    }
}
