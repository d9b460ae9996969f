/*
 * Turns a pawn's movement and race events into sound: one-shots played in 2D, and surf, rail and
 * finish field loops whose volumes are eased. LoadGameplaySounds has to run first, since until
 * then the class counts as muted and the loops do not exist. UpdateMovement compares each player
 * state with the one before it to find landings and rail changes, while Tick moves the loops
 * towards their targets and runs the music. Sounds played here directly are multiplied by
 * SoundScale; record sounds go out as interface events instead.
 */
#include "Game/Pawn/Public/ZvkGameplaySounds.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkUiSounds.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr float AudibleVolume = 0.001f;
// Volume per second: a rail loop rises from 0 to 0.45 in 0.075 s. The slower finish field rate
// below needs about 0.28 s for the same rise.
constexpr float LoopEasePerSecond = 6.0f;
constexpr float FinishFieldEasePerSecond = 1.6f;
// The square of 0.0001: volumes closer than that are taken as equal.
constexpr float SnapSquaredDifference = 1e-8f;
constexpr float FinishFieldReach = 1000.0f;
constexpr double LaunchPadSoundGap = 0.08;
constexpr double RespawnSoundGap = 0.35;
// Vertical speeds are negative when falling. A landing at -170 or slower makes no sound, and one
// faster than -620 takes the hard sound.
constexpr float SoftestLanding = -170.0f;
constexpr float HardLanding = -620.0f;
constexpr uint8_t PersonalBestEvent = 6;
constexpr uint8_t MapRecordEvent = 7;

// One step of PlayTestSequence. Delay counts seconds from the start of the sequence, not from the
// step before.
struct FTestEntry
{
    std::shared_ptr<hv::SoundBase> Sound;
    float Volume;
    float Delay;
};

// Uniform in [0, Span): 15 bits of the C generator, as the pitch jitter has it.
float Jitter(float Span)
{
    return static_cast<float>(std::rand() & 0x7FFF) * (Span / 32767.0f);
}

// From 0 towards 0.45 with a step of 0.1 this gives 0.1, 0.2, 0.3, 0.4 and then 0.45, without
// overshooting. MostStep must not be negative, because std::clamp needs its lower bound to be no
// greater than its upper.
float MoveTowards(float Current, float Target, float MostStep)
{
    if ((Target - Current) * (Target - Current) < SnapSquaredDifference)
        return Target;
    return Current + std::clamp(Target - Current, -MostStep, MostStep);
}

std::shared_ptr<hv::SoundBase> LoadSound(const char* Path)
{
    return hv::LoadAsset<hv::SoundBase>(Path);
}

// Plays or stops a loop for its eased volume, with its pitch.
void DriveLoop(hv::AudioComponent* Loop, float Volume, float Pitch)
{
    if (!Loop)
        return;
    if (Volume > AudibleVolume)
    {
        // Play is called only for a stopped loop, so a running one is not started over each frame;
        // volume and pitch are set every time.
        if (!Loop->IsPlaying())
            Loop->Play();
        Loop->SetVolumeMultiplier(Volume);
        Loop->SetPitchMultiplier(Pitch);
    }
    else if (Loop->IsPlaying())
        Loop->Stop();
}

// Distance from a point to a box: 0 inside, else the length of the excess
// along each axis.
float BoxDistance(const float Point[3], const float Mins[3], const float Maxs[3])
{
    float Squared = 0.0f;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        // At most one of the two differences is positive when the box is well formed. A point 30
        // past one face and 40 past another on a second axis is 50 away.
        const float Excess = std::max({Mins[Axis] - Point[Axis], 0.0f, Point[Axis] - Maxs[Axis]});
        Squared += Excess * Excess;
    }
    return std::sqrt(Squared);
}

