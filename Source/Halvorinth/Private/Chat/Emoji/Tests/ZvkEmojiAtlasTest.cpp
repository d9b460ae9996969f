/*
 * Checks how an emoji's index becomes a cell on an atlas page, how a brush is made from that cell,
 * and when the button face has a picture to show. The brush and face tests write a small catalogue
 * into a temporary folder and load it from there, because pages are looked up as atlas-0.png
 * beside the catalogue file. Order on disk matters: the text file is closed before it is loaded,
 * and each page is written before the catalogue meant to find it.
 */
#include "Game/Chat/Emoji/Tests/ZvkEmojiTestCatalog.h"
#include "Game/Chat/Public/Slots/ZvkEmojiAtlas.h"
#include "Game/Chat/Public/ZvkEmojiButtonFace.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(EmojiAtlas, CellsRunRowByRowOverPagesOfNineHundred)
{
    // Thirty columns by thirty rows make 900 cells to a page, so the cases sit on both sides of
    // each edge. Index 1811 is 1811 - 2 * 900 = 11 on page 2: column 11 of row 0.
    const struct
    {
        int32_t Index, Page, Column, Row;
    } Cases[] = {
        {0, 0, 0, 0}, {1, 0, 1, 0}, {29, 0, 29, 0}, {30, 0, 0, 1}, {899, 0, 29, 29}, {900, 1, 0, 0}, {929, 1, 29, 0}, {930, 1, 0, 1}, {1811, 2, 11, 0},
    };
    for (const auto& Case : Cases)
    {
        const FZvkEmojiCell Cell = ZvkEmojiCellOf(Case.Index);
        EXPECT_EQ(Cell.Page, Case.Page) << Case.Index;
        EXPECT_EQ(Cell.Column, Case.Column) << Case.Index;
        EXPECT_EQ(Cell.Row, Case.Row) << Case.Index;
    }
    // Entry 31 is column 1 of row 1: the picture from (35, 35) to (67, 67).
    const hv::UiRect Region = ZvkEmojiCellOf(31).Region;
    // Cells are 1020 / 30 = 34 pixels apart and the picture starts one pixel inside its cell: 34 +
    // 1 = 35, and 35 + 32 = 67. The region is a fraction of the page.
    EXPECT_FLOAT_EQ(Region.X, 35.0f / 1020.0f);
    EXPECT_FLOAT_EQ(Region.Y, 35.0f / 1020.0f);
    EXPECT_FLOAT_EQ(Region.Right(), 67.0f / 1020.0f);
    EXPECT_FLOAT_EQ(Region.Bottom(), 67.0f / 1020.0f);
}

TEST(EmojiAtlas, BrushesComeFromTheCataloguesFolderAndAMissingPageDrawsNothing)
{
    FZvkEmojiTestFolder Folder("emoji-atlas");
    {
        // The inner block closes the stream, which flushes it; a load inside the block could read
        // an empty file.
        std::ofstream File(Folder.Path / "catalog.tsv", std::ios::binary);
        File << ZvkTestEmojiCatalogText();
    }
    const FZvkEmojiCatalog Without = FZvkEmojiCatalog::LoadFile((Folder.Path / "catalog.tsv").string());
    ASSERT_EQ(Without.GetEntries().size(), 40u);
    // A known entry without its page still gets a brush with a size, so the layout keeps its
    // space. An empty optional is kept for entries outside the catalogue.
    const std::optional<hv::UiBrush> Missing = ZvkEmojiBrush(Without, Without.GetEntries()[3]);
    ASSERT_TRUE(Missing);
    EXPECT_EQ(Missing->DrawAs, hv::BrushDrawAs::None);
    EXPECT_EQ(Missing->ImageSize, (hv::UiVec{16.0f, 16.0f}));

    // Another folder with its page: pages are kept per folder.
    FZvkEmojiTestFolder WithPage("emoji-atlas-page");
    std::filesystem::copy_file(Folder.Path / "catalog.tsv", WithPage.Path / "catalog.tsv");
    std::string Error;
    ASSERT_TRUE(hv::WritePngFile((WithPage.Path / "atlas-0.png").string(), hv::Image{1020, 1020, std::vector<uint8_t>(1020 * 1020 * 4, 200)}, Error));
    const FZvkEmojiCatalog With = FZvkEmojiCatalog::LoadFile((WithPage.Path / "catalog.tsv").string());
    const std::optional<hv::UiBrush> Found = ZvkGetSizedEmojiBrush(With, With.GetEntries()[31], 28);
    ASSERT_TRUE(Found && Found->Image);
    EXPECT_EQ(Found->DrawAs, hv::BrushDrawAs::Image);
    EXPECT_EQ(Found->ImageSize, (hv::UiVec{28.0f, 28.0f}));
    EXPECT_EQ(Found->UvRegion, ZvkEmojiCellOf(31).Region);

    // An entry the catalogue does not hold has no picture.
    FZvkEmojiEntry Stranger;
    EXPECT_FALSE(ZvkEmojiBrush(With, Stranger));
    // The forty entries have indices 0 to 39, so 40 is the first one past the end.
    Stranger.Index = 40;
    EXPECT_FALSE(ZvkEmojiBrush(With, Stranger));
    EXPECT_FALSE(ZvkEmojiBrush(FZvkEmojiCatalog(), With.GetEntries()[0]));
}

