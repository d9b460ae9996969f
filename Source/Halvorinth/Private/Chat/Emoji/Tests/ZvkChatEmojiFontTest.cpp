// The chat emoji font: which file draws which character, in both variants,
// over a family and a catalogue of the test's own.
#include "Game/Chat/Emoji/Tests/ZvkEmojiTestCatalog.h"
#include "Game/Chat/Public/ZvkChatEmojiFont.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
const std::string Sans = hv::DefaultFontFile;
const std::string SansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string Mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Grinning (U+1F600) and its neighbour U+1F601, the heart U+2764 U+FE0F,
// and the keycaps one (1 U+FE0F U+20E3) and hash (# U+FE0F U+20E3).
FZvkEmojiCatalog FontCatalog()
{
    const std::string Tsv = "\xF0\x9F\x98\x80\tgrinning\tgrinning face\t-\t-\t-\t0\n"
                            "\xE2\x9D\xA4\xEF\xB8\x8F\theart\tred heart\t-\t-\t\xE2\x9D\xA4\t1\n"
                            "1\xEF\xB8\x8F\xE2\x83\xA3\tone\tkeycap 1\t-\t-\t-\t2\n"
                            "\xF0\x9F\x98\x81\tbeaming\tbeaming face\t-\t-\t-\t3\n"
                            "#\xEF\xB8\x8F\xE2\x83\xA3\thash\tkeycap #\t-\t-\t-\t4\n";
    return FZvkEmojiCatalog::FromBytes(std::vector<uint8_t>(Tsv.begin(), Tsv.end()));
}

std::shared_ptr<const FZvkFontFace> Face(const std::string& File)
{
    auto Made = std::make_shared<FZvkFontFace>();
    Made->File = File;
    return Made;
}

// Regular and Bold, with Greek from the mono file in Regular only.
FZvkFontInfo TestFont()
{
    auto Family = std::make_shared<FZvkFontFamily>();
    Family->Name = "EmojiTestSans";
    Family->Default = {{"Regular", Face(Sans)}, {"Bold", Face(SansBold)}};
    FZvkSubTypeface Greek;
    Greek.Typefaces = {{"Regular", Face(Mono)}};
    Greek.Ranges = {{0x0391, 0x03C9}};
    Family->SubTypefaces.push_back(Greek);
    FZvkFontInfo Font;
    Font.Family = Family;
    Font.SizePoints = ZvkPixelsToPoints(15.0f);
    return Font;
}

const hv::CompositeFont& CompositeOf(const FZvkFontInfo& Font, const std::string& Typeface)
{
    static const hv::CompositeFont None;
    const hv::CompositeFont* Found = hv::FindSharedFontFamily(Font.Family->Name, Typeface);
    EXPECT_NE(Found, nullptr) << Font.Family->Name << "/" << Typeface << " was not registered";
    return Found ? *Found : None;
}
}

TEST(ChatEmojiFont, TheEmojiFaceDrawsExactlyTheCharactersThatStartAnEmoji)
{
    const FZvkEmojiCatalog Catalog = FontCatalog();
    ASSERT_EQ(Catalog.GetEntries().size(), 5u);
    const FZvkFontInfo Base = TestFont();
    const FZvkFontInfo Plain = ZvkMakeChatEmojiFont(Base, false, &Catalog);
    const FZvkFontInfo Keycaps = ZvkMakeChatEmojiFont(Base, true, &Catalog);
    const std::string Emoji = ZvkChatEmojiFontFile();
    EXPECT_NE(Emoji.find("UI/Emoji/ChatEmoji.ttf"), std::string::npos) << Emoji;

    struct FCase
    {
        char32_t Point;
        const char* Typeface;
        std::string WithoutAscii, WithAscii;
    };
    const FCase Cases[] = {
        {0x1F600, "Regular", Emoji, Emoji},
        {0x1F601, "Regular", Emoji, Emoji},
        {0x2764, "Regular", Emoji, Emoji},
        // Not in the catalogue, though between its emoji's neighbours.
        {0x1F602, "Regular", Sans, Sans},
        {0x2763, "Regular", Sans, Sans},
        {U'A', "Regular", Sans, Sans},
        // A keycap's first character only in the variant with ASCII.
        {U'1', "Regular", Sans, Emoji},
        {U'#', "Regular", Sans, Emoji},
        {U'2', "Regular", Sans, Sans},
        {U'*', "Regular", Sans, Sans},
        // The family's own sub-font keeps its characters.
        {0x03A9, "Regular", Mono, Mono},
        {0x03A9, "Bold", SansBold, SansBold},
        // The emoji face serves every typeface.
        {0x1F600, "Bold", Emoji, Emoji},
        {U'A', "Bold", SansBold, SansBold},
        {U'1', "Bold", SansBold, Emoji},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(Case.Point) << " " << Case.Typeface);
        EXPECT_EQ(CompositeOf(Plain, Case.Typeface).FileFor(Case.Point), Case.WithoutAscii);
        EXPECT_EQ(CompositeOf(Keycaps, Case.Typeface).FileFor(Case.Point), Case.WithAscii);
    }
    EXPECT_NE(Plain.Family->Name, Keycaps.Family->Name);
    EXPECT_NE(Plain.Family->Name, Base.Family->Name);
    EXPECT_EQ(Plain.SizePoints, Base.SizePoints);
    EXPECT_EQ(Plain.Typeface, Base.Typeface);
    // The font it was made from is left as it was.
    EXPECT_EQ(Base.Family->SubTypefaces.size(), 1u);
    EXPECT_EQ(hv::FindSharedFontFamily(Base.Family->Name, "Regular"), nullptr);
}

