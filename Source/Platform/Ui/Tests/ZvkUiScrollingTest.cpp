#include "Platform/Ui/Controls/ZvkListView.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

using namespace hv;
using namespace hv::test;

namespace
{
// Ten blocks of 50 in a box 200 high: 500 of content, 300 of scrolling.
std::shared_ptr<ScrollBox> TenBlocksIn200(UiDriver& Driver)
{
    auto Scroller = MakeWidget<ScrollBox>();
    for (int32_t Index = 0; Index < 10; ++Index)
        Scroller->AddSlot(Block("b" + std::to_string(Index), 100, 50));
    auto Frame = MakeWidget<SizeBox>(Scroller);
    Frame->WidthOverride = 100.0f;
    Frame->HeightOverride = 200.0f;
    Driver.AddLayer(AtTopLeft(Frame));
    Driver.Frame();
    return Scroller;
}

std::shared_ptr<ListView> HundredThousandRows(UiDriver& Driver, float Height)
{
    auto List = MakeWidget<ListView>();
    List->Tag = "list";
    List->ItemCount = 100000;
    List->RowHeight = 20.0f;
    List->OnGenerateRow = [](int32_t Index) { return Label("row" + std::to_string(Index), "row " + std::to_string(Index)); };
    auto Frame = MakeWidget<SizeBox>(List);
    Frame->WidthOverride = 300.0f;
    Frame->HeightOverride = Height;
    Driver.AddLayer(AtTopLeft(Frame));
    Driver.Frame();
    return List;
}
}

// Block 6 spans 300 to 350 of the content: in view of 200 the offset is
// 150 and it stands at 150 on screen; block 1 (50 to 100) then brings the
// offset back to 50, where it stands at 0.
TEST(UiScrolling, ScrollBoxBringsADescendantIntoViewByTheLeastMove)
{
    UiDriver Driver;
    auto Scroller = TenBlocksIn200(Driver);
    ASSERT_TRUE(Scroller->ScrollDescendantIntoView(Driver.Find("b6")));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 150.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("b6").Y, 150.0f);

    ASSERT_TRUE(Scroller->ScrollDescendantIntoView(Driver.Find("b1")));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 50.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("b1").Y, 0.0f);

    // Already wholly in view: nothing moves.
    ASSERT_TRUE(Scroller->ScrollDescendantIntoView(Driver.Find("b2")));
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 50.0f);
}

// Block 6 (300 to 350) centred in the view of 200 needs the offset
// 300 + 25 - 100 = 225; at the top 300, the end of the 300 of scrolling.
// Block 1's centre (75) lies above the view's half: the offset stays at 0.
TEST(UiScrolling, ScrollBoxPlacesADescendantAtTheTopOrTheCentreWithinItsEnds)
{
    struct FCase
    {
        const char* Block;
        ScrollPlacement Placement;
        float Offset;
    };
    const FCase Cases[] = {
        {"b6", ScrollPlacement::Centre, 225.0f}, {"b6", ScrollPlacement::Top, 300.0f}, {"b9", ScrollPlacement::Top, 300.0f},
        {"b1", ScrollPlacement::Centre, 0.0f},   {"b4", ScrollPlacement::Top, 200.0f}, {"b6", ScrollPlacement::Least, 150.0f},
    };
    for (const FCase& Case : Cases)
    {
        UiDriver Driver;
        auto Scroller = TenBlocksIn200(Driver);
        ASSERT_TRUE(Scroller->ScrollDescendantIntoView(Driver.Find(Case.Block), Case.Placement, false)) << Case.Block;
        EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), Case.Offset) << Case.Block;
    }
}

// Eased over 0.25 s as 1 - (1 - t)^3: half way through, 0.875 of the 225.
TEST(UiScrolling, AnAnimatedScrollEasesToItsPlaceAndTheWheelStopsIt)
{
    UiDriver Driver;
    auto Scroller = TenBlocksIn200(Driver);
    ASSERT_TRUE(Scroller->ScrollDescendantIntoView(Driver.Find("b6"), ScrollPlacement::Centre, true));
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 0.0f) << "nothing moves before the next frame";
    EXPECT_FLOAT_EQ(Scroller->GetScrollTarget(), 225.0f);
    Driver.Frame(0.125f);
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 196.875f);
    Driver.Frame(0.125f);
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 225.0f);
    Driver.Frame(0.125f);
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 225.0f) << "it stays there";

    ASSERT_TRUE(Scroller->ScrollDescendantIntoView(Driver.Find("b0"), ScrollPlacement::Top, true));
    Driver.Frame(0.125f);
    const float Between = Scroller->GetScrollOffset();
    EXPECT_FLOAT_EQ(Between, 225.0f * 0.125f);
    Driver.Wheel({50.0f, 100.0f}, -1.0f);
    const float Wheeled = Scroller->GetScrollOffset();
    EXPECT_FLOAT_EQ(Wheeled, Between + Scroller->WheelStep);
    Driver.Frame(0.25f);
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), Wheeled) << "the wheel ended the easing";
}

