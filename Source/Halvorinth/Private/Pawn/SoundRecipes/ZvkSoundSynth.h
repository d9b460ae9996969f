#pragma once

#include "Game/Pawn/SoundRecipes/ZvkSoundRecipe.h"
#include "Platform/Public/World/ZvkAssets.h"

// Turns a checked recipe into 16-bit samples; one recipe gives the same
// samples on every build.
hv::SoundPcm ZvkSynthesizeSound(const FZvkSoundRecipe& Recipe);

// One cycle of a periodic oscillator at Phase in [0, 1): sine, square (1 for
// the Duty part, then -1), saw (0 rising to 1, then from -1 back to 0),
// triangle (0, 1 at a quarter, -1 at three quarters). Noise has no phase.
double ZvkOscillatorValue(EZvkOscillator Wave, double Phase, double Duty);
// The layer's envelope Seconds after it starts: the attack, decay and
// sustain level, times the release ramp min(1, (Length - Seconds) / Release).
double ZvkEnvelopeLevel(const FZvkSoundLayer& Layer, double Seconds);
// The one-pole low pass y += a (x - y) with a = 1 - e^(-2 pi Cutoff / Rate).
double ZvkOnePoleCoefficient(double Cutoff, int32_t SampleRate);
