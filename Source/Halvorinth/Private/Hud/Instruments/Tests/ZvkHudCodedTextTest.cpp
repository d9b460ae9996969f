#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudCodedText.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

TEST(ZvkHudCodedText, RunsTakeTheirColoursAndAnOutlineThatStandsOut)
{
    FZvkHudTestScene Scene;
    // Palette red, then palette black: a dark run gets the light outline.
    ZvkDrawCodedText(Scene.Hud, Scene.Fonts.RaceFont, "^1Ab^0Cd", 100, 50, 1.0, 0.5f);
    const std::vector<hv::CanvasItem> Runs = Scene.Items(hv::CanvasItem::Kind::Text);
    ASSERT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Runs[0].Text, "Ab");
    EXPECT_EQ(Runs[1].Text, "Cd");
    EXPECT_DOUBLE_EQ(Runs[0].X, 100);
    EXPECT_DOUBLE_EQ(Runs[1].X, 140) << "two 20 px glyphs later";
    EXPECT_NEAR(Runs[0].Color.A, 0.5, 1e-6);
    ZvkExpectColour(Runs[0].OutlineColor, {0.0f, 0.0f, 0.0f, 0.4f}, "bright run: black outline at 0.8 alpha");
    ZvkExpectColour(Runs[1].OutlineColor, ZvkHudToDisplay({0.32f, 0.38f, 0.42f, 0.45f}), "dark run: grey outline at 0.9 alpha");
    // Only the four visible glyphs count, 4 x 20 = 80; the two codes add nothing.
    EXPECT_DOUBLE_EQ(ZvkMeasureCodedText(Scene.Hud, Scene.Fonts.RaceFont, "^1Ab^0Cd", 1.0), 80);
    EXPECT_DOUBLE_EQ(ZvkMeasureCodedText(Scene.Hud, Scene.Fonts.RaceFont, "", 1.0), 0);
}

namespace
{
// One emoji, U+1F600, as the catalogue file lists it.
FZvkEmojiCatalog OneEmojiCatalog()
{
    const std::string Tsv = "\xF0\x9F\x98\x80\tgrinning\tgrinning face\t\t\t\t0\n";
    return FZvkEmojiCatalog::FromBytes(std::vector<uint8_t>(Tsv.begin(), Tsv.end()));
}

struct FOneSheet : IZvkEmojiSheets
{
    // Fills the brush whatever the entry, and the result tells whether it applies: only index 0,
    // the catalogue's single entry, has one. The path must match the key the test puts in the
    // cache.
    bool FindBrush(const FZvkEmojiEntry& Entry, FZvkEmojiBrush& Out) const override
    {
        Out.SheetPath = "sheet";
        Out.Uv = {0.25, 0.5, 0.25, 0.25};
        return Entry.Index == 0;
    }
};
}

// The test font draws every byte 20 px wide and 40 px high at scale 1, so
// an emoji takes a 40 px square.
TEST(ZvkHudCodedText, EmojiMeasureAsSquaresOfTheTextHeight)
{
    FZvkHudTestScene Scene;
    const FZvkEmojiCatalog Catalog = OneEmojiCatalog();
    ASSERT_EQ(Catalog.GetEntries().size(), 1u);
    // Sheets and cache are left null, as the width depends on the text height alone.
    const FZvkCodedTextEmoji Emoji{&Catalog, nullptr, nullptr};
    struct FCase
    {
        const char* Text;
        double Scale, Width;
    };
    // The third text is 20 + 40 + 20 = 80. Its literal is split before "b" because "b" is a hex
    // digit and would otherwise be read as part of the \x80 escape.
    const FCase Cases[] = {{"\xF0\x9F\x98\x80", 1.0, 40.0}, {"\xF0\x9F\x98\x80", 0.5, 20.0}, {"^1A\xF0\x9F\x98\x80" "b", 1.0, 80.0}, {"", 1.0, 0.0}};
    for (const FCase& Case : Cases)
        EXPECT_DOUBLE_EQ(ZvkMeasureCodedText(Scene.Hud, Scene.Fonts.RaceFont, Case.Text, Case.Scale, Emoji), Case.Width) << Case.Text;
}

TEST(ZvkHudCodedText, EmojiTilesComeFromTheirSheetOrLeaveAGap)
{
    const FZvkEmojiCatalog Catalog = OneEmojiCatalog();
    const FOneSheet Sheets;
    for (const bool bSheetLoaded : {true, false})
    {
        SCOPED_TRACE(bSheetLoaded);
        FZvkHudTestScene Scene;
        FZvkEmojiSheetCache Cache;
        // The second pass keeps the path in the cache with a null texture: no tile is drawn, yet
        // "b" must still start at 160, so the text doesn't shift once the sheet is there.
        Cache.Sheets["sheet"] = bSheetLoaded ? std::make_shared<hv::Texture>() : nullptr;
        ZvkDrawCodedText(Scene.Hud, Scene.Fonts.RaceFont, "A\xF0\x9F\x98\x80" "b", 100, 50, 1.0, 0.5f, {&Catalog, &Sheets, &Cache});
        const std::vector<hv::CanvasItem> Texts = Scene.Items(hv::CanvasItem::Kind::Text);
        ASSERT_EQ(Texts.size(), 2u);
        EXPECT_EQ(Texts[0].Text, "A");
        EXPECT_EQ(Texts[1].Text, "b");
        EXPECT_DOUBLE_EQ(Texts[1].X, 160.0) << "20 px of A, then the 40 px square";
        const std::vector<hv::CanvasItem> Tiles = Scene.Items(hv::CanvasItem::Kind::Texture);
        ASSERT_EQ(Tiles.size(), bSheetLoaded ? 1u : 0u);
        if (bSheetLoaded)
        {
            // The tile starts where "A" ends, 100 + 20 = 120, level with the text, and takes the
            // text's alpha of 0.5.
            EXPECT_DOUBLE_EQ(Tiles[0].X, 120.0);
            EXPECT_DOUBLE_EQ(Tiles[0].Y, 50.0);
            EXPECT_DOUBLE_EQ(Tiles[0].W, 40.0);
            EXPECT_DOUBLE_EQ(Tiles[0].H, 40.0);
            EXPECT_DOUBLE_EQ(Tiles[0].Uv.U, 0.25);
            EXPECT_DOUBLE_EQ(Tiles[0].Uv.VL, 0.25);
            EXPECT_FLOAT_EQ(Tiles[0].Color.A, 0.5f);
        }
    }
}
