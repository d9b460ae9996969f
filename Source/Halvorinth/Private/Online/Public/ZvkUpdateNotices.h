#pragma once

#include "Game/Desktop/Public/Slots/ZvkUpdateSource.h"

#include <memory>
#include <string>

class FZvkUpdateState;

// ProjectVersion of [/Script/EngineSettings.GeneralProjectSettings] in the
// folder's Game.ini: the version this copy calls itself; empty when there
// is none or the file cannot be read.
std::string ZvkReadProjectVersion(const std::string& ConfigFolder);

// The update check as the update notices read it.
std::unique_ptr<IZvkUpdateSource> ZvkMakeUpdateNoticeSource(FZvkUpdateState& State);

// A check of its own, apart from the game's: the version it runs as, where
// the running copy lies (its release.signed.json and launcher), and where a
// copy without a launcher gets the new version.
struct FZvkUpdateCheckSettings
{
    std::string ProjectVersion;
    std::string SearchRoot;
    std::string UpdateSite;
};
std::unique_ptr<IZvkUpdateSource> ZvkMakeUpdateNoticeSource(const FZvkUpdateCheckSettings& Settings);
// The game's own: the process's update check, which takes the project's
// version from its configuration on first use.
IZvkUpdateSource& ZvkGameUpdateSource();
