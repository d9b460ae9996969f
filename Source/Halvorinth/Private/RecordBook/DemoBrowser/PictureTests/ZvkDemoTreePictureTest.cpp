// Four demo tree rows on black, 260 wide: a closed style, an open style and
// two of its courses. A course row's guide is 1 x 1 dots of "Muted" #aab2c0
// with its linear channels and its alpha at 0.6. Worked by hand: 0xaa is
// 0.402 linear, 0.241 after the factor, 0.528 again as sRGB (134.7), and
// 0.6 of that over black is 81; 0xb2 gives 85 and 0xc0 gives 92. The dots
// run down x = L + 12 every 3 rows from the row's top and turn in at
// mid-height, at L + 12, 15, 18 and 21.
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/RecordBook/DemoBrowser/ZvkDemoBrowser.h"
#include "Game/RecordBook/DemoBrowser/ZvkDemoTree.h"

#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cmath>

namespace
{
class DemoTreePicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(300, 200);
    }
    hv::UiRect RectOf(const std::string& Tag) const
    {
        const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Root, Tag);
        EXPECT_TRUE(Found) << Tag;
        return Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
    }
    // Rows of the box with a pixel brighter than 128 in every channel.
    int32_t BrightRows(const hv::UiRect& Box) const
    {
        int32_t Rows = 0;
        for (int32_t Y = int32_t(Box.Y); Y < int32_t(Box.Y + Box.H); ++Y)
        {
            bool bBright = false;
            for (int32_t X = int32_t(Box.X); X < int32_t(Box.X + Box.W) && !bBright; ++X)
            {
                const FZvkStageRgb Seen = At(X, Y);
                bBright = Seen.R > 128.0 && Seen.G > 128.0 && Seen.B > 128.0;
            }
            Rows += bBright;
        }
        return Rows;
    }
    std::shared_ptr<hv::Widget> Root;
};

FZvkDemoTreeRow Row(std::string Tag, std::string Label, int32_t Count, bool bStyle, bool bOpen)
{
    FZvkDemoTreeRow Made;
    Made.Tag = std::move(Tag);
    Made.Label = std::move(Label);
    Made.Count = Count;
    Made.bStyleRow = bStyle;
    Made.bCourseRow = !bStyle;
    Made.bOpen = bOpen;
    return Made;
}
}

TEST_F(DemoTreePicture, ExpandersAndTheDottedGuidesSitWhereTheyAreDrawn)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    for (const FZvkDemoTreeRow& Each : {Row("Closed", "VQ3", 0, true, false), Row("Open", "CPM", 3, true, true),
                                        Row("First", "Canyon", 1, false, false), Row("Second", "Beta", 2, false, false)})
        Column->AddSlot(ZvkMakeDemoTreeRow(Each, FZvkClick(), FZvkClick())).Pad({0.0f, 1.0f, 0.0f, 1.0f});
    auto Box = hv::MakeWidget<hv::SizeBox>(Column);
    Box->WidthOverride = 260.0f;
    auto Stage = hv::MakeWidget<hv::Overlay>();
    Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({10.0f, 10.0f, 0.0f, 0.0f});
    Root = Stage;
    App->AddLayer(Stage);
    Draw("demo_tree_rows", 2);

    // "+" stands several rows tall; "−" is one bar.
    const int32_t Plus = BrightRows(RectOf("Closed.Expander"));
    const int32_t Minus = BrightRows(RectOf("Open.Expander"));
    EXPECT_GE(Plus, 5) << "the closed style's \"+\"";
    EXPECT_GE(Minus, 1) << "the open style's \"\xE2\x88\x92\"";
    EXPECT_LE(Minus, 2) << "the open style's \"\xE2\x88\x92\"";

    const FZvkStageRgb Dot{81.0, 85.0, 92.0};
    const FZvkStageRgb Black{0.0, 0.0, 0.0};
    for (const char* Tag : {"First", "Second"})
    {
        SCOPED_TRACE(Tag);
        // The branch is the button's parent: the button sits 26 in.
        const hv::UiRect Button = RectOf(Tag);
        const int32_t L = int32_t(std::lround(Button.X)) - 26;
        const int32_t T = int32_t(std::lround(Button.Y));
        const int32_t B = int32_t(std::lround(Button.Y + Button.H));
        ASSERT_GT(B - T, 12);
        const int32_t Middle = int32_t(std::floor(T * 0.5 + B * 0.5 + 0.5));
        for (int32_t Y = T; Y < B; ++Y)
        {
            if (Y == Middle)
                continue;
            Expect(L + 12, Y, (Y - T) % 3 == 0 ? Dot : Black, "down the guide at row " + std::to_string(Y - T));
        }
        for (int32_t X = L + 12; X < L + 26; ++X)
            Expect(X, Middle, (X - L - 12) % 3 == 0 && X < L + 24 ? Dot : Black, "across at column " + std::to_string(X - L));
        Expect(L + 11, T, Black, "left of the guide");
    }
    // Style rows draw no guide: their top padding, where a guide's first dots would be, stays black.
    const hv::UiRect Open = RectOf("Open");
    for (const int32_t Y : {int32_t(Open.Y), int32_t(Open.Y) + 3})
        Expect(int32_t(Open.X) + 12, Y, Black, "no guide on a style row");
}

