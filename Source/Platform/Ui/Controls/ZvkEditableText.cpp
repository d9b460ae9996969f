/*
 * Edits text through Edit, which holds the text, caret and selection in code point indices, and
 * paints the result. Key, character and paste input change Edit and then call Changed, while
 * commits are reported separately on Enter, Escape and loss of focus. Painting splits the display
 * text into lines and asks the shaper for caret positions. It also keeps the shaper and the
 * sideways scroll, which CaretX and IndexAt use between paints to relate indices to places.
 */
#include "Platform/Ui/Controls/ZvkEditableText.h"

#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>
#include <cmath>

namespace hv
{
namespace
{
constexpr std::string_view Mask = "\xE2\x80\xA2";
constexpr float CaretWidth = 2.0f;

// Typed and pasted text keeps no control characters; a single line also
// keeps no line breaks, which become spaces.
std::string Cleaned(const std::string& Utf8, bool bMultiLine)
{
    std::string Out;
    // The list of starts ends with the end of the text, so the loop stops one short and an empty
    // text yields nothing.
    const std::vector<size_t> Starts = CodePointStarts(Utf8);
    for (size_t Each = 0; Each + 1 < Starts.size(); ++Each)
    {
        const char32_t Code = CodePointAt(Utf8, Starts[Each]);
        if (Code == '\n' || Code == '\r')
        {
            // With many lines "\r\n" becomes one "\n", because the "\r" is dropped. On a single
            // line both characters turn into spaces.
            if (Code == '\n' || !bMultiLine)
                Out += bMultiLine ? '\n' : ' ';
            continue;
        }
        if (Code == '\t')
            Out += ' ';
        else if (Code >= 0x20 && Code != 0x7F)
            AppendUtf8(Out, Code);
    }
    return Out;
}

// The lines of a text with the code point index each starts at.
struct DisplayLine
{
    std::string Text;
    size_t First = 0;
};

// Cuts the text at its line breaks, which belong to no line: "ab\ncd" gives "ab" from 0 and "cd"
// from 3. There is at least one line, even for an empty text, and a break at the end adds an empty
// one; the callers rely on this when they take the first or last line.
std::vector<DisplayLine> SplitDisplay(const std::string& Text)
{
    std::vector<DisplayLine> Lines{{}};
    const std::vector<size_t> Starts = CodePointStarts(Text);
    for (size_t Each = 0; Each + 1 < Starts.size(); ++Each)
    {
        if (Text[Starts[Each]] == '\n')
        {
            Lines.push_back({{}, Each + 1});
            continue;
        }
        Lines.back().Text.append(Text, Starts[Each], Starts[Each + 1] - Starts[Each]);
    }
    return Lines;
}
}

EditableText::EditableText() { Cursor = CursorKind::TextEdit; }

void EditableText::SetText(const std::string& Utf8)
{
    // Cleaning depends on bMultiLine as it is now, so set that flag before the text or line breaks
    // are lost. OnTextChanged is not called for text set this way.
    Edit.SetText(Cleaned(Utf8, bMultiLine));
    ScrollX = 0.0f;
}

void EditableText::Select(size_t Anchor, size_t Caret)
{
    // The first move drops the old selection and plants the anchor, the second extends from it.
    // Caret may therefore lie before Anchor.
    Edit.MoveCaretTo(std::min(Anchor, Edit.GetLength()), false);
    Edit.MoveCaretTo(std::min(Caret, Edit.GetLength()), true);
}

UiFontSpec EditableText::ShapedFont() const
{
    UiFontSpec Typed = Font.Get();
    Typed.bLigatures = false;
    return Typed;
}

std::string EditableText::DisplayText() const
{
    if (!bIsPassword)
        return GetText();
    // One mark per code point keeps the indices of caret and selection valid on the masked text,
    // though its byte length differs.
    std::string Masked;
    for (size_t Each = 0; Each < Edit.GetLength(); ++Each)
        Masked += Mask;
    return Masked;
}

UiVec EditableText::ComputeDesiredSize(const LayoutContext& Context) const
{
    const UiFontSpec Spec = ShapedFont();
    // An empty field is sized by its hint. The caret's width is added below so that it fits after
    // the last letter.
    const std::string Shown = GetText().empty() ? HintText.Get() : DisplayText();
    float Width = 0.0f;
    const std::vector<DisplayLine> Lines = SplitDisplay(Shown);
    for (const DisplayLine& Line : Lines)
        Width = std::max(Width, Context.Shaper.Width(Line.Text, Spec));
    return {Width + CaretWidth, Context.Shaper.LineHeight(Spec) * static_cast<float>(Lines.size())};
}

// Gives the caret's x within its own line, before ScrollX is taken off. Until the first paint
// there is no shaper, and the answer is 0.
float EditableText::CaretX(size_t Index) const
{
    if (!LastShaper)
        return 0.0f;
    const std::vector<DisplayLine> Lines = SplitDisplay(DisplayText());
    auto Line = Lines.begin();
    // Finds the last line starting at or before Index. In "ab\ncd" index 2 is the end of the first
    // line and index 3 the start of the second.
    while (Line + 1 != Lines.end() && (Line + 1)->First <= Index)
        ++Line;
    std::vector<float> Carets;
    LastShaper->CaretPositions(Line->Text, ShapedFont(), Carets);
    return Carets[std::min(Index - Line->First, Carets.size() - 1)];
}

size_t EditableText::IndexAt(UiVec Local) const
{
    if (!LastShaper)
        return Edit.GetCaret();
    const UiFontSpec Spec = ShapedFont();
    const std::vector<DisplayLine> Lines = SplitDisplay(DisplayText());
    // Points above the first line or below the last are held to the nearest row, so a drag may
    // leave the field.
    const int32_t Row = std::clamp(static_cast<int32_t>(std::floor(Local.Y / LastShaper->LineHeight(Spec))), 0, static_cast<int32_t>(Lines.size()) - 1);
    const DisplayLine& Line = Lines[Row];
    std::vector<float> Carets;
    LastShaper->CaretPositions(Line.Text, Spec, Carets);
    const float X = Local.X + ScrollX;
    size_t Best = 0;
    // A line has one caret position more than it has code points. With carets at 0, 8 and 16, an x
    // of 11 picks the second; on a tie the earlier one wins, as the test is strict.
    for (size_t Each = 1; Each < Carets.size(); ++Each)
        if (std::fabs(Carets[Each] - X) < std::fabs(Carets[Best] - X))
            Best = Each;
    return Line.First + Best;
}

void EditableText::ShowCaret(const UiGeometry& Geometry)
{
    if (bMultiLine)
        return;
    // A single line scrolls sideways to keep the caret in view.
    const float X = CaretX(Edit.GetCaret());
    // In a field 100 wide a caret at 130 scrolls by 32, which draws it at 98 with its width of 2
    // just inside.
    if (X - ScrollX > Geometry.Size.X - CaretWidth)
        ScrollX = X - Geometry.Size.X + CaretWidth;
    // Tested second, so the left edge wins in a field narrower than the caret.
    if (X < ScrollX)
        ScrollX = X;
    ScrollX = std::max(0.0f, ScrollX);
}

int32_t EditableText::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& ParentClip, int32_t Layer)
{
    // Must come before ShowCaret, which measures through CaretX and would get 0 without a shaper.
    // The pointer is not owned, so the shaper has to outlive the input handled between paints.
    LastShaper = &Context.Shaper;
    ShowCaret(Geometry);
    const UiFontSpec Spec = ShapedFont();
    const float LineHeight = Context.Shaper.LineHeight(Spec);
    // Text scrolled sideways is cut at the field's sides; above and below,
    // ink may overhang the line box (accents, descenders) and stays whole.
    const UiRect Bounds = Geometry.ScreenRect();
    // The clip is in screen units, so the line height is scaled by the widget's transform before
    // it widens the bounds.
    const float Overhang = LineHeight * Geometry.ToScreen.ScaleX();
    const UiRect Clip = ParentClip.Intersect({Bounds.X, Bounds.Y - Overhang, Bounds.W, Bounds.H + 2.0f * Overhang});
    if (GetText().empty())
    {
        const std::string Hint = HintText.Get();
        if (!Hint.empty())
            Context.Out.AddText(Layer + 1, Geometry, Clip, {0.0f, 0.0f, Context.Shaper.Width(Hint, Spec), LineHeight}, Hint, Spec,
                                Painted(Context, HintColor));
    }
    const std::vector<DisplayLine> Lines = SplitDisplay(DisplayText());
    std::vector<float> Carets;
    for (size_t Row = 0; Row < Lines.size(); ++Row)
    {
        const DisplayLine& Line = Lines[Row];
        Context.Shaper.CaretPositions(Line.Text, Spec, Carets);
        const float Top = LineHeight * static_cast<float>(Row);
        const size_t LineLength = Carets.size() - 1;
        // The selection counts over the whole text and is cut to this line here. Selecting 1 to 4
        // in "ab\ncd" marks 1 to 2 on the first row and 0 to 1 on the second. A line outside the
        // selection gets From equal to To and no box.
        const size_t From = std::clamp(Edit.SelectionStart(), Line.First, Line.First + LineLength) - Line.First;
        const size_t To = std::clamp(Edit.SelectionEnd(), Line.First, Line.First + LineLength) - Line.First;
        if (From < To)
            Context.Out.AddBox(Layer, Geometry.Child({Carets[From] - ScrollX, Top}, {Carets[To] - Carets[From], LineHeight}), Clip,
                               UiBrush::Color(SelectionColor), Painted(Context, {1, 1, 1, 1}));
        if (Line.Text.empty())
            continue;
        if (!Marshaller || bIsPassword)
        {
            Context.Out.AddText(Layer + 1, Geometry, Clip, {-ScrollX, Top, Carets.back(), LineHeight}, Line.Text, Spec, Painted(Context, TextColor));
            continue;
        }
        // Each run is drawn where the whole line's shaping puts its letters,
        // so the caret and the selection stay on them.
        const std::vector<size_t> Starts = CodePointStarts(Line.Text);
        // Runs count code points over the whole text, line breaks included, so each line walks
        // them from the start and Piece keeps the part that falls on it.
        size_t RunFirst = 0;
        // Draws one stretch of the current line. An outline is eight copies shifted by
        // OutlineSize, added before the letters themselves on the same layer.
        auto Piece = [&](size_t RunFrom, size_t RunTo, const TextStyleRun* Style) {
            const size_t From = std::clamp(RunFrom, Line.First, Line.First + LineLength) - Line.First;
            const size_t To = std::clamp(RunTo, Line.First, Line.First + LineLength) - Line.First;
            if (From >= To)
                return;
            const std::string Text = Line.Text.substr(Starts[From], Starts[To] - Starts[From]);
            const UiRect Place{Carets[From] - ScrollX, Top, Carets[To] - Carets[From], LineHeight};
            if (Style && Style->OutlineSize > 0.0f)
                for (int32_t Dy = -1; Dy <= 1; ++Dy)
                    for (int32_t Dx = -1; Dx <= 1; ++Dx)
                        if (Dx != 0 || Dy != 0)
                            Context.Out.AddText(Layer + 1, Geometry, Clip,
                                                {Place.X + Style->OutlineSize * static_cast<float>(Dx), Place.Y + Style->OutlineSize * static_cast<float>(Dy),
                                                 Place.W, Place.H},
                                                Text, Spec, Painted(Context, Style->OutlineColor));
            Context.Out.AddText(Layer + 1, Geometry, Clip, Place, Text, Spec, Painted(Context, Style ? Style->Color : TextColor));
        };
        // Called with the full text for every line that is not empty, so its cost grows with the
        // number of lines.
        const std::vector<TextStyleRun> Runs = Marshaller(GetText());
        for (const TextStyleRun& Run : Runs)
        {
            Piece(RunFirst, RunFirst + Run.Length, &Run);
            RunFirst += Run.Length;
        }
        // Text past the last run, or all of it when there are no runs, gets TextColor.
        Piece(RunFirst, Edit.GetLength(), nullptr);
    }
    // The blink counts from the last edit: with LastEdit at 10.0 the caret shows at 10.3, hides at
    // 10.7 and shows again at 11.2.
    const bool bCaretOn = CaretShown ? CaretShown(Context.Now) : std::fmod(Context.Now - LastEdit, 1.0) < 0.5;
    if (HasKeyboardFocus() && bCaretOn && !bIsReadOnly)
    {
        const size_t Caret = Edit.GetCaret();
        size_t Row = 0;
        while (Row + 1 < Lines.size() && Lines[Row + 1].First <= Caret)
            ++Row;
        const float RowTop = LineHeight * static_cast<float>(Row);
        const bool bBlock = BlockCaret.X > 0.0f && BlockCaret.Y > 0.0f;
        const UiVec Size = bBlock ? BlockCaret : UiVec{CaretWidth, LineHeight};
        // A block caret is held inside the field's width. The inner max keeps the upper bound from
        // falling below 0 when the block is wider than the field, which clamp does not allow.
        const float Left = bBlock ? std::clamp(CaretX(Caret) - ScrollX, 0.0f, std::max(Geometry.Size.X - Size.X, 0.0f)) : CaretX(Caret) - ScrollX;
        const float Top = bBlock ? RowTop + std::max((LineHeight - Size.Y) * 0.5f, 0.0f) : RowTop;
        Context.Out.AddBox(Layer + 2, Geometry.Child({Left, Top}, Size), Clip, UiBrush::Color(CaretColor), Painted(Context, {1, 1, 1, 1}));
    }
    return Layer + 2;
}

