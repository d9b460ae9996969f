// The HUD's emoji pictures come from the catalogue's atlas pages: which
// page and which region, and that a name draws them without being told.
#include "Game/Hud/Instruments/ZvkHudCodedText.h"
#include "Game/Hud/Public/Tests/ZvkHudEmojiFixture.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

// Cells are 34 px on a 1020 px page, 30 to a row and 900 to a page; the
// picture is the 32 px inside a 1 px border.
TEST(ZvkHudEmojiAtlas, EachEntryFindsItsPageAndTheInsideOfItsCell)
{
    const FZvkHudEmojiFolder Folder("hud-emoji-pages", 931);
    const FZvkEmojiCatalog Catalog = Folder.Read();
    ASSERT_EQ(Catalog.GetEntries().size(), 931u);
    const FZvkAtlasEmojiSheets Sheets(Catalog);
    struct FCase
    {
        int32_t Index;
        const char* Page;
        double U, V;
    };
    const FCase Cases[] = {
        {0, "atlas-0.png", 1.0 / 1020, 1.0 / 1020},     {31, "atlas-0.png", 35.0 / 1020, 35.0 / 1020},
        {899, "atlas-0.png", 987.0 / 1020, 987.0 / 1020}, {900, "atlas-1.png", 1.0 / 1020, 1.0 / 1020},
        {929, "atlas-1.png", 987.0 / 1020, 1.0 / 1020}, {930, "atlas-1.png", 1.0 / 1020, 35.0 / 1020},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Index);
        FZvkEmojiBrush Brush;
        ASSERT_TRUE(Sheets.FindBrush(Catalog.GetEntries()[Case.Index], Brush));
        EXPECT_EQ(std::filesystem::path(Brush.SheetPath), Folder.Path / Case.Page);
        EXPECT_NEAR(Brush.Uv.U, Case.U, 1e-6);
        EXPECT_NEAR(Brush.Uv.V, Case.V, 1e-6);
        EXPECT_NEAR(Brush.Uv.UL, 32.0 / 1020, 1e-6);
        EXPECT_NEAR(Brush.Uv.VL, 32.0 / 1020, 1e-6);
    }
    // An entry the catalogue does not hold, and a catalogue of no folder.
    FZvkEmojiEntry Stranger;
    Stranger.Index = 3;
    FZvkEmojiBrush Brush;
    EXPECT_FALSE(Sheets.FindBrush(Stranger, Brush));
    const std::string Tsv = "\xF0\x9F\x98\x80\tgrinning\tgrinning face\t-\t-\t-\t0\n";
    const FZvkEmojiCatalog FromBytes = FZvkEmojiCatalog::FromBytes(std::vector<uint8_t>(Tsv.begin(), Tsv.end()));
    EXPECT_FALSE(FZvkAtlasEmojiSheets(FromBytes).FindBrush(FromBytes.GetEntries()[0], Brush));
}

// With nothing but its catalogue, a name draws each emoji as a tile of the
// atlas page, the page read once; a page that is missing leaves the gap.
TEST(ZvkHudEmojiAtlas, ANameDrawsItsEmojiFromTheAtlasPageItLiesOn)
{
    FZvkHudEmojiFolder Folder("hud-emoji-name", 32);
    std::string Error;
    ASSERT_TRUE(Folder.PaintPage(1, 1, Error)) << Error;
    const FZvkEmojiCatalog Catalog = Folder.Read();
    ASSERT_EQ(Catalog.GetEntries().size(), 32u);
    FZvkHudTestScene Scene;
    const std::string Name = "^1A" + ZvkHudEmojiUtf8(0x1F300 + 31) + "b";
    ZvkDrawCodedText(Scene.Hud, Scene.Fonts.RaceFont, Name, 100, 50, 1.0, 1.0f, {&Catalog, nullptr, nullptr});
    ZvkDrawCodedText(Scene.Hud, Scene.Fonts.RaceFont, Name, 100, 150, 1.0, 1.0f, {&Catalog, nullptr, nullptr});
    const std::vector<hv::CanvasItem> Tiles = Scene.Items(hv::CanvasItem::Kind::Texture);
    ASSERT_EQ(Tiles.size(), 2u);
    // The test font: 20 px a byte, 40 px high, so the tile follows "A".
    EXPECT_DOUBLE_EQ(Tiles[0].X, 120.0);
    EXPECT_DOUBLE_EQ(Tiles[0].Y, 50.0);
    EXPECT_DOUBLE_EQ(Tiles[0].W, 40.0);
    EXPECT_NEAR(Tiles[0].Uv.U, 35.0 / 1020, 1e-6);
    EXPECT_NEAR(Tiles[0].Uv.V, 35.0 / 1020, 1e-6);
    ASSERT_NE(Tiles[0].Image, nullptr);
    EXPECT_EQ(Tiles[0].Image, Tiles[1].Image) << "one texture for the page";
    EXPECT_EQ(Tiles[0].Image->SizeX, 1020);

    const FZvkHudEmojiFolder Bare("hud-emoji-bare", 32);
    const FZvkEmojiCatalog NoPages = Bare.Read();
    FZvkHudTestScene Gap;
    ZvkDrawCodedText(Gap.Hud, Gap.Fonts.RaceFont, Name, 100, 50, 1.0, 1.0f, {&NoPages, nullptr, nullptr});
    EXPECT_TRUE(Gap.Items(hv::CanvasItem::Kind::Texture).empty());
    const std::vector<hv::CanvasItem> Texts = Gap.Items(hv::CanvasItem::Kind::Text);
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_DOUBLE_EQ(Texts[1].X, 160.0) << "the missing picture keeps its square";
}
