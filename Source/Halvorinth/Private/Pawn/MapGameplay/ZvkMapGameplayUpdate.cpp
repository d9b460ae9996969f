/*
 * Runs the map's gameplay visuals and underwater sound once per component tick. Update rebuilds
 * the meshes when the course changed, lets ChooseShownStates pick the simulation states to show,
 * and then updates movers, items, effects and sound in turn. Spectating or posing without a demo
 * shows a preview state that advances on its own clock, PreviewClockMs. During a demo that same
 * field holds the previous demo time, from which the step for effects and fading is derived.
 */
#include "Game/Pawn/Public/ZvkMapGameplay.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* UnderwaterSound = "/Game/Audio/S_gp_underwater.S_gp_underwater";
constexpr float UnderwaterLoudness = 0.32f;
constexpr float UnderwaterFadePerSecond = 3.0f;
constexpr float AudibleVolume = 0.001f;
constexpr int32_t HeadUnderWater = 3;
constexpr double PreviewClockWrapMs = 999000000.0;
constexpr double AnimationPeriodSeconds = 3600.0;
}

UZvkMapGameplay::UZvkMapGameplay()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.Group = hv::TickGroup::PostUpdateWork;
}

void UZvkMapGameplay::TickComponent(float DeltaSeconds)
{
    hv::ActorComponent::TickComponent(DeltaSeconds);
    Update(DeltaSeconds);
}

void UZvkMapGameplay::EndPlay(hv::EndPlayReason Reason)
{
    ClearVisuals();
    hv::ActorComponent::EndPlay(Reason);
}

bool UZvkMapGameplay::IsDemoPlaying() const
{
    const AZvkPawn* Owner = Pawn.Get();
    return Owner && Owner->Demos->IsPlaying();
}

// Sets both pointers on every path and needs a valid Pawn, which Update has checked. Two equal
// pointers tell UpdateMovers that there is nothing to blend.
void UZvkMapGameplay::ChooseShownStates(const zvk_course* Course, float DeltaSeconds, const zvk_player_state*& OutPrevious,
                                        const zvk_player_state*& OutCurrent)
{
    const AZvkPawn& Owner = *Pawn.Get();
    const bool bDemo = IsDemoPlaying();
    if (!(Owner.Mode().Is(EZvkPawnMode::Spectate) || Owner.Mode().Is(EZvkPawnMode::Posed)) || bDemo)
    {
        // Dropping the preview here makes the next spectating or posed view start from a fresh
        // reset at clock zero.
        bPreviewValid = false;
        OutPrevious = &Owner.Run().GetSim().previous;
        OutCurrent = &Owner.Run().GetSim().current;
        // If the chosen ghost has no state to show, the player's own states set above remain.
        if (const zvk_player_state* Ghost = bDemo || ViewSource == 0 ? nullptr : Feeds->GetShownGhostState(ViewSource))
            OutPrevious = OutCurrent = Ghost;
        return;
    }
    // Spectating or posed: the map's gameplay runs on a clock of its own.
    if (!bPreviewValid)
    {
        const float Origin[3] = {0.0f, 0.0f, 0.0f};
        zvk_ps_reset(&PreviewState, Origin);
        zvk_gp_reset(Course, &PreviewState, &Owner.Run().GetRules(), 0);
        PreviewClockMs = 0.0;
        bPreviewValid = true;
    }
    // A frame counts for at most 250 ms, so a long stall does not make the map jump ahead.
    PreviewClockMs += std::clamp(DeltaSeconds, 0.0f, 0.25f) * 1000.0;
    // Wrapping at 999,000,000 keeps the cast to int32_t in range. The clock then falls behind the
    // preview state, which triggers the reset below before advancing again.
    if (PreviewClockMs >= PreviewClockWrapMs)
        PreviewClockMs = 0.0;
    const int32_t Clock = static_cast<int32_t>(PreviewClockMs);
    if (Clock < PreviewState.gameplay_section.clock)
        zvk_gp_reset(Course, &PreviewState, &Owner.Run().GetRules(), 0);
    zvk_gp_advance(Course, &PreviewState, Clock);
    OutPrevious = OutCurrent = &PreviewState;
}

