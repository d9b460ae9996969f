#include "Platform/Canvas/ZvkGlComposedRuns.h"
#include "Platform/Canvas/ZvkHashSlots.h"
#include "Platform/Canvas/ZvkInlineText.h"
#include "Platform/Canvas/ZvkMeasuredTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each text in turn into one holder: short ones inline, long ones aside,
// a long one reusing the room of a longer one before it, and a short one
// after a long one. Each is held whole, and neither its start nor a longer
// text with its start passes for it.
TEST(InlineTextTest, HoldsEachTextWholeWhereverItIsKept)
{
    const std::string Texts[] = {
        "", "7", "Save point set", std::string(12, 'x'), std::string(13, 'y'), std::string(40, 'z'), std::string(20, 'w'), "CP 4", std::string(64, 'v'), "",
    };
    hv::InlineText<12> Held;
    for (const std::string& Text : Texts)
    {
        ASSERT_TRUE(Held.Assign(Text)) << Text;
        EXPECT_EQ(Held.View(), Text);
        EXPECT_TRUE(Held.Equals(Text)) << Text;
        EXPECT_FALSE(Held.Equals(Text + "x")) << Text;
        if (!Text.empty())
        {
            EXPECT_FALSE(Held.Equals(Text.substr(0, Text.size() - 1))) << Text;
            std::string Other = Text;
            Other.back() = '!';
            EXPECT_FALSE(Held.Equals(Other)) << Text;
        }
    }
}

// Entries of one hash are told apart by the caller's comparison alone;
// growing keeps every entry findable, and clearing forgets them all.
TEST(HashSlotsTest, FindsEachEntryByHashAndComparison)
{
    hv::HashSlots Index;
    std::vector<std::string> Keys;
    for (uint32_t Entry = 0; Entry < 300; ++Entry)
    {
        Keys.push_back("key " + std::to_string(Entry));
        // A third of them share hash 7.
        Index.Add(Entry % 3 == 0 ? 7u : hv::HashOfText(Keys.back(), 0), Entry);
    }
    EXPECT_EQ(Index.GetCount(), 300u);
    for (uint32_t Entry = 0; Entry < 300; ++Entry)
    {
        const uint32_t Hash = Entry % 3 == 0 ? 7u : hv::HashOfText(Keys[Entry], 0);
        EXPECT_EQ(Index.Find(Hash, [&](uint32_t At) { return Keys[At] == Keys[Entry]; }), Entry);
    }
    EXPECT_EQ(Index.Find(7u, [&](uint32_t At) { return Keys[At] == "key 1"; }), hv::HashSlots::NoEntry) << "key 1 has another hash";
    Index.Clear();
    EXPECT_EQ(Index.GetCount(), 0u);
    EXPECT_EQ(Index.Find(7u, [](uint32_t) { return true; }), hv::HashSlots::NoEntry);
}

namespace
{
hv::MeasuredTexts::Size SizeOf(double Width) { return {Width, 16.0}; }
}

// A one-set table makes every text share a set, and the tests choose the
// hashes: only the same face and the same text answer, whatever the hash.
TEST(MeasuredTextsTest, AnswersOnlyForTheSameFaceAndText)
{
    hv::MeasuredTexts Table(1);
    ASSERT_EQ(Table.GetCapacity(), hv::MeasuredTexts::Ways);
    const std::string Long(50, 'L');
    Table.Remember(1, 10, "CP 4", SizeOf(40.0));
    Table.Remember(1, 10, Long, SizeOf(500.0));
    Table.Remember(1, 11, "CP 4", SizeOf(44.0));
    struct FCase
    {
        const char* What;
        uint32_t Hash;
        uint32_t Face;
        std::string Text;
        double Width;
    };
    const FCase Cases[] = {
        {"the text measured", 1, 10, "CP 4", 40.0},
        {"the same text in another face", 1, 11, "CP 4", 44.0},
        {"a long text kept aside", 1, 10, Long, 500.0},
        {"the same hash, another text", 1, 10, "CP 5", -1.0},
        {"the start of a text", 1, 10, "CP ", -1.0},
        {"a long text one letter longer", 1, 10, Long + "L", -1.0},
        {"a face never measured", 1, 12, "CP 4", -1.0},
        {"the text under another hash", 2, 10, "CP 4", -1.0},
    };
    for (const FCase& Case : Cases)
    {
        const hv::MeasuredTexts::Size* Found = Table.Find(Case.Hash, Case.Face, Case.Text);
        EXPECT_EQ(Found ? Found->Width : -1.0, Case.Width) << Case.What;
    }
}

