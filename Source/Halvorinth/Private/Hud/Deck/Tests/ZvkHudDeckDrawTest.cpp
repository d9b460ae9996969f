#include "Game/Hud/Deck/ZvkHudDeck.h"
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

// Stand-in metrics: a byte is half the font size wide and the font size
// high, so deck labels (12 px) are 6 x 12 a byte and LCD digits (28 px)
// 14 x 28.
namespace
{
const hv::LinearColor Rocket{0.91309863f, 0.5394795f, 0.20863687f, 1.0f};
const hv::LinearColor LabelDim{0.34670407f, 0.4507858f, 0.50888133f, 1.0f};

struct FBox
{
    double X;
    double Y;
    double W;
    double H;
    hv::LinearColor Colour;
};

size_t CountRects(const FZvkHudTestScene& Scene, const FBox& Box)
{
    size_t Count = 0;
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Rect))
        if (std::abs(Item.X - Box.X) < 1e-6 && std::abs(Item.Y - Box.Y) < 1e-6 && std::abs(Item.W - Box.W) < 1e-6 && std::abs(Item.H - Box.H) < 1e-6)
        {
            ZvkExpectColour(Item.Color, ZvkHudToDisplay(Box.Colour), "rect at " + std::to_string(Box.X) + ", " + std::to_string(Box.Y));
            ++Count;
        }
    return Count;
}

FZvkDeckStatus RocketOnly(int32_t RefireMs)
{
    FZvkDeckStatus Status;
    Status.Weapon = 2;
    Status.Ammo = 5;
    Status.RefireMs = RefireMs;
    return Status;
}
}

TEST(ZvkHudDeckDraw, OneRocketTileAtFullHd)
{
    // ROCKET 36 wide + 110 + "000" 42: a tile 188 long, the deck 4 + 192 =
    // 196. k = 1; room = clamp(960 - 220, 576, 902.4) - 48 = 692, so u = 1.
    // The deck stands at x 48, top 1080 - 66 - 52 = 962; the tile at x 52,
    // top 966.
    FZvkHudTestScene Scene;
    Scene.Hud.DrawHudDeck(RocketOnly(0));
    const hv::LinearColor Black{0.0f, 0.0f, 0.0f, 1.0f};
    const std::vector<FBox> Body = {
        {46, 966, 200, 56, {0.0f, 0.0f, 0.0f, 0.32f}}, {47, 961, 198, 54, Black},
        {48, 962, 196, 1, {1.0f, 1.0f, 1.0f, 0.22f}},  {48, 1013, 196, 1, {0.0f, 0.0f, 0.0f, 0.65f}},
        {52, 966, 188, 1, Black},                     {52, 966, 1, 44, Black},
        {52, 1009, 188, 1, {1.0f, 1.0f, 1.0f, 0.13f}},
    };
    for (const FBox& Box : Body)
        EXPECT_EQ(CountRects(Scene, Box), 1u) << Box.X << ", " << Box.Y << " " << Box.W << " x " << Box.H;
    // Segments end 78 - 13.6 i before the tile's right end at 240, at y 983;
    // a recharged rocket lights all five.
    for (int32_t I = 0; I < 5; ++I)
        EXPECT_EQ(CountRects(Scene, {162 + 13.6 * I, 983, 11.6, 10, ZvkWithAlpha(Rocket, 0.9f)}), 1u) << "segment " << I;
    // Scan lines every 3 px from 968 while below 1009: 968 ... 1007.
    for (double Y = 968; Y < 1009; Y += 3)
        EXPECT_EQ(CountRects(Scene, {53, Y, 186, 1, {0.0f, 0.0f, 0.0f, 0.22f}}), 1u) << "scan line " << Y;
    EXPECT_EQ(CountRects(Scene, {53, 1010, 186, 1, {0.0f, 0.0f, 0.0f, 0.22f}}), 0u);

    const std::vector<hv::CanvasItem> Label = Scene.Texts("ROCKET");
    ASSERT_EQ(Label.size(), 1u);
    EXPECT_DOUBLE_EQ(Label[0].X, 64);
    EXPECT_DOUBLE_EQ(Label[0].Y, 982) << "centred: 966 + (44 - 12) / 2";
    ZvkExpectColour(Label[0].Color, ZvkHudToDisplay(LabelDim), "label");
    const std::vector<hv::CanvasItem> Value = Scene.Texts("5");
    ASSERT_EQ(Value.size(), 1u);
    EXPECT_DOUBLE_EQ(Value[0].X, 110) << "64 + 36 + 10";
    EXPECT_DOUBLE_EQ(Value[0].Y, 974) << "966 + (44 - 28) / 2";
    ZvkExpectColour(Value[0].Color, ZvkHudToDisplay(Rocket), "value");
}

