/*
 * Draws the other racers of a race as figures, driven by their sampled network tracks. Each Update
 * samples the tracks, works out how visible every racer is, dresses the nearest visible ones,
 * hides the rest and then tests which heads the camera can see. Figures and Status are both keyed
 * by racer id and carry over between updates; a racer whose track falls silent loses both.
 * GetLabels reads what the last Update left in them, so it belongs after Update in a frame.
 */
#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"

#include "Game/Figures/Public/ZvkFigureForceJump.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRacerPresence.h"
#include "Game/Figures/Public/ZvkRacerSample.h"
#include "Game/Pawn/Public/ZvkPawnCamera.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "zvk.h"

#include <algorithm>
#include <set>

// One racer's sample for the length of a single Update; whatever must outlast the call is kept in
// Status instead.
struct FZvkRemoteRacerFigures::FEntry
{
    std::string Id;
    FZvkRacerState State;
    FZvkRacerPresence Presence;
    double Distance = 0.0;
};

namespace
{
// Turns a world position into the units of the tracks and the collision world: divide by the scale
// and flip Y. At scale 2, {10, 4, 6} becomes {5, -2, 3}. The floor of 0.0001 keeps a zero scale
// from dividing by zero.
hv::Vector3 CoreOf(const hv::Vector3& World, float WorldScale)
{
    const double S = std::max(WorldScale, 0.0001f);
    return {World.X / S, -World.Y / S, World.Z / S};
}

// In sight when the point trace from the camera reaches the head, stops
// within 2 units of it, or never leaves solid; doors and lifts block it
// where they stand.
bool InSight(const zvk_world* Collision, const zvk_player_state* MoverState, const hv::Vector3& From, const hv::Vector3& To)
{
    // With no collision world there is nothing to block the view.
    if (!Collision)
        return true;
    const float Start[3] = {static_cast<float>(From.X), static_cast<float>(From.Y), static_cast<float>(From.Z)};
    const float End[3] = {static_cast<float>(To.X), static_cast<float>(To.Y), static_cast<float>(To.Z)};
    zvk_trace_result Result{};
    zvk_trace(Collision, &Result, Start, End, nullptr, nullptr, ZVK_CONTENTS_SOLID, MoverState, 0);
    if (Result.startsolid || Result.allsolid || Result.fraction >= 1.0f)
        return true;
    const hv::Vector3 Stop{Result.endpos[0], Result.endpos[1], Result.endpos[2]};
    return (Stop - To).Length() <= 2.0;
}
}

FZvkFigureMotionSample ZvkFigureMotionFromRacer(const FZvkFigureSample& Sample)
{
    FZvkFigureMotionSample Motion;
    Motion.Position = {Sample.Location[0], Sample.Location[1], Sample.Location[2]};
    Motion.Yaw = Sample.Yaw;
    Motion.ViewPitch = Sample.Pitch;
    Motion.Velocity = {Sample.Velocity[0], Sample.Velocity[1], Sample.Velocity[2]};
    Motion.bHasFlags = Sample.bHasFlags;
    Motion.bCrouched = Sample.bCrouched;
    Motion.bGrounded = Sample.bGrounded;
    Motion.bJumped = Sample.bJumped;
    Motion.bSurfing = Sample.bSurfTilt;
    Motion.SurfNormal = {Sample.TiltNormal[0], Sample.TiltNormal[1], Sample.TiltNormal[2]};
    // The view is handed over by pointer only when the sample has one; otherwise null stands for
    // its absence, so stale contents of FjView are not read as a view.
    ZvkFillRacerSampleFromView(Motion, Sample.FjMove, Sample.FjMoveElapsedMs, Sample.bFjActive, Sample.bHasFjView ? &Sample.FjView : nullptr,
                               Sample.FjCharge, Sample.bFjFlag);
    return Motion;
}

// Brings one chosen racer's figure up to date, spawning it on first need. Returns null only when
// there is no world or the spawn fails, which Update records as a figure not shown. A racer
// without a lobby entry still gets a figure, with the "relay" character and empty name and
// colours.
AZvkRacerFigure* FZvkRemoteRacerFigures::Dress(const FZvkRemoteFigureFrame& Frame, const FEntry& Entry, const FZvkLobbyPlayer* Player)
{
    const std::string Character = Player ? Player->Character : std::string("relay");
    AZvkRacerFigure* Figure = FindFigure(Entry.Id);
    if (!Figure)
    {
        Figure = Frame.World ? Frame.World->SpawnActor<AZvkRacerFigure>() : nullptr;
        if (!Figure)
            return nullptr;
        Figure->SetCharacter(Character);
        Figure->RefreshBody(Frame.WorldScale, FigureKind);
        Figures[Entry.Id] = Figure;
    }
    const FZvkFigureMotionSample Motion = ZvkFigureMotionFromRacer(ZvkMakeRacerSample(Entry.State, Frame.WorldScale));
    if (Entry.State.IsFlying())
        Figure->ApplyRemoteMotion(Motion, Frame.Now);
    else
        ZvkApplyFigureMotionTimed(*Figure, Motion, Frame.Now);
    Figure->SetCharacter(Character);
    Figure->SetNameColor(Player ? Player->Color : std::string(), Player ? Player->Name : std::string());
    Figure->SetSurfaceColors(Player ? Player->SurfaceColors : FZvkSurfaceColors{});
    const FZvkRacerHeldWeapon Held = ZvkRacerHeldWeapon(Entry.State);
    Weapons.Hold(Entry.Id, *Figure, ZvkRemoteHeldModelKind(Held, Entry.Presence.bFading, ZvkFigureHoldsWeapons(*Figure), Frame.QuakeModels != nullptr),
                 Held.bShown);
    Figure->SetGlowStrength(Entry.Presence.Opacity);
    // Update hides figures it did not choose but keeps them alive. One chosen again is revealed
    // here, after its motion, colours and weapon have been renewed.
    if (Figure->IsHidden())
        Figure->SetActorHiddenInGame(false);
    return Figure;
}

