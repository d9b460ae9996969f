#include "Game/CoursePicker/Public/ZvkMapGrid.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"

// The map grid's column strip and first rows, 1000 x 400 on black. The strip
// is 28 high in "NameHeader" #64707e with its labels in "Ink" #e8ecf2; the
// selected row under it is "Accent" #5a7aa2 framed by white dots; row 1 is
// white at 0.025 over the list's pane, "Pane" #14171d (20, 23, 29):
// 20 + 235 x 0.025 = 25.9, 23 + 232 x 0.025 = 28.8, 29 + 226 x 0.025 = 34.7.
namespace
{
class MapGridHeaderPicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(1280, 420);
    }
};

hv::UiRect RectOf(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
{
    const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Root, Tag);
    EXPECT_TRUE(Found) << Tag;
    return Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
}

FZvkCourseInfo Course(std::string Id, std::string Title)
{
    FZvkCourseInfo Made;
    Made.Id = std::move(Id);
    Made.Title = std::move(Title);
    Made.BuiltInMapPath = "Maps/" + Made.Id + ".map";
    return Made;
}
}

TEST_F(MapGridHeaderPicture, TheStripSitsAboveTheRowsWithTheActiveOrderMarked)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    std::string Selected = "alpha";
    SZvkMapGrid::FArguments Args;
    Args.GetCourses = [] { return std::vector<FZvkCourseInfo>{Course("alpha", "Alpha"), Course("bravo", "Bravo"), Course("charlie", "Charlie")}; };
    Args.SelectedCourseId = [&Selected] { return Selected; };
    Args.OnSelectionChanged = [&Selected](const std::string& Id) { Selected = Id; };
    Args.IsOnline = [] { return true; };
    Args.RatingsAvailable = [] { return true; };
    Args.Sort = static_cast<int32_t>(EZvkMapSort::NameDescending);
    auto Grid = SZvkMapGrid::Make(std::move(Args));
    auto Box = hv::MakeWidget<hv::SizeBox>(Grid);
    Box->WidthOverride = 1280.0f;
    Box->HeightOverride = 420.0f;
    auto Stage = hv::MakeWidget<hv::Overlay>();
    Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
    App->AddLayer(Stage);
    Grid->SetSort(static_cast<int32_t>(EZvkMapSort::NameDescending));
    App->RunFrame(1.0f / 60.0f);
    Draw("map_grid_header", 3);

    const hv::UiRect Strip = RectOf(Grid, "MapColumns");
    ASSERT_GT(Strip.W, 400.0f);
    EXPECT_FLOAT_EQ(Strip.H, 28.0f);
    const int32_t Top = static_cast<int32_t>(Strip.Y);
    const int32_t Left = static_cast<int32_t>(Strip.X);
    const hv::UiRect MapHeader = RectOf(Grid, "MapColumnName");
    // The Map header's far end: no label reaches there.
    Expect(static_cast<int32_t>(MapHeader.X + MapHeader.W) - 4, Top + 14, {0x64, 0x70, 0x7e}, "the strip's fill");
    Expect(Left + 2, Top + 2, {0x64, 0x70, 0x7e}, "the strip's corner");
    EXPECT_GT(CountOf(Left, Top, Left + 90, Top + 28, {0xe8, 0xec, 0xf2}), 12) << "\"Map\" and its triangle in Ink";
    // The Rating header shows online, its label in Ink too.
    const hv::UiRect Rating = RectOf(Grid, "MapColumnRating");
    ASSERT_GT(Rating.W, 100.0f);
    EXPECT_GT(CountOf(static_cast<int32_t>(Rating.X), Top, static_cast<int32_t>(Rating.X + Rating.W), Top + 28, {0xe8, 0xec, 0xf2}), 12);

    // Z to A: charlie, bravo, alpha. Alpha, selected, is row 2.
    const hv::UiRect Row0 = RectOf(Grid, "Course_charlie");
    const hv::UiRect Row1 = RectOf(Grid, "Course_bravo");
    const hv::UiRect Row2 = RectOf(Grid, "Course_alpha");
    ASSERT_GE(Row0.Y, Strip.Y + Strip.H);
    const int32_t FarX = static_cast<int32_t>(Row0.X + Row0.W * 0.6f);
    Expect(FarX, static_cast<int32_t>(Row0.Y + 15), {0x14, 0x17, 0x1d}, "row 0 unstriped shows the pane");
    Expect(FarX, static_cast<int32_t>(Row1.Y + 15), {25.9, 28.8, 34.7}, "row 1 striped");
    Expect(FarX, static_cast<int32_t>(Row2.Y + 15), {0x5a, 0x7a, 0xa2}, "the selected row");
    EXPECT_GT(CountOf(static_cast<int32_t>(Row2.X), static_cast<int32_t>(Row2.Y), static_cast<int32_t>(Row2.X + Row2.W), static_cast<int32_t>(Row2.Y) + 3,
                      {255, 255, 255}),
              40)
        << "the dotted frame's top edge";
}
