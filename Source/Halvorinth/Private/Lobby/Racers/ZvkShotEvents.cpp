/*
 * Carries shots between racers as small JSON arrays inside their state lines. On the sending side
 * FZvkShotEventChannel compares the projectile slots with its records of the tick before, queues
 * launches and explosions under running numbers, and repeats each in several lines. Push has to
 * come first, since the other queueing calls do nothing while the channel is inactive. On the
 * receiving side ZvkParseShotEvents checks a line, and FZvkShotEventReceiver drops repeats, limits
 * the rate and widens 16-bit ticks before events land in Accepted.
 */
#include "Game/Lobby/Public/ZvkShotEvents.h"

#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "zvk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr size_t MostQueued = 48;
// Shared by both sides: BuildStateFields never writes more events than this, and
// ZvkParseShotEvents ignores a longer list altogether.
constexpr size_t MostLineEvents = 12;
constexpr size_t MostAccepted = 1024;
// Together with the reset that Push queues first, 11 launches fill exactly the 12 events a line
// may hold.
constexpr int AnnouncedInFlight = 11;
// An event is repeated in the lines sent within this time of its first sending, so losing one line
// does not lose the event.
constexpr double RideSeconds = 0.15;
// Stays below the 64 ticks ParseShotEvent accepts, so the sender stops repeating an event before
// receivers would refuse it.
constexpr int MostTicksBehind = 56;

// b - a on the 16-bit circle.
int32_t Difference16(uint16_t A, uint16_t B) { return static_cast<int16_t>(static_cast<uint16_t>(B - A)); }

// NaN and infinity are refused as well; they have no form in JSON.
bool Within(const float* Values, double Limit)
{
    for (int Axis = 0; Axis < 3; ++Axis)
        if (!std::isfinite(Values[Axis]) || std::fabs(Values[Axis]) > Limit)
            return false;
    return true;
}

// Kind 4 is missing, so the range check from 1 to 5 in the parser is not enough by itself.
bool IsProjectileKind(int32_t Kind) { return Kind == 1 || Kind == 2 || Kind == 3 || Kind == 5; }

bool IntegralIn(const hv::FZvkJson& Value, double Low, double High, int64_t& Out)
{
    if (!Value.is_number())
        return false;
    const double Number = Value.get<double>();
    // The range is checked before the cast, since casting a double too large for the integer is
    // undefined. A value written as 3.0 passes as 3.
    if (!std::isfinite(Number) || std::floor(Number) != Number || Number < Low || Number > High)
        return false;
    Out = static_cast<int64_t>(Number);
    return true;
}

// The caller must have checked the array size, as the elements are read without a bounds check.
// Out may be partly written on failure.
bool ReadTriple(const hv::FZvkJson& Element, size_t First, double Limit, float* Out)
{
    for (size_t Axis = 0; Axis < 3; ++Axis)
    {
        const hv::FZvkJson& Value = Element[First + Axis];
        if (!Value.is_number())
            return false;
        const double Number = Value.get<double>();
        if (!std::isfinite(Number) || std::fabs(Number) > Limit)
            return false;
        Out[Axis] = static_cast<float>(Number);
    }
    return true;
}

