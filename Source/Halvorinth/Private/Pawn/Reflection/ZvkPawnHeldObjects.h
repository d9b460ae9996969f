#pragma once

#include "Platform/Public/Objects/ZvkClassRegistry.h"

class AZvkPawn;

// The pawn's reflected engine objects that its subsystems make and hold:
// each is read where it lives, so the reflected view never keeps a second
// pointer that could outlive the object. Each group goes into the pawn's
// record at its declared place.
// The sound objects the pawn's racing sounds hold: the chat chime, then the
// loops, the one-shots and the music, each written through to the sounds.
void ZvkReflectPawnChatChime(hv::ClassBuilder<AZvkPawn>& Builder);
void ZvkReflectPawnSounds(hv::ClassBuilder<AZvkPawn>& Builder);
void ZvkReflectPawnSky(hv::ClassBuilder<AZvkPawn>& Builder);
void ZvkReflectPawnFigures(hv::ClassBuilder<AZvkPawn>& Builder);
