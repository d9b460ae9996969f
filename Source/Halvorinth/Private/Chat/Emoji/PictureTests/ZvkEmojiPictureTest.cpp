// Emoji drawn through OpenGL from atlas pages painted here: each cell's
// 32 x 32 picture one flat colour, its 1-pixel border magenta (so a picture
// cut from the wrong place shows). Expected pixels are those colours, and
// the name code ^1's #FF0000.
#include "Game/Chat/Emoji/Tests/ZvkEmojiTestCatalog.h"
#include "Game/Chat/Public/ZvkEmojiPicker.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

namespace
{
constexpr int32_t Width = 480;
constexpr int32_t Height = 420;

struct FRgb
{
    // Signed and wider than a byte, so that Count can subtract channels and get a negative
    // difference.
    int32_t R, G, B;
};

constexpr FRgb Magenta{255, 0, 255};

// Cell i's colour: a few distinct flat colours, none magenta.
FRgb CellColor(int32_t Index)
{
    constexpr FRgb Colors[] = {{0, 0, 255}, {0, 200, 0}, {255, 160, 0}, {0, 200, 200}};
    return Colors[Index % 4];
}

// An atlas page whose first Count cells hold their flat colours.
void WriteAtlas(const std::filesystem::path& Folder, int32_t Count)
{
    // A row holds 30 cells of 34 pixels, which makes 1020. Cells past Count stay fully
    // transparent.
    hv::Image Page{1020, 1020, std::vector<uint8_t>(1020 * 1020 * 4, 0)};
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        // Cells run left to right, then down: cell 31 is column 1 of row 1, at (34, 34).
        const int32_t Left = Index % 30 * 34, Top = Index / 30 * 34;
        for (int32_t Y = 0; Y < 34; ++Y)
            for (int32_t X = 0; X < 34; ++X)
            {
                // Offsets 0 and 33 are the border, which leaves 1 to 32 for the picture.
                const bool bBorder = X == 0 || Y == 0 || X == 33 || Y == 33;
                const FRgb Color = bBorder ? Magenta : CellColor(Index);
                uint8_t* P = &Page.Rgba[(static_cast<size_t>(Top + Y) * 1020 + static_cast<size_t>(Left + X)) * 4];
                P[0] = static_cast<uint8_t>(Color.R);
                P[1] = static_cast<uint8_t>(Color.G);
                P[2] = static_cast<uint8_t>(Color.B);
                P[3] = 255;
            }
    }
    std::string Error;
    ASSERT_TRUE(hv::WritePngFile((Folder / "atlas-0.png").string(), Page, Error)) << Error;
}

// Gives each test its own OpenGL context, UI app, painter and a 40-entry catalogue with a painted
// atlas. A test places widgets on the stage, calls Draw to fill Pixels, then checks them with
// Count.
class EmojiPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        Context = hv::GlContext::Create({"emoji pictures", 64, 64, true, false}, Problem);
        // A machine without OpenGL skips the test, while a failure in any later step fails it.
        if (!Context)
            GTEST_SKIP() << "no OpenGL context: " << Problem;
        Shaper = hv::HarfBuzzShaper::Create(Problem);
        ASSERT_TRUE(Shaper) << Problem;
        ZvkRegisterUiFonts(*Shaper);
        Painter = hv::UiGlPainter::Create(Textures, Shaper, Problem);
        ASSERT_TRUE(Painter) << Problem;
        App = std::make_unique<hv::UiApp>(Shaper, hv::UiVec{float(Width), float(Height)});
        Stage = hv::MakeWidget<hv::Overlay>();
        App->AddLayer(Stage);
        {
            // The inner block closes the stream, so the text is on disk before LoadFile reads it.
            std::ofstream File(Folder.Path / "catalog.tsv", std::ios::binary);
            File << ZvkTestEmojiCatalogText();
        }
        WriteAtlas(Folder.Path, 40);
        Catalog = FZvkEmojiCatalog::LoadFile((Folder.Path / "catalog.tsv").string());
        // The number must match the cells painted above, or some entries would point at
        // transparent cells.
        ASSERT_EQ(Catalog.GetEntries().size(), 40u);
    }

    void Place(std::shared_ptr<hv::Widget> Content, float X, float Y)
    {
        // The padding serves as the position: the content's top left corner lands at (X, Y) of the
        // stage.
        Stage->AddSlot(std::move(Content)).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({X, Y, 0.0f, 0.0f});
    }

    void Draw(const std::string& Name)
    {
        // Drawing goes to an offscreen target of the stage's full size, as the context itself was
        // created at only 64 x 64.
        hv::GlFramebuffer Target;
        Target.Ensure(Width, Height, hv::GlColorFormat::Rgba8, false);
        Target.Bind();
        Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
        // Two frames run, and only the draw list left by the second is painted.
        App->RunFrame(1.0f / 60.0f);
        App->RunFrame(1.0f / 60.0f);
        Painter->Paint(App->GetDrawList(), Width, Height);
        Target.ReadRgba8(Pixels);
        // The default framebuffer is bound again before Target goes out of scope.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::string Error;
        // A failed write is reported but does not stop the test, since the checks use Pixels and
        // not the file.
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), hv::Image{Width, Height, Pixels}, Error))
            << Error;
    }

    // Pixels within Slack of a colour, and the box around them.
    int32_t Count(FRgb Color, int32_t Slack, hv::UiRect* OutBox = nullptr) const
    {
        // The bounds start inside out, so the first match sets all four.
        int32_t Found = 0, Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1;
        for (int32_t Y = 0; Y < Height; ++Y)
            for (int32_t X = 0; X < Width; ++X)
            {
                const uint8_t* P = &Pixels[(static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4];
                // Each channel must be within Slack by itself; the differences are not added up.
                if (std::abs(P[0] - Color.R) > Slack || std::abs(P[1] - Color.G) > Slack || std::abs(P[2] - Color.B) > Slack)
                    continue;
                ++Found;
                Left = std::min(Left, X), Top = std::min(Top, Y), Right = std::max(Right, X), Bottom = std::max(Bottom, Y);
            }
        // The right and bottom pixels are part of the box, hence the + 1: columns 40 to 71 are 32
        // wide. Without a match OutBox is left as it was.
        if (OutBox && Found > 0)
            *OutBox = {float(Left), float(Top), float(Right - Left + 1), float(Bottom - Top + 1)};
        return Found;
    }

    std::string Problem;
    // Members are destroyed in reverse order, so the painter and the textures go while the context
    // still exists. Keep Context declared before them.
    std::unique_ptr<hv::GlContext> Context;
    std::shared_ptr<hv::HarfBuzzShaper> Shaper;
    hv::GlTextureCache Textures;
    std::unique_ptr<hv::UiGlPainter> Painter;
    std::unique_ptr<hv::UiApp> App;
    std::shared_ptr<hv::Overlay> Stage;
    std::vector<uint8_t> Pixels;
    FZvkEmojiTestFolder Folder{"emoji-pictures"};
    FZvkEmojiCatalog Catalog;
};
}