bool ParseShotEvent(const hv::FZvkJson& Element, uint16_t LineTick, FZvkShotEvent& Out)
{
    if (!Element.is_array() || Element.size() < 3)
        return false;
    int64_t Seq = 0;
    int64_t Tick = 0;
    int64_t Kind = 0;
    if (!IntegralIn(Element[0], 0, 65535, Seq) || !IntegralIn(Element[1], 0, 65535, Tick) || !IntegralIn(Element[2], 0, 3, Kind))
        return false;
    // The event may be at most 64 ticks older than its line, counted across the wrap. Line tick 10
    // with event tick 65530 gives 16 and passes; event tick 11 would lie ahead, gives 65535 and is
    // refused.
    if (static_cast<uint16_t>(LineTick - static_cast<uint16_t>(Tick)) > 64)
        return false;
    FZvkShotEvent Event;
    Event.Seq = static_cast<uint16_t>(Seq);
    Event.Tick = static_cast<uint16_t>(Tick);
    Event.Kind = static_cast<uint8_t>(Kind);
    int64_t Number = 0;
    switch (Kind)
    {
    case 0:
        if (Element.size() != 3)
            return false;
        break;
    case 1:
        // Number, tick and type come first, then the projectile kind, three origin values, three
        // velocity values, the life and the rules byte: 12 in all.
        if (Element.size() != 12 || !IntegralIn(Element[3], 1, 5, Number) || !IsProjectileKind(static_cast<int32_t>(Number)))
            return false;
        Event.Subject = static_cast<int32_t>(Number);
        if (!ReadTriple(Element, 4, 1000000.0, Event.Origin) || !ReadTriple(Element, 7, 100000.0, Event.Velocity) ||
            !IntegralIn(Element[10], 0, 15000, Number))
            return false;
        Event.LifeMs = static_cast<uint32_t>(Number);
        if (!IntegralIn(Element[11], 0, 255, Number))
            return false;
        Event.RulesByte = static_cast<uint32_t>(Number);
        break;
    case 2:
        if (Element.size() != 8 || !IntegralIn(Element[3], 1, 5, Number) || !IsProjectileKind(static_cast<int32_t>(Number)))
            return false;
        Event.Subject = static_cast<int32_t>(Number);
        if (!ReadTriple(Element, 4, 1000000.0, Event.Origin) || !IntegralIn(Element[7], 0, 65535, Number))
            return false;
        Event.LaunchSeq = static_cast<int32_t>(Number);
        break;
    default:
        if (Element.size() != 8 || !IntegralIn(Element[3], 0, ZvkGunCount() - 1, Number))
            return false;
        Event.Subject = static_cast<int32_t>(Number);
        if (!ReadTriple(Element, 4, 1000000.0, Event.Origin) || !IntegralIn(Element[7], 0, 1, Number))
            return false;
        Event.Flag = static_cast<uint8_t>(Number);
        break;
    }
    // Written only once every field has passed, so a refused event leaves Out untouched.
    Out = Event;
    return true;
}

// A bucket never used starts full; false when no whole token is left.
template <typename FBucket> bool TakeToken(FBucket& Bucket, double Capacity, double Rate, double Now)
{
    // Negative tokens mark a bucket not yet used. With capacity 6 and rate 6, six events pass at
    // once and then one every sixth of a second. A clock running backwards adds nothing.
    if (Bucket.Tokens < 0.0)
    {
        Bucket.Tokens = Capacity;
        Bucket.LastTime = Now;
    }
    Bucket.Tokens = std::min(Capacity, Bucket.Tokens + std::max(0.0, Now - Bucket.LastTime) * Rate);
    Bucket.LastTime = Now;
    if (Bucket.Tokens < 1.0)
        return false;
    Bucket.Tokens -= 1.0;
    return true;
}

int32_t NextGeneration()
{
    static int32_t Counter = 0;
    // Shared by all receivers and never 0, even after the counter wraps, so each restart gets a
    // number different from the one before.
    Counter = Counter == INT32_MAX ? 1 : Counter + 1;
    return Counter;
}
}

int32_t ZvkShotChannelKind(int32_t LibraryKind)
{
    return LibraryKind == 8 || LibraryKind == 9 ? 3 : LibraryKind;
}

// Subtracting the remaining life from this value tells how long a shot has flown; Push and the
// replay's launch effect both depend on that. Kinds that are not projectiles give 0.
int32_t ZvkProjectileLifeMs(int32_t Kind)
{
    switch (Kind)
    {
    case 1:
        return 15000;
    case 2:
    case 5:
        return 10000;
    case 3:
        return 2500;
    default:
        return 0;
    }
}