// A set full of texts forgets the one used longest ago for a new text: a
// text found again lately stays.
TEST(MeasuredTextsTest, ANewTextTakesThePlaceOfTheLeastLatelyUsed)
{
    hv::MeasuredTexts Table(1);
    for (uint32_t Index = 0; Index < hv::MeasuredTexts::Ways; ++Index)
        Table.Remember(Index, 1, std::to_string(Index), SizeOf(Index));
    ASSERT_NE(Table.Find(0, 1, "0"), nullptr);
    Table.Remember(99, 1, "new", SizeOf(99.0));
    EXPECT_NE(Table.Find(0, 1, "0"), nullptr) << "used lately";
    EXPECT_EQ(Table.Find(1, 1, "1"), nullptr) << "the oldest";
    for (uint32_t Index = 2; Index < hv::MeasuredTexts::Ways; ++Index)
        EXPECT_NE(Table.Find(Index, 1, std::to_string(Index)), nullptr) << Index;
    ASSERT_NE(Table.Find(99, 1, "new"), nullptr);
    EXPECT_EQ(Table.Find(99, 1, "new")->Width, 99.0);
}

// Frames that measure the same texts in the same order, one of them twice
// with other texts after it: from the third frame on, every text is found
// where the order expects it, without a hash.
TEST(MeasuredTextsTest, TextsInTheOrderOfTheFrameBeforeAreFoundWithoutAHash)
{
    hv::MeasuredTexts Table(4);
    const char* Frame[] = {"1", "0", "CP 4", "0", "HOOK", "Save point set"};
    for (int32_t Round = 0; Round < 4; ++Round)
        for (const char* Text : Frame)
        {
            const hv::MeasuredTexts::Size* Expected = Table.FindExpected(1, Text);
            EXPECT_TRUE(Expected || Round < 2) << "round " << Round << ", " << Text;
            if (Expected)
                EXPECT_EQ(Expected->Width, static_cast<double>(std::string_view(Text).size())) << Text;
            else if (!Table.Find(hv::HashOfText(Text, 1), 1, Text))
                Table.Remember(hv::HashOfText(Text, 1), 1, Text, SizeOf(static_cast<double>(std::string_view(Text).size())));
        }
    ASSERT_NE(Table.Find(hv::HashOfText("1", 1), 1, "1"), nullptr);
    EXPECT_EQ(Table.FindExpected(2, "0"), nullptr) << "another face";
    EXPECT_EQ(Table.FindExpected(1, "CP 4"), nullptr) << "not the text that came next";
    EXPECT_NE(Table.FindExpected(1, "0"), nullptr);
}

// An entry the order expects whose text was forgotten since answers for
// its new text only.
TEST(MeasuredTextsTest, AnExpectedEntryHoldingAnotherTextNowDoesNotAnswer)
{
    hv::MeasuredTexts Table(2);
    // "A" in the first set, "B" after it in the second.
    Table.Remember(0, 1, "A", SizeOf(1.0));
    Table.Remember(1, 1, "B", SizeOf(2.0));
    for (uint32_t Index = 0; Index < hv::MeasuredTexts::Ways; ++Index)
        Table.Remember(3 + 2 * Index, 1, "new " + std::to_string(Index), SizeOf(3.0));
    EXPECT_EQ(Table.Find(1, 1, "B"), nullptr) << "the oldest of its set";
    ASSERT_NE(Table.Find(0, 1, "A"), nullptr);
    EXPECT_EQ(Table.FindExpected(1, "B"), nullptr);
}