void FZvkRemoteRacerFigures::Update(const FZvkRemoteFigureFrame& Frame, const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer)
{
    const hv::Vector3 Camera = CoreOf(Frame.Camera, Frame.WorldScale);
    std::set<std::string, FZvkRacerIdLess> Seen;
    std::vector<FEntry> Entries;
    for (const auto& [Id, Track] : Tracks)
    {
        FEntry Entry{Id, {}, {}, 0.0};
        // The empty test must come first, since back() on an empty container is undefined. A racer
        // skipped here never enters Seen, so the end of this method destroys its figure and erases
        // its status.
        if (Track.Samples.empty() || Frame.Now - Track.Samples.back().ReceivedAt > SilentSeconds || !Track.Sample(Frame.Now, ZvkRaceTrackDelay, Entry.State))
            continue;
        Seen.insert(Id);
        FStatus& Racer = Status[Id];
        const FZvkRacerState& State = Entry.State;
        if (State.RunState != 2)
            Racer.FinishTime = -1.0;
        else if (Racer.FinishTime < 0.0)
            // A racer first seen already finished shows no finish fade.
            Racer.FinishTime = Racer.LastRunState == -1 ? Frame.Now - 1000000.0 : Frame.Now;
        Racer.LastRunState = State.RunState;
        const hv::Vector3 Origin{State.Position[0], State.Position[1], State.Position[2]};
        const double BoxDistance = ZvkDistanceToPlayerBox(Camera, Origin, State.bHasFlags && (State.Flags & 0x0002u) != 0);
        // The previous answer goes back in with the new distance, so it has to persist in Status
        // from one update to the next.
        Racer.bCameraClear = ZvkCameraClearOfPlayer(BoxDistance, Racer.bCameraClear);
        Entry.Presence = ZvkRacerPresence(State, BoxDistance, Racer.bCameraClear, Racer.FinishTime < 0.0 ? -1.0 : Frame.Now - Racer.FinishTime);
        Entry.Distance = (Origin - Camera).Length();
        Racer.Distance = static_cast<float>(Entry.Distance);
        Racer.Stance = static_cast<uint8_t>(ZvkRacerStanceBits(State, Frame.bChatBubbles) & 0xFF);
        // State refers into Entry, so neither may be read after this move.
        Entries.push_back(std::move(Entry));
    }

    std::vector<FEntry> Chosen;
    for (const FEntry& Entry : Entries)
        if (Entry.Presence.bVisible)
            Chosen.push_back(Entry);
    // Sorting before the cut keeps the nearest MostShown racers. TestSight relies on the same
    // order to stop early.
    std::stable_sort(Chosen.begin(), Chosen.end(), [](const FEntry& A, const FEntry& B) { return A.Distance < B.Distance; });
    if (Chosen.size() > MostShown)
        Chosen.resize(MostShown);
    // Runs over all entries rather than the chosen ones, so that figures which became invisible or
    // fell beyond the limit are hidden.
    for (const FEntry& Entry : Entries)
    {
        FStatus& Racer = Status[Entry.Id];
        const bool bChosen = std::any_of(Chosen.begin(), Chosen.end(), [&](const FEntry& Each) { return Each.Id == Entry.Id; });
        // Cleared for everyone here, because TestSight only ever sets it to true.
        Racer.bLineOfSight = false;
        // Dress runs only for chosen racers, and its null result makes this false even for one of
        // them.
        Racer.bFigureShown = bChosen && Dress(Frame, Entry, FindPlayer ? FindPlayer(Entry.Id) : nullptr);
        if (!bChosen)
            if (AZvkRacerFigure* Figure = FindFigure(Entry.Id))
                Figure->SetActorHiddenInGame(true);
    }
    // Has to follow the dressing: it reads each figure's present location and head height.
    TestSight(Frame, Chosen);

    // Only racers missing from Seen lose their figure; one that is merely hidden keeps it for
    // later. erase returns the next valid iterator, so the loop steps forward only when it keeps
    // an entry.
    for (auto It = Figures.begin(); It != Figures.end();)
        if (Seen.contains(It->first))
            ++It;
        else
        {
            if (AZvkRacerFigure* Figure = It->second.Get())
                Figure->Destroy();
            It = Figures.erase(It);
        }
    std::erase_if(Status, [&Seen](const auto& Each) { return !Seen.contains(Each.first); });
}