TEST(ZvkHudDeckDraw, SegmentsFollowTheRefire)
{
    struct FCase
    {
        int32_t RefireMs;
        int32_t Lit;
    };
    // Fill 1 - refire / 800: 0, 0.5 (n = 4.5 to even = 4: two), 1.
    for (const FCase& Case : std::vector<FCase>{{800, 0}, {400, 2}, {0, 5}})
    {
        FZvkHudTestScene Scene;
        Scene.Hud.DrawHudDeck(RocketOnly(Case.RefireMs));
        for (int32_t I = 0; I < 5; ++I)
            EXPECT_EQ(CountRects(Scene, {162 + 13.6 * I, 983, 11.6, 10, ZvkWithAlpha(Rocket, I < Case.Lit ? 0.9f : 0.15f)}), 1u)
                << "refire " << Case.RefireMs << " segment " << I;
    }
}

TEST(ZvkHudDeckDraw, NarrowWindowShrinksTheUnit)
{
    // 480 x 1080: k = 1, room = clamp(20, 144, 225.6) - 48 = 96, so u =
    // 96 / 196; the deck runs from 48 to 144, inside 47 % of the width.
    FZvkHudTestScene Scene(480, 1080);
    Scene.Hud.DrawHudDeck(RocketOnly(0));
    const double U = 96.0 / 196.0;
    EXPECT_EQ(CountRects(Scene, {48 - U, 1080 - 66 - 52 * U - U, 96 + 2 * U, 54 * U, {0.0f, 0.0f, 0.0f, 1.0f}}), 1u);
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Rect))
        EXPECT_LE(Item.X + Item.W, 144 + 3 * U + 1e-9) << "within the shadow's reach";
}

TEST(ZvkHudDeckDraw, NoRowsDrawNothing)
{
    FZvkHudTestScene Scene;
    FZvkDeckStatus Status = RocketOnly(0);
    Status.bNoclip = true;
    Scene.Hud.DrawHudDeck(Status);
    EXPECT_TRUE(Scene.Canvas.GetItems().empty());
}

TEST(ZvkHudDeckDraw, DemoSamples)
{
    struct FCase
    {
        int32_t Mode;
        std::vector<std::string> Labels;
        std::vector<std::string> Values;
    };
    const std::vector<FCase> Cases = {
        {1, {"HEALTH", "ARMOR", "ROCKET"}, {"100", "50", "\xE2\x88\x9E"}},
        {2, {"HEALTH", "ARMOR", "GRENADE"}, {"100", "50", "12"}},
        {3, {"HEALTH", "ARMOR", "PLASMA", "HOOK"}, {"100", "50", "\xE2\x88\x9E", "E"}},
    };
    for (const FCase& Case : Cases)
    {
        const std::vector<FZvkDeckRow> Rows = ZvkBuildDeckRows(ZvkDeckDemoStatus(Case.Mode));
        ASSERT_EQ(Rows.size(), Case.Labels.size()) << Case.Mode;
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            EXPECT_EQ(Rows[I].Label, Case.Labels[I]) << Case.Mode;
            EXPECT_EQ(Rows[I].Value, Case.Values[I]) << Case.Mode;
        }
    }
    // Plasma refire 50 of 100 ms is half charged; rocket 160 of 800 is 0.8.
    EXPECT_FLOAT_EQ(ZvkBuildDeckRows(ZvkDeckDemoStatus(3))[2].Fill, 0.5f);
    EXPECT_FLOAT_EQ(ZvkBuildDeckRows(ZvkDeckDemoStatus(1))[2].Fill, 0.8f);
}

