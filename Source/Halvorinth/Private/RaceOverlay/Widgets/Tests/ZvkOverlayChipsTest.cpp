/*
 * Drives the modifier icons, the chips and the clickable name through a UI driver that lays out,
 * paints and delivers clicks. The icon and chip tests read back sizes, positions and painted
 * boxes. The name tests share a rig in which the name lies inside a row that counts the clicks
 * reaching it, which shows who handled a button. Widgets are found by their tags, so the tag
 * strings are part of what is tested.
 */
#include "Game/RaceOverlay/Public/ZvkOverlayChips.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayTestSupport.h"
#include "Game/RaceOverlay/Public/ZvkNameHit.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <gtest/gtest.h>

namespace
{
// The row under a name: it hears the clicks the name lets through.
class FRowUnderName : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;
    int32_t Clicks = 0;
    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent&) override
    {
        ++Clicks;
        return hv::Reply::Handled();
    }
};

// The callbacks capture this rig's address, so it must stay where it was built; a copy or a move
// would leave them writing to the old object. The tests keep it as a local for that reason.
struct FNameRig
{
    hv::UiDriver Driver;
    std::shared_ptr<FRowUnderName> Row;
    std::shared_ptr<SZvkNameHit> Name;
    int32_t Conversations = 0;
    std::vector<std::string> Done;

    FNameRig()
    {
        // A box of fixed size gives the name a known area to click without depending on any text.
        auto Label = hv::MakeWidget<hv::SizeBox>();
        Label->WidthOverride = 120.0f;
        Label->HeightOverride = 20.0f;
        Name = hv::MakeWidget<SZvkNameHit>(Label);
        Name->Tag = "Name";
        Name->Enabled = true;
        Name->OnDoubleClick = [this] { ++Conversations; };
        Name->MenuBuilder = [this] {
            // The items are made anew on each call, and each one only records its word in Done, so
            // a test can tell which entry ran and how often.
            std::vector<FZvkMenuItem> Items(2);
            Items[0].Tag = "NameMenu.Message";
            Items[0].Label = "Send message";
            Items[0].OnClicked.Bind([this] { Done.push_back("message"); });
            Items[1].Tag = "NameMenu.Block";
            Items[1].Label = "Block";
            Items[1].OnClicked.Bind([this] { Done.push_back("block"); });
            return Items;
        };
        // The name is the row's child, so a click it leaves unhandled can go on to the row.
        Row = hv::MakeWidget<FRowUnderName>(Name);
        Driver.AddLayer(ZvkPlaceAt(Row, {100.0f, 100.0f}, {300.0f, 20.0f}));
        Driver.Frame();
    }
};
}

TEST(OverlayModIcon, TheTextureSizeIsTheNearestOfThreeAndTiesKeepTheSmaller)
{
    struct FCase
    {
        float Target;
        int32_t Size;
    };
    // 20 lies midway between 16 and 24, and 28 midway between 24 and 32; both take the smaller.
    // Targets outside the range stay at the nearest end, so 52 gives 32.
    for (const FCase Case : {FCase{0.0f, 16}, FCase{16.0f, 16}, FCase{20.0f, 16}, FCase{20.1f, 24}, FCase{26.0f, 24}, FCase{28.0f, 24},
                             FCase{28.5f, 32}, FCase{52.0f, 32}})
        EXPECT_EQ(ZvkPickModIconSize(Case.Target), Case.Size) << Case.Target;
}

TEST(OverlayModIcon, AMissingTextureDrawsNothing)
{
    hv::UiDriver Driver;
    auto Icon = hv::MakeWidget<SZvkBoardModIcon>("nosuchkey", 26.0f);
    EXPECT_EQ(Icon->GetVisibility(), hv::Visibility::HitTestInvisible);
    Driver.AddLayer(ZvkPlaceAt(Icon, {10.0f, 10.0f}, {26.0f, 26.0f}));
    Driver.Frame();
    EXPECT_TRUE(ZvkPaintedBoxes(Driver.GetApp().GetDrawList()).empty());
    // The icon keeps its width without a texture, so whatever stands beside it does not shift.
    EXPECT_EQ(Icon->GetDesiredSize().X, 26.0f);
}

