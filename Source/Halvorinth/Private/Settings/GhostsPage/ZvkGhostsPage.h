#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FZvkSettingsWindow;
struct FZvkPreferences;
namespace hv
{
class Widget;
}

// A landing marker skin as the style choice offers it.
struct FZvkMarkerChoice
{
    std::string Id;
    std::string Name;
    std::string Credit;
};

// The marker skins of the installed catalogue, in its order.
std::vector<FZvkMarkerChoice> ZvkInstalledMarkerChoices();

// The landing markers segment: 0 off, 1 yours, 2 everyone.
int32_t ZvkLandingMarkersIndex(const FZvkPreferences& P);
void ZvkSetLandingMarkersIndex(FZvkPreferences& P, int32_t Index);
// The style choice: 0 shadow, 1 the dial, 2 + n the n-th skin.
int32_t ZvkLandingStyleIndex(const FZvkPreferences& P, const std::vector<FZvkMarkerChoice>& Skins);
void ZvkSetLandingStyleIndex(FZvkPreferences& P, const std::vector<FZvkMarkerChoice>& Skins, int32_t Index);
std::string ZvkLandingStyleHint(const std::vector<FZvkMarkerChoice>& Skins);

// Other racers, ghosts, weapon and course markers; the skins offered are
// taken once, here.
std::shared_ptr<hv::Widget> ZvkBuildGhostsPage(FZvkSettingsWindow& Window, std::vector<FZvkMarkerChoice> Skins);
