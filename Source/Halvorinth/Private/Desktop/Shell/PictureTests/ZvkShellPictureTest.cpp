#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

// The desktop drawn for real through OpenGL: the taskbar along the bottom
// and one open window. Expected colours are worked from the palette's CSS
// texts: gradients mix their stops' sRGB bytes by the pixel centre's place
// between them, a line of alpha a over a colour c shows c + (line - c) x a.
namespace
{
constexpr int32_t Width = 640;
constexpr int32_t Height = 360;

struct FRgb
{
    double R, G, B;
};

FRgb Mix(FRgb A, FRgb B, double Fraction)
{
    return {A.R + (B.R - A.R) * Fraction, A.G + (B.G - A.G) * Fraction, A.B + (B.B - A.B) * Fraction};
}

class DesktopPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        Context = hv::GlContext::Create({"desktop pictures", 64, 64, true, false}, Problem);
        if (!Context)
            GTEST_SKIP() << "no OpenGL context: " << Problem;
        Shaper = hv::HarfBuzzShaper::Create(Problem);
        ASSERT_TRUE(Shaper) << Problem;
        ZvkRegisterUiFonts(*Shaper);
        Painter = hv::UiGlPainter::Create(Textures, Shaper, Problem);
        ASSERT_TRUE(Painter) << Problem;
        App = std::make_unique<hv::UiApp>(Shaper, hv::UiVec{float(Width), float(Height)});
    }

    void Draw(const std::string& Name)
    {
        hv::GlFramebuffer Target;
        Target.Ensure(Width, Height, hv::GlColorFormat::Rgba8, false);
        Target.Bind();
        Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
        App->RunFrame(1.0f / 60.0f);
        Painter->Paint(App->GetDrawList(), Width, Height);
        Target.ReadRgba8(Pixels);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const std::filesystem::path Folder(ZVK_KIT_PICTURE_DIR);
        std::filesystem::create_directories(Folder);
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((Folder / (Name + ".png")).string(), hv::Image{Width, Height, Pixels}, Error)) << Error;
    }

    const uint8_t* At(int32_t X, int32_t Y) const { return &Pixels[(static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4]; }
    void Expect(int32_t X, int32_t Y, FRgb Expected, const std::string& What) const
    {
        const uint8_t* P = At(X, Y);
        EXPECT_NEAR(P[0], Expected.R, 2.5) << What << " red at " << X << "," << Y;
        EXPECT_NEAR(P[1], Expected.G, 2.5) << What << " green at " << X << "," << Y;
        EXPECT_NEAR(P[2], Expected.B, 2.5) << What << " blue at " << X << "," << Y;
    }

    std::string Problem;
    // First made, last gone: everything below draws in it.
    std::unique_ptr<hv::GlContext> Context;
    std::shared_ptr<hv::HarfBuzzShaper> Shaper;
    hv::GlTextureCache Textures;
    std::unique_ptr<hv::UiGlPainter> Painter;
    std::unique_ptr<hv::UiApp> App;
    std::vector<uint8_t> Pixels;
};
}

TEST_F(DesktopPicture, TheTaskbarAndAnOpenWindow)
{
    // The expected colours are the gradients' own: the look is made here
    // without the game's content, so without its grain. A look that an
    // earlier test in this process made with the content lays the grain
    // over them, and this test names no content folder to draw it from.
    if (FZvkUiStyle::GrainBrush())
        GTEST_SKIP() << "the look was made with the game's grain by an earlier test in this process";
    hv::FrameTicker Ticker;
    const auto Manager = FZvkWindowManager::Make(&Ticker);
    Manager->MotionEnabled = [] { return false; };
    SZvkShell::FArguments Arguments;
    Arguments.WindowManager = Manager;
    // An empty tray: the bar's own colours show at its right end.
    Arguments.Tray = hv::MakeWidget<hv::SizeBox>();
    const auto Shell = SZvkShell::Make(std::move(Arguments));
    App->AddLayer(Shell);
    FZvkWindowSpec Spec;
    Spec.Id = "Win.Online";
    Spec.Title = std::string("Messenger");
    Spec.Position = {40, 40};
    Spec.Size = {300, 200};
    Manager->OpenWindow(Spec, EZvkWindowState::Open);
    // The first frame tells the manager the desktop's size.
    App->RunFrame(1.0f / 60.0f);
    Draw("desktop_taskbar_window");

    // The bar is rows 320 to 359. Above it the one-unit "TaskbarEdge" #07080b.
    Expect(636, 319, {0x07, 0x08, 0x0b}, "the edge above the bar");
    // Its top row: "TaskbarLight" white at .3 over "Taskbar" at 0.5 / 40,
    // between #575d6a at 0 and #3c414c at 12 %.
    const FRgb Top = Mix({0x57, 0x5d, 0x6a}, {0x3c, 0x41, 0x4c}, (0.5 / 40.0) / 0.12);
    Expect(636, 320, Mix(Top, {255, 255, 255}, 0.3), "the light top row");
    // Row 350, 30.5 / 40 down: between #3c414c at 12 % and #2d313a at 100 %,
    // right of the status display (its 5 and the tray's 4 of padding).
    Expect(636, 350, Mix({0x3c, 0x41, 0x4c}, {0x2d, 0x31, 0x3a}, (30.5 / 40.0 - 0.12) / 0.88), "the bar");
    // The window's metal face at row 200, 160.5 / 200 down its 200 rows:
    // "Metal" between #383d48 at 30 % and #2d313b at 100 %.
    Expect(190, 200, Mix({0x38, 0x3d, 0x48}, {0x2d, 0x31, 0x3b}, (160.5 / 200.0 - 0.3) / 0.7), "the window's face");
    // Nothing drawn beyond the window and its shadow.
    Expect(600, 20, {0, 0, 0}, "the empty desktop");
    // The active caption, rows 40 to 69, is blue (right of its title, left of
    // its buttons) with a white title.
    const uint8_t* Caption = At(200, 55);
    EXPECT_GT(Caption[2] - Caption[0], 30) << "the blue active caption";
    int32_t White = 0;
    for (int32_t Y = 40; Y < 70; ++Y)
        for (int32_t X = 40; X < 340; ++X)
            White += At(X, Y)[0] > 225 && At(X, Y)[1] > 225 && At(X, Y)[2] > 225 ? 1 : 0;
    EXPECT_GT(White, 20) << "the title";
    // The shell, and with it the manager, goes before the test's ticker.
    App->RemoveLayer(Shell);
}
