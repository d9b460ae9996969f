#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <span>
#include <string>

// Content sound files that hold a recipe rather than samples.
inline constexpr const char* ZvkSoundRecipeExtension = ".hvsound";

// Reads and checks a recipe file's bytes and synthesises it; false with one
// sentence when the recipe is refused.
bool ZvkDecodeSoundRecipe(std::span<const uint8_t> Bytes, hv::SoundPcm& OutPcm, std::string& OutError);
// Makes ".hvsound" and ".hvmusic" content playable; the game module calls
// it at start-up.
void ZvkRegisterSoundRecipes();
