// A demo's grenade gets its fuse bar over the demo's picture when the
// player keeps the fuse bars on, drawn for real through OpenGL.
#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"

#include "Game/Hud/Public/ZvkHud.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;

using FPixels = std::vector<uint8_t>;

const uint8_t* At(const FPixels& Rgba, int32_t X, int32_t Y)
{
    return &Rgba[(static_cast<size_t>(Y) * Width + X) * 4];
}

// The display value of a linear channel: the sRGB encoding, in 0..255.
double Encoded(double Linear)
{
    const double C = std::clamp(Linear, 0.0, 1.0);
    return 255.0 * (C <= 0.0031308 ? C * 12.92 : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055);
}

class FZvkDemoFuseBarPictureTest : public FZvkDemoPlaybackTest
{
protected:
    // The harness's last scene with the HUD drawn over it as the given
    // preferences have it.
    FPixels Paint(hv::GlRenderer& Gl, const FZvkPreferences& Prefs)
    {
        hv::Canvas Target(Width, Height);
        Target.SetTextMeasurer(Gl.GetTextMeasurer());
        AZvkHUD* Hud = dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD());
        EXPECT_NE(Hud, nullptr);
        if (Hud)
            Hud->DrawFrame(Target, *Pawn, Prefs);
        const hv::NullRenderer& Null = Game->GetRenderer();
        Gl.BeginFrame(++FrameNumber);
        Gl.RenderScene(Null.GetLastFamily(), Null.GetLastScene());
        Gl.DrawCanvas(Target);
        Gl.EndFrame();
        FPixels Rgba;
        int32_t W = 0;
        int32_t H = 0;
        EXPECT_TRUE(Gl.ReadPixels(Rgba, W, H));
        EXPECT_EQ(W, Width);
        EXPECT_EQ(H, Height);
        return Rgba;
    }

    uint64_t FrameNumber = 0;
};
}