// Returns false for values outside the allowed ranges and then leaves OutText as it was.
bool ZvkFormatShotEvent(const FZvkShotEvent& Event, std::string& OutText)
{
    char Text[320];
    const unsigned Seq = Event.Seq;
    const unsigned Tick = Event.Tick;
    switch (Event.Kind)
    {
    case 0:
        std::snprintf(Text, sizeof(Text), "[%u,%u,0]", Seq, Tick);
        break;
    case 1:
        if (!IsProjectileKind(Event.Subject) || !Within(Event.Origin, 1000000.0) || !Within(Event.Velocity, 100000.0) ||
            Event.LifeMs > 15000 || Event.RulesByte > 255)
            return false;
        // Nine significant digits are enough to read back the same float, so the receiver starts
        // the flight from the exact values.
        std::snprintf(Text, sizeof(Text), "[%u,%u,1,%d,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%u,%u]", Seq, Tick, Event.Subject,
                      Event.Origin[0], Event.Origin[1], Event.Origin[2], Event.Velocity[0], Event.Velocity[1], Event.Velocity[2],
                      Event.LifeMs, Event.RulesByte);
        break;
    case 2:
        if (!IsProjectileKind(Event.Subject) || !Within(Event.Origin, 1000000.0))
            return false;
        // Explosions are rounded to whole units to keep the text short: 10.5 becomes 11 and -10.5
        // becomes -10.
        std::snprintf(Text, sizeof(Text), "[%u,%u,2,%d,%d,%d,%d,%d]", Seq, Tick, Event.Subject,
                      static_cast<int>(std::floor(Event.Origin[0] + 0.5)), static_cast<int>(std::floor(Event.Origin[1] + 0.5)),
                      static_cast<int>(std::floor(Event.Origin[2] + 0.5)), Event.LaunchSeq);
        break;
    case 3:
        if (Event.Subject < 0 || Event.Subject > 63 || !Within(Event.Origin, 999999.0))
            return false;
        std::snprintf(Text, sizeof(Text), "[%u,%u,3,%d,%.1f,%.1f,%.1f,%d]", Seq, Tick, Event.Subject, Event.Origin[0],
                      Event.Origin[1], Event.Origin[2], Event.Flag);
        break;
    default:
        return false;
    }
    OutText = Text;
    return true;
}

uint16_t FZvkShotEventChannel::Enqueue(FZvkShotEvent Event)
{
    const uint16_t Seq = NextSeq;
    // After 65535 comes 1, because 0 stands for an unknown launch in explosions and resets.
    NextSeq = Seq == 65535 ? 1 : static_cast<uint16_t>(Seq + 1);
    Event.Seq = Seq;
    FEntry Entry;
    Entry.Event = Event;
    // An event that cannot be written still uses up its number, and the caller gets that number
    // back although nothing was queued.
    if (!ZvkFormatShotEvent(Event, Entry.Text))
        return Seq;
    Queue.push_back(std::move(Entry));
    // The queue stays in the order of numbering, so the event at the front is the oldest.
    if (Queue.size() > MostQueued)
        Queue.erase(Queue.begin());
    return Seq;
}

bool FZvkShotEventChannel::TakesPart(int32_t Kind) const { return Kind == 1 || Kind == 2 || Kind == 3 || (Kind == 5 && bAllowKind5); }

uint16_t FZvkShotEventChannel::QueueLaunch(const FZvkProjectileSlot& Slot, uint16_t Tick, uint32_t RulesByte)
{
    FZvkShotEvent Launch;
    Launch.Kind = 1;
    Launch.Tick = Tick;
    Launch.Subject = Slot.Kind;
    std::copy(Slot.Position, Slot.Position + 3, Launch.Origin);
    std::copy(Slot.Velocity, Slot.Velocity + 3, Launch.Velocity);
    // A negative life becomes 0 and thus a launch with nothing left to fly, where the cast alone
    // would make a huge number.
    Launch.LifeMs = static_cast<uint32_t>(std::clamp(Slot.LifeMs, 0, 15000));
    Launch.RulesByte = std::min<uint32_t>(RulesByte, 255);
    return Enqueue(Launch);
}

