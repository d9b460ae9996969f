#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Smile is entry 0, the keycap one entry 1.
FZvkEmojiCatalog SmallCatalog()
{
    const std::string Text = "\xF0\x9F\x99\x82\tslightly_smiling_face\tslightly smiling face\t-\t-\t-\t0\n"
                             "1\xEF\xB8\x8F\xE2\x83\xA3\tone\tkeycap one\t-\t-\t1\xE2\x83\xA3\t1\n";
    return FZvkEmojiCatalog::FromBytes(std::vector<uint8_t>(Text.begin(), Text.end()));
}

const std::string Smile = "\xF0\x9F\x99\x82";
const std::string KeycapOne = "1\xEF\xB8\x8F\xE2\x83\xA3";
// The same without its selector, which names lose when they are cleaned.
const std::string BareKeycapOne = "1\xE2\x83\xA3";

// Each run as "text" or "[characters WxH baseline]".
std::vector<std::string> Described(const std::vector<hv::RichLine>& Lines)
{
    std::vector<std::string> Runs;
    for (const hv::RichLine& Line : Lines)
        for (const hv::RichRun& Run : Line.Runs)
        {
            if (!Run.Image)
            {
                Runs.push_back(Run.Text);
                continue;
            }
            EXPECT_EQ(Run.Name, "emoji");
            EXPECT_EQ(Run.Style.Color, (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f})) << "a picture is not tinted by its run's colour";
            Runs.push_back("[" + Run.Text + " " + std::to_string(int(Run.Image->Size.X)) + "x" + std::to_string(int(Run.Image->Size.Y)) + " " +
                           std::to_string(int(Run.Image->Baseline)) + "]");
        }
    return Runs;
}
}

TEST(ColoredNameEmoji, EmojiOfTheNameArePicturesAtTheNameFontsSize)
{
    const FZvkEmojiCatalog Catalog = SmallCatalog();
    // Sizes round half up and clamp to 8..64 pixels; pictures stand on the
    // line's bottom (baseline 0).
    const struct
    {
        float Px;
        std::string Picture;
    } Cases[] = {
        {16.0f, "16x16 0]"}, {60.0f, "60x60 0]"}, {80.0f, "64x64 0]"}, {5.0f, "8x8 0]"}, {24.6f, "25x25 0]"},
    };
    for (const auto& Case : Cases)
    {
        FZvkColoredNameArgs Look;
        Look.EmojiCatalog = &Catalog;
        Look.NameFont = hv::UiFontSpec{"Default", "Regular", Case.Px};
        const std::vector<std::string> Runs = Described(ZvkLayOutColoredName({"", "^1a" + Smile + "b", "", ""}, Look));
        EXPECT_EQ(Runs, (std::vector<std::string>{"a", "[" + Smile + " " + Case.Picture, "b"})) << Case.Px;
    }
}

TEST(ColoredNameEmoji, SuffixShowsPicturesOnlyWhenAskedAndTheTrailerNever)
{
    const FZvkEmojiCatalog Catalog = SmallCatalog();
    const std::string Own = "[" + Smile + " 16x16 0]";
    const struct
    {
        bool bSuffixEmoji;
        std::vector<std::string> Runs;
    } Cases[] = {
        {false, {"Al", " hi " + Smile, " " + Smile}},
        {true, {"Al", " hi ", Own, " " + Smile}},
    };
    for (const auto& Case : Cases)
    {
        FZvkColoredNameArgs Look;
        Look.EmojiCatalog = &Catalog;
        Look.bSuffixEmoji = Case.bSuffixEmoji;
        // A large font: the suffix keeps the entry's own 16 pixels.
        Look.Font = hv::UiFontSpec{"Default", "Regular", 40.0f};
        EXPECT_EQ(Described(ZvkLayOutColoredName({"", "Al", " hi " + Smile, " " + Smile}, Look)), Case.Runs) << Case.bSuffixEmoji;
    }
}

TEST(ColoredNameEmoji, KeycapsDigitsAndBrokenTextKeepTheirCharacters)
{
    const FZvkEmojiCatalog Catalog = SmallCatalog();
    FZvkColoredNameArgs Look;
    Look.EmojiCatalog = &Catalog;
    // A name is cleaned with the process's catalogue: one that knows the
    // keycap keeps it whole, one that does not (a process that read no
    // game content) drops its lone selector. Either way the picture is the
    // keycap's.
    const std::u16string Keycap = ZvkUtf8ToUtf16(KeycapOne);
    int32_t Matched = 0;
    const bool bProcessKnowsKeycap = FZvkEmojiCatalog::Get().MatchAt(Keycap, 0, Matched) && Matched == static_cast<int32_t>(Keycap.size());
    const std::string CleanedKeycap = bProcessKnowsKeycap ? KeycapOne : BareKeycapOne;
    EXPECT_EQ(Described(ZvkLayOutColoredName({"", "1" + KeycapOne + "2", "", ""}, Look)),
              (std::vector<std::string>{"1", "[" + CleanedKeycap + " 16x16 0]", "2"}));
    Look.bSuffixEmoji = true;
    EXPECT_EQ(Described(ZvkLayOutColoredName({"", "", "1" + KeycapOne + "2", ""}, Look)),
              (std::vector<std::string>{"1", "[" + KeycapOne + " 16x16 0]", "2"}))
        << "the suffix keeps the selector";
    // A cut sequence and a lone surrogate's bytes are text, never a picture.
    const std::vector<std::string> Broken = Described(ZvkLayOutColoredName({"", "", "x\xF0\x9F\x99y\xED\xA0\x80" + Smile, ""}, Look));
    ASSERT_EQ(Broken.size(), 2u);
    EXPECT_EQ(Broken[1], "[" + Smile + " 16x16 0]");
    EXPECT_EQ(Broken[0].substr(0, 1), "x");

    // A line feed between two emoji gives two lines of one picture each
    // (a name loses its line feeds when cleaned; a suffix keeps them).
    const std::vector<hv::RichLine> Lines = ZvkLayOutColoredName({"", "", Smile + "\n" + Smile, ""}, Look);
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_TRUE(Lines[0].Runs.size() == 1 && Lines[0].Runs[0].Image && Lines[1].Runs.size() == 1 && Lines[1].Runs[0].Image);
}

TEST(ColoredNameEmoji, TheReadableTextKeepsTheEmojiCharacters)
{
    const FZvkEmojiCatalog Catalog = SmallCatalog();
    FZvkColoredNameArgs Look;
    Look.EmojiCatalog = &Catalog;
    Look.Name = "^2Kim" + Smile;
    Look.Suffix = " " + Smile;
    Look.bSuffixEmoji = true;
    EXPECT_EQ(SZvkColoredName::Make(std::move(Look))->GetReadableText(), "Kim" + Smile + " " + Smile);
}

TEST(ColoredNameEmoji, AnEmptyCatalogueLeavesEmojiAsText)
{
    const FZvkEmojiCatalog Empty;
    FZvkColoredNameArgs Look;
    Look.EmojiCatalog = &Empty;
    EXPECT_EQ(Described(ZvkLayOutColoredName({"", "a" + Smile, "", ""}, Look)), (std::vector<std::string>{"a" + Smile}));
}
