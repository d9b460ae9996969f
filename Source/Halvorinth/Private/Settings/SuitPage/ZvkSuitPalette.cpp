/*
 * Builds the suit colour picker: a row of swatches, then a custom area with a colour grid and a
 * hex field, then a note on what became of the colour given. Swatches, grid cells and valid typed
 * text all go through one Store callback, which changes the menu's pending copy; nothing here
 * applies or saves it. The pending setting, its SuitColorEditor and a shared refusal text are the
 * only state, and bound attributes read them back for selection, visibility and wording. The
 * callbacks reach the window through a weak pointer, so they do nothing once it is gone.
 */
#include "Game/Settings/SuitPage/ZvkSuitPalette.h"

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Game/Settings/SuitPage/ZvkSuitColorModel.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Draw/ZvkPolyline.h"
#include "Platform/Ui/Panels/ZvkGridPanels.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr const char* Dot = "  \xC2\xB7  ";

// One cell of the grid: its colour, hatched when the ghost keeps it.
class FSuitPaletteCell : public hv::Widget
{
public:
    FSuitPaletteCell(hv::LinearColor InColor, bool bInHatched) : Color(InColor), bHatched(bInHatched) {}

protected:
    // Only the size asked for; painting follows the geometry the layout really gives, which may be
    // larger.
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {17.0f, 12.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override
    {
        // The fill goes on Layer and the hatch on Layer + 1. The return value is the highest layer
        // used, so a hatched cell has to report one more than a plain one.
        Context.Out.AddBox(Layer, Geometry, Clip, hv::UiBrush::Color(Color), Context.Tint);
        if (!bHatched)
            return Layer;
        const float W = Geometry.Size.X;
        const float H = Geometry.Size.Y;
        const hv::LinearColor Ink{0.0f, 0.0f, 0.0f, 0.55f};
        // Diagonals every 5 units, cut to the cell.
        for (float Start = -H; Start < W; Start += 5.0f)
        {
            // Start is where a stroke would meet the bottom edge, and it climbs one unit up for
            // each unit right. In a 17 x 12 cell, Start -2 is cut to X 0..10 and runs from (0, 10)
            // to (10, 0); Start 8 is cut at the right edge and ends at (17, 3). Start -12 only
            // touches the corner and is skipped.
            const float X0 = std::max(Start, 0.0f);
            const float X1 = std::min(Start + H, W);
            if (X1 <= X0)
                continue;
            const hv::UiVec Stroke[] = {{X0, H - (X0 - Start)}, {X1, H - (X1 - Start)}};
            hv::AddAntialiasedLines(Context.Out, Layer + 1, Geometry, Clip, Stroke, Ink, 1.0f);
        }
        return Layer + 1;
    }

private:
    // A display value, already put through Shown; a linear colour here would paint the wrong
    // bytes.
    hv::LinearColor Color;
    bool bHatched;
};

// The widget layer takes display values: a name colour's own sRGB bytes.
hv::LinearColor Shown(const std::string& Code)
{
    return ZvkUiDisplayColor(ZvkNameColorToLinear(Code));
}
}

