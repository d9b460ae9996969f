#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

// The course list's scroll bar, 18 x 400 at the right of a 300 x 400 list
// of 100 rows of 30, drawn at scale 1. Worked from the layout:
// arrows 18 high (pixels 0-18 and 382-400); the thumb 364 x 400 / 3000 =
// 48.53 long from 18, so pixels 18 to floor(66.53 + 0.5) = 67. Glyph:
// inset floor((18 - 5) / 2) = 6, centre floor(291 + 0.5) = 291, half
// widths floor((i + 1) 0.8 + 0.5) = 1, 2, 2, 3, 4.
// Palette: "ScrollGround" #3a3f49, "ScrollChecker" #2a2e36, "ScrollArrow"
// #e8ecf2; "MetalButton" is #555c69 at 46 % and #484e5a at 54 %, so half
// way down the thumb (y 42.5, (42.5 - 18) / 49 = 0.5) it is their mean.
namespace
{
constexpr FZvkStageRgb Arrow{0xe8, 0xec, 0xf2};
constexpr FZvkStageRgb Ground{0x3a, 0x3f, 0x49};
constexpr FZvkStageRgb Checker{0x2a, 0x2e, 0x36};

class CourseListBarPicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(300, 400);
        if (IsSkipped() || HasFatalFailure())
            return;
        SZvkCourseList::FArguments Arguments;
        Arguments.Columns = 1;
        Arguments.RowHeight = 30.0f;
        Arguments.RowGap = 0.0f;
        List = SZvkCourseList::Make(Arguments);
        List->SetItems(100, [](int32_t) { return hv::MakeWidget<hv::SizeBox>(); }, -1);
        auto Box = hv::MakeWidget<hv::SizeBox>(List);
        Box->WidthOverride = 300.0f;
        Box->HeightOverride = 400.0f;
        auto Stage = hv::MakeWidget<hv::VerticalBox>();
        Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
        App->AddLayer(Stage);
    }
    bool Near(const FZvkStageRgb& Seen, const FZvkStageRgb& Wanted) const
    {
        return std::abs(Seen.R - Wanted.R) <= 2.5 && std::abs(Seen.G - Wanted.G) <= 2.5 && std::abs(Seen.B - Wanted.B) <= 2.5;
    }
    // The five bars of a glyph whose first row is at Y, widest last when Down.
    void ExpectGlyph(int32_t Y, bool bDown, int32_t Shift, const char* What)
    {
        const int32_t Halves[5] = {1, 2, 2, 3, 4};
        for (int32_t Index = 0; Index < 5; ++Index)
        {
            const int32_t Row = Y + (bDown ? 4 - Index : Index) + Shift;
            const int32_t Left = 291 - Halves[Index] + Shift;
            const int32_t Right = 291 + Halves[Index] + Shift;
            SCOPED_TRACE(std::string(What) + " bar " + std::to_string(Index));
            EXPECT_TRUE(Near(At(Left, Row), Arrow)) << "first pixel of the bar";
            EXPECT_TRUE(Near(At(Right - 1, Row), Arrow)) << "last pixel of the bar";
            EXPECT_FALSE(Near(At(Left - 1, Row), Arrow)) << "left of the bar";
            EXPECT_FALSE(Near(At(Right, Row), Arrow)) << "right of the bar";
        }
        EXPECT_FALSE(Near(At(291 + Shift, Y - 1 + Shift), Arrow)) << What << ": above the glyph";
        EXPECT_FALSE(Near(At(291 + Shift, Y + 5 + Shift), Arrow)) << What << ": below the glyph";
    }
    std::shared_ptr<SZvkCourseList> List;
};
}

TEST_F(CourseListBarPicture, GroundCheckerMetalPartsAndArrowGlyphs)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    Draw("course_list_bar", 3);

    // The track: the two-pixel checker over the ground, so neighbours differ and diagonals match.
    const FZvkStageRgb A = At(290, 200);
    const FZvkStageRgb B = At(291, 200);
    EXPECT_TRUE((Near(A, Ground) && Near(B, Checker)) || (Near(A, Checker) && Near(B, Ground)));
    EXPECT_TRUE(Near(At(291, 201), A));
    EXPECT_TRUE(Near(At(290, 201), B));
    // The dark left edge: black at 0.6 over the track.
    const FZvkStageRgb Edge = At(282, 200);
    EXPECT_TRUE(Near(Edge, {Ground.R * 0.4, Ground.G * 0.4, Ground.B * 0.4}) || Near(Edge, {Checker.R * 0.4, Checker.G * 0.4, Checker.B * 0.4}));

    Expect(291, 42, {(0x55 + 0x48) / 2.0, (0x5c + 0x4e) / 2.0, (0x69 + 0x5a) / 2.0}, "the thumb's metal half way down");
    // The thumb ends at 67: the track shows again below it.
    const FZvkStageRgb Below = At(291, 70);
    EXPECT_TRUE(Near(Below, Ground) || Near(Below, Checker));
    ExpectGlyph(6, false, 0, "up arrow");
    ExpectGlyph(382 + 6, true, 0, "down arrow");
}

TEST_F(CourseListBarPicture, AHeldArrowMovesItsGlyphAUnitRightAndDown)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    App->RunFrame(1.0f / 60.0f);
    // At the top already: the held up arrow scrolls nothing, so only its look changes.
    ASSERT_TRUE(App->ProcessMouseButtonDown({291.0f, 9.0f}, "LeftMouseButton"));
    ASSERT_EQ(List->GetScrollBar()->GetPressedPart(), EZvkScrollBarPart::LineUp);
    Draw("course_list_bar_held", 2);
    ExpectGlyph(6, false, 1, "held up arrow");
    ExpectGlyph(382 + 6, true, 0, "down arrow");
    App->ProcessMouseButtonUp({291.0f, 9.0f}, "LeftMouseButton");
}
