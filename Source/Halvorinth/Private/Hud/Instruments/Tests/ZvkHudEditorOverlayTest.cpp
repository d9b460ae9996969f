// The course editor's overlay on the recording canvas: every glyph byte is
// half its font's size wide (label 16, head 24, small 14), so widths and
// places are worked from the text's length.
#include "Game/Hud/Public/ZvkHudEditorOverlay.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Pawn/Public/Tests/ZvkCourseEditorTestFixture.h"

#include <cmath>

namespace
{
// The display value of a linear channel: the sRGB curve.
float Encoded(float Linear)
{
    // The curve is a straight line near black and a power above it: 0.3 gives 1.055 x 0.3^(1/2.4)
    // - 0.055, about 0.584, and 1 stays 1.
    return Linear <= 0.0031308f ? Linear * 12.92f : static_cast<float>(1.055 * std::pow(Linear, 1.0 / 2.4) - 0.055);
}

hv::LinearColor Display(float R, float G, float B)
{
    // Alpha does not go through the curve: it is coverage, not light, and these colours are
    // opaque.
    return {Encoded(R), Encoded(G), Encoded(B), 1.0f};
}

// The canvas items hold display values, so the overlay's linear colours are converted before they
// are compared.
const hv::LinearColor ListGrey = Display(0.44f, 0.46f, 0.6f);
const hv::LinearColor EmptyGrey = Display(0.3f, 0.31f, 0.42f);
const hv::LinearColor Cyan = Display(0.24f, 0.91f, 0.94f);
const hv::LinearColor Amber = Display(1.0f, 0.72f, 0.12f);
const hv::LinearColor Red = Display(1.0f, 0.25f, 0.3f);

// The order is the family index that State.Family carries, so a family put in the middle shifts
// the rows and the cases below: 5 is "rail", 11 "start gate".
const char* const Families[15] = {"floor", "slick pad", "kicker", "surf bank", "half pipe", "rail", "surf turn", "rainbow rail",
                                  "wall", "tower", "pit", "start gate", "checkpoint", "finish gate", "spawn"};

struct FExpectedText
{
    // The whole string of one canvas item, compared exactly, double spaces included.
    std::string Text;
    // The left edge as drawn; right-aligned and centred texts have it worked out from their width.
    double X;
    double Y;
    double Scale;
    hv::LinearColor Colour;
};

class FZvkHudEditorOverlayTest : public testing::Test
{
protected:
    // The one item of Text drawn in full colour (a glow adds faint copies).
    void ExpectText(const FZvkHudTestScene& Scene, const FExpectedText& Expected)
    {
        // Glow copies carry the same string as the text they surround, so alpha tells them apart.
        std::vector<hv::CanvasItem> Solid;
        for (const hv::CanvasItem& Item : Scene.Texts(Expected.Text))
            if (Item.Color.A > 0.99f)
                Solid.push_back(Item);
        // A failed ASSERT leaves this helper but not the calling test; it also keeps Solid[0] from
        // being read when nothing matched.
        ASSERT_EQ(Solid.size(), 1u) << Expected.Text;
        EXPECT_NEAR(Solid[0].X, Expected.X, 1e-6) << Expected.Text;
        EXPECT_NEAR(Solid[0].Y, Expected.Y, 1e-6) << Expected.Text;
        EXPECT_NEAR(Solid[0].Scale, Expected.Scale, 1e-9) << Expected.Text;
        ZvkExpectColour(Solid[0].Color, Expected.Colour, Expected.Text);
    }

    // Counts bytes, as the test fonts do: "RAIL" in the head font at 0.95 is 4 x 12 x 0.95 = 45.6
    // wide.
    static double Width(const std::string& Text, double GlyphWidth, double Scale) { return static_cast<double>(Text.size()) * GlyphWidth * Scale; }
};
}

