/*
 * Places a browser with one current and one outdated demo, then compares every text in each row
 * with a table of expected strings, sizes, weights and colours. Collect flattens the widgets under
 * a row's button into a list in drawing order, so the tables are matched by index and an added or
 * reordered cell shows up as a mismatch. The fixture's CellsOf finds the row by the demo's id,
 * which ties the tables to the demos built at the top of the test.
 */
#include "Game/RecordBook/DemoBrowser/ZvkDemoBrowser.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

#include <gtest/gtest.h>

namespace
{
// The palette's CSS colours in 8-bit as the widgets draw them.
constexpr int Ink[3] = {0xe8, 0xec, 0xf2};
constexpr int Muted[3] = {0xaa, 0xb2, 0xc0};

struct FCellText
{
    std::string Text;
    float Px = 0.0f;
    bool bBold = false;
    bool bMuted = false;
};

// Compares channel by channel after scaling to 0..255 and allows less than one step of difference,
// so 231.6 still matches 0xe8 (232). Alpha is not compared.
bool Is(const hv::LinearColor& Color, const int (&Wanted)[3])
{
    return std::abs(Color.R * 255.0f - Wanted[0]) < 1.0f && std::abs(Color.G * 255.0f - Wanted[1]) < 1.0f && std::abs(Color.B * 255.0f - Wanted[2]) < 1.0f;
}

// Visits a widget before its children, in child order. A cell of two stacked lines therefore gives
// two entries, the upper one first.
void Collect(const std::shared_ptr<hv::Widget>& From, std::vector<FCellText>& Out)
{
    if (const auto Text = std::dynamic_pointer_cast<hv::TextBlock>(From))
    {
        const hv::LinearColor Color = Text->ColorAndOpacity.Get();
        // A third colour fails here, which is why bMuted == false can be read as ink further down.
        EXPECT_TRUE(Is(Color, Ink) || Is(Color, Muted)) << Text->Text.Get();
        Out.push_back({Text->Text.Get(), Text->Font.Get().Size, Text->Font.Get().Typeface != "Regular", Is(Color, Muted)});
    }
    From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (Child)
            Collect(Child, Out);
    });
}

FZvkDemoInfo Demo(std::string Id, std::string Course, std::string Loadout, std::string CreatedAt)
{
    FZvkDemoInfo Info;
    Info.Meta.Id = std::move(Id);
    Info.Meta.Course = std::move(Course);
    Info.Meta.Mode = "LEGACY";
    Info.Meta.Loadout = std::move(Loadout);
    Info.Meta.CreatedAt = std::move(CreatedAt);
    Info.Meta.bEligible = true;
    Info.Meta.bPersonalBest = true;
    return Info;
}

class FZvkDemoRowsTest : public FZvkDesktopWidgetTest
{
protected:
    std::vector<FCellText> CellsOf(const std::string& Id) const
    {
        std::vector<FCellText> Cells;
        const std::shared_ptr<hv::Widget> Row = Driver.Find("DemoRowButton_" + Id);
        // An EXPECT, since gtest's ASSERT macros need a function returning void. A missing row
        // gives an empty list, and the size check in the test then stops.
        EXPECT_TRUE(Row) << Id;
        if (Row)
            Collect(Row, Cells);
        return Cells;
    }
};
}  // namespace

// Each row's cells in column order, with their sizes, weights and colours:
// an outdated demo keeps its course and modifiers in ink but mutes its
// style and time and shows its mark over "Older version".
TEST_F(FZvkDemoRowsTest, CellsTheirTextsAndColours)
{
    FZvkDemoBrowserSources Sources;
    Sources.ListBestDemos = [] {
        // The second date is shorter than the 16 characters the cell keeps, so it must come
        // through whole.
        return std::vector<FZvkDemoInfo>{Demo("n1", "canyon_a", "", "2024-05-06T07:08:09Z"), Demo("o2", "canyon_b", "RLPGFJHS", "2024-05-0")};
    };
    // Two course files titled alike.
    Sources.DisplayName = [](const std::string&) { return std::string("Canyon"); };
    Sources.OlderVersion = [](const std::string& Course, const std::string&, uint32_t, uint32_t, const std::string&) { return Course == "canyon_b"; };
    Place(SZvkDemoBrowser::Make(Sources, nullptr), 0.0f, 0.0f, 1400.0f, 700.0f);

    struct FExpect
    {
        const char* Text;
        float Px;
        bool bBold, bMuted;
    };
    const std::vector<FExpect> Fresh = {
        {"Canyon", 14, true, false}, {"canyon_a", 11, false, true}, {"VQ3", 13, false, false}, {"None", 13, false, false},
        {"0:00.000", 13, true, false}, {"PB", 13, false, false},   {"2024-05-06 07:08", 13, false, true},
    };
    const std::string Haste = "\xE2\x9A\xA1 Haste";
    // Eight entries against seven: the result cell of an outdated demo holds two texts. The null
    // text stands for the modifiers label, which is put together from Haste in the loop.
    const std::vector<FExpect> Outdated = {
        {"Canyon", 14, true, false},      {"canyon_b", 11, false, true}, {"VQ3", 13, false, true},
        {nullptr, 13, false, false},      {"0:00.000", 13, true, true},  {"PB", 12, false, false},
        {"Older version", 11, false, true}, {"2024-05-0", 13, false, true},
    };
    // Columns map, style, mod, time, result, date.
    for (const auto& [Id, Expected] : {std::pair{"n1", Fresh}, std::pair{"o2", Outdated}})
    {
        const std::vector<FCellText> Cells = CellsOf(Id);
        // Must stop on a difference, because the loop indexes Expected by the cell count.
        ASSERT_EQ(Cells.size(), Expected.size()) << Id;
        for (size_t Index = 0; Index < Cells.size(); ++Index)
        {
            const std::string Wanted = Expected[Index].Text ? Expected[Index].Text : "Rocket + Plasma + Force jump + " + Haste;
            EXPECT_EQ(Cells[Index].Text, Wanted) << Id << " " << Index;
            EXPECT_FLOAT_EQ(Cells[Index].Px, Expected[Index].Px) << Wanted;
            EXPECT_EQ(Cells[Index].bBold, Expected[Index].bBold) << Wanted;
            EXPECT_EQ(Cells[Index].bMuted, Expected[Index].bMuted) << Wanted;
        }
    }
    // Chips 22 wide a code: four for the full set; none keeps no width.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("DemoRowChips_o2").W, 88.0f);
    EXPECT_FLOAT_EQ(Driver.Find("DemoRowChips_n1")->GetDesiredSize().X, 0.0f);
}
