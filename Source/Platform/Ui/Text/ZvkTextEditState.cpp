/*
 * Keeps the byte offset of each code point beside the text, so that code point indices turn into
 * byte ranges by lookup. Changes to the text are followed by Reindex, since lengths, slices and
 * line searches read those offsets. Deleting without a selection first selects one neighbouring
 * code point, then replaces it with nothing through Insert.
 */
#include "Platform/Ui/Text/ZvkTextEditState.h"

#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>

namespace hv
{
void TextEditState::Reindex() { Starts = CodePointStarts(Text); }

void TextEditState::SetText(std::string InText)
{
    Text = std::move(InText);
    Reindex();
    Caret = Anchor = GetLength();
}

void TextEditState::MoveCaretTo(size_t Index, bool bExtend)
{
    Caret = std::min(Index, GetLength());
    if (!bExtend)
        Anchor = Caret;
}

void TextEditState::SelectAll()
{
    Anchor = 0;
    Caret = GetLength();
}

bool TextEditState::Insert(const std::string& Utf8, size_t MaxLength)
{
    const size_t From = SelectionStart();
    const size_t To = SelectionEnd();
    std::string Added = Utf8;
    if (MaxLength > 0)
    {
        // Room is what the limit leaves once the selection is gone: limit 10, length 9 and 3
        // selected give 4. Comparing first keeps the unsigned subtraction from wrapping.
        const size_t Room = MaxLength > GetLength() - (To - From) ? MaxLength - (GetLength() - (To - From)) : 0;
        const std::vector<size_t> AddedStarts = CodePointStarts(Added);
        if (AddedStarts.size() - 1 > Room)
            Added.resize(AddedStarts[Room]);
    }
    if (Added.empty() && From == To)
        return false;
    Text.replace(Starts[From], Starts[To] - Starts[From], Added);
    Reindex();
    Caret = Anchor = From + (CodePointStarts(Added).size() - 1);
    return true;
}

bool TextEditState::DeleteBackward()
{
    if (!HasSelection())
    {
        if (Caret == 0)
            return false;
        Anchor = Caret - 1;
    }
    return Insert({});
}

bool TextEditState::DeleteForward()
{
    if (!HasSelection())
    {
        if (Caret >= GetLength())
            return false;
        Anchor = Caret + 1;
    }
    return Insert({});
}

// In "ab\ncd" index 4 gives 3, just after the line feed.
size_t TextEditState::LineStart(size_t Index) const
{
    while (Index > 0 && Text[Starts[Index - 1]] != '\n')
        --Index;
    return Index;
}

size_t TextEditState::LineEnd(size_t Index) const
{
    while (Index < GetLength() && Text[Starts[Index]] != '\n')
        ++Index;
    return Index;
}
}
