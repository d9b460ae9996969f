/*
 * Decodes sound recipes by parsing the bytes and synthesising PCM from the result, and registers
 * the sound and music recipe decoders with the sound wave class.
 */
#include "SoundRecipes/ZvkSoundRecipeDecoder.h"

#include "SoundRecipes/ZvkMusicRecipe.h"
#include "SoundRecipes/ZvkSoundSynth.h"

bool ZvkDecodeSoundRecipe(std::span<const uint8_t> Bytes, hv::SoundPcm& OutPcm, std::string& OutError)
{
    FZvkSoundRecipe Recipe;
    // A failed parse returns before OutPcm is touched.
    if (!ZvkParseSoundRecipe(Bytes, Recipe, OutError))
        return false;
    OutPcm = ZvkSynthesizeSound(Recipe);
    return true;
}

void ZvkRegisterSoundRecipes()
{
    hv::SoundWave::RegisterDecoder(ZvkSoundRecipeExtension, &ZvkDecodeSoundRecipe);
    hv::SoundWave::RegisterDecoder(ZvkMusicRecipeExtension, &ZvkDecodeMusicRecipe);
}