TEST_F(FZvkHudEditorOverlayTest, EmptyHandListsEveryFamilyDownTheRightEdge)
{
    FZvkHudTestScene Scene;
    FZvkEditorOverlayState State;
    // The family is left at its default, which is the empty hand: no row is highlighted.
    State.CourseName = "ridge";
    ZvkDrawCourseEditorOverlay(Scene.Hud, State, 1920.0, 1080.0, 1.0);

    // s = 1, R = 1880, 15 families: the first row at 540 - 225 = 315.
    for (int I = 0; I < 15; ++I)
        ExpectText(Scene, {Families[I], 1880.0 - Width(Families[I], 8.0, 0.85), 315.0 + 30.0 * I, 0.85, ListGrey});
    // Under the last row (735): 750.
    const std::string Empty = "empty hand -- wheel to pick a tool";
    // 34 bytes x 8 x 0.85 = 231.2, so the hint starts at 1648.8 to end at the right edge 1880.
    ExpectText(Scene, {Empty, 1880.0 - Width(Empty, 8.0, 0.85), 750.0, 0.85, EmptyGrey});
    ExpectText(Scene, {"EDIT  ridge", 40.0, 40.0, 1.1, Cyan});
    ExpectText(Scene, {"0 pieces   rot 0   lift 0   theme void", 40.0, 76.0, 0.9, ListGrey});
    const std::string Help = "wheel tool   arrows variant + height   R rotate   click place   MMB delete   esc hand / menu";
    // Centred on 960 and 60 above the bottom: 92 bytes x 8 x 0.95 = 699.2 wide, so it starts at
    // 610.4.
    ExpectText(Scene, {Help, 960.0 - Width(Help, 8.0, 0.95) / 2.0, 1020.0, 0.95, ListGrey});
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Text))
        EXPECT_EQ(Item.Text.find("TOO HIGH"), std::string::npos) << "no warning with the rails in reach";
}

TEST_F(FZvkHudEditorOverlayTest, TheChosenFamilyGlowsAndItsVariantLinePushesTheRowsDown)
{
    struct FCase
    {
        int32_t Family;
        // Counted from 0, while the line shows it from 1: variant 2 of the rail reads 3/6.
        int32_t Variant;
        std::string Variants; // the variant line, empty when the family has one variant
        double Shift;         // how far the rows after the chosen one move down
    };
    // A family in the middle, the first one, and one with a single variant, which gets no variant
    // line and so moves nothing.
    const FCase Cases[] = {
        {5, 2, "< curve 45 >  3/6", 18.6},
        {0, 1, "< 2048 >  2/3", 18.6},
        {11, 0, "", 0.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Families[Case.Family]);
        // A new scene per case, since the counts below would otherwise include the items of the
        // case before.
        FZvkHudTestScene Scene;
        FZvkEditorOverlayState State;
        State.Family = Case.Family;
        State.Variant = Case.Variant;
        ZvkDrawCourseEditorOverlay(Scene.Hud, State, 1920.0, 1080.0, 1.0);
        const double ChosenY = 315.0 + 30.0 * Case.Family;
        std::string Upper = Families[Case.Family];
        for (char& C : Upper)
            C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
        ExpectText(Scene, {Upper, 1880.0 - Width(Upper, 12.0, 0.95), ChosenY, 0.95, Cyan});
        // 16 faint copies and the solid name itself make 17.
        EXPECT_EQ(Scene.Texts(Upper).size(), 17u) << "two rings of eight glow copies under the name";
        // The upper-case name replaces the list entry; it is not drawn over it.
        EXPECT_TRUE(Scene.Texts(Families[Case.Family]).empty());
        if (!Case.Variants.empty())
            ExpectText(Scene, {Case.Variants, 1880.0 - Width(Case.Variants, 7.0, 0.85), ChosenY + 18.6, 0.85, Amber});
        // Rows above the chosen one keep their places. With the rail chosen, "surf bank" stays at
        // 405 and "surf turn" goes from 495 to 513.6.
        for (int I = 0; I < 15; ++I)
            if (I != Case.Family)
                ExpectText(Scene, {Families[I], 1880.0 - Width(Families[I], 8.0, 0.85), 315.0 + 30.0 * I + (I > Case.Family ? Case.Shift : 0.0), 0.85,
                                   ListGrey});
        EXPECT_TRUE(Scene.Texts("empty hand -- wheel to pick a tool").empty());
    }
}

TEST_F(FZvkHudEditorOverlayTest, FreeformHighlightsNothingAndNamesTheKind)
{
    FZvkHudTestScene Scene;
    FZvkEditorOverlayState State;
    State.bFreeform = true;
    State.FreeKind = 2;
    // A family is set on purpose: freeform must win over it, leaving all 15 rows grey and
    // unshifted.
    State.Family = 5;
    ZvkDrawCourseEditorOverlay(Scene.Hud, State, 1920.0, 1080.0, 1.0);
    for (int I = 0; I < 15; ++I)
        ExpectText(Scene, {Families[I], 1880.0 - Width(Families[I], 8.0, 0.85), 315.0 + 30.0 * I, 0.85, ListGrey});
    // Stands at the height of the empty hand's hint: 15 bytes x 12 x 0.9 = 162 wide, from 1718 to
    // 1880.
    ExpectText(Scene, {"FREEFORM: block", 1880.0 - Width("FREEFORM: block", 12.0, 0.9), 750.0, 0.9, Amber});
    EXPECT_EQ(Scene.Texts("FREEFORM: block").size(), 17u);
}