// A browser 700 x 300 whose tree holds forty courses: the last, chosen,
// is scrolled into the pane and drawn there in "Accent" #5a7aa2, and the
// tree's scroll bar stands at the pane's right instead of its "Pane" fill.
namespace
{
class DemoBrowserPicture : public DemoTreePicture
{
protected:
    void SetUp() override
    {
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(700, 300);
    }
};
}

TEST_F(DemoBrowserPicture, ALongTreeShowsItsChosenRowAndItsScrollBar)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    std::vector<FZvkDemoInfo> Demos;
    for (int Index = 0; Index < 40; ++Index)
    {
        FZvkDemoInfo Info;
        Info.Meta.Id = "d" + std::to_string(Index);
        Info.Meta.Course = "c" + std::string(Index < 10 ? "0" : "") + std::to_string(Index);
        Info.Meta.Mode = "CPM";
        Info.Meta.CreatedAt = "2026-03-01T10:00:00Z";
        Demos.push_back(Info);
    }
    FZvkDemoBrowserSources Sources;
    Sources.ListBestDemos = [Demos] { return Demos; };
    auto Browser = SZvkDemoBrowser::Make(Sources, nullptr);
    auto Box = hv::MakeWidget<hv::SizeBox>(Browser);
    Box->WidthOverride = 700.0f;
    Box->HeightOverride = 300.0f;
    auto Stage = hv::MakeWidget<hv::VerticalBox>();
    Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
    App->AddLayer(Stage);
    Root = Stage;
    Browser->SelectTree("CPM", "c39");
    Draw("demo_tree_long", 4);

    const hv::UiRect Pane = RectOf("DemoTreeScroll");
    const hv::UiRect Chosen = RectOf("DemoTree.CPM.c39");
    ASSERT_GE(Chosen.Y, Pane.Y - 0.5f);
    ASSERT_LE(Chosen.Bottom(), Pane.Bottom() + 0.5f);
    Expect(int32_t(Chosen.X + Chosen.W - 40.0f), int32_t(Chosen.Y + Chosen.H * 0.5f), {0x5a, 0x7a, 0xa2}, "the chosen row's fill");
    const hv::UiRect Bar = RectOf("DemoTreeScrollBar");
    ASSERT_GT(Bar.W, 0.0f);
    EXPECT_GE(Bar.X, Pane.Right() - 0.5f) << "beside the rows, inside the pane";
    const FZvkStageRgb Seen = At(int32_t(Bar.X + Bar.W * 0.5f), int32_t(Bar.Y + Bar.H * 0.5f));
    EXPECT_FALSE(std::abs(Seen.R - 0x14) < 3 && std::abs(Seen.G - 0x17) < 3 && std::abs(Seen.B - 0x1d) < 3) << "the bar is drawn";
}
