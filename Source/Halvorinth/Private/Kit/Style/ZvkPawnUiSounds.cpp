// The two interface sounds the front end asks of the pawn, as the
// interface's settings in ui.json choose them.
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkUiSounds.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

namespace
{
FZvkUiSoundRequest UiSoundRequest(bool bFastBoot)
{
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    FZvkUiSoundRequest Request;
    Request.MasterVolume = Preferences.volume;
    Request.bChatChime = Preferences.chatChime;
    Request.bFastBoot = bFastBoot;
    return Request;
}
}

void AZvkPawn::PlayUiEventSound(uint8_t Event, bool bFastBoot)
{
    hv::World* World = GetWorld();
    if (World == nullptr)
        return;
    // Interface sounds duck under a race only in the desktop's game mode,
    // and this build has no desktop window manager yet: no ducking.
    ZvkPlayUiSound(World, Event, FZvkUiSettings::Get().Current().Sounds, UiSoundRequest(bFastBoot));
}

void AZvkPawn::PlayStartupChimeOnce(bool bFastBoot)
{
    if (!Chat().TakeStartupChime())
        return;
    hv::World* World = GetWorld();
    if (World == nullptr)
        return;
    ZvkPlayUiSound(World, ZvkStartupChimeEvent, FZvkUiSettings::Get().Current().Sounds, UiSoundRequest(bFastBoot));
}
