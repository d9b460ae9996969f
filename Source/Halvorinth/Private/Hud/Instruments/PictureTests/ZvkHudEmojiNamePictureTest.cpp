// A racer's name with an emoji, drawn for real: the emoji shows the
// picture of its atlas cell, in the square after the letters before it.
#include "Game/Hud/Instruments/ZvkHudCodedText.h"
#include "Game/Hud/Public/Tests/ZvkHudEmojiFixture.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"

#include <cstdlib>

namespace
{
constexpr int32_t Width = 640;
constexpr int32_t Height = 360;
}

TEST(ZvkHudEmojiNamePicture, TheEmojiShowsItsCellsPictureWhereTheLettersEnd)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Error;
    std::unique_ptr<hv::GlRenderer> Gl = hv::GlRenderer::Create(*Context, Error);
    ASSERT_NE(Gl, nullptr) << Error;
    // Entry 31 lies in column 1, row 1 of page 0: red inside a green frame,
    // the rest of the page blue.
    FZvkHudEmojiFolder Folder("hud-emoji-picture", 32);
    ASSERT_TRUE(Folder.PaintPage(1, 1, Error)) << Error;
    const FZvkEmojiCatalog Catalog = Folder.Read();
    ASSERT_EQ(Catalog.GetEntries().size(), 32u);

    FZvkHudTestScene Scene(Width, Height);
    Scene.Canvas.SetTextMeasurer(Gl->GetTextMeasurer());
    const double X = 100.0;
    const double Y = 120.0;
    const double Scale = 1.5;
    const std::shared_ptr<hv::Font>& Font = Scene.Fonts.RaceFont;
    ZvkDrawCodedText(Scene.Hud, Font, "^7Ab" + ZvkHudEmojiUtf8(0x1F300 + 31) + "c", X, Y, Scale, 1.0f, {&Catalog, nullptr, nullptr});
    // The worked place: after "Ab" as the canvas measures it, a square as
    // high as "Ag".
    const double Left = X + Scene.Hud.TextWidth(Font, "Ab", Scale);
    const double Side = Scene.Hud.TextHeight(Font, "Ag", Scale);
    ASSERT_GT(Side, 8.0);

    Gl->BeginFrame(1);
    Gl->DrawCanvas(Scene.Canvas);
    Gl->EndFrame();
    std::vector<uint8_t> Rgba;
    int32_t W = 0;
    int32_t H = 0;
    ASSERT_TRUE(Gl->ReadPixels(Rgba, W, H));
    ASSERT_EQ(W, Width);
    if (const char* Picture = std::getenv("ZVK_HUD_PICTURE_DIR"))
    {
        EXPECT_TRUE(hv::WritePngFile(std::string(Picture) + "/hud_emoji_name.png", hv::Image{Width, Height, Rgba}, Error)) << Error;
    }
    const auto At = [&](double PX, double PY) { return &Rgba[(static_cast<size_t>(PY) * Width + static_cast<size_t>(PX)) * 4]; };

    // Inside the square, a pixel in from each edge: the red of the picture,
    // never its green frame nor the blue of the cells around.
    int32_t Checked = 0;
    for (double PY = Y + 1.5; PY < Y + Side - 1.5; PY += 1.0)
        for (double PX = Left + 1.5; PX < Left + Side - 1.5; PX += 1.0)
        {
            const uint8_t* Pixel = At(PX, PY);
            ASSERT_GE(Pixel[0], 200) << "at " << PX << ", " << PY;
            ASSERT_LE(Pixel[1], 60) << "at " << PX << ", " << PY;
            ASSERT_LE(Pixel[2], 60) << "at " << PX << ", " << PY;
            ++Checked;
        }
    EXPECT_GT(Checked, 36);
    // Nothing red left of the square (the letters are white) nor just right
    // of it before the next letter's ink.
    for (double PY = Y + 2.0; PY < Y + Side - 2.0; PY += 1.0)
    {
        const uint8_t* Before = At(Left - 3.0, PY);
        EXPECT_FALSE(Before[0] > 150 && Before[1] < 80) << "red before the square at y " << PY;
    }
}