// The distance to the nearest finish, FinishFieldReach when none is nearer.
float NearestFinishField(const FZvkRaceRun& Run)
{
    const zvk_timer& Timer = Run.GetTimer();
    const zvk_player_state& State = Run.GetSim().current;
    float Nearest = FinishFieldReach;
    for (int32_t Index = 0; Index < Timer.volume_count && Index < ZVK_TIMER_MAX_VOLUMES; ++Index)
    {
        const zvk_timer_volume& Volume = Timer.volumes[Index];
        if (Volume.kind != ZVK_TIMER_VOLUME_FINISH)
            continue;
        float Distance = BoxDistance(State.origin, Volume.mins, Volume.maxs);
        // A trigger's brushes may fill only part of its bounds: the field
        // is as near as the brushes are.
        if (Distance < Nearest && Volume.model >= 0)
            Distance = std::max(Distance, static_cast<float>(zvk_timer_trigger_distance(&Timer, Index, &State)));
        Nearest = std::min(Nearest, Distance);
    }
    return Nearest;
}
}

// 0 up to a speed of 300, 0.5 at 1550 and 1 from 2800 on.
float ZvkSurfSpeedShare(float Speed)
{
    return std::clamp((Speed - 300.0f) * 0.0004f, 0.0f, 1.0f);
}

// A smooth curve that is flat at both ends: 0.45 at 128 units or nearer, 0.225 at 564 and 0 at
// 1000. The last is FinishFieldReach, so the volume does not jump where the field ends.
float ZvkFinishFieldTarget(float Distance)
{
    const float Nearness = 1.0f - std::clamp((Distance - 128.0f) / 872.0f, 0.0f, 1.0f);
    return (3.0f - 2.0f * Nearness) * Nearness * Nearness * 0.45f;
}

// 0 at a vertical speed of -170, 0.5 at -635 and 1 from -1100 down.
float ZvkLandingShare(float VerticalSpeed)
{
    return std::clamp((-VerticalSpeed + SoftestLanding) / 930.0f, 0.0f, 1.0f);
}

FZvkGameplaySounds::FZvkGameplaySounds(AZvkPawn& InPawn)
    : Pawn(InPawn), Music({InPawn, Held.MusicAudioA, Held.MusicAudioB, Held.MusicWaves})
{
    // The callback captures this, so it is valid only while this object stays at the same address.
    // It asks for the event with default settings and marks the request as made while racing.
    PlayInterfaceEvent = [this](uint8_t Event) {
        FZvkUiSoundRequest Request;
        Request.bRacing = true;
        ZvkPlayUiSound(Pawn.GetWorld(), Event, FZvkUiSoundSettings{}, Request);
    };
}

void FZvkGameplaySounds::LoadGameplaySounds()
{
    Held.ChatChime = LoadSound(ZvkClassicUiSoundPath("chat").c_str());
    Held.SndLand = LoadSound("/Game/Audio/S_land.S_land");
    Held.SndLandHard = LoadSound("/Game/Audio/S_land_hard.S_land_hard");
    Held.SndRailOn = LoadSound("/Game/Audio/S_rail_on.S_rail_on");
    Held.SndRailOff = LoadSound("/Game/Audio/S_rail_off.S_rail_off");
    Held.SndSurf = LoadSound("/Game/Audio/S_surf.S_surf");
    Held.SndPB = LoadSound("/Game/Audio/S_pb.S_pb");
    Held.SndWR = LoadSound("/Game/Audio/S_wr.S_wr");
    Held.SndStart = LoadSound("/Game/Audio/S_start.S_start");
    Held.SndCheckpoint = LoadSound("/Game/Audio/S_checkpoint.S_checkpoint");
    Held.SndLaunchPad = LoadSound("/Game/Audio/S_launch_pad.S_launch_pad");
    Held.SndRespawn = LoadSound("/Game/Audio/S_respawn.S_respawn");
    Held.SndFinishField = LoadSound("/Game/Audio/S_finish_field.S_finish_field");
    Held.SndJumpVar = {LoadSound("/Game/Audio/S_jump_air.S_jump_air"), LoadSound("/Game/Audio/S_jump_cloth.S_jump_cloth"),
                       LoadSound("/Game/Audio/S_jump_tick.S_jump_tick")};
    Held.SndGrindVar = {LoadSound("/Game/Audio/S_grind_scrape.S_grind_scrape"), LoadSound("/Game/Audio/S_grind_sing.S_grind_sing"),
                        LoadSound("/Game/Audio/S_grind_rumble.S_grind_rumble")};
    Held.SurfAudio = MakeLoop("SurfAudio", Held.SndSurf);
    // A grind sound chosen before loading had no loop to act on and takes effect here through the
    // stored index.
    Held.RailAudio = MakeLoop("RailAudio", Held.SndGrindVar[static_cast<size_t>(GrindSoundIndex)]);
    Held.FinishFieldAudio = MakeLoop("FinishFieldAudio", Held.SndFinishField);
    SurfLoopVolume = RailLoopVolume = FinishFieldLoopVolume = 0.0f;
    // Set last: it lifts the mute and lets the loops be driven, which needs the sounds and
    // components above.
    bSoundsLoaded = true;
}