// Painting is cut to the box: a block that is half out shows its inner half
// only through the clip.
TEST(UiScrolling, ScrollBoxClipsItsContentAndTheWheelStopsAtTheEnds)
{
    UiDriver Driver;
    auto Scroller = TenBlocksIn200(Driver);
    Scroller->SetScrollOffset(25.0f);
    Driver.Frame();
    const std::string Dump = Driver.Dump();
    EXPECT_NE(Dump.find("0 box [0,-25 100x50] #ff0000ff clip=[0,0 100x200]"), std::string::npos) << Dump;
    EXPECT_NE(Dump.find("0 box [0,175 100x50] #ff0000ff clip=[0,0 100x200]"), std::string::npos) << Dump;

    Driver.Wheel({50, 100}, -100.0f);
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 300.0f);
    Driver.Wheel({50, 100}, 1.0f);
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 300.0f - 48.0f);
    Driver.Wheel({50, 100}, 100.0f);
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 0.0f);
}

// Ten blocks of 50 in 200 end at an offset of 300; two more added make it
// 400, which the view reaches at its next layout, not the old end.
TEST(UiScrolling, ScrollToEndGoesToTheEndOfWhatTheNextLayoutHolds)
{
    UiDriver Driver;
    auto Scroller = TenBlocksIn200(Driver);
    EXPECT_FALSE(Scroller->IsAtEnd());
    Scroller->ScrollToEnd();
    Driver.Frame();
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 300.0f);
    EXPECT_TRUE(Scroller->IsAtEnd());

    Scroller->AddSlot(Block("b10", 100, 50));
    Scroller->AddSlot(Block("b11", 100, 50));
    Scroller->ScrollToEnd();
    Driver.Frame();
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 400.0f);
    const std::string Dump = Driver.Dump();
    EXPECT_NE(Dump.find("0 box [0,150 100x50] #ff0000ff clip=[0,0 100x200]"), std::string::npos) << "the last block at the bottom\n" << Dump;

    Driver.Wheel({50, 100}, 1.0f);
    EXPECT_FALSE(Scroller->IsAtEnd()) << "scrolled back by the wheel";
}

// Following its end, a view at the end of ten blocks (offset 300) is at
// 350 after an eleventh; scrolled back a wheel step (to 302) it stays
// there when a twelfth comes, and at the end again it follows.
TEST(UiScrolling, AViewFollowingItsEndStaysThereWhileItsReaderIsThere)
{
    UiDriver Driver;
    auto Scroller = TenBlocksIn200(Driver);
    Scroller->bFollowsEnd = true;
    Scroller->ScrollToEnd();
    Driver.Frame();
    ASSERT_FLOAT_EQ(Scroller->GetScrollOffset(), 300.0f);
    Scroller->AddSlot(Block("b10", 100, 50));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 350.0f);

    Driver.Wheel({50, 100}, 1.0f);
    ASSERT_FLOAT_EQ(Scroller->GetScrollOffset(), 302.0f);
    Scroller->AddSlot(Block("b11", 100, 50));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 302.0f) << "a reader scrolled back is not moved";

    Driver.Wheel({50, 100}, -10.0f);
    ASSERT_FLOAT_EQ(Scroller->GetScrollOffset(), 400.0f);
    Scroller->AddSlot(Block("b12", 100, 50));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Scroller->GetScrollOffset(), 450.0f);
}

// 200 high at 20 a row shows rows 0 to 9; scrolled to 20 x 50000 + 5 the
// view starts 5 into row 50000 and ends 5 into row 50010: eleven rows.
TEST(UiScrolling, ListOfAHundredThousandRowsMakesAndArrangesOnlyTheVisibleOnes)
{
    UiDriver Driver;
    auto List = HundredThousandRows(Driver, 200.0f);
    EXPECT_EQ(List->GetGeneratedRowCount(), 10u);
    EXPECT_TRUE(Driver.IsShown("row9"));
    EXPECT_FALSE(Driver.IsShown("row10"));
    EXPECT_FLOAT_EQ(List->GetDesiredSize().Y, 2000000.0f);

    List->SetScrollOffset(20.0f * 50000.0f + 5.0f);
    Driver.Frame();
    EXPECT_EQ(List->GetGeneratedRowCount(), 11u);
    EXPECT_EQ(Driver.TextOf("row50000"), "row 50000");
    EXPECT_FLOAT_EQ(Driver.GeometryOf("row50000").Y, -5.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("row50010").Y, 195.0f);
    EXPECT_FALSE(Driver.Find("row0"));

    List->SetScrollOffset(1e12f);
    Driver.Frame();
    EXPECT_FLOAT_EQ(List->GetScrollOffset(), 20.0f * 100000.0f - 200.0f);
    EXPECT_TRUE(Driver.IsShown("row99999"));
}

