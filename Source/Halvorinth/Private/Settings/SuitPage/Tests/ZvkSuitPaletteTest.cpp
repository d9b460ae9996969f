// The suit colour palette driven as the player would, over the running
// game's pending copy: presets, Custom…, the grid and the typed field, and
// appearance.json's suitColor after Apply.
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/SuitPage/ZvkSuitPalette.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"

namespace
{
const std::string Dot = "  \xC2\xB7  ";

class FZvkSuitPaletteTest : public FZvkSettingsGameTest
{
protected:
    void OpenPalette()
    {
        Type("frontendpage camera");
        ASSERT_TRUE(Menu());
        Palette = ZvkBuildSuitPalette(*FZvkSettingsWindow::Of(*Menu()));
        ASSERT_TRUE(Palette);
    }
    std::shared_ptr<hv::Widget> In(const std::string& Tag) const
    {
        return ZvkFirstWidget(Palette, [&](const hv::Widget& Each) { return Each.Tag == Tag; });
    }
    void Click(const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(In(Tag));
        ASSERT_TRUE(Button) << Tag;
        Button->OnClicked.Execute();
    }
    std::shared_ptr<hv::EditableText> Hex() const
    {
        return std::dynamic_pointer_cast<hv::EditableText>(
            ZvkFirstWidget(In("SuitHex"), [](const hv::Widget& Each) { return dynamic_cast<const hv::EditableText*>(&Each) != nullptr; }));
    }
    // Typed one text at a time, as the field reports it, then Enter.
    void TypeHex(const std::string& Text)
    {
        const auto Box = Hex();
        ASSERT_TRUE(Box);
        Box->SetText(Text);
        Box->OnTextChanged.Execute(Text);
        Box->OnTextCommitted.Execute(Box->GetText(), hv::TextCommit::OnEnter);
    }
    std::string Text(const std::string& Tag) const
    {
        const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(In(Tag));
        return Block ? Block->Text.Get() : "<no text " + Tag + ">";
    }
    bool Visible(const std::string& Tag) const
    {
        const auto Found = In(Tag);
        return Found && Found->GetVisibility() != hv::Visibility::Collapsed;
    }
    const FZvkSuitColorEditor& Editor() const { return Menu()->GetPending().SuitColorEditor; }

    std::shared_ptr<hv::Widget> Palette;
};
}

TEST_F(FZvkSuitPaletteTest, APresetThenATypedColourReachAppearanceJsonThroughApply)
{
    OpenPalette();
    ASSERT_EQ(Pending().suitColor, "auto");
    EXPECT_FALSE(Visible("SuitCustomArea"));

    Click("SuitPreset_7");
    EXPECT_EQ(Pending().suitColor, "fd0");
    EXPECT_EQ(Text("SuitChoice"), "Gold" + Dot + "fd0");
    EXPECT_FALSE(Visible("SuitNotice"));
    EXPECT_TRUE(Menu()->IsSettingsDirty());

    Click("SuitCustom");
    EXPECT_TRUE(Visible("SuitCustomArea"));
    EXPECT_EQ(Pending().suitColor, "fd0") << "opening the custom area stores nothing";

    // f80 is the ghost's amber: fd0 is stored and the field shows it.
    TypeHex("f80");
    EXPECT_EQ(Pending().suitColor, "fd0");
    EXPECT_EQ(Hex()->GetText(), "fd0");
    EXPECT_TRUE(Editor().bCustom);
    EXPECT_EQ(Text("SuitChoice"), "Custom" + Dot + "fd0");
    EXPECT_EQ(Text("SuitNotice"), "Adjusted so it never looks like your ghost");

    TypeHex("800");
    EXPECT_EQ(Pending().suitColor, "f55");
    EXPECT_EQ(Text("SuitNotice"), "Brightened so it stays visible");

    Press("ApplyPreferences");
    EXPECT_EQ(TextOf("SettingsStatus"), "Settings applied.");
    const hv::FZvkJson Appearance = StoredJson("appearance.json");
    ASSERT_TRUE(Appearance.is_object()) << StoredFile("appearance.json");
    EXPECT_EQ(Appearance.value("suitColor", ""), "f55");
}

TEST_F(FZvkSuitPaletteTest, TypedTextThatIsNoColourIsRefusedWithASentenceAndTheColourStays)
{
    OpenPalette();
    Click("SuitPreset_1");
    ASSERT_EQ(Pending().suitColor, "0bf");
    Click("SuitCustom");
    const bool bDirtyBefore = Menu()->IsSettingsDirty();

    // A letter past f never reaches the field: it goes back to what it showed.
    {
        const auto Box = Hex();
        ASSERT_TRUE(Box);
        Box->SetText("fg0");
        Box->OnTextChanged.Execute("fg0");
        EXPECT_EQ(Box->GetText(), "0bf");
        EXPECT_TRUE(Visible("SuitHexError"));
        EXPECT_EQ(Text("SuitHexError"), "Only 0 to 9 and a to f; the colour stays as it was.");
        EXPECT_EQ(Pending().suitColor, "0bf");
    }
    // Too few or too many digits stay in the field, unused, and the line says so.
    for (const char* Typed : {"fd", "fd00"})
    {
        TypeHex(Typed);
        EXPECT_EQ(Pending().suitColor, "0bf") << Typed;
        EXPECT_EQ(Text("SuitHexError"), "Three digits, one each for red, green and blue; the colour stays as it was.") << Typed;
        EXPECT_TRUE(Visible("SuitHexError")) << Typed;
        EXPECT_EQ(Editor().FieldText, Typed);
        EXPECT_EQ(Menu()->IsSettingsDirty(), bDirtyBefore) << Typed;
    }

    // Three zeros give no light: Auto, the custom area closes, and the note says why.
    TypeHex("000");
    EXPECT_EQ(Pending().suitColor, "auto");
    EXPECT_FALSE(Visible("SuitHexError"));
    EXPECT_FALSE(Visible("SuitCustomArea"));
    EXPECT_EQ(Text("SuitNotice"), "Black gives no light, so it is Auto");
}

TEST_F(FZvkSuitPaletteTest, AnAmberCellIsHatchedAndPickingItStoresTheAdjustedColour)
{
    OpenPalette();
    Click("SuitCustom");
    const auto Amber = In("SuitPaletteCell_1_0");
    ASSERT_TRUE(Amber);
    EXPECT_EQ(Amber->ToolTipText.Get(), "Reserved for your ghost");
    EXPECT_NE(In("SuitPaletteCell_0_0")->ToolTipText.Get(), "Reserved for your ghost");

    Click("SuitPaletteCell_1_0");
    EXPECT_EQ(Pending().suitColor, "fd0");
    EXPECT_TRUE(Editor().bCustom) << "a picked colour keeps the custom area open";
    EXPECT_EQ(Text("SuitNotice"), "Adjusted so it never looks like your ghost");

    // A palette built over a colour no preset has opens on the custom area.
    Pending().suitColor = "123";
    OpenPalette();
    EXPECT_TRUE(Visible("SuitCustomArea"));
    EXPECT_EQ(Hex()->GetText(), "123");
    Click("SuitAuto");
    EXPECT_EQ(Pending().suitColor, "auto");
    EXPECT_FALSE(Visible("SuitCustomArea"));
    EXPECT_EQ(Hex()->GetText(), "");
}
