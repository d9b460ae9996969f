#pragma once

#include "zvk.h"

#include <cstdint>
#include <string>

// The gameplay sounds and the music player, as the pawn drives them.
class IZvkGameSounds
{
public:
    virtual ~IZvkGameSounds() = default;

    // Once, when the pawn begins play.
    virtual void LoadGameplaySounds() = 0;
    virtual void SetupMusic() = 0;

    // The run timer's start and checkpoint sounds.
    virtual void PlayRunStart() = 0;
    virtual void PlayCheckpoint() = 0;
    // The finish sound for how the time ranked (ZvkClassifyFinishTime).
    virtual void PlayRecord(uint8_t Rank) = 0;
    // A fall below the course or a reset volume sends the racer back.
    virtual void PlayRespawn() = 0;
    // One gameplay sound by its asset path, at a volume before the player's
    // sound scale and muting.
    virtual void PlayGameplaySound(const std::string& SoundPath, float Volume) = 0;

    // The movement loops follow every tick; priming them after a restart
    // keeps the restart from sounding as a landing.
    virtual void UpdateMovement(const zvk_player_state& State) = 0;
    virtual void PrimeMovement() = 0;
    // The movement loops and the music, once a frame.
    virtual void Tick(float DeltaSeconds) = 0;
};

// Does nothing: the game plays no sound until its sounds and music land.
class FZvkNullGameSounds final : public IZvkGameSounds
{
public:
    void LoadGameplaySounds() override {}
    void SetupMusic() override {}
    void PlayRunStart() override {}
    void PlayCheckpoint() override {}
    void PlayRecord(uint8_t) override {}
    void PlayRespawn() override {}
    void PlayGameplaySound(const std::string&, float) override {}
    void UpdateMovement(const zvk_player_state&) override {}
    void PrimeMovement() override {}
    void Tick(float) override {}
};
