#pragma once

// The rules of a presentation apart from the pawn: where the presenter is
// now, how a viewer keeps in step, when a presenter reports its control,
// and the texts the player reads.

#include "Game/Demos/Public/ZvkDemoPlayer.h"
#include "Game/Demos/Public/ZvkPresentationRecord.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

inline constexpr double ZvkPresentationJoinSeconds = 180.0;

// The presenter's playback time now, on the same eased clock the presenter
// runs, clamped to 0..Duration. OutKeep is e^(-h / 0.18) for the control's
// age h (1 while paused).
double ZvkPresenterPosition(const FZvkPresentControl& Control, double Now, double Duration, double& OutKeep);

// What one follow step asks of the viewer's playback.
struct FZvkFollowOutcome
{
    // The clock's catch-up factor, 0.9..1.1; 1 after a seek.
    double CatchUp = 1.0;
    bool bSeek = false;
    double SeekTo = 0.0;
    // The third-person flag changed: the camera offsets start over.
    bool bViewChanged = false;
};

// One follow step of a watching viewer: takes the presenter's pause, rate,
// seek count and (with bFollowCamera) view; the caller seeks as told while
// it applies the control. bShowLive: a lobby exists, the show has not ended
// and a show is watched.
FZvkFollowOutcome ZvkFollowPresenter(FZvkDemoPlayer& Player, const FZvkPresentControl& Control, bool bShowLive, double Now,
                                     bool& bThirdPerson);

// A presenter reports every 0.2 s while playing, every 2 s while paused, and
// a change at the next 0.2 s slot.
bool ZvkPresenterControlDue(const FZvkDemoPlayer& Player, double Now);
// The next control of the presenter; counts it and books the next slot.
FZvkPresentControl ZvkTakePresenterControl(FZvkDemoPlayer& Player, bool bThirdPerson, double Now);

// "Name — Course · Mode · 0:09.750"
std::string ZvkShowListText(const FZvkLobbyShow& Show);
// The received archive is the announced show's run: id, board and a
// duration within a millisecond.
bool ZvkDemoMatchesShow(const FZvkDemoMeta& Meta, double Duration, const FZvkLobbyShow& Show);

// The presentation line of the demo window and HUD; empty for a local demo.
// bLive: presentations are available and the show has not ended.
std::string ZvkPresentationStatusText(const FZvkDemoPlayer& Player, const FZvkLobbyPresentation& Record, bool bLive);
// The join overlay's line while a join is pending; empty without one.
std::string ZvkPresentationJoinStatusText(std::string_view PendingId, const FZvkLobbyPresentation& Record,
                                          const std::function<bool(const std::string&)>& NeedsDownload);

// Each show is announced in the chat log once, and once again only when it
// comes back more than 60 s after its last announcement.
class FZvkShowAnnouncer
{
public:
    // The shows to announce now; bAvailable false forgets everything.
    std::vector<FZvkLobbyShow> Update(const std::vector<FZvkLobbyShow>& Shows, bool bAvailable, double Now,
                                      const std::function<bool(const std::string&)>& IsHostBlocked);
    // Whether any show is still remembered, announced or timed.
    bool RemembersShows() const { return !Announced.empty() || !AnnouncedAt.empty(); }

private:
    std::set<std::string> Announced;
    std::map<std::string, double> AnnouncedAt;
};

// " is presenting a Course run · Start > Live streaming"
std::string ZvkShowAnnouncementText(const FZvkLobbyShow& Show);