TEST(ChatEmojiFont, AFontWithoutAFamilyAndAnEmptyCatalogueChangeNothingThatIsDrawn)
{
    FZvkFontInfo NoFamily;
    NoFamily.SizePoints = 11.25f;
    const FZvkEmojiCatalog Catalog = FontCatalog();
    EXPECT_EQ(ZvkMakeChatEmojiFont(NoFamily, true, &Catalog), NoFamily);

    const FZvkEmojiCatalog Empty;
    const FZvkFontInfo Made = ZvkMakeChatEmojiFont(TestFont(), true, &Empty);
    for (const char32_t Point : {char32_t{0x1F600}, char32_t{U'1'}, char32_t{U'A'}})
        EXPECT_EQ(CompositeOf(Made, "Regular").FileFor(Point), Sans) << static_cast<uint32_t>(Point);
}

TEST(ChatEmojiFont, KeycapsAskForTheVariantWithAscii)
{
    struct FCase
    {
        const char* Text;
        bool bKeycap;
    };
    const FCase Cases[] = {{"", false}, {"1", false}, {"1\xEF\xB8\x8F", false}, {"a 1\xEF\xB8\x8F\xE2\x83\xA3 b", true}, {"#\xE2\x83\xA3", true},
                           {"\xE2\x83", false}};
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkHasKeycap(Case.Text), Case.bKeycap) << Case.Text;
}

namespace
{
// The project folder of a test: its emoji font is a copy of a real file.
class ChatEmojiFontFile : public testing::Test
{
protected:
    void SetUp() override
    {
        Saved = hv::FZvkCommandLine::Arguments();
        std::filesystem::create_directories(Project.Path / "Content/UI/Emoji");
        std::filesystem::copy_file(Mono, Project.Path / "Content/UI/Emoji/ChatEmoji.ttf");
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path.string()});
    }
    void TearDown() override { hv::FZvkCommandLine::SetArguments(Saved); }

    FZvkEmojiTestFolder Project{"chat-emoji-font"};
    std::vector<std::string> Saved;
};
}

// Shaped for real, an emoji's character comes from the emoji file's face
// and the letters around it do not.
TEST_F(ChatEmojiFontFile, AShapedLineTakesTheEmojiFromTheEmojiFace)
{
    if (!std::filesystem::exists(Mono))
        GTEST_SKIP() << Mono << " is missing: scripts/setup installs fonts-dejavu";
    std::string Problem;
    const std::shared_ptr<hv::HarfBuzzShaper> Shaper = hv::HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    const FZvkEmojiCatalog Catalog = FontCatalog();
    const hv::UiFontSpec Font = ZvkToWidgetFont(ZvkMakeChatEmojiFont(TestFont(), false, &Catalog));
    std::vector<hv::ShapedGlyph> Glyphs;
    Shaper->ShapeLine("A\xF0\x9F\x98\x80" "B1", Font, Glyphs);
    ASSERT_EQ(Glyphs.size(), 4u);
    const std::string EmojiFile = ZvkChatEmojiFontFile();
    const auto FileOf = [](const hv::ShapedGlyph& Glyph) {
        const std::string& Key = Glyph.Face->GetKey();
        return Key.substr(0, Key.rfind('@'));
    };
    EXPECT_EQ(FileOf(Glyphs[0]), Sans);
    EXPECT_EQ(FileOf(Glyphs[1]), EmojiFile);
    EXPECT_EQ(FileOf(Glyphs[2]), Sans);
    EXPECT_EQ(FileOf(Glyphs[3]), Sans) << "a lone digit keeps the interface face";
    EXPECT_TRUE(Shaper->GetProblems().empty());
}

// The colour emoji font that setup installs holds only bitmaps, at one
// strike of 109 px: an emoji draws from it in colour, shrunk to the text's
// 15 px, as wide as its 2550 of 2048 units make it (18.7 px), never at the
// strike's 136.
TEST(ChatEmojiFontColour, AnEmojiFileOfBitmapsDrawsTheEmojiAtTheTextsSize)
{
    const std::string Colour = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (!std::filesystem::exists(Colour))
        GTEST_SKIP() << Colour << " is missing: scripts/setup installs fonts-noto-color-emoji";
    FZvkEmojiTestFolder Project{"chat-emoji-colour"};
    std::filesystem::create_directories(Project.Path / "Content/UI/Emoji");
    std::filesystem::copy_file(Colour, Project.Path / "Content/UI/Emoji/ChatEmoji.ttf");
    const std::vector<std::string> Saved = hv::FZvkCommandLine::Arguments();
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path.string()});
    std::string Problem;
    const std::shared_ptr<hv::HarfBuzzShaper> Shaper = hv::HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    const FZvkEmojiCatalog Catalog = FontCatalog();
    const hv::UiFontSpec Font = ZvkToWidgetFont(ZvkMakeChatEmojiFont(TestFont(), false, &Catalog));
    std::vector<hv::ShapedGlyph> Glyphs;
    Shaper->ShapeLine("\xF0\x9F\x98\x80", Font, Glyphs);
    const float Wide = Shaper->Width("\xF0\x9F\x98\x80", Font);
    const std::string EmojiFile = ZvkChatEmojiFontFile();
    hv::FZvkCommandLine::SetArguments(Saved);
    ASSERT_EQ(Glyphs.size(), 1u);
    const std::string& Key = Glyphs[0].Face->GetKey();
    EXPECT_EQ(Key.substr(0, Key.rfind('@')), EmojiFile);
    EXPECT_NEAR(Wide, 2550.0f * 15.0f / 2048.0f, 0.5f);
}