TEST(OverlayChips, KeysBecomeIconsOnePixelApartAndNoKeysTakeNoRoom)
{
    hv::UiDriver Driver;
    auto Chips = ZvkBuildModifierChips({"rl", "pg", "hook"}, false);
    Driver.AddLayer(ZvkPlaceAt(Chips, {10.0f, 10.0f}, {-1.0f, -1.0f}));
    Driver.Frame();
    EXPECT_EQ(Chips->GetVisibility(), hv::Visibility::HitTestInvisible);
    // Padding 2 on every side: the first chip at 12, the next 16 + 1 on.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Chip_rl").X, 12.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Chip_pg").X, 29.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Chip_hook").X, 46.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Chip_hook").W, 16.0f);
    // Three icons of 16, two gaps of 1 and a padding of 2 at both ends make 54.
    EXPECT_FLOAT_EQ(Chips->GetDesiredSize().X, 3 * 16.0f + 2.0f + 4.0f);

    auto Compact = ZvkBuildModifierChips({"rl"}, true);
    Driver.AddLayer(Compact);
    Driver.Frame();
    // Compact: padding 1.
    EXPECT_FLOAT_EQ(Compact->GetDesiredSize().X, 18.0f);
    // With no keys the widget collapses, so not even its padding takes room.
    EXPECT_EQ(ZvkBuildModifierChips({}, false)->GetVisibility(), hv::Visibility::Collapsed);
}

TEST(OverlayNameHit, ARightClickOpensTheMenuAndAChoiceClosesItFirst)
{
    FNameRig Rig;
    EXPECT_TRUE(Rig.Driver.Click("Name", "RightMouseButton"));
    // A handle of 0 means that no menu is open. The test stops here in that case, because the
    // following steps need the menu.
    ASSERT_NE(Rig.Name->GetOpenMenu(), 0u);
    EXPECT_TRUE(Rig.Driver.GetApp().IsPopupOpen(Rig.Name->GetOpenMenu()));
    EXPECT_EQ(Rig.Row->Clicks, 0) << "the right button is the name's";
    EXPECT_TRUE(Rig.Driver.Click("NameMenu.Block"));
    EXPECT_EQ(Rig.Done, std::vector<std::string>{"block"});
    EXPECT_FALSE(Rig.Driver.GetApp().IsPopupOpen(Rig.Name->GetOpenMenu()));

    // The left button goes on to the row; a double click opens the conversation.
    EXPECT_TRUE(Rig.Driver.Click("Name"));
    EXPECT_EQ(Rig.Row->Clicks, 1);
    EXPECT_TRUE(Rig.Driver.DoubleClick("Name"));
    EXPECT_EQ(Rig.Conversations, 1);
}

TEST(OverlayNameHit, WhileDisabledTheNameDoesNotReact)
{
    FNameRig Rig;
    Rig.Name->Enabled = false;
    // The result of the click is left unchecked: only the name's own reaction matters while it is
    // disabled.
    Rig.Driver.Click("Name", "RightMouseButton");
    EXPECT_EQ(Rig.Name->GetOpenMenu(), 0u);
    Rig.Driver.DoubleClick("Name");
    EXPECT_EQ(Rig.Conversations, 0);

    // A builder that gives no items shows nothing, and the click is still the name's.
    Rig.Name->Enabled = true;
    Rig.Name->MenuBuilder = [] { return std::vector<FZvkMenuItem>{}; };
    EXPECT_TRUE(Rig.Driver.Click("Name", "RightMouseButton"));
    EXPECT_EQ(Rig.Name->GetOpenMenu(), 0u);
    // The handle alone would not reveal an empty popup left on screen, so the popup count is
    // checked too.
    EXPECT_EQ(Rig.Driver.GetApp().GetOpenPopupCount(), 0u);
}