// The loop is registered silent and without auto-activation, so it waits until its volume has been
// eased up and something calls Play.
hv::AudioComponent* FZvkGameplaySounds::MakeLoop(const char* Name, std::shared_ptr<hv::SoundBase> Sound)
{
    hv::AudioComponent* Loop = Pawn.NewComponent<hv::AudioComponent>(Name);
    Loop->AttachToComponent(Pawn.GetRootComponent());
    Loop->bAutoActivate = false;
    Loop->SetSound(std::move(Sound));
    Loop->SetVolumeMultiplier(0.0f);
    Loop->RegisterComponent();
    return Loop;
}

// The music takes its volume from the player's preferences here; SetScale changes only SoundScale.
void FZvkGameplaySounds::SetupMusic()
{
    Music.Init(FZvkLocalProfile::Get().GetPreferences().musicVolume, FZvkLocalProfile::GetProfileDir() + "/music_shuffle.json");
}

double FZvkGameplaySounds::WorldSeconds() const
{
    const hv::World* World = Pawn.GetWorld();
    return World ? World->GetTimeSeconds() : 0.0;
}

// Silences one-shots and takes the loops to zero. Tick still runs the music, whatever this
// returns.
bool FZvkGameplaySounds::IsMuted() const
{
    return !bSoundsLoaded || Pawn.Mode().Is(EZvkPawnMode::Noclip) || Pawn.Mode().Is(EZvkPawnMode::Editor) ||
           Pawn.Mode().Is(EZvkPawnMode::Posed) || Pawn.IsMenuHolding();
}

// Tests the sound, the world, the mute and the scale itself, so a caller needs no checks of its
// own. At a scale of 0.5 a volume of 0.64 plays at 0.32.
void FZvkGameplaySounds::PlaySound(const std::shared_ptr<hv::SoundBase>& Sound, float Volume)
{
    hv::World* World = Pawn.GetWorld();
    if (Sound && World && !IsMuted() && SoundScale > 0.0f)
        World->PlaySound2D(Sound, Volume * SoundScale, 1.0f, 0.0f);
}

void FZvkGameplaySounds::PlayGameplaySound(const std::string& SoundPath, float Volume)
{
    // Checked before the lookup too, so that a muted call loads no asset.
    if (IsMuted() || SoundScale <= 0.0f)
        return;
    auto Slot = SoundsByPath.find(SoundPath);
    // Whatever the load returns is stored, null included, so each path is loaded once.
    if (Slot == SoundsByPath.end())
        Slot = SoundsByPath.emplace(SoundPath, hv::LoadAsset<hv::SoundBase>(SoundPath)).first;
    PlaySound(Slot->second, Volume);
}

