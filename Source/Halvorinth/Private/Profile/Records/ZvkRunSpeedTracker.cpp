#include "Game/Profile/Public/ZvkRunSpeedTracker.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Objects/ZvkObject.h"

#include "zvk.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace
{
// Faster than this is no running: a teleport or a respawn moved the player.
constexpr double MaxUnitsPerMs = 50.0;
constexpr double MaxAwardSpeed = 50000.0;

using FTrackerTable = std::map<std::weak_ptr<hv::ObjectLife>, FZvkRunSpeedTracker, std::owner_less<>>;

FTrackerTable& Trackers()
{
    static FTrackerTable Table;
    return Table;
}

// The pawn asks for its own tracker several times a frame: the entry last
// found is kept, and its key, which holds its owner's identity for as long
// as the entry lies in the table, tells whether it is the pawn's.
FTrackerTable::value_type* LastFound = nullptr;

bool IsEntryOf(const FTrackerTable::value_type& Entry, const std::shared_ptr<hv::ObjectLife>& Life)
{
    return !Entry.first.owner_before(Life) && !Life.owner_before(Entry.first);
}
}

void FZvkRunSpeedTracker::AddSample(const zvk_player_state* State, int32_t CommandMs, bool bCounting)
{
    if (!bCounting || !State || CommandMs <= 0)
        return;
    const double X = State->origin[0], Y = State->origin[1];
    if (!std::isfinite(X) || !std::isfinite(Y))
    {
        bHasPosition = false;
        return;
    }
    if (bHasPosition)
    {
        const double Step = std::hypot(X - LastX, Y - LastY);
        if (!(State->pm_flags & ZVK_PMF_TELEPORTED) && Step <= CommandMs * MaxUnitsPerMs)
            Distance += Step;
    }
    LastX = X;
    LastY = Y;
    bHasPosition = true;
    const double Speed = zvk_ps_horizontal_speed(State);
    if (std::isfinite(Speed))
        MaxSpeed = std::max(MaxSpeed, Speed);
    if (bStartPending)
    {
        bStartPending = false;
        StartSpeed = std::isfinite(Speed) ? Speed : -1.0;
    }
}

FZvkRunSpeedStats FZvkRunSpeedTracker::GetStats(double RunSeconds) const
{
    if (!bHasPosition || !std::isfinite(RunSeconds) || !(RunSeconds > 0))
        return {};
    return ZvkRawRunSpeedStats(MaxSpeed, Distance / RunSeconds, Distance, StartSpeed);
}

FZvkRunSpeedTracker& ZvkFindRunSpeedTracker(const hv::Object& Pawn)
{
    // Found by the life itself: a weak copy of the life to ask with costs
    // two atomic counts.
    const std::shared_ptr<hv::ObjectLife>& Life = Pawn.GetLife();
    if (LastFound && IsEntryOf(*LastFound, Life))
        return LastFound->second;
    FTrackerTable& Table = Trackers();
    auto Found = Table.find(Life);
    if (Found == Table.end())
        Found = Table.try_emplace(std::weak_ptr<hv::ObjectLife>(Life)).first;
    LastFound = &*Found;
    return Found->second;
}

bool ZvkRemoveRunSpeedTracker(const hv::Object& Pawn)
{
    if (LastFound && IsEntryOf(*LastFound, Pawn.GetLife()))
        LastFound = nullptr;
    return Trackers().erase(Pawn.GetLife()) > 0;
}

void ZvkSpeedAwardHolder(const hv::FZvkJson& Object, const char* Field, FZvkSpeedAward& OutAward)
{
    const hv::FZvkJson* Holder = ZvkMember(Object, Field);
    double Speed;
    if (!Holder || !Holder->is_object() || !ZvkFiniteNumber(*Holder, "max_speed", Speed) || Speed < 1 || Speed > MaxAwardSpeed)
        return;
    const std::string* Player = ZvkStringMember(*Holder, "player");
    if (!Player || ZvkTrimmed(ZvkStripNameCodes(*Player)).empty())
        return;
    OutAward.Speed = std::floor(Speed + 0.5);
    OutAward.Player = ZvkPlainName(*Player);
}

bool ZvkReadSpeedAwards(const hv::FZvkJson& Speeds, FZvkSpeedAwards& OutAwards)
{
    OutAwards = {};
    ZvkSpeedAwardHolder(Speeds, "award", OutAwards.Current);
    ZvkSpeedAwardHolder(Speeds, "all_time", OutAwards.AllTime);
    return true;
}

std::string ZvkFormatUps(double Speed)
{
    if (!std::isfinite(Speed) || Speed < 0)
        return {};
    char Text[400];
    std::snprintf(Text, sizeof(Text), "%.0f ups", std::floor(Speed + 0.5));
    return Text;
}