void EditableText::Changed()
{
    // Restarts the blink so the caret stays visible while typing; without an application the time
    // is taken as 0.
    LastEdit = GetApp() ? GetApp()->GetTime() : 0.0;
    OnTextChanged.Execute(GetText());
}

void EditableText::OnFocusReceived(FocusCause)
{
    TextAtFocus = GetText();
    // Arms the commit again, as an earlier Escape may have switched it off.
    bCommitOnFocusLoss = true;
    if (bSelectAllOnFocus)
        Edit.SelectAll();
}

void EditableText::OnFocusLost(FocusCause)
{
    // Moving the caret to where it already is, without extending, drops the selection and leaves
    // the caret in place.
    if (bClearSelectionOnFocusLoss)
        Edit.MoveCaretTo(Edit.GetCaret(), false);
    if (bCommitOnFocusLoss)
        Commit(TextCommit::OnUserMovedFocus);
}

// Returns true only when the clipboard took the text. Cutting depends on this, since it deletes
// the selection after a successful copy.
bool EditableText::CopySelection()
{
    if (bIsPassword || !Edit.HasSelection() || !GetApp())
        return false;
    std::string Problem;
    return GetApp()->GetClipboard().SetText(Edit.GetSelectedText(), Problem);
}

void EditableText::Paste()
{
    if (!GetApp() || bIsReadOnly)
        return;
    if (Edit.Insert(Cleaned(GetApp()->GetClipboard().GetText(), bMultiLine), MaxLength))
        Changed();
}