// Starts the channel afresh: the reset clears what receivers still show, then the shots already in
// the air are announced as launches.
void FZvkShotEventChannel::Push(const FZvkProjectileSlots& Slots, uint16_t Tick, uint32_t RulesByte)
{
    Queue.clear();
    Records = {};
    bActive = true;
    FZvkShotEvent ResetEvent;
    ResetEvent.Tick = Tick;
    Enqueue(ResetEvent);
    std::vector<int> InFlight;
    for (int Index = 0; Index < ZvkProjectileSlotCount; ++Index)
        if (TakesPart(Slots[Index].Kind))
            InFlight.push_back(Index);
    const auto Flown = [&](int Index) { return ZvkProjectileLifeMs(Slots[Index].Kind) - Slots[Index].LifeMs; };
    // Sorted by time flown, so the youngest shots are announced when there are more than 11. A
    // kind 1 shot with 14000 ms left has flown 1000 ms and comes before one with 9000 ms left.
    std::stable_sort(InFlight.begin(), InFlight.end(), [&](int A, int B) { return Flown(A) < Flown(B); });
    for (size_t Order = 0; Order < InFlight.size(); ++Order)
    {
        const FZvkProjectileSlot& Slot = Slots[InFlight[Order]];
        FSlotRecord& Record = Records[InFlight[Order]];
        Record.Kind = Slot.Kind;
        Record.LifeMs = Slot.LifeMs;
        std::copy(Slot.Position, Slot.Position + 3, Record.Origin);
        // Shots beyond the limit are still recorded; otherwise the next tick would take them for
        // new launches.
        if (Order < AnnouncedInFlight)
            Record.Seq = QueueLaunch(Slot, Tick, RulesByte);
    }
}

void FZvkShotEventChannel::Stop()
{
    // NextSeq is not set back, so a later Push goes on with fresh numbers that receivers have not
    // seen.
    bActive = false;
    Queue.clear();
    Records = {};
}

void FZvkShotEventChannel::Reset(uint16_t Tick)
{
    if (!bActive)
        return;
    // Unlike Push, the queue is kept. Empty records make any shot still in a slot count as new on
    // the next tick, so it is announced again with a number after the reset.
    Records = {};
    FZvkShotEvent ResetEvent;
    ResetEvent.Tick = Tick;
    Enqueue(ResetEvent);
}

