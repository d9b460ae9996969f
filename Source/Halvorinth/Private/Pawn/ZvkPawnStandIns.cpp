// The pawn's calls into subsystems that are not in this build. Each group
// does nothing visible until its subsystem fills it in.
#include "Pawn/ZvkPawn.h"

// Gameplay sounds, the music player and the visual checks.
void AZvkPawn::LoadGameplaySounds() {}
void AZvkPawn::SetupMusic() {}
void AZvkPawn::StartVisualChecks() {}
void AZvkPawn::PlayTimerSound(int32_t) {}
void AZvkPawn::PlayRecordSound(uint8_t) {}
void AZvkPawn::PlayRespawnSound() {}
void AZvkPawn::UpdateMovementSounds(const zvk_player_state&) {}
void AZvkPawn::PrimeMovementSounds() {}
// The sky, the movement loop sounds and the music each frame.
void AZvkPawn::UpdateSkyAndSounds(float) {}

// The front end's tick (lobby, windows, notices, lagometer) and the
// console's wait runner.
void AZvkPawn::TickFrontEnd(float) {}
void AZvkPawn::TickConsoleScripts() {}

// The player console's command table.
void AZvkPawn::ExecuteConsoleLine(const std::string&, int32_t) {}
void AZvkPawn::CloseConsole()
{
    bConsoleOpen = false;
}
void AZvkPawn::CloseChat()
{
    bChatOpen = false;
}

// Demo recording, playback and uploads.
void AZvkPawn::PumpDemoUploads() {}
void AZvkPawn::StopDemoUploads() {}
void AZvkPawn::ReleaseDemoOnEndPlay() {}
bool AZvkPawn::IsPlayingDemo() const
{
    return false;
}
void AZvkPawn::TickDemoPlayback(float) {}
void AZvkPawn::RestartDemoRecording() {}
void AZvkPawn::RecordDemoFrame(const zvk_usercmd&, const zvk_player_state&, uint32_t, uint64_t) {}

// The gun, the movement weapons' effects and the weapon view; the rewind
// history and the tool-assisted mark are cleared with them at a restart.
void AZvkPawn::HandleGunEvents(const zvk_usercmd&, const zvk_player_state&, uint64_t) {}
void AZvkPawn::HandleWeaponEvents(const zvk_player_state&) {}
bool AZvkPawn::ReloadGun(int32_t)
{
    return false;
}
void AZvkPawn::ResetWeaponsForRestart() {}
void AZvkPawn::DestroyWeaponViewmodels() {}
void AZvkPawn::UpdateWeaponDisplay(float) {}
void AZvkPawn::TickWeaponEffects(float) {}

// Zoom, the chase camera and own figure, landing shadows, the ghosts, the
// boost trail, the mirror capture and the remote racers after each placement.
void AZvkPawn::UpdateViewHelpers(float) {}

// Noclip flight.
void AZvkPawn::noclip(int32_t) {}
