#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FZvkEmojiCatalog;

// A stretch of coded text in one colour: codes removed, literal carets
// single, and the normal form of the code that colours it ("" for none).
struct FZvkCodedSegment
{
    std::u16string Text;
    std::u16string Code;
};

// Splits coded text into coloured stretches; text before the first code
// gets StartCode. A caret that starts no code stays a literal caret.
std::vector<FZvkCodedSegment> ZvkSplitCodedText(std::u16string_view Text, std::u16string_view StartCode);

// Coded text again: a code only where the colour changes ("^7" back to
// uncoloured), every caret of the text doubled.
std::u16string ZvkJoinCodedSegments(const std::vector<FZvkCodedSegment>& Segments);

// A ":name" word at the caret: Start is the colon, End the caret moved past
// the rest of the word and one closing colon; Query what lies between the
// colon and the caret.
struct FZvkCodedShortcodeToken
{
    int32_t Start = 0;
    int32_t End = 0;
    std::u16string Query;
};
bool ZvkFindShortcodeAt(std::u16string_view Text, int32_t Caret, FZvkCodedShortcodeToken& OutToken);

// The name editor's counter, "visible / 24", and whether it warns.
std::string ZvkNameCounterText(std::string_view CodedName);
