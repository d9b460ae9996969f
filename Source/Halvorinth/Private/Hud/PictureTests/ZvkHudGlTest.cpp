/*
 * Checks through real GL rendering that the HUD's speed digits reach the screen where the canvas
 * laid them out. Each checked moment is painted twice from the same scene, without and with the
 * HUD, so that differing pixels can be put down to the HUD. The canvas items supply the digits'
 * text, place and colour, and the two pixel buffers show whether they were really painted. The
 * game must have been stepped to the wanted tick before painting, and not between the two
 * pictures.
 */
#include "Hud/ZvkHud.h"
#include "Profile/ZvkLocalProfile.h"
#include "Render/Tests/ZvkGlTestContext.h"
#include "Render/ZvkGlRenderer.h"
#include "Render/ZvkImageFiles.h"
#include "ZvkNullRenderer.h"
#include "ZvkPawnTestFixture.h"

#include <cstdio>

namespace
{
constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;

struct FPicture
{
    std::vector<uint8_t> Rgba;
    std::vector<hv::CanvasItem> SpeedDigits;

    // Four bytes a pixel, rows one after another: (2, 1) starts at byte (1280 + 2) * 4 = 5128.
    // There is no bounds check, so callers clip to the picture first.
    const uint8_t* At(int32_t X, int32_t Y) const { return &Rgba[(static_cast<size_t>(Y) * Width + X) * 4]; }
};

class FZvkHudGlTest : public FZvkGameTest
{
protected:
    // The harness's last scene of the race painted through GL, with or
    // without the HUD drawn over it.
    FPicture Paint(hv::GlRenderer& Gl, bool bWithHud)
    {
        const hv::NullRenderer& Null = Game->GetRenderer();
        // Counts on through both pictures of a pair, so no two paints share a frame number.
        Gl.BeginFrame(++FrameNumber);
        Gl.RenderScene(Null.GetLastFamily(), Null.GetLastScene());
        hv::Canvas Target(Width, Height);
        Target.SetTextMeasurer(Gl.GetTextMeasurer());
        FPicture Picture;
        if (bWithHud)
        {
            AZvkHUD* Hud = dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD());
            Hud->DrawFrame(Target, *Pawn, FZvkLocalProfile::Get().GetPreferences());
            // Picks the speed digits out of all HUD text by their font and by having no outline;
            // text in that font with an outline is passed over.
            for (const hv::CanvasItem& Item : Target.GetItems())
                if (Item.Type == hv::CanvasItem::Kind::Text && Item.FontPath == "/Game/UI/FF_XoloniumBold.FF_XoloniumBold" && Item.OutlineSize == 0.0)
                    Picture.SpeedDigits.push_back(Item);
            // Kept for the digit checks, which need each item's size after its scale. It is set
            // only when the HUD is painted, so that picture must come before
            // ExpectDigitsDrawnWhereLaidOut.
            Measure = [Measurer = Gl.GetTextMeasurer()](const hv::CanvasItem& Item, double& W, double& H) {
                Measurer->Measure(Item.Text, Item.FontPath, Item.FontSize * Item.Scale, W, H);
            };
        }
        // Without the HUD the canvas is empty, but both pictures still take the same path through
        // the renderer.
        Gl.DrawCanvas(Target);
        Gl.EndFrame();
        int32_t W = 0;
        int32_t H = 0;
        EXPECT_TRUE(Gl.ReadPixels(Picture.Rgba, W, H));
        EXPECT_EQ(W, Width);
        EXPECT_EQ(H, Height);
        return Picture;
    }

    // Pixels of the box that the HUD turned to within 40 of the colour.
    int32_t PixelsTurnedTo(const FPicture& With, const FPicture& Without, double X, double Y, double W, double H, const hv::LinearColor& Colour) const
    {
        int32_t Count = 0;
        for (int32_t Py = std::max(0, static_cast<int32_t>(Y)); Py < std::min(Height, static_cast<int32_t>(Y + H)); ++Py)
            for (int32_t Px = std::max(0, static_cast<int32_t>(X)); Px < std::min(Width, static_cast<int32_t>(X + W)); ++Px)
            {
                const uint8_t* On = With.At(Px, Py);
                const uint8_t* Off = Without.At(Px, Py);
                // All three channels must be close, alpha is ignored: for a channel of 1.0, 216 to
                // 255 pass and 215, exactly 40 away, does not.
                const auto Near = [&](const uint8_t* P) {
                    return std::abs(P[0] - Colour.R * 255) < 40 && std::abs(P[1] - Colour.G * 255) < 40 && std::abs(P[2] - Colour.B * 255) < 40;
                };
                // A background pixel that already had the colour does not count, so a bright
                // course cannot pass for a digit.
                Count += Near(On) && !Near(Off);
            }
        return Count;
    }