void FZvkGameplaySounds::PlayTimerSound(bool bCheckpoint)
{
    const std::shared_ptr<hv::SoundBase>& Sound = bCheckpoint ? Held.SndCheckpoint : Held.SndStart;
    hv::World* World = Pawn.GetWorld();
    if (!IsMuted() && Sound && World)
        World->PlaySound2D(Sound, (bCheckpoint ? 0.58f : 0.55f) * SoundScale, 1.0f, 0.0f);
}

void FZvkGameplaySounds::PlayRunStart()
{
    PlayTimerSound(false);
}

void FZvkGameplaySounds::PlayCheckpoint()
{
    PlayTimerSound(true);
}

void FZvkGameplaySounds::PlayRecord(uint8_t Rank)
{
    if (IsMuted() || !PlayInterfaceEvent)
        return;
    // The held sounds only decide whether the event is raised; the interface sound player picks
    // what is heard. Ranks other than 1 and 2 stay silent.
    if (Rank == 1 && Held.SndPB)
        PlayInterfaceEvent(PersonalBestEvent);
    else if (Rank == 2 && Held.SndWR)
        PlayInterfaceEvent(MapRecordEvent);
}

void FZvkGameplaySounds::PlayRespawn()
{
    if (IsMuted() || SoundScale <= 0.0f)
        return;
    const double Now = WorldSeconds();
    // A negative time means none has played yet. Only a respawn that gets past this test sets the
    // time, so respawns at 0, 0.2 and 0.4 s sound at 0 and 0.4.
    if (LastRespawnSoundTime >= 0.0 && Now - LastRespawnSoundTime < RespawnSoundGap)
        return;
    LastRespawnSoundTime = Now;
    PlaySound(Held.SndRespawn, 0.64f);
}

void FZvkGameplaySounds::UpdateMovement(const zvk_player_state& State)
{
    const bool bMuted = IsMuted();
    // The course is asked only on a launch.
    if (!bMuted && SoundScale > 0.0f && State.launch_marker == 1 && !zvk_gp_has_quake_items(Pawn.GetLoadedCourse()))
    {
        const double Now = WorldSeconds();
        // Launches at 0, 0.05 and 0.09 s sound at 0 and 0.09.
        if (LastLaunchPadSoundTime < 0.0 || Now - LastLaunchPadSoundTime >= LaunchPadSoundGap)
        {
            PlaySound(Held.SndLaunchPad, 0.65f);
            LastLaunchPadSoundTime = Now;
        }
    }
    const bool bOnGround = State.walking != 0;
    const bool bOnRail = State.rail >= 0;
    hv::World* World = Pawn.GetWorld();
    if (!bMuted && bMoveSoundsPrimed && World)
    {
        // Uses the speed from the previous update, because ground contact may already have changed
        // the one in State.
        if (!bWasOnGround && bOnGround && LastVerticalSpeed < SoftestLanding)
        {
            const std::shared_ptr<hv::SoundBase>& Sound = LastVerticalSpeed < HardLanding ? Held.SndLandHard : Held.SndLand;
            // Landing at -635 takes the hard sound with a share of 0.5: volume 0.35 before the
            // scale, and a pitch from about 0.96 to 1.0. Harder landings are louder and lower.
            const float Share = ZvkLandingShare(LastVerticalSpeed);
            if (Sound)
                World->PlaySound2D(Sound, (0.2f + 0.3f * Share) * SoundScale, 0.98f + Jitter(0.04f) - 0.04f * Share, 0.0f);
        }
        if (!bWasOnRail && bOnRail && Held.SndRailOn)
            World->PlaySound2D(Held.SndRailOn, 0.45f * SoundScale, 0.98f + Jitter(0.06f), 0.0f);
        else if (bWasOnRail && !bOnRail && Held.SndRailOff)
            World->PlaySound2D(Held.SndRailOff, 0.36f * SoundScale, 1.0f, 0.0f);
    }
    // Recorded even while muted, so the first update after a mute compares with the latest state
    // and not with the one from before it.
    bWasOnRail = bOnRail;
    bWasOnGround = bOnGround;
    LastVerticalSpeed = State.velocity[2];
    bMoveSoundsPrimed = true;
}