std::shared_ptr<hv::Widget> ZvkBuildSuitPalette(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();

    // The palette starts from the setting: custom when it is a colour no preset has.
    {
        FZvkMenuPending& Pending = Menu.GetPending();
        const std::string& Setting = Pending.PendingPreferences.suitColor;
        const bool bAuto = hv::ZvkEqualsIgnoreCase(Setting, "auto");
        // Stored "123" opens the custom area, while "fd0" is a preset and leaves it closed.
        // Clearing NormalizedColor drops the last entry, so a rebuilt palette does not explain a
        // colour given earlier. The field starts empty on auto, since "auto" is not hex text.
        Pending.SuitColorEditor.bCustom = !bAuto && ZvkNameColorPresetIndex(Setting) < 0;
        Pending.SuitColorEditor.NormalizedColor.clear();
        Pending.SuitColorEditor.FieldText = bAuto ? std::string() : Setting;
    }
    // What the field refused last; any accepted colour clears it.
    auto HexError = std::make_shared<std::string>();

    // Looks the pending copy up afresh on each call and gives null once the window is gone, so
    // callers test the result and do not keep it.
    auto Editor = [Weak]() -> FZvkMenuPending* {
        const auto Live = Weak.lock();
        return Live ? &Live->GetMenu().GetPending() : nullptr;
    };
    auto IsCustom = [Editor] {
        const FZvkMenuPending* Pending = Editor();
        return Pending && Pending->SuitColorEditor.bCustom;
    };
    // False while custom is on, so a typed fd0 does not light the Gold swatch even though the
    // stored text is the same.
    auto SettingIs = [Editor](const std::string& Text) {
        const FZvkMenuPending* Pending = Editor();
        return Pending && !Pending->SuitColorEditor.bCustom && hv::ZvkEqualsIgnoreCase(Pending->PendingPreferences.suitColor, Text);
    };
    std::shared_ptr<hv::EditableText> HexBox;
    // Store is needed before the field exists, so it shares this slot, filled further down. The
    // slot is weak because the field's own callbacks hold it; a strong pointer would make the
    // field own itself.
    auto HexWeak = std::make_shared<std::weak_ptr<hv::EditableText>>();
    // A colour given by a button or the grid; the field then shows what was stored.
    auto Store = [Editor, HexError, HexWeak](const std::string& Text, bool bTyped) {
        FZvkMenuPending* Pending = Editor();
        if (!Pending)
            return;
        // Must run before the field is refreshed: typing f80 stores fd0, and the box then shows
        // the FieldText left by this call rather than what was typed.
        Pending->SetPendingSuitColor(Text, bTyped);
        if (hv::ZvkEqualsIgnoreCase(Text, "auto"))
            Pending->SuitColorEditor.FieldText.clear();
        HexError->clear();
        if (const auto Box = HexWeak->lock())
            Box->SetText(Pending->SuitColorEditor.FieldText);
    };

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "SuitPaletteColumn";

    auto Swatches = hv::MakeWidget<hv::WrapBox>();
    Swatches->InnerSlotPadding = {6.0f, 6.0f};
    // Auto and the presets pass false for bTyped, the grid and the hex field true; that keeps the
    // custom area open after a picked colour, even one equal to a preset.
    Swatches->AddSlot(ZvkMakeTextButton("SuitAuto", std::string("Auto"), [Store] { Store("auto", false); }, 2,
                                        ZvkBound([SettingIs] { return SettingIs("auto"); })))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    const std::vector<FZvkNameColorPreset>& Presets = ZvkNameColorPresets();
    for (size_t At = 0; At < Presets.size(); ++At)
    {
        // Copied for each swatch, because the bound selection test and the click handler run long
        // after this loop has ended.
        const std::string Code = Presets[At].Color;
        SZvkSwatchFace::FArguments Face;
        // The swatch face encodes its linear colour itself.
        Face.Color = ZvkNameColorToLinear(Code);
        Face.Size = 28.0f;
        Face.IsSelected = ZvkBound([SettingIs, Code] { return SettingIs(Code); });
        auto Swatch = hv::MakeWidget<hv::Button>();
        Swatch->Tag = "SuitPreset_" + std::to_string(At);
        Swatch->SetContent(std::make_shared<SZvkSwatchFace>(std::move(Face)));
        Swatch->ToolTipText = std::string(Presets[At].Name) + Dot + Code;
        Swatch->OnClicked = [Store, Code] { Store(Code, false); };
        Swatches->AddSlot(Swatch).Align(hv::HAlign::Left, hv::VAlign::Center);
    }
    Swatches->AddSlot(ZvkMakeTextButton(
                          "SuitCustom", std::string("Custom\xE2\x80\xA6"),
                          [Editor] {
                              // Only the flag changes; the pending colour stays as it was, so
                              // opening the area does not make the settings dirty.
                              if (FZvkMenuPending* Pending = Editor())
                                  Pending->SuitColorEditor.bCustom = true;
                          },
                          2, ZvkBound(IsCustom)))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    Column->AddSlot(Swatches);

    auto Custom = hv::MakeWidget<hv::VerticalBox>();
    Custom->Tag = "SuitCustomArea";
    // Follows the same flag as the Custom button's selection, so a choice that resets bCustom,
    // such as Auto, also closes the area.
    Custom->VisibilityAttr = ZvkBound([IsCustom] { return IsCustom() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    auto Grid = hv::MakeWidget<hv::UniformGrid>();
    Grid->Tag = "SuitPalette";
    Grid->Columns = ZvkSuitPaletteColumns;
    // Slots are added without a position, so the order of the loops places them: rows outside,
    // twelve columns inside. Tags put the column first, so SuitPaletteCell_1_0 is the second cell
    // of the top row.
    for (int32_t Row = 0; Row < ZvkSuitPaletteRows; ++Row)
        for (int32_t Col = 0; Col < ZvkSuitPaletteColumns; ++Col)
        {
            const FZvkNameColor Colour = ZvkSuitPaletteCell(Col, Row);
            const bool bReserved = ZvkIsSuitPaletteCellReserved(Col, Row);
            auto Cell = hv::MakeWidget<hv::Button>();
            Cell->Tag = "SuitPaletteCell_" + std::to_string(Col) + "_" + std::to_string(Row);
            auto Face = std::make_shared<FSuitPaletteCell>(Shown(ZvkFormatNameColor(Colour)), bReserved);
            Face->Tag = "SuitPaletteFace_" + std::to_string(Col) + "_" + std::to_string(Row);
            Cell->SetContent(Face);
            Cell->ToolTipText = bReserved ? std::string("Reserved for your ghost") : ZvkFormatNameColor(Colour);
            const std::string Code = ZvkFormatNameColor(Colour);
            // Reserved cells can be clicked too. Cell 1_0 hands over f80, fd0 is stored, and the
            // note under the palette explains the change.
            Cell->OnClicked = [Store, Code] { Store(Code, true); };
            Grid->AddSlot(Cell);
        }
    Custom->AddSlot(Grid);

    auto HexLine = hv::MakeWidget<hv::HorizontalBox>();
    HexLine->AddSlot(ZvkSettingsText(std::string("^x"), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("Muted")))
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({0.0f, 0.0f, 6.0f, 0.0f});
    FZvkTextFieldArguments Field;
    Field.Tag = "SuitHex";
    Field.Text = Menu.GetPending().SuitColorEditor.FieldText;
    Field.OutTextBox = &HexBox;
    // Runs on each edit and never touches the pending colour. Hex text of any length is kept in
    // FieldText, since "f" and "fd" are steps on the way to "fd0".
    Field.OnTextChanged = [Editor, HexError, HexWeak](const std::string& Text) {
        FZvkMenuPending* Pending = Editor();
        if (!Pending)
            return;
        // Only hex digits are taken; anything else is refused where it is typed.
        if (ZvkCheckSuitHex(Text) == EZvkSuitHexCheck::NotHex)
        {
            *HexError = ZvkSuitHexError(EZvkSuitHexCheck::NotHex);
            // Puts back the last accepted text: fg0 typed over 0bf returns to 0bf.
            if (const auto Box = HexWeak->lock())
                Box->SetText(Pending->SuitColorEditor.FieldText);
            // Going on from here would clear the message just set and keep the refused text.
            return;
        }
        HexError->clear();
        Pending->SuitColorEditor.FieldText = Text;
    };
    // The kind of commit is ignored, so Enter is treated like any other. Empty text gets an empty
    // sentence, which hides the error line and leaves the colour alone. "fd" stays in the field
    // with its message, and the colour is unchanged.
    Field.OnTextCommitted = [Store, HexError](const std::string& Text, hv::TextCommit) {
        const EZvkSuitHexCheck Check = ZvkCheckSuitHex(Text);
        if (Check == EZvkSuitHexCheck::Colour)
            Store(Text, true);
        else
            *HexError = ZvkSuitHexError(Check);
    };
    Field.HintText = std::string("fd0");
    auto FieldBox = ZvkSettingsBox(ZvkMakeTextField(std::move(Field)), 64.0f, 30.0f);
    // Has to follow ZvkMakeTextField, which fills HexBox through OutTextBox; before that the slot
    // would stay empty, and neither Store nor a refusal could rewrite the field.
    FieldBox->ToolTipText = std::string("Three hex digits, as in a name's ^x code.");
    *HexWeak = HexBox;
    HexLine->AddSlot(FieldBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    // Bound rather than fixed text, so it follows the pending colour and, on auto, the pending
    // player name before Apply.
    auto Choice = ZvkSettingsText(ZvkBound([Editor]() -> std::string {
                                      const FZvkMenuPending* Pending = Editor();
                                      return Pending ? ZvkSuitChoiceText(Pending->PendingPreferences.suitColor, Pending->SuitColorEditor.bCustom,
                                                                         Pending->PendingPreferences.player)
                                                     : std::string();
                                  }),
                                  Menu.GetFont(14.0f, false, false), ZvkSettingsPalette("Muted"));
    Choice->Tag = "SuitChoice";
    HexLine->AddSlot(Choice).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({12.0f, 0.0f, 0.0f, 0.0f});
    auto Hatched = ZvkSettingsText(std::string("Hatched cells are your ghost's. Any other colour is brightened as needed."), Menu.GetFont(12.0f, false, false),
                                   ZvkSettingsPalette("Muted"));
    Hatched->bAutoWrapText = true;
    HexLine->AddSlot(Hatched).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({12.0f, 0.0f, 0.0f, 0.0f});
    Custom->AddSlot(HexLine).Pad({0.0f, 8.0f, 0.0f, 0.0f});
    // Reads the shared string that the field callbacks and Store write; holding the shared pointer
    // keeps that string alive after this function returns.
    auto Refused = ZvkSettingsText(ZvkBound([HexError] { return *HexError; }), Menu.GetFont(13.0f, false, false), ZvkSettingsSrgb(0xF1, 0x9E, 0x9D));
    Refused->Tag = "SuitHexError";
    Refused->VisibilityAttr = ZvkBound([HexError] { return HexError->empty() ? hv::Visibility::Collapsed : hv::Visibility::Visible; });
    Custom->AddSlot(Refused).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    Column->AddSlot(Custom).Pad({0.0f, 10.0f, 0.0f, 0.0f});

    auto NoteText = [Editor]() -> std::string {
        const FZvkMenuPending* Pending = Editor();
        // NormalizedColor is passed as the colour last given, not the stored one. After f80 the
        // setting is fd0, which needs no adjusting, so explaining the setting itself would give no
        // note.
        return Pending ? ZvkSuitColorNote(Pending->PendingPreferences.suitColor, Pending->SuitColorEditor.NormalizedColor, Pending->PendingPreferences.player)
                       : std::string();
    };
    auto Note = ZvkSettingsText(ZvkBound(NoteText), Menu.GetFont(13.0f, true, false), ZvkSettingsSrgb(255, 206, 120));
    Note->Tag = "SuitNotice";
    Note->VisibilityAttr = ZvkBound([NoteText] { return NoteText().empty() ? hv::Visibility::Collapsed : hv::Visibility::Visible; });
    // Added to the outer column, not the custom area: typing 000 switches to auto and closes that
    // area, and the note about black must still be seen.
    Column->AddSlot(Note).Pad({0.0f, 8.0f, 0.0f, 0.0f});
    return Column;
}
