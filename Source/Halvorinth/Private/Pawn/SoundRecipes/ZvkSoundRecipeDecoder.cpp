#include "Game/Pawn/Public/ZvkSoundRecipeDecoder.h"

#include "Game/Pawn/Public/ZvkMusicRecipe.h"
#include "Game/Pawn/SoundRecipes/ZvkSoundSynth.h"

bool ZvkDecodeSoundRecipe(std::span<const uint8_t> Bytes, hv::SoundPcm& OutPcm, std::string& OutError)
{
    FZvkSoundRecipe Recipe;
    if (!ZvkParseSoundRecipe(Bytes, Recipe, OutError))
        return false;
    OutPcm = ZvkSynthesizeSound(Recipe);
    return true;
}

void ZvkRegisterSoundRecipes()
{
    hv::SoundWave::RegisterDecoder(ZvkSoundRecipeExtension, &ZvkDecodeSoundRecipe);
    hv::SoundWave::RegisterDecoder(ZvkMusicRecipeExtension, &ZvkDecodeMusicRecipe);
    // A track is made when it is heard, not when the player only asks how long it runs.
    hv::SoundWave::RegisterLengthReader(ZvkMusicRecipeExtension, &ZvkReadMusicRecipeLength);
}
