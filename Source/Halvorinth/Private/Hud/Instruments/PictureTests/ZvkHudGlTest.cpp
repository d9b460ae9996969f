/*
 * Paints real HUD drawing over the game's last scene through GL and checks the pixels read back.
 * Each test paints the same scene with and without the HUD and compares the two pictures, so that
 * whatever differs comes from the canvas. One test follows the speed digits while a scripted run
 * moves on; the other computes the blended colours of the health bar by hand. Both need a GL
 * context.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/ZvkHud.h"
#include "Game/Hud/Public/ZvkHudStyleSlot.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkPawnTestFixture.h"

#include <array>
#include <cstdio>

namespace
{
constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;

// One frame read back, four bytes a pixel, together with the digit items the HUD laid out for it.
// SpeedDigits stays empty for a picture painted without the HUD.
struct FPicture
{
    std::vector<uint8_t> Rgba;
    std::vector<hv::CanvasItem> SpeedDigits;

    // Rows follow each other without padding: pixel (10, 2) starts at byte (2 * 1280 + 10) * 4 =
    // 10280. Coordinates are not checked, so callers clip first.
    const uint8_t* At(int32_t X, int32_t Y) const { return &Rgba[(static_cast<size_t>(Y) * Width + X) * 4]; }
};

class FZvkHudGlTest : public FZvkGameTest
{
protected:
    // The harness's last scene of the race painted through GL, with or
    // without the HUD drawn over it.
    FPicture Paint(hv::GlRenderer& Gl, bool bWithHud)
    {
        hv::Canvas Target(Width, Height);
        // The HUD is laid out with the measurer of the renderer that will draw it, so that the
        // recorded places can be compared with the pixels.
        Target.SetTextMeasurer(Gl.GetTextMeasurer());
        FPicture Picture;
        if (bWithHud)
        {
            AZvkHUD* Hud = dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD());
            Hud->DrawFrame(Target, *Pawn, FZvkLocalProfile::Get().GetPreferences());
            // The 40 px readout digits; the deck's labels share the face at 12 px.
            for (const hv::CanvasItem& Item : Target.GetItems())
                if (Item.Type == hv::CanvasItem::Kind::Text && Item.FontPath == "/Game/UI/FF_XoloniumBold.FF_XoloniumBold" && Item.FontSize == 40.0 &&
                    Item.OutlineSize == 0.0)
                    Picture.SpeedDigits.push_back(Item);
            // Measures a digit at its drawn size, font size times scale. It is set only when the
            // HUD is painted, so ExpectDigitsDrawnWhereLaidOut needs such a picture first.
            Measure = [Measurer = Gl.GetTextMeasurer()](const hv::CanvasItem& Item, double& W, double& H) {
                Measurer->Measure(Item.Text, Item.FontPath, Item.FontSize * Item.Scale, W, H);
            };
        }
        PaintOver(Gl, Target, Picture);
        return Picture;
    }

    // The race's last scene with Target drawn over it.
    void PaintOver(hv::GlRenderer& Gl, const hv::Canvas& Target, FPicture& Picture)
    {
        // The game itself runs on the null renderer, which keeps its last view family and scene.
        // Replaying them here does not step the game, so two paintings in a row show the same
        // moment.
        const hv::NullRenderer& Null = Game->GetRenderer();
        Gl.BeginFrame(++FrameNumber);
        Gl.RenderScene(Null.GetLastFamily(), Null.GetLastScene());
        Gl.DrawCanvas(Target);
        Gl.EndFrame();
        int32_t W = 0;
        int32_t H = 0;
        EXPECT_TRUE(Gl.ReadPixels(Picture.Rgba, W, H));
        EXPECT_EQ(W, Width);
        EXPECT_EQ(H, Height);
    }

    // Pixels of the box that the HUD turned to within 40 of the colour.
    int32_t PixelsTurnedTo(const FPicture& With, const FPicture& Without, double X, double Y, double W, double H, const hv::LinearColor& Colour) const
    {
        int32_t Count = 0;
        // The box is cut to whole pixels and clipped to the picture, since At does not check its
        // arguments.
        for (int32_t Py = std::max(0, static_cast<int32_t>(Y)); Py < std::min(Height, static_cast<int32_t>(Y + H)); ++Py)
            for (int32_t Px = std::max(0, static_cast<int32_t>(X)); Px < std::min(Width, static_cast<int32_t>(X + W)); ++Px)
            {
                const uint8_t* On = With.At(Px, Py);
                const uint8_t* Off = Without.At(Px, Py);
                const auto Near = [&](const uint8_t* P) {
                    return std::abs(P[0] - Colour.R * 255) < 40 && std::abs(P[1] - Colour.G * 255) < 40 && std::abs(P[2] - Colour.B * 255) < 40;
                };
                // A pixel that already had the colour in the bare scene is not counted, so a
                // bright course cannot pass for a digit.
                Count += Near(On) && !Near(Off);
            }
        return Count;
    }

    int32_t PixelsChanged(const FPicture& With, const FPicture& Without, double X, double Y, double W, double H) const
    {
        int32_t Count = 0;
        for (int32_t Py = std::max(0, static_cast<int32_t>(Y)); Py < std::min(Height, static_cast<int32_t>(Y + H)); ++Py)
            for (int32_t Px = std::max(0, static_cast<int32_t>(X)); Px < std::min(Width, static_cast<int32_t>(X + W)); ++Px)
                Count += std::memcmp(With.At(Px, Py), Without.At(Px, Py), 3) != 0;
        // Three bytes are compared: red, green and blue count, alpha does not.
        return Count;
    }

    void ExpectDigitsDrawnWhereLaidOut(const FPicture& With, const FPicture& Without, const std::string& What)
    {
        // Without this an empty list would skip the loop below and leave nothing checked.
        ASSERT_FALSE(With.SpeedDigits.empty()) << What;
        double Top = 1e9;
        double Bottom = 0;
        for (const hv::CanvasItem& Digit : With.SpeedDigits)
        {
            double W = 0;
            double H = 0;
            Measure(Digit, W, H);
            // A glyph covers just part of its box, so more than a twentieth is enough: a box of 20
            // by 40 needs over 40 turned pixels.
            EXPECT_GT(PixelsTurnedTo(With, Without, Digit.X, Digit.Y, W, H, Digit.Color), W * H * 0.05) << What << ": digit " << Digit.Text;
            Top = std::min(Top, Digit.Y);
            Bottom = std::max(Bottom, Digit.Y + H);
        }
        // Between the screen's centre and the number nothing is drawn.
        const double Band = Bottom - Top;
        // The strip is as high as the digits and starts one and a half heights above them: for
        // digits from 600 to 640 it covers rows 540 to 579, 300 pixels wide from the first digit's
        // left edge.
        EXPECT_EQ(PixelsChanged(With, Without, With.SpeedDigits.front().X, Top - 1.5 * Band, 300, Band), 0) << What;
    }

    // Joins the digits in the order they were drawn, which gives the number as text.
    std::string Shown(const FPicture& Picture) const
    {
        std::string Text;
        for (const hv::CanvasItem& Digit : Picture.SpeedDigits)
            Text += Digit.Text;
        return Text;
    }

    uint64_t FrameNumber = 0;
    std::function<void(const hv::CanvasItem&, double&, double&)> Measure;
};
}

TEST_F(FZvkHudGlTest, SpeedDigitsShowOverTheBundledCourseAndChangeWhileRacing)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Error;
    std::unique_ptr<hv::GlRenderer> Gl = hv::GlRenderer::Create(*Context, Error);
    ASSERT_NE(Gl, nullptr) << Error;
    StartGame();
    // The script takes over the input before the menu is left, starting from the yaw the pawn has
    // now.
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    LeaveMenu();

    std::vector<std::string> Speeds;
    for (uint64_t Stop : {90u, 250u})
    {
        // Steps of 8 ms run until the simulation's own tick count reaches the stop, so frames that
        // advance no tick do not matter.
        while (Pawn->Run().GetSim().tick_count < Stop)
            Game->Step(1, 0.008f);
        // Both pictures are taken before the next step; a step between them would change the scene
        // and spoil the comparison.
        const FPicture Without = Paint(*Gl, false);
        const FPicture With = Paint(*Gl, true);
        char Expected[32];
        // Rounded to a whole number as the HUD is expected to show it: 319.6 becomes "320".
        std::snprintf(Expected, sizeof Expected, "%.0f", zvk_ps_horizontal_speed(&Pawn->Run().GetSim().current));
        EXPECT_EQ(Shown(With), Expected);
        ExpectDigitsDrawnWhereLaidOut(With, Without, "tick " + std::to_string(Stop));
        Speeds.push_back(Shown(With));
        // Pictures are written only when the variable names a folder; the checks do not depend on
        // it.
        if (const char* Folder = std::getenv("ZVK_HUD_PICTURE_DIR"))
        {
            hv::Image Picture{Width, Height, With.Rgba};
            EXPECT_TRUE(hv::WritePngFile(std::string(Folder) + "/hud_tick" + std::to_string(Stop) + ".png", Picture, Error)) << Error;
        }
    }
    // Catches a readout that is drawn correctly but never changes.
    EXPECT_NE(Speeds[0], Speeds[1]);
}

// The item panel's health bar over the course: at 720 rows the unit is
// 2/3, so the bars lie at y 720 - 68 u = 674.67, 1.33 high (row 675). The
// track runs 96 u = 64 px from 248 u = 165.33; health 100 fills half of it.
// Each pixel is the fill over the track over the scene, blended by alpha.
TEST_F(FZvkHudGlTest, ItemPanelHealthBarBlendsOverTheCourse)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Error;
    std::unique_ptr<hv::GlRenderer> Gl = hv::GlRenderer::Create(*Context, Error);
    ASSERT_NE(Gl, nullptr) << Error;
    StartGame();
    LeaveMenu();
    // One step after leaving the menu gives the null renderer a current scene to replay.
    Game->Step(1, 0.008f);
    const FPicture Without = Paint(*Gl, false);

    hv::Canvas Target(Width, Height);
    Target.SetTextMeasurer(Gl->GetTextMeasurer());
    const FZvkHudFonts Fonts = FZvkHudFonts::MakeDefault(ZvkHudStyle()->GetXoloniumFamily());
    const FZvkPreferences Prefs = FZvkPreferences::MakeDefault();
    // The panel is drawn alone on a fresh canvas, not through the whole HUD, so no other element
    // can touch the pixels sampled below.
    FZvkHudCanvas Panels(&Target, Fonts, Prefs);
    FZvkMapGameplayHud Status;
    Status.bActive = true;
    Status.bShowVitals = true;
    Status.Health = 100;
    Panels.DrawItemPanel(Status, false);
    FPicture With;
    PaintOver(*Gl, Target, With);

    // Blends a display colour of 0 to 1 over a ground of 0 to 255: a channel of 1.0 at alpha 0.55
    // over 100 gives 140.25 + 45 = 185.25.
    const auto Over = [](const hv::LinearColor& Top, float Alpha, const double Below[3]) {
        return std::array<double, 3>{Top.R * 255.0 * Alpha + Below[0] * (1.0 - Alpha), Top.G * 255.0 * Alpha + Below[1] * (1.0 - Alpha),
                                     Top.B * 255.0 * Alpha + Below[2] * (1.0 - Alpha)};
    };
    // The blend is worked out on display values, so the linear HUD colours are converted first.
    const hv::LinearColor Track = ZvkHudToDisplay(HudDim);
    const hv::LinearColor Fill = ZvkHudToDisplay(HudText);
    struct FSpot
    {
        int32_t X;
        bool bFilled;
    };
    // The fill ends at 165.33 + 32 = 197.33 and the track at 229.33. Two spots lie on each part, a
    // little inside its ends, where no edge pixel is partly covered.
    for (const FSpot& Spot : std::vector<FSpot>{{168, true}, {195, true}, {200, false}, {227, false}})
    {
        const uint8_t* Scene = Without.At(Spot.X, 675);
        const double Ground[3] = {static_cast<double>(Scene[0]), static_cast<double>(Scene[1]), static_cast<double>(Scene[2])};
        const std::array<double, 3> OnTrack = Over(Track, 0.22f, Ground);
        // The order follows the drawing: the track is blended over the scene, then the fill over
        // that result and not over the bare scene.
        const std::array<double, 3> Expected = Spot.bFilled ? Over(Fill, 0.55f, OnTrack.data()) : OnTrack;
        const uint8_t* Drawn = With.At(Spot.X, 675);
        for (int32_t C = 0; C < 3; ++C)
            EXPECT_NEAR(Drawn[C], Expected[static_cast<size_t>(C)], 3.0) << "x " << Spot.X << " channel " << C;
    }
    // Above and below the bar the scene is untouched.
    EXPECT_EQ(PixelsChanged(With, Without, 160, 677, 80, 10), 0);
    // Rows 668 to 673 are checked here and 677 to 686 above; rows 674 and 676, next to the bar's
    // edges, are left out of both.
    EXPECT_EQ(PixelsChanged(With, Without, 160, 668, 80, 6), 0);
}
