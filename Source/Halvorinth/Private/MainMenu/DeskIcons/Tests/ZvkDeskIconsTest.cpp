#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Public/ZvkDeskIcons.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// The desk's icon column through the headless driver: each icon's button
// carries its tag, a click runs its action once, the caption lights while
// the icon is hovered.
namespace
{
const std::vector<std::string> Tags{"DeskOnline", "DeskLocal", "DeskPlayer", "DeskDatabase", "DeskMusic", "DeskMessenger", "DeskSettings"};

class DeskIcons : public testing::Test
{
protected:
    void SetUp() override
    {
        Manager = FZvkWindowManager::Make(&Ticker);
        Manager->MotionEnabled = [] { return false; };
        for (const std::string Id : {"Win.Music", "Win.Online"})
        {
            FZvkWindowSpec Spec;
            Spec.Id = Id;
            Spec.Title = Id.substr(4);
            Spec.Size = {300, 200};
            Manager->OpenWindow(Spec, EZvkWindowState::Closed);
        }
        SZvkDeskIcons::FArguments Arguments;
        Arguments.OnOnlineRace = [this] { ++Ran["online"]; };
        Arguments.OnLocalRace = [this] { ++Ran["local"]; };
        Arguments.OnPlayer = [this] { ++Ran["player"]; };
        Arguments.OnRecordBook = [this] { ++Ran["records"]; };
        Arguments.OnSettings = [this] { ++Ran["settings"]; };
        Arguments.WindowManager = Manager;
        Column = SZvkDeskIcons::Make(std::move(Arguments));
        auto Root = hv::MakeWidget<hv::Overlay>();
        Root->AddSlot(Column).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({26.0f, 26.0f, 0.0f, 0.0f});
        Driver.AddLayer(Root);
        Driver.Frame();
    }

    std::shared_ptr<SZvkBevelBox> Caption(const std::string& Tag) const
    {
        return ZvkFirstWidgetOf<SZvkBevelBox>(Driver.Find(Tag));
    }

    hv::FrameTicker Ticker;
    mutable hv::UiDriver Driver;
    std::shared_ptr<FZvkWindowManager> Manager;
    std::shared_ptr<SZvkDeskIcons> Column;
    std::map<std::string, int> Ran;
};
}

// Top to bottom in the table's order, 110 wide, each icon's caption under
// its picture.
TEST_F(DeskIcons, TheColumnHoldsTheSevenIconsInOrder)
{
    const std::vector<std::string> Captions{"Online Race", "Local Race", "Player", "Record Book", "HalvAmp", "Halvorinth Messenger", "Settings"};
    float Above = 0.0f;
    for (size_t Index = 0; Index < Tags.size(); ++Index)
    {
        ASSERT_TRUE(Driver.IsShown(Tags[Index])) << Tags[Index];
        const hv::UiRect Icon = Driver.GeometryOf(Tags[Index]);
        EXPECT_GT(Icon.Y, Above) << Tags[Index];
        Above = Icon.Y + Icon.H;
        EXPECT_FLOAT_EQ(Icon.X + Icon.W * 0.5f, 26.0f + 55.0f) << "centred in the column: " << Tags[Index];
        const auto Text = ZvkFirstWidget(Driver.Find(Tags[Index]), [](const hv::Widget& Each) { return !Each.GetReadableText().empty(); });
        ASSERT_TRUE(Text) << Tags[Index];
        EXPECT_EQ(Text->GetReadableText(), Captions[Index]);
    }
    EXPECT_FLOAT_EQ(Driver.GeometryOf(Tags[0]).Y, 26.0f);
}

// One press and release on an icon runs its action once; HalvAmp and the
// messenger open their desktop windows.
TEST_F(DeskIcons, AClickRunsTheIconsActionOnce)
{
    const std::vector<std::string> Actions{"online", "local", "player", "records", "", "", "settings"};
    for (size_t Index = 0; Index < Tags.size(); ++Index)
    {
        ASSERT_TRUE(Driver.Click(Tags[Index])) << Tags[Index];
        if (!Actions[Index].empty())
        {
            EXPECT_EQ(Ran[Actions[Index]], 1) << Tags[Index];
        }
    }
    EXPECT_EQ(Ran.size(), 5u);
    EXPECT_EQ(Manager->GetWindowState("Win.Music"), EZvkWindowState::Open);
    EXPECT_EQ(Manager->GetWindowState("Win.Online"), EZvkWindowState::Open);
}

