// Four demo tree rows on black, 260 wide: a closed style, an open style and
// two of its courses. A course row's guide is 1 x 1 dots of "Muted" #aab2c0
// with its linear channels and its alpha at 0.6. Worked by hand: 0xaa is
// 0.402 linear, 0.241 after the factor, 0.528 again as sRGB (134.7), and
// 0.6 of that over black is 81; 0xb2 gives 85 and 0xc0 gives 92. The dots
// run down x = L + 12 every 3 rows from the row's top and turn in at
// mid-height, at L + 12, 15, 18 and 21.
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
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
