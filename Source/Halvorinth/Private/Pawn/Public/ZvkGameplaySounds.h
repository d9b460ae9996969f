#pragma once

#include "Game/Pawn/Music/ZvkMusicPlayer.h"
#include "Game/Pawn/Sounds/ZvkGameSounds.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class AZvkPawn;
#include <vector>

namespace hv
{
class AudioComponent;
class SoundBase;
class SoundWave;
}

// The sound objects the racing sounds play: the pawn reflects them under
// these names, and they live as long as the pawn's sounds do.
struct FZvkPawnSoundObjects
{
    std::shared_ptr<hv::SoundBase> ChatChime;
    hv::AudioComponent* SurfAudio = nullptr;
    hv::AudioComponent* RailAudio = nullptr;
    hv::AudioComponent* FinishFieldAudio = nullptr;
    std::shared_ptr<hv::SoundBase> SndLand;
    std::shared_ptr<hv::SoundBase> SndLandHard;
    std::shared_ptr<hv::SoundBase> SndRailOn;
    std::shared_ptr<hv::SoundBase> SndRailOff;
    std::shared_ptr<hv::SoundBase> SndSurf;
    std::shared_ptr<hv::SoundBase> SndPB;
    std::shared_ptr<hv::SoundBase> SndWR;
    std::shared_ptr<hv::SoundBase> SndStart;
    std::shared_ptr<hv::SoundBase> SndCheckpoint;
    std::shared_ptr<hv::SoundBase> SndLaunchPad;
    std::shared_ptr<hv::SoundBase> SndRespawn;
    std::shared_ptr<hv::SoundBase> SndFinishField;
    std::vector<std::shared_ptr<hv::SoundBase>> SndJumpVar;
    std::vector<std::shared_ptr<hv::SoundBase>> SndGrindVar;
    hv::AudioComponent* MusicAudioA = nullptr;
    hv::AudioComponent* MusicAudioB = nullptr;
    std::vector<std::shared_ptr<hv::SoundWave>> MusicWaves;
};

// The racing sounds of the player's own movement and run: one-shots for
// landings, rail contact, launch pads, respawns, run start and checkpoints,
// three loops (surf, rail grind, nearness to the finish) eased towards their
// targets, and the music.
class FZvkGameplaySounds final : public IZvkGameSounds
{
public:
    explicit FZvkGameplaySounds(AZvkPawn& InPawn);

    void LoadGameplaySounds() override;
    void SetupMusic() override;
    void PlayRunStart() override;
    void PlayCheckpoint() override;
    void PlayRecord(uint8_t Rank) override;
    void PlayRespawn() override;
    void PlayGameplaySound(const std::string& SoundPath, float Volume) override;
    void UpdateMovement(const zvk_player_state& State) override;
    void PrimeMovement() override;
    void Tick(float DeltaSeconds) override;

    // A loaded sound at Volume times the scale, when nothing mutes.
    void PlaySound(const std::shared_ptr<hv::SoundBase>& Sound, float Volume);
    // Noclip, the editor, the posed camera or a menu holding the run.
    bool IsMuted() const;
    void UpdateLoopSounds(float DeltaSeconds);
    void UpdateFinishFieldSound(float DeltaSeconds);

    // The console commands.
    void SetScale(float Scale);
    void ChooseJumpSound(int32_t Which);
    void ChooseGrindSound(int32_t Which);
    void PlayTestSequence();

    float GetScale() const { return SoundScale; }
    int32_t GetJumpSoundIndex() const { return JumpSoundIndex; }
    int32_t GetGrindSoundIndex() const { return GrindSoundIndex; }
    float GetSurfLoopVolume() const { return SurfLoopVolume; }
    float GetRailLoopVolume() const { return RailLoopVolume; }
    float GetFinishFieldLoopVolume() const { return FinishFieldLoopVolume; }
    bool AreLoaded() const { return bSoundsLoaded; }
    FZvkMusicPlayer& GetMusic() { return Music; }
    // The sound objects, as the pawn reflects them.
    FZvkPawnSoundObjects& Objects() { return Held; }
    const FZvkPawnSoundObjects& Objects() const { return Held; }

    // The interface sound player's events: 6 personal best, 7 map record.
    // Plays through the interface sounds unless a test puts its own in.
    std::function<void(uint8_t Event)> PlayInterfaceEvent;

private:
    hv::AudioComponent* MakeLoop(const char* Name, std::shared_ptr<hv::SoundBase> Sound);
    // The world's time, or 0 before there is a world.
    double WorldSeconds() const;
    void PlayTimerSound(bool bCheckpoint);
    // The loops' update asks whether the frame is muted once for all three.
    void UpdateFinishFieldSound(float DeltaSeconds, bool bMuted);

    AZvkPawn& Pawn;
    // Before the music, which holds its components and waves.
    FZvkPawnSoundObjects Held;
    FZvkMusicPlayer Music;
    float SoundScale = 1.0f;
    int32_t JumpSoundIndex = 0;
    int32_t GrindSoundIndex = 0;
    float SurfLoopVolume = 0.0f;
    float RailLoopVolume = 0.0f;
    float FinishFieldLoopVolume = 0.0f;
    bool bSoundsLoaded = false;
    bool bWasOnGround = true;
    bool bWasOnRail = false;
    bool bMoveSoundsPrimed = false;
    float LastVerticalSpeed = 0.0f;
    double LastLaunchPadSoundTime = -1.0;
    double LastRespawnSoundTime = -1.0;
    // Sounds played by path, loaded on first use and kept, so a sound made
    // from its recipe is made once; a missing one stays null.
    std::map<std::string, std::shared_ptr<hv::SoundBase>> SoundsByPath;
};

// The surf loop's target volume and pitch share: speed above 300 counts,
// full at 2800.
float ZvkSurfSpeedShare(float Speed);
// The finish field's target before the scale: a smoothstep, full at 128
// units and silent from 1000.
float ZvkFinishFieldTarget(float Distance);
// The landing's loudness share: 0 at 170 units/s of fall, full from 1100.
float ZvkLandingShare(float VerticalSpeed);
