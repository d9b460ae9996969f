#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkPawn.h"

// The pawn's sound and music commands, on its gameplay sounds.

void AZvkPawn::snd(float Scale)
{
    GameplaySounds->SetScale(Scale);
}

void AZvkPawn::sndjump(int32_t Which)
{
    GameplaySounds->ChooseJumpSound(Which);
}

void AZvkPawn::sndgrind(int32_t Which)
{
    GameplaySounds->ChooseGrindSound(Which);
}

// Old configs call it; the sounds have nothing to report on the console.
void AZvkPawn::sndinfo()
{
}

void AZvkPawn::sndtest()
{
    GameplaySounds->PlayTestSequence();
}

void AZvkPawn::music(const std::string& Arg)
{
    GameplaySounds->GetMusic().Command(Arg);
}

void AZvkPawn::SetMusicVolume(float Volume)
{
    GameplaySounds->GetMusic().SetVolume(Volume);
}