// Down from no selection picks row 0; End the last; the view follows. A
// click picks the row under it: y 45 is row 2.
TEST(UiScrolling, ListSelectsByClickAndKeysAndScrollsTheSelectionIntoView)
{
    UiDriver Driver;
    auto List = HundredThousandRows(Driver, 200.0f);
    int32_t LastChanged = -1;
    int32_t Activated = -1;
    List->OnSelectionChanged = [&](int32_t Index) { LastChanged = Index; };
    List->OnItemDoubleClicked = [&](int32_t Index) { Activated = Index; };

    Driver.ClickAt({30, 45});
    EXPECT_TRUE(List->IsSelected(2));
    EXPECT_EQ(LastChanged, 2);
    EXPECT_EQ(Driver.GetApp().GetFocusedWidget(), List);

    for (int32_t Step = 0; Step < 10; ++Step)
        Driver.PressKey("Down");
    EXPECT_TRUE(List->IsSelected(12));
    // Row 12 ends at 260: the view moved by 60.
    EXPECT_FLOAT_EQ(List->GetScrollOffset(), 60.0f);

    Driver.PressKey("End");
    EXPECT_TRUE(List->IsSelected(99999));
    EXPECT_FLOAT_EQ(List->GetScrollOffset(), 20.0f * 100000.0f - 200.0f);
    Driver.PressKey("Home");
    EXPECT_TRUE(List->IsSelected(0));
    EXPECT_FLOAT_EQ(List->GetScrollOffset(), 0.0f);

    Driver.DoubleClick("row4");
    EXPECT_EQ(Activated, 4);
}

// Multi selection: control adds and removes, shift takes the range from the
// last click.
TEST(UiScrolling, MultiSelectionTakesControlAndShiftClicks)
{
    UiDriver Driver;
    auto List = HundredThousandRows(Driver, 200.0f);
    List->Selection = SelectionMode::Multi;
    Driver.ClickAt({30, 10});
    Driver.GetApp().ProcessMouseButtonDown({30, 70}, "LeftMouseButton", {true, false, false});
    Driver.GetApp().ProcessMouseButtonUp({30, 70}, "LeftMouseButton");
    EXPECT_EQ(List->GetSelectedItems(), (std::set<int32_t>{0, 1, 2, 3}));
    Driver.Frame(1.0f);
    Driver.GetApp().ProcessMouseButtonDown({30, 50}, "LeftMouseButton", {false, true, false});
    EXPECT_EQ(List->GetSelectedItems(), (std::set<int32_t>{0, 1, 3}));
}

// A tile view 300 wide with tiles of 100 holds three a row: item 4 is the
// second row's middle tile.
TEST(UiScrolling, TileViewPlacesAsManyTilesARowAsFit)
{
    UiDriver Driver;
    auto Tiles = MakeWidget<ListView>();
    Tiles->ItemCount = 10;
    Tiles->RowHeight = 50.0f;
    Tiles->TileWidth = 100.0f;
    Tiles->OnGenerateRow = [](int32_t Index) { return Label("tile" + std::to_string(Index), std::to_string(Index)); };
    auto Frame = MakeWidget<SizeBox>(Tiles);
    Frame->WidthOverride = 300.0f;
    Frame->HeightOverride = 400.0f;
    Driver.AddLayer(AtTopLeft(Frame));
    Driver.Frame();
    const UiRect Tile = Driver.GeometryOf("tile4");
    EXPECT_FLOAT_EQ(Tile.X, 100.0f);
    EXPECT_FLOAT_EQ(Tile.Y, 50.0f);
    // Row 2 (100 to 150), column 2: item 2 x 3 + 2 = 8.
    Driver.ClickAt({250, 110});
    EXPECT_TRUE(Tiles->IsSelected(8));
    // Row 3, column 2 would be item 11, past the last: nothing changes.
    Driver.ClickAt({250, 160});
    EXPECT_EQ(Tiles->GetSelectedItems(), std::set<int32_t>{8});
}
