// The editable text's hooks for fields that keep their own text: styled
// runs drawn as the marshaller says, typed characters offered to the owner
// first, a selection the owner sets, and one kept while focus is away.
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace hv;

namespace
{
struct FRunsStage
{
    UiDriver Driver;
    std::shared_ptr<EditableText> Field = MakeWidget<EditableText>();
    std::shared_ptr<EditableText> Other = MakeWidget<EditableText>();

    FRunsStage()
    {
        Field->Tag = "Field";
        Other->Tag = "Other";
        auto Column = MakeWidget<VerticalBox>();
        auto Wide = MakeWidget<SizeBox>(Field);
        Wide->WidthOverride = 300.0f;
        Column->AddSlot(Wide).AutoSize();
        auto OtherWide = MakeWidget<SizeBox>(Other);
        OtherWide->WidthOverride = 300.0f;
        Column->AddSlot(OtherWide).AutoSize().Pad({0.0f, 20.0f, 0.0f, 0.0f});
        Driver.AddLayer(Column);
        Driver.Frame();
    }
    // Each text element: its text, left edge and colour.
    struct FDrawn
    {
        std::string Text;
        float X = 0.0f;
        std::string Colour;
    };
    std::vector<FDrawn> Texts() const
    {
        std::vector<FDrawn> Found;
        std::istringstream Lines(Driver.Dump());
        for (std::string Line; std::getline(Lines, Line);)
        {
            const size_t Kind = Line.find(" text ");
            if (Kind == std::string::npos)
                continue;
            // "[left,top WxH] #rrggbbaa"
            FDrawn Drawn;
            const size_t Rect = Line.find('[', Kind);
            Drawn.X = std::stof(Line.substr(Rect + 1));
            Drawn.Colour = Line.substr(Line.find(']', Rect) + 2, 9);
            const size_t Open = Line.find('"');
            Drawn.Text = Line.substr(Open + 1, Line.find('"', Open + 1) - Open - 1);
            Found.push_back(Drawn);
        }
        return Found;
    }
};
}

TEST(UiEditableRuns, TheMarshallersRunsAreDrawnInTheirColoursWhereTheLineHasThem)
{
    FRunsStage Stage;
    Stage.Field->TextColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Stage.Field->Marshaller = [](const std::string&) {
        TextStyleRun Red;
        Red.Length = 2;
        Red.Color = {1.0f, 0.0f, 0.0f, 1.0f};
        TextStyleRun Ringed;
        Ringed.Length = 1;
        Ringed.Color = {0.0f, 1.0f, 0.0f, 1.0f};
        Ringed.OutlineSize = 1.0f;
        Ringed.OutlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
        return std::vector<TextStyleRun>{Red, Ringed};
    };
    // Two-byte letters: runs count code points, not bytes.
    Stage.Field->SetText("\xC3\xA9" "bcd");
    Stage.Driver.Frame();
    const std::vector<FRunsStage::FDrawn> Drawn = Stage.Texts();
    ASSERT_EQ(Drawn.size(), 11u) << Stage.Driver.Dump();
    EXPECT_EQ(Drawn[0].Text, "\xC3\xA9" "b");
    EXPECT_EQ(Drawn[0].Colour, "#ff0000ff");
    int32_t Rings = 0;
    float RingLeft = 1e9f, RingRight = -1e9f;
    for (size_t Each = 1; Each < 9; ++Each)
    {
        EXPECT_EQ(Drawn[Each].Text, "c");
        Rings += Drawn[Each].Colour == "#ffffffff" ? 1 : 0;
        RingLeft = std::min(RingLeft, Drawn[Each].X);
        RingRight = std::max(RingRight, Drawn[Each].X);
    }
    EXPECT_EQ(Rings, 8) << "the ring: eight copies one pixel round";
    EXPECT_EQ(Drawn[9].Text, "c");
    EXPECT_EQ(Drawn[9].Colour, "#00ff00ff");
    EXPECT_FLOAT_EQ(RingRight - RingLeft, 2.0f);
    EXPECT_FLOAT_EQ(Drawn[9].X - RingLeft, 1.0f);
    // Past the runs' end the field's own colour.
    EXPECT_EQ(Drawn[10].Text, "d");
    EXPECT_EQ(Drawn[10].Colour, "#0000ffff");
    // Each run starts where the whole line puts its first letter: the
    // fixed advance makes "c" start as far right of "éb" as "d" of "c".
    EXPECT_GT(Drawn[9].X, Drawn[0].X);
    EXPECT_FLOAT_EQ((Drawn[10].X - Drawn[9].X) * 2.0f, Drawn[9].X - Drawn[0].X);
}

TEST(UiEditableRuns, AnOwnerTakesTypedCharactersAndSetsTheSelection)
{
    FRunsStage Stage;
    std::string Seen;
    Stage.Field->OnPreviewKeyChar = [&Seen, &Stage](const CharEvent& Event) {
        Seen += Event.Utf8;
        if (Event.Utf8 != "x")
            return Reply::Unhandled();
        // The owner writes what it wants instead.
        Stage.Field->SetText(Stage.Field->GetText() + "[x]");
        return Reply::Handled();
    };
    int32_t Changes = 0;
    Stage.Field->OnTextChanged = [&Changes](const std::string&) { ++Changes; };
    ASSERT_TRUE(Stage.Driver.Click("Field"));
    Stage.Driver.Type("axb");
    EXPECT_EQ(Seen, "axb");
    EXPECT_EQ(Stage.Field->GetText(), "a[x]b");
    EXPECT_EQ(Changes, 2) << "only the letters the field typed itself";

    Stage.Field->Select(4, 1);
    EXPECT_EQ(Stage.Field->GetEditState().GetAnchor(), 4u);
    EXPECT_EQ(Stage.Field->GetEditState().GetCaret(), 1u);
    Stage.Field->Select(2, 99);
    EXPECT_EQ(Stage.Field->GetEditState().GetCaret(), 5u) << "clamped to the text";
}

TEST(UiEditableRuns, ASelectionCanOutliveTheFocus)
{
    for (const bool bClear : {true, false})
    {
        FRunsStage Stage;
        Stage.Field->bClearSelectionOnFocusLoss = bClear;
        Stage.Field->SetText("abcd");
        ASSERT_TRUE(Stage.Driver.Click("Field"));
        Stage.Field->Select(1, 3);
        ASSERT_TRUE(Stage.Driver.Click("Other"));
        ASSERT_TRUE(Stage.Other->HasKeyboardFocus());
        EXPECT_EQ(Stage.Field->GetEditState().HasSelection(), !bClear) << bClear;
    }
}
