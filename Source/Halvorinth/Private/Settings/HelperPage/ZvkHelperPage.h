#pragma once

#include "Game/Profile/Public/ZvkHelperColorPresets.h"

#include <array>
#include <cstdint>
#include <memory>

class FZvkSettingsWindow;
struct FZvkPreferences;
namespace hv
{
class Widget;
}

// The classic helper's ten lines in bit order: label and tag suffix.
struct FZvkHelperLineLabel
{
    const char* Label;
    const char* TagSuffix;
};
inline constexpr std::array<FZvkHelperLineLabel, 10> ZvkHelperLineLabels = {{{"W", "W"},
                                                                              {"W+A", "WA"},
                                                                              {"W+D", "WD"},
                                                                              {"A", "A"},
                                                                              {"D", "D"},
                                                                              {"S", "S"},
                                                                              {"S+A", "SA"},
                                                                              {"S+D", "SD"},
                                                                              {"Rear", "Rear"},
                                                                              {"Center", "Center"}}};

// The pending-copy edits of the page; each says whether anything changed.
bool ZvkSetHelperLine(FZvkPreferences& P, int32_t Bit, bool bOn);
bool ZvkSetHelperActiveAlpha(FZvkPreferences& P, int32_t Alpha);
bool ZvkSetHelperActiveColour(FZvkPreferences& P, const FZvkHelperColorPreset& Preset);
bool ZvkIsHelperColourChosen(const FZvkPreferences& P, const FZvkHelperColorPreset& Preset);
// The line design shown for the stored index, held to the table.
int32_t ZvkHelperLineDesignIndex(const FZvkPreferences& P);
// The design, every classic option and the helper's place and size.
void ZvkRestoreDefaultStrafehelper(FZvkPreferences& P);

std::shared_ptr<hv::Widget> ZvkMakeHelperLineToggle(FZvkSettingsWindow& Window, int32_t Bit, const char* Label);
std::shared_ptr<hv::Widget> ZvkBuildHelperColourRow(FZvkSettingsWindow& Window);
std::shared_ptr<hv::Widget> ZvkBuildStrafehelperPage(FZvkSettingsWindow& Window);
