#pragma once

#include "Game/Chat/ColourPicker/ZvkNameColorModel.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Draw/ZvkUiFontSpec.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <memory>
#include <string>
#include <string_view>

class FZvkEmojiCatalog;
class FZvkUiSettings;
class SZvkEmojiPicker;
class SZvkNameColorPicker;
struct FZvkEmojiEntry;
class SZvkRichNameField;
namespace hv
{
class MenuAnchor;
}

// The ":name" word at Caret in a name's shown text (UTF-16 units): from its
// colon to past its letters and one closing colon; the query is the letters
// before the caret. False when the caret is in no such word.
bool ZvkFindNameShortcodeAt(std::u16string_view Text, int32_t Caret, int32_t& OutStart, int32_t& OutEnd, std::string& OutQuery);

// Edits a coded name: the rich name field, a Colour button whose popup
// colours the selected letters or what is typed next, a counter of the
// visible characters out of 24 and a warning once the name is too long. It
// neither stores nor applies the name: it follows Name every frame and
// reports every edit through OnNameChanged; typing is never blocked.
class SZvkNameEditor : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        hv::Attribute<std::string> Name;
        hv::Delegate<void(const std::string&)> OnNameChanged;
        hv::UiFontSpec Font;
        bool bFontSet = false;
        const FZvkEmojiCatalog* Catalog = nullptr;
        // Where the Emoji popup keeps the recent emoji; null: the game's ui.json.
        FZvkUiSettings* EmojiSettings = nullptr;
    };

    explicit SZvkNameEditor(FArguments InArguments);
    static std::shared_ptr<SZvkNameEditor> Make(FArguments Arguments);

    const std::string& GetCurrentText() const { return CurrentText; }
    const std::shared_ptr<SZvkRichNameField>& GetField() const { return Field; }
    // The picker of the open Colour popup; null while it is closed.
    std::shared_ptr<SZvkNameColorPicker> GetOpenColorPicker() const;
    // The picker of the open Emoji popup; null while it is closed.
    std::shared_ptr<SZvkEmojiPicker> GetOpenEmojiPicker() const;
    void OpenEmojiPopup();

    void Tick(const hv::UiGeometry& Where, double Now, float DeltaSeconds) override;
    // Up, Down, Enter and Escape drive the suggestions while they show.
    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    bool AreSuggestionsShown() const { return bShowSuggestions; }
    const std::shared_ptr<SZvkEmojiPicker>& GetSuggestions() const { return Suggestions; }

private:
    void Build(const hv::UiFontSpec& Font, const FZvkEmojiCatalog* InCatalog);
    void OnFieldTextChanged(const std::string& Text);
    void OpenColorPopup();
    std::shared_ptr<hv::Widget> MakeColorPopup();
    void HandleColorChosen(FZvkColor8 Color);
    void CloseColorPopup();
    std::shared_ptr<hv::Widget> MakeEmojiPopup();
    void HandleEmojiPicked(const FZvkEmojiEntry& Entry);
    void CloseEmojiPopup();
    void UpdateSuggestions();

    hv::Attribute<std::string> Name;
    hv::Delegate<void(const std::string&)> OnNameChanged;
    std::string CurrentText;
    std::shared_ptr<SZvkRichNameField> Field;
    std::shared_ptr<hv::MenuAnchor> ColorAnchor;
    std::weak_ptr<SZvkNameColorPicker> ColorPicker;
    const FZvkEmojiCatalog* Catalog = nullptr;
    FZvkUiSettings* EmojiSettings = nullptr;
    std::shared_ptr<hv::MenuAnchor> EmojiAnchor;
    std::weak_ptr<SZvkEmojiPicker> EmojiPicker;
    // What a picked emoji replaces: the selection, or the ":name" word at the caret.
    int32_t ReplaceStart = 0;
    int32_t ReplaceEnd = 0;
    // The compact picker under the field while a ":name" word is typed.
    std::shared_ptr<SZvkEmojiPicker> Suggestions;
    bool bShowSuggestions = false;
    std::u16string SeenText;
    int32_t SeenCaret = -1;
    int32_t SeenAnchor = -1;
};