TEST_F(FZvkHudEditorOverlayTest, CountersWarningAndScale)
{
    // Half size: s = 0.5 on 960 x 540, R = 960 - 20 = 940.
    FZvkHudTestScene Scene(960, 540);
    FZvkEditorOverlayState State;
    State.CourseName = "loop";
    State.PieceCount = 12;
    State.Theme = 1;
    State.Lift = 47.6f;
    State.Rotation = 3;
    State.GrindWarning = 186.4f;
    // The scale is passed in apart from the canvas size, so both are halved here; text scales
    // halve too, 0.85 to 0.425.
    ZvkDrawCourseEditorOverlay(Scene.Hud, State, 960.0, 540.0, 0.5);
    ExpectText(Scene, {"floor", 940.0 - Width("floor", 8.0, 0.425), 270.0 - 112.5, 0.425, ListGrey});
    ExpectText(Scene, {"EDIT  loop", 20.0, 20.0, 0.55, Cyan});
    // Rotation counts quarter turns, so 3 reads 270; the lift of 47.6 is rounded to 48.
    ExpectText(Scene, {"12 pieces   rot 270   lift 48   theme grid city", 20.0, 38.0, 0.45, ListGrey});
    const std::string Warning = "TOO HIGH TO GRIND -- 186 ABOVE JUMP REACH";
    // In the head font, centred 20 above the help line; the excess of 186.4 reads 186.
    ExpectText(Scene, {Warning, 480.0 - Width(Warning, 12.0, 0.475) / 2.0, 490.0, 0.475, Red});
    ExpectText(Scene, {"wheel tool   arrows variant + height   R rotate   click place   MMB delete   esc hand / menu",
                       480.0 - Width("wheel tool   arrows variant + height   R rotate   click place   MMB delete   esc hand / menu", 8.0, 0.475) / 2.0,
                       510.0, 0.475, ListGrey});
}

TEST_F(FZvkHudEditorOverlayTest, TextsInAMissingFontAreSkipped)
{
    FZvkHudTestScene Scene;
    Scene.Fonts.LabelFont = nullptr;
    Scene.Fonts.SmallFont = nullptr;
    FZvkEditorOverlayState State;
    State.Family = 5;
    ZvkDrawCourseEditorOverlay(Scene.Hud, State, 1920.0, 1080.0, 1.0);
    std::vector<std::string> Drawn;
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Text))
        if (Item.Color.A > 0.99f)
            Drawn.push_back(Item.Text);
    // The list is in drawing order, the family before the title. With no course name the title
    // keeps its two trailing spaces.
    EXPECT_EQ(Drawn, (std::vector<std::string>{"RAIL", "EDIT  "}));
}

// What the overlay reads of a course editor driven through the pawn.
TEST_F(FZvkPawnCourseEditorTest, TheOverlayReadsTheEditorsStateAndTheGrindWarning)
{
    Type("edit tall");
    Type("lift 0");
    Pawn->EditorPlacement().EditFamily = 7; // "rainbow rail" "long": its top rails start 205 up, ridge 34
    Pawn->EditorPlacement().EditRotation = 3;
    // Looks almost straight at the floor from 512 up, so the cursor has a surface to measure the
    // rails from.
    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    const FZvkEditorOverlayState State = ZvkEditorOverlayFromPawn(*Pawn);
    EXPECT_EQ(State.CourseName, "tall");
    EXPECT_EQ(State.PieceCount, 0);
    EXPECT_EQ(State.Family, 7);
    EXPECT_EQ(State.Rotation, 3);
    EXPECT_FALSE(State.bFreeform);
    // 205 + 34 above the floor under the cursor, less a jump's 53.
    EXPECT_NEAR(State.GrindWarning, 186.0f, 0.05f);

    Pawn->EditorPlacement().EditFamily = 0;
    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    // The state is a snapshot, so it is read from the pawn again after the family changes.
    EXPECT_FLOAT_EQ(ZvkEditorOverlayFromPawn(*Pawn).GrindWarning, 0.0f) << "a floor has no rail";
}