// Works in three passes: slots against records, shots that never reached a slot, then explosions
// matched to whatever ended. Call it once per tick, since the records must hold the tick before.
void FZvkShotEventChannel::QueueFromWeaponState(const FZvkProjectileSlots& Slots, const std::vector<FZvkWeaponTickEvent>& Events,
                                                uint16_t Tick, uint32_t RulesByte)
{
    if (!bActive)
        return;
    struct FCandidate
    {
        int32_t Kind;
        float Origin[3];
        uint16_t Seq;
        bool bClaimed;
    };
    std::vector<FCandidate> Candidates;
    // Indexed by projectile kind, which is at most 5 for everything TakesPart lets through.
    int NewLaunches[6] = {};
    for (int Index = 0; Index < ZvkProjectileSlotCount; ++Index)
    {
        const FZvkProjectileSlot& Slot = Slots[Index];
        FSlotRecord& Record = Records[Index];
        const bool bLive = TakesPart(Slot.Kind);
        // Life only runs down in flight, so more life than recorded means the slot was reused: a
        // record of 200 ms against a slot with 2500 ms is a new shot of the same kind.
        const bool bNew = bLive && (Record.Kind == 0 || Record.Kind != Slot.Kind || Record.LifeMs < Slot.LifeMs);
        // The shot that left the slot may have caused one of this tick's explosions. It is kept
        // with its number and last place before the record is overwritten below.
        if (Record.Kind != 0 && (!bLive || bNew))
            Candidates.push_back({Record.Kind, {Record.Origin[0], Record.Origin[1], Record.Origin[2]}, Record.Seq, false});
        if (!bLive)
        {
            Record = {};
            continue;
        }
        if (bNew)
        {
            Record.Kind = Slot.Kind;
            Record.Seq = QueueLaunch(Slot, Tick, RulesByte);
            ++NewLaunches[Slot.Kind];
        }
        Record.LifeMs = Slot.LifeMs;
        std::copy(Slot.Position, Slot.Position + 3, Record.Origin);
    }
    // Counts firing events against new slots of the same kind. With two kind 1 shots fired and one
    // new slot, the second must have ended at once and is sent as a spent launch.
    int Fired[6] = {};
    for (const FZvkWeaponTickEvent& Event : Events)
    {
        if (Event.bExploded || !TakesPart(Event.Kind))
            continue;
        // Fired and gone within the same tick: a launch with nothing to fly.
        if (++Fired[Event.Kind] > NewLaunches[Event.Kind])
        {
            FZvkProjectileSlot Spent;
            Spent.Kind = Event.Kind;
            std::copy(Event.Point, Event.Point + 3, Spent.Position);
            const uint16_t Seq = QueueLaunch(Spent, Tick, RulesByte);
            Candidates.push_back({Event.Kind, {Event.Point[0], Event.Point[1], Event.Point[2]}, Seq, false});
        }
    }
    // Runs after the pass above so that a shot fired and exploded within one tick is already among
    // the candidates.
    for (const FZvkWeaponTickEvent& Event : Events)
    {
        if (!Event.bExploded || !TakesPart(Event.Kind))
            continue;
        FCandidate* Nearest = nullptr;
        double NearestDistance = 0.0;
        for (FCandidate& Candidate : Candidates)
        {
            if (Candidate.bClaimed || Candidate.Kind != Event.Kind)
                continue;
            double Distance = 0.0;
            for (int Axis = 0; Axis < 3; ++Axis)
                Distance += (Candidate.Origin[Axis] - Event.Point[Axis]) * (Candidate.Origin[Axis] - Event.Point[Axis]);
            if (Nearest == nullptr || Distance < NearestDistance)
            {
                Nearest = &Candidate;
                NearestDistance = Distance;
            }
        }
        FZvkShotEvent Explosion;
        Explosion.Kind = 2;
        Explosion.Tick = Tick;
        Explosion.Subject = Event.Kind;
        std::copy(Event.Point, Event.Point + 3, Explosion.Origin);
        if (Nearest != nullptr)
        {
            // Each ended shot explains one explosion, so two blasts in a tick do not share a
            // launch number.
            Nearest->bClaimed = true;
            Explosion.LaunchSeq = Nearest->Seq;
        }
        Enqueue(Explosion);
    }
}

void FZvkShotEventChannel::QueueGunShot(uint16_t Tick, int32_t GunIndex, const float Point[3], bool bHit)
{
    if (!bActive)
        return;
    FZvkShotEvent Shot;
    Shot.Kind = 3;
    Shot.Tick = Tick;
    Shot.Subject = GunIndex;
    std::copy(Point, Point + 3, Shot.Origin);
    Shot.Flag = bHit ? 1 : 0;
    Enqueue(Shot);
}

