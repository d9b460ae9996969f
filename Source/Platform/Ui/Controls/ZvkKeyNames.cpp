#include "Platform/Ui/Controls/ZvkKeyNames.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace hv
{
namespace
{
// Names whose reading is not their words split at capitals.
constexpr std::array<std::pair<std::string_view, std::string_view>, 31> SpokenNames{{
    {"Zero", "0"},       {"One", "1"},          {"Two", "2"},           {"Three", "3"},       {"Four", "4"},
    {"Five", "5"},       {"Six", "6"},          {"Seven", "7"},         {"Eight", "8"},       {"Nine", "9"},
    {"NumPadZero", "Num 0"}, {"NumPadOne", "Num 1"}, {"NumPadTwo", "Num 2"}, {"NumPadThree", "Num 3"}, {"NumPadFour", "Num 4"},
    {"NumPadFive", "Num 5"}, {"NumPadSix", "Num 6"}, {"NumPadSeven", "Num 7"}, {"NumPadEight", "Num 8"}, {"NumPadNine", "Num 9"},
    {"BackSpace", "Backspace"}, {"Hyphen", "-"},    {"Equals", "="},        {"Semicolon", ";"},   {"Comma", ","},
    {"Period", "."},     {"Slash", "/"},        {"Backslash", "\\"},    {"Tilde", "`"},       {"Apostrophe", "'"},
    {"ThumbMouseButton2", "Thumb Mouse Button 2"},
}};
}

bool IsModifierKeyName(const std::string& Key)
{
    return Key == "LeftShift" || Key == "RightShift" || Key == "LeftControl" || Key == "RightControl" || Key == "LeftAlt" || Key == "RightAlt" ||
           Key == "LeftCommand" || Key == "RightCommand";
}

bool IsMouseButtonName(const std::string& Key)
{
    return Key == "LeftMouseButton" || Key == "RightMouseButton" || Key == "MiddleMouseButton" || Key == "ThumbMouseButton" ||
           Key == "ThumbMouseButton2" || Key == "MouseScrollUp" || Key == "MouseScrollDown";
}

bool IsGamepadKeyName(const std::string& Key) { return Key.starts_with("Gamepad_"); }

std::string KeyDisplayName(const std::string& Key)
{
    for (const auto& [Name, Spoken] : SpokenNames)
        if (Key == Name)
            return std::string(Spoken);
    std::string_view Rest = Key;
    if (Rest.starts_with("Gamepad_"))
        Rest.remove_prefix(8);
    // Words start at a capital that follows a small letter or a digit.
    std::string Shown;
    for (size_t Each = 0; Each < Rest.size(); ++Each)
    {
        const char Letter = Rest[Each];
        if (Letter == '_')
        {
            Shown += ' ';
            continue;
        }
        if (Each > 0 && std::isupper(static_cast<unsigned char>(Letter)) &&
            (std::islower(static_cast<unsigned char>(Rest[Each - 1])) || std::isdigit(static_cast<unsigned char>(Rest[Each - 1]))))
            Shown += ' ';
        Shown += Letter;
    }
    return Key.starts_with("Gamepad_") ? "Gamepad " + Shown : Shown;
}

std::string ChordDisplayText(const InputChord& Chord)
{
    if (!Chord.IsValid())
        return {};
    std::string Shown;
    if (Chord.bShift)
        Shown += "Shift+";
    if (Chord.bControl)
        Shown += "Ctrl+";
    if (Chord.bAlt)
        Shown += "Alt+";
    if (Chord.bCommand)
        Shown += "Cmd+";
    return Shown + KeyDisplayName(Chord.Key);
}
}
