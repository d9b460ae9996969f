#pragma once

#include "Game/Chat/Names/ZvkNameFieldEdit.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

class FZvkEmojiCatalog;

// The one-line name editor that shows colours in place of the codes: the
// coded name lives in its edit model, the editable text under it only shows
// it, in runs coloured by the codes. Typed characters, Backspace, Delete
// and the clipboard keys go through the model, so "^" then "1" turns what
// follows red; caret moves and selections come back from the editable text.
class SZvkRichNameField : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::string Text;
        hv::UiFontSpec Font;
        bool bFontSet = false;
        // Told the coded text after each edit of the player's.
        hv::Delegate<void(const std::string&)> OnTextChanged;
        // The emoji kept whole and completed from ":name:"; the game's own
        // catalogue when null.
        const FZvkEmojiCatalog* Catalog = nullptr;
    };

    explicit SZvkRichNameField(FArguments InArguments);
    static std::shared_ptr<SZvkRichNameField> Make(FArguments Arguments);

    // From outside: the owner is not told.
    void SetNameText(std::string_view CodedText);
    std::string GetCodedText() const { return Edit.GetCodedText(); }
    std::string GetPlainText() const { return Edit.GetPlainText(); }
    // The text as shown, in UTF-16 units, the unit the offsets count.
    const std::u16string& GetShownUnits() const { return Edit.GetShownUnits(); }
    // Offsets count UTF-16 units of the shown text.
    int32_t GetCaretOffset() const { return Edit.GetCaretOffset(); }
    // Anchor, then caret.
    std::pair<int32_t, int32_t> GetSelection() const { return {Edit.GetAnchorOffset(), Edit.GetCaretOffset()}; }
    // The text goes in literally, in the current colour.
    void ReplaceRange(int32_t Start, int32_t End, std::string_view Utf8);
    void ApplyColor(const hv::LinearColor& Color);
    hv::LinearColor GetCurrentColor() const { return Edit.GetCurrentColor(); }
    void FocusField();
    bool IsFieldFocused() const { return bOnFocusPath; }
    const std::shared_ptr<hv::EditableText>& GetEditable() const { return Text; }
    // The field's font with the chat emoji font: 0 without ASCII, 1 with it
    // (a name holding a keycap draws wholly with 1).
    const hv::UiFontSpec& GetFontVariant(int32_t Variant) const { return FontVariants[Variant == 1 ? 1 : 0]; }
    bool UsesKeycapFont() const;

    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    hv::Reply OnPreviewMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void OnFocusPathChanged(bool bOnPath, hv::FocusCause Cause) override;
    void Tick(const hv::UiGeometry& Where, double Now, float DeltaSeconds) override;

private:
    void Build(std::string_view Initial);
    // The player moved the caret or the selection in the editable text.
    void TakeCaretFromEditable();
    // The model's text, caret and selection into the editable text.
    void ShowModel();
    std::vector<hv::TextStyleRun> StyledRuns() const;
    hv::Reply HandleKeyChar(const hv::CharEvent& Event);
    void Paste();
    void CopySelection() const;
    void OpenContextMenu(hv::UiVec At);

    const FZvkEmojiCatalog& Catalog;
    FZvkNameFieldEdit Edit;
    hv::UiFontSpec Font;
    hv::UiFontSpec FontVariants[2];
    hv::Delegate<void(const std::string&)> OnTextChanged;
    std::shared_ptr<hv::EditableText> Text;
    size_t ShownAnchor = 0;
    size_t ShownCaret = 0;
    bool bOnFocusPath = false;
};