void EditableText::MoveVertically(int32_t Lines, bool bExtend)
{
    const size_t Caret = Edit.GetCaret();
    const float X = CaretX(Caret);
    size_t Target = Caret;
    if (Lines < 0)
    {
        const size_t Start = Edit.LineStart(Caret);
        if (Start == 0)
            return Edit.MoveCaretTo(0, bExtend);
        // Start - 1 is the break ending the line above, so its line start is where that line
        // begins. From caret 4 in "ab\ncd", Start is 3 and the target 0.
        Target = Edit.LineStart(Start - 1);
    }
    else
    {
        const size_t End = Edit.LineEnd(Caret);
        if (End >= Edit.GetLength())
            return Edit.MoveCaretTo(Edit.GetLength(), bExtend);
        Target = End + 1;
    }
    // The same x on that line, or its end.
    const size_t LineEnd = Edit.LineEnd(Target);
    // Steps right while the next caret position is not past the old x; the small margin absorbs
    // rounding. The x is measured afresh on each move, so passing through a short line loses the
    // former column.
    while (Target < LineEnd && CaretX(Target + 1) <= X + 0.01f)
        ++Target;
    Edit.MoveCaretTo(Target, bExtend);
}

Reply EditableText::OnKeyDown(const UiGeometry&, const KeyEvent& Event)
{
    const bool bShift = Event.Modifiers.bShift;
    const bool bControl = Event.Modifiers.bControl;
    const std::string& Key = Event.Key;
    // Done before the key is looked at, so even a key the field does not handle restarts the
    // blink.
    LastEdit = GetApp() ? GetApp()->GetTime() : 0.0;
    if (Key == "Left" || Key == "Right")
    {
        const bool bLeft = Key == "Left";
        // An arrow without Shift collapses a selection to its side instead of stepping: with 2 to
        // 5 selected, Left goes to 2 and Right to 5. Otherwise the check for 0 keeps the unsigned
        // index from wrapping round.
        if (Edit.HasSelection() && !bShift)
            Edit.MoveCaretTo(bLeft ? Edit.SelectionStart() : Edit.SelectionEnd(), false);
        else
            Edit.MoveCaretTo(bLeft ? (Edit.GetCaret() == 0 ? 0 : Edit.GetCaret() - 1) : Edit.GetCaret() + 1, bShift);
    }
    else if (Key == "Home")
        Edit.MoveCaretTo(bControl ? 0 : Edit.LineStart(Edit.GetCaret()), bShift);
    else if (Key == "End")
        Edit.MoveCaretTo(bControl ? Edit.GetLength() : Edit.LineEnd(Edit.GetCaret()), bShift);
    else if ((Key == "Up" || Key == "Down") && bMultiLine)
        MoveVertically(Key == "Up" ? -1 : 1, bShift);
    else if (Key == "BackSpace" || Key == "Delete")
    {
        if (!bIsReadOnly && (Key == "BackSpace" ? Edit.DeleteBackward() : Edit.DeleteForward()))
            Changed();
    }
    else if (Key == "Enter")
    {
        // With many lines, Enter breaks the line and Control with Enter commits.
        if (bMultiLine && !bControl)
        {
            if (!bIsReadOnly && Edit.Insert("\n", MaxLength))
                Changed();
        }
        else
            Commit(TextCommit::OnEnter);
    }
    else if (Key == "Escape")
    {
        // The old text is put back first, so the commit carries it.
        if (bRevertOnEscape && GetText() != TextAtFocus)
        {
            Edit.SetText(TextAtFocus);
            Changed();
        }
        Commit(TextCommit::OnCleared);
        // Cleared before the focus is given up, or OnFocusLost would commit a second time.
        bCommitOnFocusLoss = false;
        if (GetApp())
            GetApp()->SetKeyboardFocus(nullptr, FocusCause::Cleared);
    }
    else if (bControl && Key == "A")
        Edit.SelectAll();
    else if (bControl && Key == "C")
        CopySelection();
    else if (bControl && Key == "X")
    {
        // The order matters: text is removed, by inserting nothing over the selection, only after
        // the copy succeeded.
        if (!bIsReadOnly && CopySelection() && Edit.Insert({}))
            Changed();
    }
    else if (bControl && Key == "V")
        Paste();
    else
        return Reply::Unhandled();
    return Reply::Handled();
}