namespace
{
hv::GlComposedRuns::Known Composed(int32_t Left)
{
    hv::GlComposedRuns::Known Made;
    Made.bComposed = true;
    Made.Images.Fills.X0 = Left;
    return Made;
}
}

// A run is found by its whole shape only: not by its start, not by a
// shape with one word more or another word; remembering a shape again
// replaces what it gave.
TEST(GlComposedRunsTest, FindsARunByItsWholeShape)
{
    hv::GlComposedRuns Runs;
    Runs.BeginPaint(1, 1);
    const std::vector<int64_t> Shape = {3, 0x0001000200030004, 77, 0x0005000600070008, 78};
    Runs.Remember(Shape, Composed(5));
    Runs.Remember({Shape.begin(), Shape.begin() + 3}, Composed(6));
    ASSERT_NE(Runs.Find(Shape), nullptr);
    EXPECT_EQ(Runs.Find(Shape)->Images.Fills.X0, 5);
    ASSERT_NE(Runs.Find({Shape.begin(), Shape.begin() + 3}), nullptr);
    EXPECT_EQ(Runs.Find({Shape.begin(), Shape.begin() + 3})->Images.Fills.X0, 6);
    std::vector<int64_t> Longer = Shape;
    Longer.push_back(0);
    EXPECT_EQ(Runs.Find(Longer), nullptr);
    std::vector<int64_t> Moved = Shape;
    Moved[2] = 76;
    EXPECT_EQ(Runs.Find(Moved), nullptr);
    EXPECT_EQ(Runs.Find({Shape.begin(), Shape.begin() + 2}), nullptr);

    Runs.Remember(Shape, {false, {}});
    ASSERT_NE(Runs.Find(Shape), nullptr);
    EXPECT_FALSE(Runs.Find(Shape)->bComposed);
    EXPECT_EQ(Runs.GetHeldCount(), 2u);
}

// All runs go when the band or the atlas starts again, and when MostRuns
// are held and one more comes.
TEST(GlComposedRunsTest, ForgetsAllWhenTheBandTheAtlasOrTheCountSaySo)
{
    hv::GlComposedRuns Runs;
    const std::vector<int64_t> Shape = {1, 2, 3};
    Runs.BeginPaint(1, 1);
    Runs.Remember(Shape, Composed(1));
    Runs.BeginPaint(1, 1);
    EXPECT_NE(Runs.Find(Shape), nullptr) << "the same generations";
    Runs.BeginPaint(2, 1);
    EXPECT_EQ(Runs.Find(Shape), nullptr) << "the band started again";
    Runs.Remember(Shape, Composed(1));
    Runs.BeginPaint(2, 2);
    EXPECT_EQ(Runs.Find(Shape), nullptr) << "the atlas started again";

    for (int64_t Index = 0; Index < static_cast<int64_t>(hv::GlComposedRuns::MostRuns); ++Index)
        Runs.Remember(std::vector<int64_t>{Index, -Index}, Composed(static_cast<int32_t>(Index)));
    EXPECT_EQ(Runs.GetHeldCount(), hv::GlComposedRuns::MostRuns);
    for (int64_t Index = 0; Index < static_cast<int64_t>(hv::GlComposedRuns::MostRuns); Index += 511)
        ASSERT_NE(Runs.Find(std::vector<int64_t>{Index, -Index}), nullptr) << Index;
    Runs.Remember(Shape, Composed(1));
    EXPECT_EQ(Runs.GetHeldCount(), 1u);
    EXPECT_EQ(Runs.Find(std::vector<int64_t>{0, 0}), nullptr);
    EXPECT_NE(Runs.Find(Shape), nullptr);
}