// The next UpdateMovement then plays no landing or rail sound and only records its state;
// comparison resumes with the one after.
void FZvkGameplaySounds::PrimeMovement()
{
    bMoveSoundsPrimed = false;
}

void FZvkGameplaySounds::Tick(float DeltaSeconds)
{
    UpdateLoopSounds(DeltaSeconds);
    Music.Tick();
}

// When muted, the surf and rail targets stay at 0 and those loops fade out, while the finish field
// loop is cut at once.
void FZvkGameplaySounds::UpdateLoopSounds(float DeltaSeconds)
{
    if (!bSoundsLoaded)
        return;
    const bool bMuted = IsMuted();
    UpdateFinishFieldSound(DeltaSeconds, bMuted);
    float Speed = 0.0f;
    float SurfTarget = 0.0f;
    float RailTarget = 0.0f;
    if (!bMuted)
    {
        const zvk_player_state& State = Pawn.Run().GetSim().current;
        Speed = zvk_ps_horizontal_speed(&State);
        // A rail takes precedence over surfing, which means touching a plane without being able to
        // walk on it. Only one target is above 0 at a time, so a change from one to the other
        // crossfades.
        if (State.rail >= 0)
            RailTarget = 0.45f;
        else if (State.ground_plane != 0 && State.walking == 0)
            SurfTarget = 0.38f * ZvkSurfSpeedShare(Speed);
    }
    // At 60 frames a second this is 0.1 a frame, so the rail loop reaches 0.45 in five frames.
    const float MostStep = LoopEasePerSecond * DeltaSeconds;
    // The scale is part of the target, so a change of scale is eased in as well.
    SurfLoopVolume = MoveTowards(SurfLoopVolume, SurfTarget * SoundScale, MostStep);
    RailLoopVolume = MoveTowards(RailLoopVolume, RailTarget * SoundScale, MostStep);
    DriveLoop(Held.SurfAudio, SurfLoopVolume, 0.95f + 0.17f * ZvkSurfSpeedShare(Speed));
    // The rail pitch runs from 0.9 at rest to 1.18 at a speed of 3000, and the surf pitch above
    // from 0.95 to 1.12.
    DriveLoop(Held.RailAudio, RailLoopVolume, 0.9f + 0.28f * std::clamp(Speed / 3000.0f, 0.0f, 1.0f));
}

// For callers that have not already worked out the mute; UpdateLoopSounds passes its own.
void FZvkGameplaySounds::UpdateFinishFieldSound(float DeltaSeconds)
{
    UpdateFinishFieldSound(DeltaSeconds, IsMuted());
}

void FZvkGameplaySounds::UpdateFinishFieldSound(float DeltaSeconds, bool bMuted)
{
    hv::AudioComponent* Loop = Held.FinishFieldAudio;
    if (!Loop)
        return;
    // The run is searched only when the field could be heard. Otherwise the reach itself is used,
    // which leads into the silent branch below.
    const float Nearest =
        bSoundsLoaded && Pawn.HasBegunPlay() && SoundScale > 0.0f && !bMuted ? NearestFinishField(Pawn.Run()) : FinishFieldReach;
    if (Nearest >= FinishFieldReach)
    {
        // Resetting the eased volume makes the next approach rise from silence.
        FinishFieldLoopVolume = 0.0f;
        Loop->SetVolumeMultiplier(0.0f);
        if (Loop->IsPlaying())
            Loop->Stop();
        return;
    }
    const float Target = ZvkFinishFieldTarget(Nearest) * SoundScale;
    // A negative frame time counts as 0, which keeps the step valid for MoveTowards.
    FinishFieldLoopVolume = MoveTowards(FinishFieldLoopVolume, Target, FinishFieldEasePerSecond * std::max(DeltaSeconds, 0.0f));
    Loop->SetVolumeMultiplier(FinishFieldLoopVolume);
    // The volume is set before Play, so the loop starts at its eased level. Below the audible
    // level a playing loop keeps running; only the branch above stops it.
    if (FinishFieldLoopVolume > AudibleVolume && !Loop->IsPlaying())
        Loop->Play();
}

