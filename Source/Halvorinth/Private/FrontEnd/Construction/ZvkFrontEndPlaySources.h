#pragma once

#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/Slots/ZvkPlaySources.h"

#include <memory>
#include <string>
#include <vector>

class AZvkPawn;
class FZvkServerBrowser;

// What the Play page reads of the front end: the pawn and the master-server
// list. The front end owns it; the page's sources hold it weakly and give
// their fallbacks once it is gone.
struct FZvkPlayFeed
{
    AZvkPawn* Pawn = nullptr;
    std::shared_ptr<FZvkServerBrowser> Browser;
};

FZvkPlaySources ZvkMakePlaySources(std::weak_ptr<FZvkPlayFeed> Feed);

// The browser's rows as the Play page lists them, in the browser's order.
std::vector<FZvkPlayServer> ZvkPlayServersOf(const FZvkServerBrowser& Browser);
IZvkMainMenuHost::FServerCounts ZvkServerCountsOf(const FZvkServerBrowser* Browser);
// A personal best as minutes and seconds; "No time yet" for none (zero or less).
std::string ZvkBestTimeText(float Seconds);
// Asks the master server again when it never did or the list is older than
// a minute, unless a refresh runs.
void ZvkRefreshServersIfStale(FZvkServerBrowser& Browser);