TEST(EmojiButtonFace, ThePictureShowsOnlyWhenItsPageIsOnDisk)
{
    const std::string Line = "\xF0\x9F\x99\x82\tslightly_smiling_face\tslightly smiling face\t-\t-\t-\t0\n";
    FZvkEmojiTestFolder Folder("emoji-face");
    {
        std::ofstream File(Folder.Path / "catalog.tsv", std::ios::binary);
        File << Line;
    }
    const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::LoadFile((Folder.Path / "catalog.tsv").string());
    EXPECT_FALSE(SZvkEmojiButtonFace({}, {}, &Catalog).HasPicture()) << "no page: the drawn smiley";
    std::string Error;
    ASSERT_TRUE(hv::WritePngFile((Folder.Path / "atlas-0.png").string(), hv::Image{1020, 1020, std::vector<uint8_t>(1020 * 1020 * 4, 90)}, Error));
    // Loaded again from the same folder: the page missed by the first catalogue has to be found by
    // this one.
    const FZvkEmojiCatalog WithPage = FZvkEmojiCatalog::LoadFile((Folder.Path / "catalog.tsv").string());
    EXPECT_TRUE(SZvkEmojiButtonFace({}, {}, &WithPage).HasPicture());
    const FZvkEmojiCatalog Empty;
    EXPECT_FALSE(SZvkEmojiButtonFace({}, {}, &Empty).HasPicture());
}

// Building a face reads no picture: its page is decoded when the face is
// first shown (here asked), as the page stands then.
TEST(EmojiButtonFace, ThePageIsDecodedWhenTheFaceIsFirstShown)
{
    const std::string Line = "\xF0\x9F\x99\x82\tslightly_smiling_face\tslightly smiling face\t-\t-\t-\t0\n";
    FZvkEmojiTestFolder Folder("emoji-face-late");
    {
        std::ofstream File(Folder.Path / "catalog.tsv", std::ios::binary);
        File << Line;
    }
    const std::filesystem::path Page = Folder.Path / "atlas-0.png";
    std::string Error;
    ASSERT_TRUE(hv::WritePngFile(Page.string(), hv::Image{1020, 1020, std::vector<uint8_t>(1020 * 1020 * 4, 90)}, Error));
    const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::LoadFile((Folder.Path / "catalog.tsv").string());
    const SZvkEmojiButtonFace Built({}, {}, &Catalog);
    {
        // The face was built while the page was still good. Truncating it now tells the two
        // moments apart: a face that decoded in its constructor would still have a picture below.
        std::ofstream Damaged(Page, std::ios::binary | std::ios::trunc);
        Damaged << "not a picture";
    }
    EXPECT_FALSE(Built.HasPicture()) << "the page was read when first shown, and could not be decoded then";
    EXPECT_FALSE(Built.HasPicture()) << "nor later";
}