// Marks the racers whose heads the camera can see. Expects Chosen sorted by distance and every
// bLineOfSight already cleared.
void FZvkRemoteRacerFigures::TestSight(const FZvkRemoteFigureFrame& Frame, const std::vector<FEntry>& Chosen)
{
    const hv::Vector3 Camera = CoreOf(Frame.Camera, Frame.WorldScale);
    size_t Sighted = 0;
    for (const FEntry& Entry : Chosen)
    {
        // Since the list is sorted, the first entry out of range ends the search. Only successful
        // tests count towards MostSighted, so a near racer behind a wall does not use up a place.
        if (Entry.Distance > SightRange || Sighted >= MostSighted)
            break;
        const AZvkRacerFigure* Figure = FindFigure(Entry.Id);
        if (Entry.Presence.bFading || !Figure)
            continue;
        // The head is found in world units first and converted afterwards. At scale 2 a head
        // height of 50 adds 100 world units, which CoreOf turns back into 50.
        const hv::Vector3 Head = CoreOf(Figure->GetActorLocation() + hv::Vector3{0.0, 0.0, Figure->GetHeadHeight() * Frame.WorldScale}, Frame.WorldScale);
        if (InSight(Frame.Collision, Frame.MoverState, Camera, Head))
        {
            Status[Entry.Id].bLineOfSight = true;
            ++Sighted;
        }
    }
}

// Hides without destroying, so the next Update can reuse the figures. Clearing the sight flags
// also empties GetLabels until then.
void FZvkRemoteRacerFigures::Hide()
{
    for (auto& [Id, Figure] : Figures)
        if (AZvkRacerFigure* Shown = Figure.Get())
            Shown->SetActorHiddenInGame(true);
    for (auto& [Id, Racer] : Status)
        Racer.bFigureShown = Racer.bLineOfSight = false;
}

void FZvkRemoteRacerFigures::Destroy()
{
    for (auto& [Id, Figure] : Figures)
        if (AZvkRacerFigure* Shown = Figure.Get())
            Shown->Destroy();
    Figures.clear();
    Status.clear();
    Weapons.Clear();
}

// Null means either an unknown id or an entry whose figure no longer exists. In the second case
// Dress spawns a new one and overwrites the entry.
AZvkRacerFigure* FZvkRemoteRacerFigures::FindFigure(std::string_view Id) const
{
    const auto Found = Figures.find(std::string(Id));
    return Found == Figures.end() ? nullptr : Found->second.Get();
}

// Adds to the caller's list without clearing it, and includes hidden figures.
void FZvkRemoteRacerFigures::AppendFigures(std::vector<AZvkRacerFigure*>& OutFigures) const
{
    for (const auto& [Id, Figure] : Figures)
        if (AZvkRacerFigure* Live = Figure.Get())
            OutFigures.push_back(Live);
}

std::vector<FZvkFigureLabel> FZvkRemoteRacerFigures::GetLabels(const FZvkFindLobbyPlayer& FindPlayer, float WorldScale) const
{
    std::vector<FZvkFigureLabel> Labels;
    for (const auto& [Id, Figure] : Figures)
    {
        const AZvkRacerFigure* Shown = Figure.Get();
        const auto Racer = Status.find(Id);
        const FZvkLobbyPlayer* Player = FindPlayer ? FindPlayer(Id) : nullptr;
        // A label needs a live, unhidden figure, sight of its head in the last Update and a lobby
        // entry to supply the name.
        if (!Shown || Shown->IsHidden() || Racer == Status.end() || !Racer->second.bLineOfSight || !Player)
            continue;
        FZvkFigureLabel Label;
        Label.Anchor = Shown->GetActorLocation() + hv::Vector3{0.0, 0.0, Shown->GetHeadHeight() * WorldScale};
        Label.Name = Player->Name;
        // A glow of 0.5 gives (0.3 + 0.4) x 0.95 = 0.665. The clamp keeps the result between 0.38
        // and 0.95, so a faint figure's name stays readable.
        Label.Opacity = std::clamp(Shown->GetGlowStrength() * 0.6f + 0.4f, 0.4f, 1.0f) * 0.95f;
        Label.Distance = Racer->second.Distance;
        Label.Stance = Racer->second.Stance;
        Labels.push_back(std::move(Label));
    }
    std::stable_sort(Labels.begin(), Labels.end(), [](const FZvkFigureLabel& A, const FZvkFigureLabel& B) { return A.Distance < B.Distance; });
    return Labels;
}
