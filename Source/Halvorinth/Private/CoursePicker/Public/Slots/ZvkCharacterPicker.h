#pragma once

#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The portrait grid of the racer figures. It keeps no choice of its own:
// it shows the one SelectedCharacter gives and reports a click on another
// installed figure; figures whose model is missing show dimmed and refuse clicks.
struct FZvkCharacterPickerArgs
{
    std::function<std::string()> SelectedCharacter;
    // None: the style set's "HV.Button".
    std::optional<hv::ButtonStyle> ButtonStyle;
    std::optional<hv::UiFontSpec> NameFont;
    // Portraits per row; below 1 counts as 1.
    int32_t Columns = 8;
    std::function<void(const std::string&)> OnCharacterSelected;
    // Empty: the project's content folder. Portraits are read from its UI/CharacterPortraits.
    std::string ContentDir;
    // Unset: whether the figure's model ships with this build.
    std::function<bool(std::string_view)> IsInstalled;
};

std::shared_ptr<hv::Widget> ZvkMakeCharacterPicker(FZvkCharacterPickerArgs Args);
// The portrait's file name: "circuit.png" for the relay figure, else the id's.
std::string ZvkCharacterPortraitFile(std::string_view Id);
