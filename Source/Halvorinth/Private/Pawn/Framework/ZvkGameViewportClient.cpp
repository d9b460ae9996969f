#include "Game/Pawn/Framework/ZvkGameViewportClient.h"

#include "Game/Pawn/Framework/ZvkGraphicsPreferences.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
void BuildViewportRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkGameViewportClient>("ZvkGameViewportClient").Config("Engine").Flags(hv::ClassTransient);
}

const hv::CompiledInRecord GViewportRecord(15, "/Script/Halvorinth", &BuildViewportRecord);

// The engine's customary display gamma is what a gamma preference of 1 gives.
constexpr float DisplayGammaPerPreference = 2.2f;

bool SetFlag(hv::ShowFlags& Flags, hv::ShowFlag Flag, bool bOn)
{
    const bool bChanged = Flags.Get(Flag) != bOn;
    Flags.Set(Flag, bOn);
    return bChanged;
}
}

bool ZvkApplyFullbrightShowFlags(hv::ShowFlags& Flags, bool bFullbright)
{
    bool bChanged = SetFlag(Flags, hv::ShowFlag::Lighting, !bFullbright);
    bChanged |= SetFlag(Flags, hv::ShowFlag::SkyLighting, !bFullbright);
    bChanged |= SetFlag(Flags, hv::ShowFlag::GlobalIllumination, !bFullbright);
    bChanged |= SetFlag(Flags, hv::ShowFlag::UnlitViewmode, true);
    return bChanged;
}

void UZvkGameViewportClient::Draw(hv::Canvas& Target)
{
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    ZvkApplyFullbrightShowFlags(EngineShowFlags, Preferences.fullbright);
    if (hv::Engine* Owner = GetEngine())
        Owner->DisplayGamma = Preferences.gamma * DisplayGammaPerPreference;
    // The world's timers and widgets run after the pawns' ticks: the HUD
    // draws what they left. Where no HUD draws, the whole view waits for
    // its first reader, and a headless race has none.
    const bool bSeen = !GetEngine() || hv::AreFramesSeen(GetEngine()->GetRenderer());
    if (const hv::World* Where = GetWorld())
        Where->ForEachPlayerController([bSeen](hv::PlayerController& Controller) {
            hv::Pawn* Possessed = Controller.GetPawn();
            // The class record answers in a step or two where a cast searches the hierarchy.
            if (!Possessed || !Possessed->IsA<AZvkPawn>())
                return;
            AZvkPawn& Shown = *static_cast<AZvkPawn*>(Possessed);
            if (bSeen)
                Shown.RefreshRaceView();
            else
                Shown.MarkRaceViewDue();
        });
    Super::Draw(Target);
}

void UZvkGameViewportClient::SetupViewFamily(hv::SceneViewFamily& Family)
{
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    // Other code may have switched the lighting back on since the last draw.
    if (Preferences.fullbright)
        ZvkApplyFullbrightShowFlags(Family.EngineShowFlags, true);
    ZvkApplyRenderPreferences(Preferences, Family);
}
