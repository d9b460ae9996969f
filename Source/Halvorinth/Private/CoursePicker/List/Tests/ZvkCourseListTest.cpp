#include "Game/CoursePicker/Public/ZvkCourseList.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"

#include <cmath>
#include <limits>

TEST(CourseListMaths, WholeCellsThatFitAnExtent)
{
    struct FCase
    {
        float Extent, Size, Gap;
        int32_t Count;
    };
    const FCase Cases[] = {
        {600.0f, 30.0f, 0.0f, 20},
        // 102 / 32 = 3.19: three cells and the two gaps between them.
        {100.0f, 30.0f, 2.0f, 3},
        {94.0f, 30.0f, 2.0f, 3},
        {93.9f, 30.0f, 2.0f, 2},
        // Never fewer than one, and one for nonsense sizes.
        {29.0f, 30.0f, 0.0f, 1},
        {0.0f, 30.0f, 0.0f, 1},
        {600.0f, 0.0f, 0.0f, 1},
        {600.0f, -5.0f, 0.0f, 1},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkGridColumnCount(Case.Extent, Case.Size, Case.Gap), Case.Count) << Case.Extent << " " << Case.Size << " " << Case.Gap;
}

TEST(CourseListMaths, TheRealisedRangeIsTheViewAndTwoRowsEitherSide)
{
    struct FCase
    {
        int32_t Count, Columns;
        float Offset, Extent, Pitch;
        int32_t Overscan, First, End;
    };
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const FCase Cases[] = {
        // Rows 0..20 are in a 600-high view at the top, plus rows 21 and 22.
        {10000, 1, 0.0f, 600.0f, 30.0f, 2, 0, 23},
        // Offset 3000 is row 100: rows 98 to 122.
        {10000, 1, 3000.0f, 600.0f, 30.0f, 2, 98, 123},
        // At the bottom (row 9980 on top) the range stops at the last item.
        {10000, 1, 299400.0f, 600.0f, 30.0f, 2, 9978, 10000},
        // Three columns: whole rows of items, the last row short.
        {10, 3, 0.0f, 60.0f, 30.0f, 0, 0, 9},
        {10, 3, 60.0f, 60.0f, 30.0f, 0, 6, 10},
        // A broken offset counts as the top, a negative extent as none.
        {100, 1, NaN, 60.0f, 30.0f, 0, 0, 3},
        {100, 1, 0.0f, -50.0f, 30.0f, 0, 0, 1},
        {0, 1, 0.0f, 600.0f, 30.0f, 2, 0, 0},
        {100, 1, 0.0f, 600.0f, 0.0f, 2, 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkRealisedRange Range = ZvkCourseListRowRange(Case.Count, Case.Columns, Case.Offset, Case.Extent, Case.Pitch, Case.Overscan);
        EXPECT_EQ(Range.First, Case.First) << Case.Count << " items at " << Case.Offset;
        EXPECT_EQ(Range.End, Case.End) << Case.Count << " items at " << Case.Offset;
    }
}

class FZvkCourseListTest : public FZvkDesktopWidgetTest
{
protected:
    std::shared_ptr<SZvkCourseList> MakeList(int32_t Items, float Height = 600.0f)
    {
        SZvkCourseList::FArguments Args;
        Args.Columns = 1;
        Args.RowHeight = 30.0f;
        Args.RowGap = 0.0f;
        Args.MinRows = 20;
        auto List = SZvkCourseList::Make(Args);
        List->Tag = "CourseList";
        List->SetItems(Items,
                       [this](int32_t Index)
                       {
                           ++Made;
                           auto Row = hv::MakeWidget<hv::SizeBox>();
                           Row->Tag = "Row_" + std::to_string(Index);
                           return Row;
                       },
                       -1);
        Place(List, 100.0f, 100.0f, 400.0f, Height);
        return List;
    }
    int32_t Made = 0;
};

TEST_F(FZvkCourseListTest, TenThousandCoursesRealiseOnlyTheRowsNearTheView)
{
    auto List = MakeList(10000);
    ASSERT_EQ(List->GetRealisedIndices().size(), 23u);
    EXPECT_EQ(List->GetRealisedIndices().front(), 0);
    EXPECT_EQ(List->GetRealisedIndices().back(), 22);
    EXPECT_EQ(List->GetFirstVisibleIndex(), 0);
    EXPECT_EQ(List->GetLastVisibleIndex(), 19);
    EXPECT_EQ(List->GetContentHeight(), 300000.0f);

    // Half a row down: row 0 is cut at the top and row 20 at the bottom,
    // so neither counts as visible.
    List->SetScrollOffset(15.0f, false);
    EXPECT_EQ(List->GetFirstVisibleIndex(), 1);
    EXPECT_EQ(List->GetLastVisibleIndex(), 19);

    // A jump to the middle makes the new rows only, and drops the old ones.
    const int32_t Before = Made;
    List->SetScrollOffset(150000.0f, false);
    Driver.Frame();
    ASSERT_EQ(List->GetRealisedIndices().size(), 25u);
    EXPECT_EQ(List->GetRealisedIndices().front(), 4998);
    EXPECT_EQ(List->GetRealisedIndices().back(), 5022);
    EXPECT_EQ(Made - Before, 25);
    EXPECT_EQ(Driver.Find("Row_3"), nullptr);
    EXPECT_TRUE(Driver.IsShown("Row_5000"));

    // One row further reuses 24 rows and makes one.
    const int32_t Again = Made;
    List->ScrollByRows(1.0f, false);
    EXPECT_EQ(Made - Again, 1);
    EXPECT_EQ(List->GetFirstVisibleIndex(), 5001);

    // The offset never leaves the content.
    List->SetScrollOffset(1e9f, false);
    EXPECT_EQ(List->GetScrollOffset(), 300000.0f - 600.0f);
    EXPECT_EQ(List->GetLastVisibleIndex(), 9999);
    List->SetScrollOffset(-50.0f, false);
    EXPECT_EQ(List->GetScrollOffset(), 0.0f);
}

TEST_F(FZvkCourseListTest, ScrollingIntoViewMovesTheLeastAndCentresOnRequest)
{
    auto List = MakeList(1000);
    EXPECT_FALSE(List->ScrollIntoView(1000, false, false));
    EXPECT_FALSE(List->ScrollIntoView(-1, false, false));
    // Item 30 below the view: its bottom lands on the view's bottom.
    EXPECT_TRUE(List->ScrollIntoView(30, false, false));
    EXPECT_EQ(List->GetScrollOffset(), 31.0f * 30.0f - 600.0f);
    // Already visible: nothing moves.
    EXPECT_TRUE(List->ScrollIntoView(25, false, false));
    EXPECT_EQ(List->GetScrollOffset(), 31.0f * 30.0f - 600.0f);
    // Above the view: its top lands on the view's top.
    EXPECT_TRUE(List->ScrollIntoView(2, false, false));
    EXPECT_EQ(List->GetScrollOffset(), 60.0f);
    // Centred: item 100's middle (3015) in the view's middle.
    EXPECT_TRUE(List->ScrollIntoView(100, true, false));
    EXPECT_EQ(List->GetScrollOffset(), 3015.0f - 300.0f);
}

TEST_F(FZvkCourseListTest, AnAnimatedScrollReachesItsTargetWithinASecond)
{
    auto List = MakeList(1000);
    List->SetScrollOffset(900.0f, true);
    EXPECT_EQ(List->GetScrollOffset(), 0.0f);
    EXPECT_EQ(List->GetTargetOffset(), 900.0f);
    Driver.Frame();
    EXPECT_GT(List->GetScrollOffset(), 0.0f);
    EXPECT_LT(List->GetScrollOffset(), 900.0f);
    Driver.Advance(1.0);
    EXPECT_EQ(List->GetScrollOffset(), 900.0f);
    EXPECT_EQ(List->GetFirstVisibleIndex(), 30);
}

TEST_F(FZvkCourseListTest, TheScrollBarThumbFollowsTheOffsetAndDragsTheList)
{
    auto List = MakeList(10000);
    const FZvkCourseListBarLayout Top = List->GetScrollBar()->ComputeLayout(600.0f);
    // 18-high arrows; the thumb would be 1.128 long (564 x 600 / 300000), so it is held at 18.
    EXPECT_EQ(Top.Arrow, 18.0f);
    EXPECT_EQ(Top.Track, 564.0f);
    EXPECT_EQ(Top.ThumbLength, 18.0f);
    EXPECT_EQ(Top.ThumbStart, 18.0f);

    // Dragging the thumb from the top of the track to its end scrolls to the last row.
    const hv::UiRect Bar = Driver.GeometryOf("CourseListScrollBar");
    ASSERT_EQ(Bar.W, 18.0f);
    EXPECT_TRUE(Driver.Drag({Bar.X + 9.0f, Bar.Y + 27.0f}, {Bar.X + 9.0f, Bar.Y + 600.0f}));
    EXPECT_EQ(List->GetScrollOffset(), 300000.0f - 600.0f);
    EXPECT_EQ(List->GetScrollBar()->ComputeLayout(600.0f).ThumbStart, 18.0f + 546.0f);

    // A click on the top arrow goes up one row, on the track above the thumb one page.
    EXPECT_TRUE(Driver.ClickAt({Bar.X + 9.0f, Bar.Y + 5.0f}));
    EXPECT_EQ(List->GetScrollOffset(), 300000.0f - 630.0f);
    EXPECT_TRUE(Driver.ClickAt({Bar.X + 9.0f, Bar.Y + 100.0f}));
    EXPECT_EQ(List->GetScrollOffset(), 300000.0f - 630.0f - 600.0f);

    // A list too short to scroll has no thumb.
    auto Short = SZvkCourseList::Make({});
    Short->SetItems(3, [](int32_t) { return hv::MakeWidget<hv::SizeBox>(); }, -1);
    EXPECT_FALSE(Short->GetScrollBar()->ComputeLayout(600.0f).bHasThumb);
}