void UZvkMapGameplay::Update(float DeltaSeconds)
{
    AZvkPawn* Owner = Pawn.Get();
    const zvk_course* Course = GameplayCourse();
    // Comes before the checks below, so a course that has gone away also gets its meshes cleared.
    if (Course != BuiltFor || LevelBuildNumber() != BuiltForLevelBuild)
        RebuildVisuals(Course);
    if (!Owner || !Course || !bBuilt || Owner->Mode().Is(EZvkPawnMode::Editor))
    {
        HideVisuals();
        if (UnderwaterBed && UnderwaterBed->IsPlaying())
            UnderwaterBed->Stop();
        UnderwaterVolume = 0.0f;
        return;
    }
    float Origin[3];
    float ViewHeight = 0.0f;
    float Fraction = 1.0f;
    zvk_sim_lerp_origin(&Owner->Run().GetSim(), Origin, &ViewHeight, &Fraction);

    const zvk_player_state* Previous = nullptr;
    const zvk_player_state* Current = nullptr;
    ChooseShownStates(Course, DeltaSeconds, Previous, Current);
    UpdateMovers(Course, *Previous, *Current, Fraction);

    const double NowSeconds = Now();
    float StepSeconds = DeltaSeconds;
    if (IsDemoPlaying())
    {
        // The step is the demo time passed since the last frame: from 5000 ms to 5.25 s gives
        // 0.25. A jump backwards gives 0, and a jump ahead at most 1.
        StepSeconds = PreviewClockMs < 0.0 ? 0.0f : std::clamp(static_cast<float>(NowSeconds - PreviewClockMs / 1000.0), 0.0f, 1.0f);
        PreviewClockMs = NowSeconds * 1000.0;
    }
    // The remainder keeps the animation time below an hour, where sums stay precise.
    UpdateItems(Course, *Current, std::fmod(NowSeconds, AnimationPeriodSeconds));
    UpdateEffects(StepSeconds, Fraction);
    UpdateUnderwater(StepSeconds);
}

float UZvkMapGameplay::UnderwaterTarget() const
{
    const AZvkPawn& Owner = *Pawn.Get();
    const bool bDemo = IsDemoPlaying();
    // An open menu mutes the sound before the race is entered, while spectating, or in an offline
    // rogue run. Otherwise it plays on under the menu.
    const bool bMenuSilences =
        Owner.Mode().HasOverlay(EZvkPawnOverlay::Menu) &&
        (!Owner.FrontEndState().IsRaceEntered() || Owner.Mode().Is(EZvkPawnMode::Spectate) || (Owner.RogueRun->IsActive() && !Owner.IsOnline()));
    if (Owner.Mode().Is(EZvkPawnMode::Noclip) || Owner.Mode().Is(EZvkPawnMode::Editor) || Owner.Mode().Is(EZvkPawnMode::Posed) ||
        bMenuSilences || (Owner.Mode().Is(EZvkPawnMode::Spectate) && !bDemo) ||
        zvk_ps_water_level(&Owner.Run().GetSim().current) < HeadUnderWater)
        return 0.0f;
    return Feeds->GetSoundScale() * UnderwaterLoudness;
}

void UZvkMapGameplay::UpdateUnderwater(float DeltaSeconds)
{
    // A paused demo cuts the sound at once instead of fading it.
    if (IsDemoPlaying() && Feeds->IsDemoPaused())
    {
        if (UnderwaterBed)
            UnderwaterBed->Stop();
        UnderwaterVolume = 0.0f;
        return;
    }
    const float Target = UnderwaterTarget();
    const float Step = UnderwaterFadePerSecond * std::max(DeltaSeconds, 0.0f);
    // std::min and std::max stop the fade at the target. At 60 frames a second a step is 0.05, so
    // a rise from 0 to 0.32 takes seven frames.
    if (std::abs(UnderwaterVolume - Target) > 0.0001f)
        UnderwaterVolume = UnderwaterVolume < Target ? std::min(UnderwaterVolume + Step, Target) : std::max(UnderwaterVolume - Step, Target);
    else
        UnderwaterVolume = Target;
    if (UnderwaterVolume <= AudibleVolume)
    {
        if (UnderwaterBed && UnderwaterBed->IsPlaying())
            UnderwaterBed->Stop();
        return;
    }
    // Made the first time it is heard; if the asset fails to load, the next audible frame tries
    // again.
    if (!UnderwaterBed)
    {
        std::shared_ptr<hv::SoundBase> Bed = hv::LoadAsset<hv::SoundBase>(UnderwaterSound);
        if (!Bed)
            return;
        AZvkPawn* Owner = Pawn.Get();
        UnderwaterBed = Owner->NewComponent<hv::AudioComponent>("UnderwaterBed");
        UnderwaterBed->AttachToComponent(Owner->GetRootComponent());
        UnderwaterBed->bAutoActivate = false;
        UnderwaterBed->bAllowSpatialization = false;
        UnderwaterBed->SetSound(Bed);
        UnderwaterBed->RegisterComponent();
    }
    if (!UnderwaterBed->IsPlaying())
        UnderwaterBed->Play();
    UnderwaterBed->SetVolumeMultiplier(UnderwaterVolume);
}