// Enter on the focused icon is a click too.
TEST_F(DeskIcons, TheFocusedIconTakesEnter)
{
    Driver.GetApp().SetKeyboardFocus(Driver.Find("DeskPlayer"));
    ASSERT_TRUE(Driver.PressKey("Enter"));
    EXPECT_EQ(Ran["player"], 1);
    EXPECT_EQ(Ran.size(), 1u);
}

// Without the window manager HalvAmp and the messenger do nothing, quietly.
TEST_F(DeskIcons, WindowIconsDoNothingOnceTheManagerIsGone)
{
    Manager.reset();
    EXPECT_TRUE(Driver.Click("DeskMusic"));
    EXPECT_TRUE(Driver.Click("DeskMessenger"));
    EXPECT_TRUE(Ran.empty());
}

// Only the Player icon shows the arrow, in a box tagged "DeskPlayerShortcut"
// that lets clicks through to the icon; the other arrows take no space and
// carry no tag.
TEST_F(DeskIcons, OnlyThePlayerIconShowsTheShortcutArrow)
{
    ASSERT_TRUE(Driver.IsShown("DeskPlayerShortcut"));
    EXPECT_EQ(Driver.Find("DeskPlayerShortcut")->GetVisibility(), hv::Visibility::HitTestInvisible);
    std::vector<std::string> Shortcuts;
    ZvkVisitWidgets(Column, [&](const hv::Widget& Each) {
        if (Each.Tag.ends_with("Shortcut"))
            Shortcuts.push_back(Each.Tag);
    });
    EXPECT_EQ(Shortcuts, std::vector<std::string>{"DeskPlayerShortcut"});
    int32_t Collapsed = 0;
    ZvkVisitWidgets(Column, [&](const hv::Widget& Each) {
        if (Each.Tag.empty() && Each.GetVisibility() == hv::Visibility::Collapsed)
            ++Collapsed;
    });
    EXPECT_EQ(Collapsed, 6);
    // The arrow overhangs the icon's corner: a click on it is the icon's.
    const hv::UiRect Arrow = Driver.GeometryOf("DeskPlayerShortcut");
    ASSERT_TRUE(Driver.ClickAt({Arrow.X + Arrow.W - 2.0f, Arrow.Y + 2.0f}));
    EXPECT_EQ(Ran["player"], 1);
}

// Hovering lights the caption as an "Accent" box with the focus ring (look
// 25); leaving turns it back into the translucent black box.
TEST_F(DeskIcons, HoveringLightsTheCaption)
{
    const auto Plain = Caption("DeskLocal");
    ASSERT_TRUE(Plain);
    EXPECT_EQ(Plain->Bevel.Get(), 0);
    EXPECT_EQ(Plain->Fill.Get(), FZvkFill(hv::LinearColor{0.0f, 0.0f, 0.0f, 0.35f}));
    ASSERT_TRUE(Driver.Hover("DeskLocal"));
    EXPECT_EQ(Plain->Bevel.Get(), 25);
    EXPECT_EQ(Plain->Fill.Get(), FZvkFill::Palette("Accent"));
    EXPECT_EQ(Caption("DeskOnline")->Bevel.Get(), 0) << "only the hovered icon lights";
    Driver.MoveTo({1500.0f, 900.0f});
    EXPECT_EQ(Plain->Bevel.Get(), 0);
    EXPECT_EQ(Plain->Fill.Get(), FZvkFill(hv::LinearColor{0.0f, 0.0f, 0.0f, 0.35f}));
}

// A caption outliving its icon shows the plain look.
TEST(DeskIcon, ACaptionWithoutItsIconIsPlain)
{
    auto Icon = SZvkDeskIcon::Make({"DeskTest", "Test", "gear", {}, false, ZvkInvisibleButtonStyle()});
    const std::shared_ptr<SZvkBevelBox> Caption = ZvkFirstWidgetOf<SZvkBevelBox>(Icon);
    ASSERT_TRUE(Caption);
    Icon.reset();
    EXPECT_EQ(Caption->Bevel.Get(), 0);
    EXPECT_EQ(Caption->Fill.Get(), FZvkFill(hv::LinearColor{0.0f, 0.0f, 0.0f, 0.35f}));
}
