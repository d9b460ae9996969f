#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hv
{
// The text of a field with its caret and selection, in code points so that
// a caret never stands inside a character.
class TextEditState
{
public:
    const std::string& GetText() const { return Text; }
    // Puts the caret at the end and clears the selection.
    void SetText(std::string InText);
    size_t GetLength() const { return Starts.size() - 1; }

    size_t GetCaret() const { return Caret; }
    size_t GetAnchor() const { return Anchor; }
    bool HasSelection() const { return Caret != Anchor; }
    size_t SelectionStart() const { return Caret < Anchor ? Caret : Anchor; }
    size_t SelectionEnd() const { return Caret < Anchor ? Anchor : Caret; }
    std::string GetSelectedText() const { return Slice(SelectionStart(), SelectionEnd()); }
    // Moves the caret; with bExtend the anchor stays and the selection grows.
    void MoveCaretTo(size_t Index, bool bExtend);
    void SelectAll();

    // Replaces the selection (or inserts at the caret), keeping at most
    // MaxLength code points in all when MaxLength is above 0; false when
    // nothing changed.
    bool Insert(const std::string& Utf8, size_t MaxLength = 0);
    // The selection, or the code point before (or after) the caret.
    bool DeleteBackward();
    bool DeleteForward();

    std::string Slice(size_t From, size_t To) const { return Text.substr(Starts[From], Starts[To] - Starts[From]); }
    // Code point index of the start and end of the line the index is on.
    size_t LineStart(size_t Index) const;
    size_t LineEnd(size_t Index) const;

private:
    void Reindex();
    std::string Text;
    std::vector<size_t> Starts{0};
    size_t Caret = 0;
    size_t Anchor = 0;
};
}
