#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Text/ZvkTextEditState.h"
#include "Platform/Ui/Text/ZvkTextMarshaller.h"

#include <functional>

namespace hv
{
// How an edit ended.
enum class TextCommit : unsigned char
{
    OnEnter,
    OnUserMovedFocus,
    OnCleared,
};

// A field of text to type in, one line or many: caret, selection by mouse
// and keys, a hint while empty, masking for passwords, copy, cut and paste
// through the application's clipboard.
class EditableText : public Widget
{
public:
    EditableText();

    Attribute<std::string> HintText;
    Attribute<UiFontSpec> Font;
    LinearColor TextColor{0.92f, 0.92f, 0.92f, 1.0f};
    LinearColor HintColor{0.55f, 0.55f, 0.55f, 1.0f};
    LinearColor SelectionColor{0.25f, 0.4f, 0.75f, 1.0f};
    LinearColor CaretColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Non-zero: a block of this size, centred on the line, in place of the
    // thin caret (a terminal's cursor).
    UiVec BlockCaret;
    // When set, tells at each paint whether the caret shows, from the
    // application's time; unset, it blinks half a second on and half off and
    // stays on while typing.
    std::function<bool(double Now)> CaretShown;
    // Shows every character as "•"; copy and cut are refused.
    bool bIsPassword = false;
    // Enter starts a new line; the edit commits when focus leaves.
    bool bMultiLine = false;
    bool bIsReadOnly = false;
    bool bSelectAllOnFocus = false;
    // Unset, a selection survives focus leaving (a pop-up that acts on it).
    bool bClearSelectionOnFocusLoss = true;
    // Escape puts back the text the field had when it took focus.
    bool bRevertOnEscape = false;
    // At most this many code points; 0 for no bound.
    size_t MaxLength = 0;
    Delegate<void(const std::string&)> OnTextChanged;
    // Colours the text by stretches as it is typed; unset, all of it is
    // drawn in TextColor. Not used while masked.
    TextMarshaller Marshaller;
    // Sees each typed character before the field; a handled one is not
    // inserted (its owner edits the text itself).
    std::function<Reply(const CharEvent&)> OnPreviewKeyChar;
    Delegate<void(const std::string&, TextCommit)> OnTextCommitted;

    void SetText(const std::string& Utf8);
    // Puts the anchor and the caret (code point indices, clamped).
    void Select(size_t Anchor, size_t Caret);
    const std::string& GetText() const { return Edit.GetText(); }
    const TextEditState& GetEditState() const { return Edit; }
    // Puts the caret at a code point index (clamped) and ends the selection.
    void MoveCaretTo(size_t Index) { Edit.MoveCaretTo(Index, false); }
    std::string GetReadableText() const override { return bIsPassword ? DisplayText() : GetText(); }

    bool SupportsKeyboardFocus() const override { return true; }
    void OnFocusReceived(FocusCause Cause) override;
    void OnFocusLost(FocusCause Cause) override;
    Reply OnKeyDown(const UiGeometry& Where, const KeyEvent& Event) override;
    Reply OnKeyChar(const UiGeometry& Where, const CharEvent& Event) override;
    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseDoubleClick(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseMove(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseButtonUp(const UiGeometry& Where, const PointerEvent& Event) override;
    void OnMouseCaptureLost() override { bDragging = false; }

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    std::string DisplayText() const;
    // The font as typed text is shaped: every letter as typed, none joined.
    UiFontSpec ShapedFont() const;
    // Code point index nearest a local point, by the last paint's layout.
    size_t IndexAt(UiVec Local) const;
    float CaretX(size_t Index) const;
    void Changed();
    void Commit(TextCommit How) { OnTextCommitted.Execute(GetText(), How); }
    bool CopySelection();
    void Paste();
    void MoveVertically(int32_t Lines, bool bExtend);
    void ShowCaret(const UiGeometry& Geometry);

    TextEditState Edit;
    std::string TextAtFocus;
    const TextShaper* LastShaper = nullptr;
    float ScrollX = 0.0f;
    double LastEdit = 0.0;
    bool bDragging = false;
    bool bCommitOnFocusLoss = true;
};
}
