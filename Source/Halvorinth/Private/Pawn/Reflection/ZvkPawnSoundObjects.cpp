/*
 * Exposes the pawn's sound objects as properties that store nothing of their own: SoundObject
 * builds a getter and a setter around a member pointer, and both go to Pawn.GameplaySounds at each
 * access.
 */
#include "Game/Pawn/Reflection/ZvkPawnHeldObjects.h"

#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkPawn.h"

namespace
{
// One sound object as a property of the pawn: read from the pawn's sounds,
// or the empty value without them; written into them.
template <class Value>
void SoundObject(hv::ClassBuilder<AZvkPawn>& Builder, const char* Name, Value FZvkPawnSoundObjects::*Member)
{
    // Value{} is a null pointer for a single object and an empty array for a list, so reading
    // works before the sounds exist. Member is captured by value because the accessors outlive
    // this call.
    Builder.AccessorProperty(
        Name, [Member](const AZvkPawn& Pawn) { return Pawn.GameplaySounds ? Pawn.GameplaySounds->Objects().*Member : Value{}; },
        [Member](AZvkPawn& Pawn, Value Written) {
            // Without sounds there is nowhere to store the value, and the write is dropped.
            if (Pawn.GameplaySounds)
                Pawn.GameplaySounds->Objects().*Member = std::move(Written);
        });
}
}

void ZvkReflectPawnChatChime(hv::ClassBuilder<AZvkPawn>& Builder)
{
    // Kept apart from the other sounds because the chime is property 0, while they begin at 15.
    SoundObject(Builder, "ChatChime", &FZvkPawnSoundObjects::ChatChime);
}

void ZvkReflectPawnSounds(hv::ClassBuilder<AZvkPawn>& Builder)
{
    using S = FZvkPawnSoundObjects;
    // These calls fill places 15 to 34 of the declared table in order, from SurfAudio to
    // MusicWaves; a new sound belongs at its declared place.
    SoundObject(Builder, "SurfAudio", &S::SurfAudio);
    SoundObject(Builder, "RailAudio", &S::RailAudio);
    SoundObject(Builder, "FinishFieldAudio", &S::FinishFieldAudio);
    SoundObject(Builder, "SndLand", &S::SndLand);
    SoundObject(Builder, "SndLandHard", &S::SndLandHard);
    SoundObject(Builder, "SndRailOn", &S::SndRailOn);
    SoundObject(Builder, "SndRailOff", &S::SndRailOff);
    SoundObject(Builder, "SndSurf", &S::SndSurf);
    SoundObject(Builder, "SndPB", &S::SndPB);
    SoundObject(Builder, "SndWR", &S::SndWR);
    SoundObject(Builder, "SndStart", &S::SndStart);
    SoundObject(Builder, "SndCheckpoint", &S::SndCheckpoint);
    SoundObject(Builder, "SndLaunchPad", &S::SndLaunchPad);
    SoundObject(Builder, "SndRespawn", &S::SndRespawn);
    SoundObject(Builder, "SndFinishField", &S::SndFinishField);
    SoundObject(Builder, "SndJumpVar", &S::SndJumpVar);
    SoundObject(Builder, "SndGrindVar", &S::SndGrindVar);
    SoundObject(Builder, "MusicAudioA", &S::MusicAudioA);
    SoundObject(Builder, "MusicAudioB", &S::MusicAudioB);
    SoundObject(Builder, "MusicWaves", &S::MusicWaves);
}