void FZvkGameplaySounds::SetScale(float Scale)
{
    // std::clamp would let NaN through, and it would then spread into every volume. The old scale
    // is kept instead.
    if (!std::isnan(Scale))
        SoundScale = std::clamp(Scale, 0.0f, 2.0f);
}

// Out-of-range choices go to the nearest of the three variants. PlayTestSequence reads the index
// when it starts.
void FZvkGameplaySounds::ChooseJumpSound(int32_t Which)
{
    JumpSoundIndex = std::clamp(Which, 0, 2);
}

void FZvkGameplaySounds::ChooseGrindSound(int32_t Which)
{
    GrindSoundIndex = std::clamp(Which, 0, 2);
    hv::AudioComponent* Loop = Held.RailAudio;
    if (!Loop)
        return;
    // The loop is stopped before its sound is swapped. With the volume back at 0, UpdateLoopSounds
    // fades the new sound in if the pawn is still on a rail.
    if (Loop->IsPlaying())
        Loop->Stop();
    const size_t Index = static_cast<size_t>(GrindSoundIndex);
    Loop->SetSound(Index < Held.SndGrindVar.size() ? Held.SndGrindVar[Index] : nullptr);
    RailLoopVolume = 0.0f;
}

// Plays one-shots in turn over 8.9 seconds. It asks only for loaded sounds and a world, so it can
// be heard in modes that mute the gameplay sounds.
void FZvkGameplaySounds::PlayTestSequence()
{
    hv::World* World = Pawn.GetWorld();
    if (!bSoundsLoaded || !World)
        return;
    const size_t Jump = static_cast<size_t>(JumpSoundIndex);
    const FTestEntry Entries[] = {
        {Jump < Held.SndJumpVar.size() ? Held.SndJumpVar[Jump] : nullptr, 0.48f, 0.0f},
        {Held.SndLand, 0.32f, 0.6f},
        {Held.SndLandHard, 0.65f, 1.2f},
        {Held.SndRailOn, 0.45f, 1.9f},
        {Held.SndRailOff, 0.36f, 2.4f},
        {Held.SndStart, 0.55f, 2.9f},
        {Held.SndCheckpoint, 0.58f, 3.5f},
        {Held.SndPB, 0.75f, 4.1f},
        {Held.SndWR, 0.75f, 5.6f},
        {Held.SndLaunchPad, 0.65f, 8.1f},
        {Held.SndRespawn, 0.64f, 8.9f},
    };
    for (const FTestEntry& Entry : Entries)
    {
        if (!Entry.Sound)
            continue;
        // The first step plays at once and needs no timer.
        if (Entry.Delay <= 0.0f)
        {
            World->PlaySound2D(Entry.Sound, Entry.Volume * SoundScale, 1.0f, 0.0f);
            continue;
        }
        // The pawn or the sound may be gone by the time the timer fires.
        hv::Handle<AZvkPawn> Owner(&Pawn);
        // A weak pointer, so a waiting timer does not keep the sound loaded.
        std::weak_ptr<hv::SoundBase> Sound = Entry.Sound;
        const float Volume = Entry.Volume;
        World->GetTimerManager().SetTimer(
            &Pawn,
            [this, Owner, Sound, Volume] {
                AZvkPawn* Alive = Owner.Get();
                const std::shared_ptr<hv::SoundBase> Playing = Sound.lock();
                // SoundScale is read when the timer fires, so a change during the sequence reaches
                // the steps still waiting. Volume was fixed when the timer was set.
                if (Alive && Playing && Alive->GetWorld())
                    Alive->GetWorld()->PlaySound2D(Playing, Volume * SoundScale, 1.0f, 0.0f);
            },
            Entry.Delay, false);
    }
}
