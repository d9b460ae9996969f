#pragma once

#include "Game/Chat/ColourPicker/ZvkNameColorModel.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Draw/ZvkUiFontSpec.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <memory>
#include <string>

class FZvkEmojiCatalog;
class SZvkNameColorPicker;
class SZvkRichNameField;
namespace hv
{
class MenuAnchor;
}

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
    };

    explicit SZvkNameEditor(FArguments InArguments);
    static std::shared_ptr<SZvkNameEditor> Make(FArguments Arguments);

    const std::string& GetCurrentText() const { return CurrentText; }
    const std::shared_ptr<SZvkRichNameField>& GetField() const { return Field; }
    // The picker of the open Colour popup; null while it is closed.
    std::shared_ptr<SZvkNameColorPicker> GetOpenColorPicker() const;

    void Tick(const hv::UiGeometry& Where, double Now, float DeltaSeconds) override;

private:
    void Build(const hv::UiFontSpec& Font, const FZvkEmojiCatalog* Catalog);
    void OnFieldTextChanged(const std::string& Text);
    void OpenColorPopup();
    std::shared_ptr<hv::Widget> MakeColorPopup();
    void HandleColorChosen(FZvkColor8 Color);
    void CloseColorPopup();

    hv::Attribute<std::string> Name;
    hv::Delegate<void(const std::string&)> OnNameChanged;
    std::string CurrentText;
    std::shared_ptr<SZvkRichNameField> Field;
    std::shared_ptr<hv::MenuAnchor> ColorAnchor;
    std::weak_ptr<SZvkNameColorPicker> ColorPicker;
};
