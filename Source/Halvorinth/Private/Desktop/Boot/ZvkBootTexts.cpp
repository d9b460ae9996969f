/*
 * Works out what the boot screen shows from the values passed in, keeping no state between calls.
 * The report is composed in full and then cut to the typed length, while the bar takes the lower
 * of real progress and a time-based fill.
 */
#include "Game/Desktop/Public/ZvkBootScreen.h"

#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>
#include <cmath>

namespace
{
// Labels are dotted out so that every value starts in this column.
constexpr size_t ValueColumn = 25;

constexpr double PostSecondsFull = 4.0;
constexpr double PostSecondsFast = 0.25;
constexpr double FillSecondsFull = 4.0;
constexpr double FillSecondsFast = 1.75;

// "Profile" plus a space is 8 characters, so 16 dots and another space follow and the value starts
// at index 25. A label too long for the column gets no dots and pushes its value to the right.
std::string Row(const std::string& Label, const std::string& Value)
{
    std::string Text = Label + " ";
    if (Text.size() + 1 < ValueColumn)
        Text.append(ValueColumn - 1 - Text.size(), '.');
    return Text + " " + Value;
}

float Clamped(float Value)
{
    // NaN and infinity both become 0, so the casts to integer further down never see them.
    return std::isfinite(Value) ? std::clamp(Value, 0.0f, 1.0f) : 0.0f;
}
}

EZvkBootMode ZvkBootModeFor(std::string_view ModeOverride, std::string_view BootAnimation, bool bBootSeen)
{
    // The cast relies on the numbers returned here matching the order of EZvkBootMode.
    return static_cast<EZvkBootMode>(ZvkBootModeFromSetting(ModeOverride.empty() ? BootAnimation : ModeOverride, bBootSeen));
}

std::string ZvkBootPostText(const FZvkBootInfo& Info, float Progress, bool bReady)
{
    const int32_t Percent = static_cast<int32_t>(std::floor(Clamped(Progress) * 100.0f + 0.5f));
    const std::string Lines[] = {
        "Halvorinth Race Board",
        "",
        Row("Movement core", Info.RulesHash),
        Row("Movement styles", "CPM  VQ3  HALV  SLICK"),
        "",
        Row("Map catalog", std::to_string(Info.MapCount) + " maps"),
        Row("Profile", Info.ProfileName),
        Row("Network", Info.NetworkLabel.empty() ? "\xE2\x80\xA6" : Info.NetworkLabel),
        "",
        Row("Loading", std::to_string(Percent) + "%"),
        "",
        bReady ? "Ready for your session" : "Waiting for your session\xE2\x80\xA6",
    };
    std::string Text = Lines[0];
    for (size_t Index = 1; Index < std::size(Lines); ++Index)
        Text += "\n" + Lines[Index];
    return Text;
}

std::string ZvkBootRevealedText(const std::string& Text, EZvkBootMode Mode, double Elapsed)
{
    const double Rate = Mode == EZvkBootMode::Fast ? 14000.0 : 950.0;
    // Holds one entry more than there are characters, the last being the end of the text. Cutting
    // only at these offsets keeps a multi-byte character such as the ellipsis whole.
    const std::vector<size_t> Starts = hv::CodePointStarts(Text);
    const size_t Characters = Starts.size() - 1;
    const double Typed = std::trunc(Rate * std::max(Elapsed, 0.0));
    // Compared as doubles before the cast, so a very large elapsed time cannot overflow the index.
    const size_t Shown = Typed >= double(Characters) ? Characters : static_cast<size_t>(Typed);
    return Text.substr(0, Starts[Shown]);
}

std::string ZvkBootStatusText(float Progress, bool bReady)
{
    return !bReady && Clamped(Progress) >= 1.0f ? "Waiting for your session\xE2\x80\xA6" : "Finding your rhythm\xE2\x80\xA6";
}

std::string ZvkBootSerialText(const std::string& RulesHash)
{
    return "ZVK-" + RulesHash + "-HVOS";
}

// In full mode at 6 s, 2 of the 4 fill seconds have passed, so at most half the cells light; with
// progress at 0.25 it is a quarter. Before the fill starts the time is negative and clamps to
// zero.
int32_t ZvkBootLitCells(EZvkBootMode Mode, double Elapsed, float Progress)
{
    const bool bFast = Mode == EZvkBootMode::Fast;
    const double Since = Elapsed - (bFast ? PostSecondsFast : PostSecondsFull);
    const double Filled = std::clamp(Since / (bFast ? FillSecondsFast : FillSecondsFull), 0.0, 1.0);
    return static_cast<int32_t>(std::trunc(std::min(double(Clamped(Progress)), Filled) * ZvkBootCellCount));
}
