#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class FZvkEmojiCatalog;
class FZvkUiSettings;
class SZvkEmojiPicker;
struct FZvkEmojiEntry;
namespace hv
{
class EditableText;
class SizeBox;
class Widget;
struct KeyEvent;
}

enum class EZvkEmojiPopupMode : uint8_t
{
    None = 0,
    Suggestions = 1,
    Picker = 2,
};

// The emoji popup of one chat entry: suggestions for a word typed after a
// colon, or the full picker from the emoji button. A chosen emoji takes the
// place of the word (or goes in at the caret) and the entry keeps typing.
class FZvkChatEmojiPopup
{
public:
    // IsChatOpen says whether the entry's chat is the one open now.
    FZvkChatEmojiPopup(std::shared_ptr<hv::EditableText> InEntry, std::function<bool()> InIsChatOpen, const FZvkEmojiCatalog* InCatalog = nullptr,
                       FZvkUiSettings* InSettings = nullptr);

    // Where the popup shows; collapsed while closed.
    const std::shared_ptr<hv::SizeBox>& GetHost() const { return Host; }
    EZvkEmojiPopupMode GetMode() const { return Mode; }
    const std::shared_ptr<SZvkEmojiPicker>& GetPicker() const { return Picker; }

    void OpenPicker();
    // The emoji button: opens the picker, or closes it when open.
    void TogglePicker();
    void Close();
    // Close, and the entry takes the keyboard again.
    void Dismiss();
    // Keys for the popup before the chat's own; true when taken.
    bool HandleKey(const hv::KeyEvent& Event);
    // After the entry's text changed.
    void UpdateSuggestions();

private:
    void Open(EZvkEmojiPopupMode NewMode);
    void Insert(const FZvkEmojiEntry& Entry);

    std::shared_ptr<hv::EditableText> Entry;
    std::function<bool()> IsChatOpen;
    const FZvkEmojiCatalog* Catalog;
    FZvkUiSettings* Settings;
    std::shared_ptr<hv::SizeBox> Host;
    std::shared_ptr<SZvkEmojiPicker> Picker;
    EZvkEmojiPopupMode Mode = EZvkEmojiPopupMode::None;
    // Code point range a chosen emoji replaces.
    int32_t TokenStart = 0;
    int32_t TokenEnd = 0;
    bool bSuppressSuggestions = false;
    // An emoji went in on Enter: held Enter repeats are swallowed.
    bool bEnterLatch = false;
};