// The grenade lies 100 units straight ahead of the demo's eye (26 above the
// racer, along the recorded view), with 1500 of its 2500 ms left. It is
// seen at the canvas centre; its top, 8 units up (4.5 for the trial model),
// focal x 0.08 higher (or 0.045), the focal length being 640 / tan(fov / 2). A bar of 2 x that height, at most
// 24 wide, 4 high (a 1 pixel edge around a 2 pixel fill) stands 2 pixels
// above the top, its fill 0.6 of the 22 inner pixels in orange.
TEST_F(FZvkDemoFuseBarPictureTest, TheDemosGrenadeGetsItsBarWhenTheFuseBarsAreOn)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Error;
    std::unique_ptr<hv::GlRenderer> Gl = hv::GlRenderer::Create(*Context, Error);
    ASSERT_NE(Gl, nullptr) << Error;
    RecordScriptedRun();
    FZvkDemoArchive Recorded;
    ASSERT_TRUE(ZvkLoadDemoFile(ZvkListDemoFiles(ProfileDir + "/Demos").front().Path, Recorded, Error)) << Error;
    const int32_t Shown = StartFrame + 60;
    FZvkDemoFrame Frame;
    ASSERT_TRUE(Recorded.DecodeFrame(Shown, Frame));
    ASSERT_EQ(Frame.PlayerState.pm_flags & ZVK_PMF_DUCKED, 0) << "standing: the eye is 26 up";
    const float* Origin = Frame.PlayerState.origin;
    const double Pitch = Frame.PlayerState.view_angles[0] * std::numbers::pi / 180.0;
    const double Yaw = Frame.PlayerState.view_angles[1] * std::numbers::pi / 180.0;
    const float Grenade[3] = {static_cast<float>(Origin[0] + 100.0 * std::cos(Pitch) * std::cos(Yaw)),
                              static_cast<float>(Origin[1] + 100.0 * std::cos(Pitch) * std::sin(Yaw)),
                              static_cast<float>(Origin[2] + 26.0 - 100.0 * std::sin(Pitch))};

    FZvkDemoArchive Throwing;
    Throwing.Meta = Recorded.Meta;
    std::vector<uint8_t> Payload;
    for (int32_t Index = 0; Index < Recorded.FrameCount(); ++Index)
    {
        ASSERT_TRUE(Recorded.DecodeFrame(Index, Frame));
        zvk_weapon_state& Weapons = Frame.PlayerState.weapon_section.state;
        Weapons.armed = 1;
        Weapons.projectiles[5] = {{Grenade[0], Grenade[1], Grenade[2]}, {0.0f, 0.0f, 0.0f}, 3, 1500};
        ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
        Throwing.AppendPayload(Payload);
    }
    ASSERT_TRUE(Playback().OpenDemo(std::move(Throwing), EZvkDemoPlayerMode::Local)) << Playback().GetStatusText();
    Playback().Seek(Shown * Recorded.Meta.TickMs * 0.001);
    Playback().Pause();
    Game->Step(2, 1.0f / 60.0f);
    ASSERT_TRUE(Playback().IsPlaying());

    hv::MinimalViewInfo Eye;
    Game->GetPlayer()->GetPlayerView(0.0f, Eye);
    const double Focal = 0.5 * Width / std::tan(Eye.FieldOfView * std::numbers::pi / 360.0);
    // The trial grenade model is smaller: its top is 4.5 up.
    const double Top = ZvkGrenadeTrialActive(ZvkIsQ3LookActive(FZvkLocalProfile::Get().GetPreferences())) ? 4.5 : 8.0;
    const double Rise = Focal * Top / 100.0;
    const int32_t BarWidth = static_cast<int32_t>(std::lround(std::max(13.0, std::min(2.0 * Rise, 24.0))));
    const int32_t BarX = static_cast<int32_t>(std::lround(Width / 2.0 - BarWidth / 2.0));
    const int32_t BarY = static_cast<int32_t>(std::lround(Height / 2.0 - Rise - 2.0)) - 4;
    const int32_t Filled = static_cast<int32_t>(std::ceil(0.6 * (BarWidth - 2)));

    FZvkPreferences Prefs = FZvkLocalProfile::Get().GetPreferences();
    Prefs.grenadeFuseBar = false;
    const FPixels Off = Paint(*Gl, Prefs);
    Prefs.grenadeFuseBar = true;
    const FPixels On = Paint(*Gl, Prefs);

    // The fill's middle row: orange where filled, the dark back beyond.
    const std::array<double, 3> Orange = {Encoded(0.96), Encoded(0.67), Encoded(0.22)};
    const std::array<double, 3> Back = {Encoded(0.018), Encoded(0.025), Encoded(0.034)};
    const int32_t Row = BarY + 2;
    struct FSpot
    {
        const char* What;
        int32_t X;
        int32_t Y;
        bool bFilled;
    };
    const FSpot Spots[] = {
        {"fill's start", BarX + 1, Row, true},
        {"fill's end", BarX + Filled, Row, true},
        {"past the fill", BarX + Filled + 2, Row, false},
        {"top edge", BarX + BarWidth / 2, BarY, false},
        {"bottom edge", BarX + BarWidth / 2, BarY + 3, false},
    };
    for (const FSpot& Spot : Spots)
    {
        const uint8_t* Scene = At(Off, Spot.X, Spot.Y);
        const uint8_t* Drawn = At(On, Spot.X, Spot.Y);
        for (size_t C = 0; C < 3; ++C)
        {
            const double Expected = Spot.bFilled ? Orange[C] : Back[C] * 0.91 + Scene[C] * 0.09;
            EXPECT_NEAR(Drawn[C], Expected, 3.0) << Spot.What << " channel " << C;
        }
    }
    // Left of the bar and above it the picture is the one without bars.
    for (const auto& [X, Y] : {std::pair{BarX - 2, Row}, std::pair{BarX + BarWidth / 2, BarY - 2}})
        EXPECT_EQ(std::memcmp(At(On, X, Y), At(Off, X, Y), 3), 0) << X << ", " << Y;
    // Off, nothing of the bar's colours stands where it would.
    const uint8_t* Plain = At(Off, BarX + 1, Row);
    EXPECT_GT(std::abs(Plain[0] - Orange[0]) + std::abs(Plain[1] - Orange[1]) + std::abs(Plain[2] - Orange[2]), 30.0);
}
