#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FZvkEmojiCatalog;

// The rich name field's text and the rules by which typing writes colour
// codes: the shown text with the code that colours each of its units, the
// caret and selection, a colour held for what is typed next, and a "^"
// sequence being typed. Offsets count UTF-16 units of the shown text.
class FZvkNameFieldEdit
{
public:
    // The field never holds more shown units than this.
    static constexpr int32_t MaxShownUnits = 256;

    explicit FZvkNameFieldEdit(const FZvkEmojiCatalog& Catalog);

    // Told the coded text (UTF-8) after every edit of the player's.
    std::function<void(const std::string&)> OnTextChanged;

    // From outside: replaces everything, ends both pending states, tells
    // no one. The caret goes to the end.
    void SetNameText(std::string_view CodedText);
    std::string GetCodedText() const;
    std::string GetPlainText() const;
    const std::u16string& GetShownUnits() const { return Shown; }
    int32_t GetCaretOffset() const { return Caret; }
    int32_t GetAnchorOffset() const { return Anchor; }
    // The code of the shown unit at Offset, "" for uncoloured.
    std::string CodeAt(int32_t Offset) const;

    // A caret move or selection by the player (click, arrows, drag).
    void Select(int32_t InAnchor, int32_t InCaret);

    // A typed character. Backspace, like every other control character, is
    // left to the editing it would get anyway unless a "^" sequence takes it.
    void TypeChar(char16_t Char);
    // Keys that end a "^" sequence: Escape, Enter, Tab, control chords, and
    // focus changes or mouse presses on the field.
    void EndCaretSequence() { SequenceStart = -1; }

    void ReplaceRange(int32_t Start, int32_t End, std::u16string_view Text);
    void ReplaceRangeCoded(std::u16string_view Coded, int32_t Start, int32_t End);
    void ApplyColor(const hv::LinearColor& Color);
    void ApplyColorCode(std::u16string_view Code);
    std::u16string GetCurrentColorCode() const;
    hv::LinearColor GetCurrentColor() const;

    // Clipboard text, coded: its codes take effect.
    void Paste(std::string_view Clip);
    // The shown selected text, without codes.
    std::string Copy() const;
    std::string Cut();

private:
    void SnapRange(int32_t& Start, int32_t& End) const;
    // The editing every field does for keys the codes leave alone.
    void DefaultBackspace();
    void Changed();

    const FZvkEmojiCatalog& Catalog;
    std::u16string Shown;
    std::vector<std::u16string> Codes; // one per shown unit
    int32_t Caret = 0;
    int32_t Anchor = 0;
    std::u16string PendingCode;
    int32_t PendingOffset = -1;
    int32_t SequenceStart = -1;
    int32_t SequenceOffset = -1;
    bool bSuppress = false;
};