// Returns a piece of text starting with a comma, meant to follow other fields in an open JSON
// object. It is empty if not even the tick fits in Budget.
std::string FZvkShotEventChannel::BuildStateFields(uint16_t Tick, double Now, int Budget)
{
    std::erase_if(Queue, [&](const FEntry& Entry) {
        const bool bRiding = Entry.FirstSentTime < 0.0 || Now - Entry.FirstSentTime <= RideSeconds;
        return !bRiding || Difference16(Entry.Event.Tick, Tick) > MostTicksBehind;
    });
    const std::string TickText = ",\"n\":" + std::to_string(Tick);
    if (Budget < static_cast<int>(TickText.size()))
        return {};
    // The 7 characters are the opening of the list, a comma, the quoted key, a colon and a
    // bracket, plus the closing bracket.
    const int Room = Budget - static_cast<int>(TickText.size()) - 7;
    std::vector<bool> Chosen(Queue.size(), false);
    int Used = 0;
    size_t Count = 0;
    // Every event after the first also costs its separating comma, whatever order they are chosen
    // in.
    const auto Cost = [&](size_t Index) { return static_cast<int>(Queue[Index].Text.size()) + (Count > 0 ? 1 : 0); };
    // The oldest reset not yet sent gets its place before all else, so newer events cannot crowd
    // it out of the line.
    for (size_t Index = 0; Index < Queue.size(); ++Index)
        if (Queue[Index].Event.Kind == 0 && Queue[Index].FirstSentTime < 0.0)
        {
            if (Cost(Index) <= Room)
            {
                Used += Cost(Index);
                Chosen[Index] = true;
                ++Count;
            }
            break;
        }
    // The rest is filled from the newest backwards and stops at the first event that does not fit,
    // even if a shorter, older one would.
    for (size_t Index = Queue.size(); Index-- > 0 && Count < MostLineEvents;)
    {
        if (Chosen[Index])
            continue;
        if (Used + Cost(Index) > Room)
            break;
        Used += Cost(Index);
        Chosen[Index] = true;
        ++Count;
    }
    if (Count == 0)
        return TickText;
    std::string Text = TickText + ",\"x\":[";
    bool bFirst = true;
    // Written in queue order, not in the order chosen, so numbers rise within a line.
    for (size_t Index = 0; Index < Queue.size(); ++Index)
    {
        if (!Chosen[Index])
            continue;
        Text += bFirst ? "" : ",";
        Text += Queue[Index].Text;
        bFirst = false;
        // The repeat time starts with the first sending, so an event that found no room is not
        // aged by waiting; only its tick can retire it.
        if (Queue[Index].FirstSentTime < 0.0)
            Queue[Index].FirstSentTime = Now;
    }
    return Text + "]";
}

// Only a missing or bad tick fails the line. A bad list still delivers the tick, and a bad event
// is skipped without harming its neighbours.
bool ZvkParseShotEvents(const hv::FZvkJson& Line, FZvkShotEventList& OutEvents)
{
    const auto Tick = Line.find("n");
    int64_t LineTick = 0;
    if (Tick == Line.end() || !IntegralIn(*Tick, 0, 65535, LineTick))
        return false;
    OutEvents = FZvkShotEventList{};
    OutEvents.LineTick = static_cast<uint16_t>(LineTick);
    const auto List = Line.find("x");
    if (List == Line.end() || !List->is_array() || List->size() > MostLineEvents)
        return true;
    for (const hv::FZvkJson& Element : *List)
    {
        FZvkShotEvent Event;
        if (ParseShotEvent(Element, OutEvents.LineTick, Event))
            OutEvents.Events.push_back(Event);
    }
    return true;
}

double ZvkGunShotRate(int32_t GunIndex)
{
    if (GunIndex < 0 || GunIndex >= ZvkGunCount())
        return 18.75;
    const zvk_gun* Row = zvk_gun_by_name(ZvkGunInfoAt(GunIndex).Id);
    if (Row == nullptr)
        return 18.75;
    double PerSecond = 0.0;
    // Bursts count all their shots: 3 shots every 500 ms are 6 a second, which gives a limit of 9.
    // Otherwise a refire time of 100 ms means 10 a second and a limit of 15.
    if (Row->fire_mode == 3 && Row->burst_interval_ms > 0)
        PerSecond = std::max(1.0, std::max(1, Row->burst_count) * 1000.0 / Row->burst_interval_ms);
    else
        PerSecond = std::max(1.0, 1000.0 / std::max(1, Row->refire_ms >= 1 ? Row->refire_ms : Row->burst_interval_ms));
    return std::max(1.5, 1.5 * PerSecond);
}

// The new Generation marks the break in the sequence. Accepted is emptied too, so events not yet
// taken from it are lost with the old timeline.
void FZvkShotEventReceiver::Resynchronise()
{
    Generation = NextGeneration();
    SeenCount = SeenNext = 0;
    bHasResetMark = false;
    Accepted.clear();
}