// A followed racer's readout: rows worked from the deck's rules with the
// sample's numbers (refire periods 400, 100, 800, 100, 800, 200 by slot).
TEST(ZvkHudDeckDraw, RowsOfAFollowedRacersSample)
{
    const std::string Dash = "\xE2\x80\x94";
    const std::string Infinite = "\xE2\x88\x9E";
    struct FCase
    {
        const char* What;
        FZvkHudState Sample;
        bool bUnlimited;
        bool bAllRun;
        std::vector<std::string> Labels;
        std::vector<std::string> Values;
        std::vector<float> Fills;
    };
    FZvkHudState Unknown;
    Unknown.MovementWeapon = 1;
    Unknown.Ammo = 7;
    Unknown.WeaponTimerMs = 800;
    FZvkHudState Known = Unknown;
    Known.bHasMapVitals = true;
    Known.Health = 25;
    Known.Armor = 60;
    Known.Grenades = 2;
    Known.HookBits = 1 | 2;
    Known.WeaponTimerMs = 200;
    FZvkHudState Plasma;
    Plasma.MovementWeapon = 2;
    Plasma.Ammo = 40;
    Plasma.WeaponTimerMs = 25;
    const std::vector<FCase> Cases = {
        // No vitals in the sample: unknown numbers, empty segments; the
        // rocket just fired has no charge.
        {"no vitals", Unknown, false, false, {"HEALTH", "ARMOR", "ROCKET"}, {Dash, Dash, "7"}, {0.0f, 0.0f, 0.0f}},
        // 1 - 200 / 800 = 0.75; grenades beside the rocket, the hook out.
        {"vitals", Known, false, false, {"HEALTH", "ARMOR", "ROCKET", "GRENADE", "HOOK"}, {"25", "60", "7", "2", "OUT"},
         {0.25f, 0.6f, 0.75f, 1.0f, 1.0f}},
        // 1 - 25 / 100 = 0.75; unlimited ammo and haste for the whole run.
        {"plasma", Plasma, true, true, {"HEALTH", "ARMOR", "PLASMA", "\xE2\x9A\xA1"}, {Dash, Dash, Infinite, Infinite},
         {0.0f, 0.0f, 0.75f, 1.0f}},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkDeckStatus Status = ZvkDeckStatusFromRacerSample(Case.Sample, Case.bUnlimited, false, Case.bAllRun, -1);
        const std::vector<FZvkDeckRow> Rows = ZvkBuildDeckRows(Status);
        ASSERT_EQ(Rows.size(), Case.Labels.size()) << Case.What;
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            EXPECT_EQ(Rows[I].Label, Case.Labels[I]) << Case.What << " " << I;
            EXPECT_EQ(Rows[I].Value, Case.Values[I]) << Case.What << " " << I;
            EXPECT_NEAR(Rows[I].Fill, Case.Fills[I], 1e-6) << Case.What << " " << I;
        }
    }
    // Health 25 is red; the hook, when known, waits as READY.
    const std::vector<FZvkDeckRow> Rows = ZvkBuildDeckRows(ZvkDeckStatusFromRacerSample(Known, false, false, false, -1));
    ZvkExpectColour(Rows[0].Color, {1.0f, 0.16202937f, 0.16202937f, 1.0f}, "health 25");
    FZvkHudState Ready = Known;
    Ready.HookBits = 1;
    EXPECT_EQ(ZvkBuildDeckRows(ZvkDeckStatusFromRacerSample(Ready, false, false, false, -1)).back().Value, "READY");
    // Noclip leaves only the vitals.
    EXPECT_EQ(ZvkBuildDeckRows(ZvkDeckStatusFromRacerSample(Known, false, true, true, -1)).size(), 2u);
}