Reply EditableText::OnKeyChar(const UiGeometry&, const CharEvent& Event)
{
    if (OnPreviewKeyChar && !bIsReadOnly)
        if (Reply Taken = OnPreviewKeyChar(Event); Taken.IsHandled())
            return Taken;
    // Characters typed with Control held are left out, so a shortcut such as Control and V does
    // not also insert its letter.
    if (bIsReadOnly || Event.Modifiers.bControl)
        return Reply::Unhandled();
    const std::string Typed = Cleaned(Event.Utf8, false);
    // A control character such as backspace cleans to nothing, and is reported as unhandled.
    if (Typed.empty())
        return Reply::Unhandled();
    if (Edit.Insert(Typed, MaxLength))
        Changed();
    return Reply::Handled();
}

Reply EditableText::OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton")
        return Reply::Unhandled();
    // Without Shift this plants a new anchor, from which OnMouseMove extends the selection while
    // the button is down; with Shift the old anchor stays.
    Edit.MoveCaretTo(IndexAt(Where.ToLocal(Event.ScreenPosition)), Event.Modifiers.bShift);
    bDragging = true;
    LastEdit = GetApp() ? GetApp()->GetTime() : 0.0;
    return Reply::Handled().CaptureMouse(shared_from_this()).SetFocus(shared_from_this());
}

Reply EditableText::OnMouseDoubleClick(const UiGeometry&, const PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton")
        return Reply::Unhandled();
    Edit.SelectAll();
    return Reply::Handled();
}

Reply EditableText::OnMouseMove(const UiGeometry& Where, const PointerEvent& Event)
{
    if (!bDragging)
        return Reply::Unhandled();
    Edit.MoveCaretTo(IndexAt(Where.ToLocal(Event.ScreenPosition)), true);
    return Reply::Handled();
}

Reply EditableText::OnMouseButtonUp(const UiGeometry&, const PointerEvent& Event)
{
    if (!bDragging || Event.Button != "LeftMouseButton")
        return Reply::Unhandled();
    bDragging = false;
    return Reply::Handled().ReleaseMouseCapture();
}
}