bool FZvkShotEventReceiver::WasSeen(uint16_t Seq) const
{
    // Until the ring of remembered numbers has filled once, only its first SeenCount entries are
    // valid.
    for (size_t Index = 0; Index < SeenCount; ++Index)
        if (SeenSeqs[Index] == Seq)
            return true;
    return false;
}

bool FZvkShotEventReceiver::Admit(const FZvkShotEvent& Event, double Now)
{
    const int32_t Kind = Event.Subject;
    switch (Event.Kind)
    {
    case 0:
        // A reset always passes and gives one token back to each launch bucket already in use,
        // since shots in flight are announced again after it.
        for (FBucket& Bucket : LaunchBuckets)
            if (Bucket.Tokens >= 0.0)
                Bucket.Tokens = std::min(12.0, Bucket.Tokens + 1.0);
        return true;
    case 1:
        return TakeToken(LaunchBuckets[Kind], 12.0, Kind == 2 ? 15.0 : Kind == 5 ? 7.5 : 1.875, Now);
    case 2:
        return Kind == 1 || Kind == 3 ? TakeToken(ExplosionBuckets[Kind], 6.0, 6.0, Now)
                                      : TakeToken(ExplosionBuckets[Kind], 12.0, Kind == 2 ? 15.0 : 7.5, Now);
    default:
        return TakeToken(GunBucket, 12.0, ZvkGunShotRate(Kind), Now);
    }
}

int64_t FZvkShotEventReceiver::Apply(const FZvkShotEventList& Line, double Arrival)
{
    const uint16_t N = Line.LineTick;
    if (ExtTick < 0)
    {
        // Starting at 2 to the power of 32 leaves room to count back to events older than the
        // line, while a negative ExtTick keeps meaning that no line has come yet.
        ExtTick = (int64_t{1} << 32) + N;
        Resynchronise();
    }
    else
    {
        // Counted across the wrap: from 65530 to 4 is 10 ticks. A line older than the last one
        // gives a step near 65535 and so counts as a break below.
        const int64_t Step = static_cast<uint16_t>(N - LastN);
        if (LastArrival < 0.0 || Arrival - LastArrival > 2.0 || Step > 4096)
        {
            // After a break the true distance is unknown, so the wide tick moves on by just one
            // and still never falls.
            ExtTick += 1;
            Resynchronise();
        }
        else
            ExtTick += Step;
    }
    LastN = N;
    LastArrival = Arrival;
    // Goes from the last event to the first, so the newest get the tokens when they run short.
    // Accepted therefore holds the events of a line in reverse.
    for (size_t Index = Line.Events.size(); Index-- > 0;)
    {
        FZvkShotEvent Event = Line.Events[Index];
        if (WasSeen(Event.Seq))
            continue;
        // Numbers up to 1023 before the last reset belong to shots it already cleared. With a
        // reset at 500, event 498 is dropped, while 501 gives 65535 and passes.
        if (bHasResetMark && Event.Seq != ResetSeq && static_cast<uint16_t>(ResetSeq - Event.Seq) <= 1023)
            continue;
        // Noted before Admit, so an event refused for its rate is not tried again with each
        // repeat.
        SeenSeqs[SeenNext] = Event.Seq;
        SeenNext = (SeenNext + 1) % SeenSeqs.size();
        SeenCount = std::min(SeenCount + 1, SeenSeqs.size());
        // Line tick 10 and event tick 65530 place the event 16 ticks before the line's wide tick.
        Event.ExtTick = ExtTick - static_cast<uint16_t>(N - Event.Tick);
        if (!Admit(Event, Arrival))
            continue;
        if (Event.Kind == 0)
        {
            bHasResetMark = true;
            ResetSeq = Event.Seq;
        }
        Accepted.push_back(Event);
    }
    // If nobody empties the list, the events accepted earliest are dropped beyond 1024.
    if (Accepted.size() > MostAccepted)
        Accepted.erase(Accepted.begin(), Accepted.begin() + static_cast<std::ptrdiff_t>(Accepted.size() - MostAccepted));
    return ExtTick;
}
