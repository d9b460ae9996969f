/*
 * Checks where DrawItemPanel puts a map's gameplay status on the canvas, and in which colours. A
 * test fills a status, draws it once into a recording scene and reads back the texts and
 * rectangles. The bottom row runs rightward with health, armour and haste; the right column stacks
 * flight, hook and frags upward; map messages sit on centred plates. Bars are found by their index
 * among the rectangles, so these tests depend on the drawing order: a track, then its fill, bottom
 * row before right column.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Profile/Public/ZvkNameCodes.h"

// At 1920 x 1080 the unit is 1. In the stand-in metrics a byte is half the
// font size wide and the font size high: race digits at 0.62 are 12.4 x
// 24.8, small-font labels at 1.1 are 7.7 x 15.4, label-font text 8 x 16.
namespace
{
// Tests start from here and add the parts they need; without bActive the panel draws nothing at
// all.
FZvkMapGameplayHud ActiveStatus()
{
    FZvkMapGameplayHud Status;
    Status.bActive = true;
    return Status;
}

// Finds a value by its height, because numbers are drawn one item per digit: health 25 comes back
// as "2" and "5", in drawing order.
std::vector<hv::CanvasItem> TextsAtY(const FZvkHudTestScene& Scene, double Y)
{
    std::vector<hv::CanvasItem> Found;
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Text))
        if (std::abs(Item.Y - Y) < 1e-6)
            Found.push_back(Item);
    return Found;
}

hv::CanvasItem OnlyText(const FZvkHudTestScene& Scene, const std::string& Text)
{
    const std::vector<hv::CanvasItem> Found = Scene.Texts(Text);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one. The empty item below then keeps a missing text from reading past
    // the vector.
    EXPECT_EQ(Found.size(), 1u) << Text;
    return Found.empty() ? hv::CanvasItem{} : Found[0];
}
}

TEST(ZvkHudItemPanel, PowerupItemColours)
{
    // The item look's haste (2.3, 1, 0.25), flight (1.3, 0.6, 2.3) and
    // battle suit (2.1, 1.7, 0.5), each over its largest channel.
    ZvkExpectColour(ZvkPowerupItemClass(0), {1.0f, 1.0f / 2.3f, 0.25f / 2.3f, 1.0f}, "haste");
    // Blue is flight's largest channel, so it becomes 1 and the others shrink in proportion, which
    // keeps the hue.
    ZvkExpectColour(ZvkPowerupItemClass(1), {1.3f / 2.3f, 0.6f / 2.3f, 1.0f, 1.0f}, "flight");
    ZvkExpectColour(ZvkPowerupItemClass(2), {1.0f, 1.7f / 2.1f, 0.5f / 2.1f, 1.0f}, "battle suit");
}

TEST(ZvkHudItemPanel, BottomRowEntriesFollowOneAnother)
{
    FZvkHudTestScene Scene;
    FZvkMapGameplayHud Status = ActiveStatus();
    Status.bShowVitals = true;
    Status.Health = 25;
    Status.Armor = 0;
    // Milliseconds left, in the order of the colour index: haste, flight, battle suit. The zero
    // for flight means it is not held.
    Status.PowerupMs = {12000, 0, 20000};
    Scene.Hud.DrawItemPanel(Status, false);

    // HEALTH at slot 248: "25" is 24.8 wide, its label 8 further. Its end
    // (280.8 + 6 x 7.7 = 327) is short of the bar's end 344, so the next
    // entry may start at 344 + 18 = 362, past its slot 356. ARMOR's "0"
    // then its label at 382.4 end at 420.9, short of 458: the haste starts
    // at 476, past its slot 464.
    struct FValue
    {
        const char* Digit;
        double X;
    };
    const std::vector<hv::CanvasItem> Values = TextsAtY(Scene, 974);
    // Digits advance by 12.4, so haste's "2" stands at 476 + 12.4 = 488.4.
    const std::vector<FValue> Expected = {{"2", 248}, {"5", 260.4}, {"0", 362}, {"1", 476}, {"2", 488.4}};
    ASSERT_EQ(Values.size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I)
    {
        EXPECT_EQ(Values[I].Text, Expected[I].Digit) << I;
        EXPECT_NEAR(Values[I].X, Expected[I].X, 1e-9) << I;
    }
    struct FLabel
    {
        std::string Text;
        double X;
        hv::LinearColor Colour;
    };
    // A label starts 8 after its value: 362 + 12.4 + 8 = 382.4 for ARMOR, 476 + 24.8 + 8 = 508.8
    // for the bolt that names the haste.
    const std::vector<FLabel> Labels = {{"HEALTH", 280.8, HudDim}, {"ARMOR", 382.4, HudDim}, {"\xE2\x9A\xA1", 508.8, ZvkPowerupItemClass(0)}};
    for (const FLabel& Label : Labels)
    {
        const hv::CanvasItem Item = OnlyText(Scene, Label.Text);
        EXPECT_NEAR(Item.X, Label.X, 1e-9) << Label.Text;
        EXPECT_DOUBLE_EQ(Item.Y, 983);
        ZvkExpectColour(Item.Color, ZvkHudToDisplay(Label.Colour), Label.Text);
    }
    ZvkExpectColour(Values[0].Color, ZvkHudToDisplay(HudWarn), "health 25");
    // Index 2 is the armour's "0", after the two digits of health.
    ZvkExpectColour(Values[2].Color, ZvkHudToDisplay(HudDim), "no armour");
    EXPECT_TRUE(Scene.Texts("SUIT").empty()) << "a battle suit never gets a row";

    // Track and fill per entry at y 1012: health 25 x 0.005 of 96, no
    // armour, haste 12 s of 30 s.
    struct FBar
    {
        double X;
        double Width;
        hv::LinearColor Colour;
    };
    // The health fill is 25 x 0.005 x 96 = 12 and the haste's 12 / 30 x 96 = 38.4. Armour at 0
    // still puts down a fill of no width, which keeps two rectangles per entry.
    const std::vector<FBar> Bars = {{248, 96, ZvkWithAlpha(HudDim, 0.22f)},  {248, 12, ZvkWithAlpha(HudWarn, 0.55f)},
                                    {362, 96, ZvkWithAlpha(HudDim, 0.22f)},  {362, 0, ZvkWithAlpha(HudDim, 0.55f)},
                                    {476, 96, ZvkWithAlpha(HudDim, 0.22f)},  {476, 38.4, ZvkWithAlpha(ZvkPowerupItemClass(0), 0.55f)}};
    const std::vector<hv::CanvasItem> Rects = Scene.Items(hv::CanvasItem::Kind::Rect);
    ASSERT_EQ(Rects.size(), Bars.size());
    for (size_t I = 0; I < Bars.size(); ++I)
    {
        EXPECT_NEAR(Rects[I].X, Bars[I].X, 1e-9) << I;
        EXPECT_DOUBLE_EQ(Rects[I].Y, 1012);
        EXPECT_NEAR(Rects[I].W, Bars[I].Width, 1e-4) << I;
        EXPECT_DOUBLE_EQ(Rects[I].H, 2);
        ZvkExpectColour(Rects[I].Color, ZvkHudToDisplay(Bars[I].Colour), "bar " + std::to_string(I));
    }
}

TEST(ZvkHudItemPanel, HealthColoursAndFill)
{
    struct FCase
    {
        int32_t Health;
        std::string Shown;
        hv::LinearColor Colour;
        double Fill;
    };
    // The cases sit on both sides of the change at 25 and just past 50 and 100. The bar is full at
    // 200: 101 fills 101 x 0.005 x 96 = 48.48, while 250 would give 120 and is held at 96. Health
    // below zero shows as 0 with no fill.
    const std::vector<FCase> Cases = {{25, "25", HudWarn, 12},      {26, "26", HudAmber, 12.48}, {51, "51", HudText, 24.48},
                                      {101, "101", HudAccent, 48.48}, {250, "250", HudAccent, 96},  {-20, "0", HudWarn, 0}};
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        FZvkMapGameplayHud Status = ActiveStatus();
        Status.bShowVitals = true;
        Status.Health = Case.Health;
        Scene.Hud.DrawItemPanel(Status, false);
        const std::vector<hv::CanvasItem> Values = TextsAtY(Scene, 974);
        ASSERT_FALSE(Values.empty());
        // Armour's value stands in the same row, so just the start of it is compared.
        EXPECT_EQ(Scene.TextRowAt(974).substr(0, Case.Shown.size()), Case.Shown) << Case.Health;
        ZvkExpectColour(Values[0].Color, ZvkHudToDisplay(Case.Colour), "health " + std::to_string(Case.Health));
        // Rectangle 0 is the health track and 1 its fill.
        EXPECT_NEAR(Scene.Items(hv::CanvasItem::Kind::Rect)[1].W, Case.Fill, 1e-9) << Case.Health;
    }
}

TEST(ZvkHudItemPanel, HasteForTheWholeRunIsOneLabel)
{
    FZvkHudTestScene Scene;
    FZvkMapGameplayHud Status = ActiveStatus();
    // ZvkPowerupWholeRun stands in place of a time: there is nothing to count down, so the panel
    // writes words instead of a number.
    Status.PowerupMs = {ZvkPowerupWholeRun, 0, 0};
    Scene.Hud.DrawItemPanel(Status, false);
    const hv::CanvasItem Label = OnlyText(Scene, "\xE2\x9A\xA1 ALL RUN");
    // With no vitals shown, the haste moves up to the row's first place, 248, instead of the 476
    // it has after health and armour.
    EXPECT_DOUBLE_EQ(Label.X, 248);
    EXPECT_TRUE(TextsAtY(Scene, 974).empty()) << "no number";
    EXPECT_DOUBLE_EQ(Scene.Items(hv::CanvasItem::Kind::Rect)[1].W, 96) << "a full bar";
}

TEST(ZvkHudItemPanel, RightColumnRows)
{
    // Right edge 1872; rows from y 750 upward by 42. A numeric value is
    // 24.8 high, a text value 16 + 6; the bar sits 3 under the value.
    struct FRow
    {
        std::string Label;
        std::string Value;
        // Values end at the right edge 1872: "30" is 24.8 wide and starts at 1847.2.
        double ValueX;
        double ValueY;
        // The label ends 10 before the value: FLIGHT is 6 x 7.7 = 46.2 wide, so 1847.2 - 10 - 46.2
        // = 1791.
        double LabelX;
        // Follows the value's own height: 750 + 24.8 + 3 = 777.8 under a number, 714 + 16 + 3 =
        // 733 under the hook's key.
        double BarY;
        // The fill's left edge; 1754 is a full bar and 1872 an empty one.
        double FillX;
        hv::LinearColor Colour;
    };
    struct FCase
    {
        const char* What;
        bool bDeckOn;
        int32_t FlightMs;
        std::vector<FRow> Rows;
    };
    const hv::LinearColor Flight = ZvkPowerupItemClass(1);
    const hv::LinearColor Pink{1.0f, 0.36f, 0.86f, 1.0f};
    // Flight's bar is full at 60 s, so 30 s fills half of 118 and starts at 1872 - 59 = 1813. With
    // the deck on the hook row goes, and FRAGS closes the gap by moving from 666 to 708.
    const std::vector<FCase> Cases = {
        {"deck off, timed flight",
         false,
         30000,
         {{"FLIGHT", "30", 1847.2, 750, 1791, 777.8, 1813, Flight},
          {"HOOK", "E", 1864, 714, 1823.2, 733, 1754, Pink},
          {"FRAGS", "7", 1859.6, 666, 1811.1, 693.8, 1872, Pink}}},
        {"deck on, flight all run",
         true,
         ZvkPowerupWholeRun,
         {{"FLIGHT", "ALL RUN", 1816, 756, 1759.8, 775, 1754, Flight}, {"FRAGS", "7", 1859.6, 708, 1811.1, 735.8, 1872, Pink}}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        FZvkMapGameplayHud Status = ActiveStatus();
        Status.bShowVitals = true;
        Status.Health = 100;
        Status.Armor = 50;
        Status.PowerupMs = {20000, Case.FlightMs, 0};
        Status.bHasHook = true;
        Status.bHookOut = true;
        Status.bShowFrags = true;
        Status.Frags = 7;
        Status.HookKey = "E";
        Scene.Hud.DrawItemPanel(Status, Case.bDeckOn);
        if (Case.bDeckOn)
        {
            EXPECT_TRUE(Scene.Texts("HEALTH").empty() && Scene.Texts("ARMOR").empty() && Scene.Texts("HOOK").empty()) << Case.What;
            EXPECT_TRUE(Scene.Texts("\xE2\x9A\xA1").empty()) << "the deck shows the haste";
        }
        const std::vector<hv::CanvasItem> Rects = Scene.Items(hv::CanvasItem::Kind::Rect);
        // With the deck off, health, armour and haste put their six rectangles down first; with it
        // on, the bottom row is empty.
        const size_t FirstRightBar = Case.bDeckOn ? 0 : 6;
        ASSERT_EQ(Rects.size(), FirstRightBar + 2 * Case.Rows.size()) << Case.What;
        for (size_t I = 0; I < Case.Rows.size(); ++I)
        {
            const FRow& Row = Case.Rows[I];
            const std::string What = std::string(Case.What) + ": " + Row.Label;
            const hv::CanvasItem Label = OnlyText(Scene, Row.Label);
            EXPECT_NEAR(Label.X, Row.LabelX, 1e-9) << What;
            // Labels sit 9 below the row's top whatever the value's kind, so they do not share the
            // extra 6 of a text value.
            EXPECT_NEAR(Label.Y, 750 - 42.0 * I + 9, 1e-9) << What;
            ZvkExpectColour(Label.Color, ZvkHudToDisplay(HudDim), What);
            const std::vector<hv::CanvasItem> Values = TextsAtY(Scene, Row.ValueY);
            ASSERT_FALSE(Values.empty()) << What;
            // The first item found is the value's leftmost character, which is where ValueX is
            // measured.
            EXPECT_NEAR(Values.front().X, Row.ValueX, 1e-9) << What;
            ZvkExpectColour(Values.front().Color, ZvkHudToDisplay(Row.Colour), What);
            const hv::CanvasItem& Track = Rects[FirstRightBar + 2 * I];
            const hv::CanvasItem& Fill = Rects[FirstRightBar + 2 * I + 1];
            EXPECT_NEAR(Track.X, 1754, 1e-9) << What;
            EXPECT_NEAR(Track.Y, Row.BarY, 1e-9) << What;
            EXPECT_NEAR(Track.W, 118, 1e-9) << What;
            EXPECT_NEAR(Fill.X, Row.FillX, 1e-9) << What;
            EXPECT_NEAR(Fill.X + Fill.W, 1872, 1e-9) << "the fill ends at the right edge: " << What;
            ZvkExpectColour(Fill.Color, ZvkHudToDisplay(ZvkWithAlpha(Row.Colour, 0.6f)), What);
        }
    }
}

TEST(ZvkHudItemPanel, MapMessagesCentredOnPlates)
{
    FZvkHudTestScene Scene;
    FZvkMapGameplayHud Status = ActiveStatus();
    // Colour codes take no width: "^1AB^7C" is measured as the three letters ABC, 3 x 8 = 24.
    Status.MessageLines = {"^1AB^7C", "Hello"};
    Status.MessageAlpha = 0.5f;
    Scene.Hud.DrawItemPanel(Status, true);
    // Line 1: 24 wide, 16 high, top 540 - 280; line 2: 40 wide, 22 lower.
    const std::vector<hv::CanvasItem> Plates = Scene.Items(hv::CanvasItem::Kind::Rect);
    ASSERT_EQ(Plates.size(), 2u);
    const double Expected[2][4] = {{936, 257, 48, 22}, {928, 279, 64, 22}};
    for (size_t I = 0; I < 2; ++I)
    {
        EXPECT_NEAR(Plates[I].X, Expected[I][0], 1e-9) << I;
        EXPECT_NEAR(Plates[I].Y, Expected[I][1], 1e-9) << I;
        EXPECT_NEAR(Plates[I].W, Expected[I][2], 1e-9) << I;
        EXPECT_NEAR(Plates[I].H, Expected[I][3], 1e-9) << I;
        // The message's alpha scales the plate as well as the text: 0.225 is 0.45 x 0.5.
        ZvkExpectColour(Plates[I].Color, ZvkHudToDisplay({0.015f, 0.015f, 0.05f, 0.225f}), "plate");
    }
    const hv::CanvasItem Red = OnlyText(Scene, "AB");
    EXPECT_NEAR(Red.X, 948, 1e-9);
    EXPECT_NEAR(Red.Y, 260, 1e-9);
    ZvkExpectColour(Red.Color, ZvkHudToDisplay(ZvkWithAlpha(ZvkPaletteColor(1), 0.5f)), "coloured run");
    // A change of colour starts a new item, placed where the run before it ended: 948 + 2 x 8 =
    // 964.
    EXPECT_NEAR(OnlyText(Scene, "C").X, 964, 1e-9);
    const hv::CanvasItem Hello = OnlyText(Scene, "Hello");
    EXPECT_NEAR(Hello.X, 940, 1e-9);
    EXPECT_NEAR(Hello.Y, 282, 1e-9);
    ZvkExpectColour(Hello.Color, ZvkHudToDisplay(ZvkWithAlpha(HudText, 0.5f)), "default colour");

    FZvkHudTestScene Inactive;
    // The messages stay in the status, so the flag alone has to keep them off the canvas.
    Status.bActive = false;
    Inactive.Hud.DrawItemPanel(Status, false);
    EXPECT_TRUE(Inactive.Canvas.GetItems().empty()) << "an invalid status draws nothing";
}
