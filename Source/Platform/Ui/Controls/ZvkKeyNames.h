#pragma once

#include <string>

namespace hv
{
// A key or mouse button by its engine name ("F", "LeftMouseButton") with
// the modifiers held with it.
struct InputChord
{
    std::string Key;
    bool bShift = false;
    bool bControl = false;
    bool bAlt = false;
    bool bCommand = false;
    bool IsValid() const { return !Key.empty(); }
    friend bool operator==(const InputChord&, const InputChord&) = default;
};

bool IsModifierKeyName(const std::string& Key);
bool IsMouseButtonName(const std::string& Key);
bool IsGamepadKeyName(const std::string& Key);
// What a person reads for an engine key name: "One" is "1", "SpaceBar"
// "Space Bar", "LeftMouseButton" "Left Mouse Button".
std::string KeyDisplayName(const std::string& Key);
// The modifiers then the key, joined by "+" ("Shift+Ctrl+F"); empty for
// an empty chord.
std::string ChordDisplayText(const InputChord& Chord);
}