    // Unlike PixelsTurnedTo, this counts a difference of even one step in red, green or blue,
    // whatever the colour. The box is clipped to the picture and alpha is left out.
    int32_t PixelsChanged(const FPicture& With, const FPicture& Without, double X, double Y, double W, double H) const
    {
        int32_t Count = 0;
        for (int32_t Py = std::max(0, static_cast<int32_t>(Y)); Py < std::min(Height, static_cast<int32_t>(Y + H)); ++Py)
            for (int32_t Px = std::max(0, static_cast<int32_t>(X)); Px < std::min(Width, static_cast<int32_t>(X + W)); ++Px)
                Count += std::memcmp(With.At(Px, Py), Without.At(Px, Py), 3) != 0;
        return Count;
    }

    void ExpectDigitsDrawnWhereLaidOut(const FPicture& With, const FPicture& Without, const std::string& What)
    {
        // Leaves this function at once when no digit was found, since front() below needs at least
        // one. The calling test carries on.
        ASSERT_FALSE(With.SpeedDigits.empty()) << What;
        double Top = 1e9;
        double Bottom = 0;
        for (const hv::CanvasItem& Digit : With.SpeedDigits)
        {
            double W = 0;
            double H = 0;
            Measure(Digit, W, H);
            // A twentieth of the box is enough, as a glyph covers only part of it: a 40 by 60 box
            // needs more than 120 pixels. A box measured as empty fails too, because 0 is not
            // greater than 0.
            EXPECT_GT(PixelsTurnedTo(With, Without, Digit.X, Digit.Y, W, H, Digit.Color), W * H * 0.05) << What << ": digit " << Digit.Text;
            Top = std::min(Top, Digit.Y);
            Bottom = std::max(Bottom, Digit.Y + H);
        }
        // Between the screen's centre and the number nothing is drawn.
        const double Band = Bottom - Top;
        // The checked strip is as high as the digits and ends half that height above them: for
        // digits from 400 to 440 it covers rows 340 to 380, 300 pixels wide from the first digit's
        // left edge.
        EXPECT_EQ(PixelsChanged(With, Without, With.SpeedDigits.front().X, Top - 1.5 * Band, 300, Band), 0) << What;
    }

    // Joins the digits in drawing order, which gives the number as read only while the HUD draws
    // them left to right.
    std::string Shown(const FPicture& Picture) const
    {
        std::string Text;
        for (const hv::CanvasItem& Digit : Picture.SpeedDigits)
            Text += Digit.Text;
        return Text;
    }

    uint64_t FrameNumber = 0;
    // Empty until the first picture with the HUD; calling it before that would throw.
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
    Pawn->SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->ViewYaw));
    LeaveMenu();

    std::vector<std::string> Speeds;
    for (uint64_t Stop : {90u, 250u})
    {
        // The simulation's own tick count decides when to stop, not the number of steps made here.
        while (Pawn->Sim.tick_count < Stop)
            Game->Step(1, 0.008f);
        const FPicture Without = Paint(*Gl, false);
        const FPicture With = Paint(*Gl, true);
        char Expected[32];
        // Takes the speed straight from the simulation state, rounded to a whole number, to
        // compare with the text the HUD drew.
        std::snprintf(Expected, sizeof Expected, "%.0f", zvk_ps_horizontal_speed(&Pawn->Sim.current));
        EXPECT_EQ(Shown(With), Expected);
        ExpectDigitsDrawnWhereLaidOut(With, Without, "tick " + std::to_string(Stop));
        Speeds.push_back(Shown(With));
        // Pictures are written only when this variable names a folder, for looking at them by eye.
        if (const char* Folder = std::getenv("ZVK_HUD_PICTURE_DIR"))
        {
            hv::Image Picture{Width, Height, With.Rgba};
            EXPECT_TRUE(hv::WritePngFile(std::string(Folder) + "/hud_tick" + std::to_string(Stop) + ".png", Picture, Error)) << Error;
        }
    }
    // Catches digits that stay the same between ticks 90 and 250.
    EXPECT_NE(Speeds[0], Speeds[1]);
}