TEST_F(EmojiPicture, AColouredNameDrawsItsEmojiAsThePictureOfItsCell)
{
    // "^1AB" then entry 0 (blue) at a 32 px name font: red letters, then a
    // 32 x 32 blue square right of them, level with the text.
    FZvkColoredNameArgs Look;
    Look.Name = "^1AB\xF0\x9F\x98\x80";
    Look.NameFont = ZvkUiWidgetFont(32.0f, true);
    Look.EmojiCatalog = &Catalog;
    // A fully transparent shadow keeps dark pixels from mixing with the colours counted below.
    Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    Place(SZvkColoredName::Make(std::move(Look)), 40.0f, 40.0f);
    Draw("emoji_coloured_name");

    hv::UiRect Red, Blue;
    EXPECT_GT(Count({255, 0, 0}, 8, &Red), 60) << "the ^1 letters";
    // This one is an ASSERT because the checks below mean nothing if Blue was never filled in.
    ASSERT_GT(Count({0, 0, 255}, 6, &Blue), 0) << "the emoji's cell";
    EXPECT_NEAR(Blue.W, 32.0f, 1.0f);
    EXPECT_NEAR(Blue.H, 32.0f, 1.0f);
    // The box alone would also fit a hollow square. 900 of 1024 pixels leaves room for blended
    // edges.
    EXPECT_GE(Count({0, 0, 255}, 6), 30 * 30) << "the square is filled";
    // The wide slack also catches border pixels that filtering has mixed a little with their
    // neighbours.
    EXPECT_EQ(Count(Magenta, 60), 0) << "nothing of the cell's border";
    EXPECT_GE(Blue.X, Red.Right() - 1.0f) << "after the letters";
    // Together with the next check this only asks that the two boxes overlap vertically, not that
    // their edges line up.
    EXPECT_LT(Blue.Y, Red.Bottom()) << "on the same line";
    EXPECT_GT(Blue.Bottom(), Red.Y);
}

TEST_F(EmojiPicture, ThePickerShowsTheAtlasCellsOfItsGrid)
{
    // A second folder keeps the picker's settings apart from the catalogue and atlas files.
    FZvkEmojiTestFolder Profile{"emoji-picture-profile"};
    FZvkUiSettings Settings{Profile.Path.string()};
    FZvkEmojiPickerArgs Args;
    Args.Catalog = &Catalog;
    Args.Settings = &Settings;
    auto Picker = SZvkEmojiPicker::Make(std::move(Args));
    Place(Picker, 40.0f, 10.0f);
    Draw("emoji_picker");

    // 32 tiles of 28 x 28 on the first page, eight of each colour; the
    // group buttons show their anchors at 19 x 19 besides.
    const int32_t Tile = 28 * 28;
    // Eight tiles of 784 pixels make 6272, and nine tenths of that, 5644, is enough, which allows
    // for blended tile edges. The group buttons can only add to the count.
    for (int32_t Index = 0; Index < 4; ++Index)
        EXPECT_GE(Count(CellColor(Index), 6), 8 * Tile * 9 / 10) << "colour " << Index;
    EXPECT_EQ(Count(Magenta, 60), 0) << "nothing of the cells' borders";
}
