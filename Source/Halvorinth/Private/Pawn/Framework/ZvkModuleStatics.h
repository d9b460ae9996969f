#pragma once

#include "Platform/Public/Services/ZvkLocks.h"

#include <string>
#include <string_view>
#include <vector>

// Names the module makes once at start-up; users compare the names.
struct FZvkModuleNames
{
    // Object name of the material that hides a weapon mesh's "Sleeve" slot.
    std::string LivewireSleeveHidden = "LivewireSleeveHidden";
    // Material parameters of the racer figures.
    std::string BaseColor = "BaseColor";
    std::string Color = "Color";
    std::string Glow = "Glow";
    std::string LightColor = "LightColor";
    std::string PulseBoost = "PulseBoost";
    std::string Opacity = "Opacity";
    std::string LineOpacity = "LineOpacity";
    // Tag of the post-process volume of a map's original presentation.
    std::string OriginalPresentationTag = "ZvkOriginalPresentation";
    // Window ids.
    std::string DemoTransportWindow = "Win.DemoTransport";
    std::string SessionWindow = "Win.Session";
    std::string ChatWindow = "Win.Chat";
    std::string ConsoleWindow = "Game.Console";
    // The icon the icon lookup treats specially at small sizes.
    std::string LogoIcon = "logo";
};

const FZvkModuleNames& ZvkModuleNames();

// The columns a records query may name, in their order.
const std::vector<std::string>& ZvkRecordsQueryColumns();
// Whether the name is a records query column, ignoring case.
bool ZvkIsRecordsQueryColumn(std::string_view Name);

// Held by the local map thumbnails while they write into their cache folder.
hv::FZvkCriticalSection& ZvkThumbnailCacheLock();
