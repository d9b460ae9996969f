/*
 * Tests that a .wav file in the project's content can be decoded only once the game module has
 * started. The same sound is loaded twice, before and after StartupModule, with the asset registry
 * reset in between. Decoders, assets and arguments are process-wide, so the test clears them at
 * its start or end.
 */
#include "Game/Pawn/Public/ZvkModule.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A RIFF WAVE file laid out by hand: mono, 8000 Hz, 16-bit, samples 1000
// and -2000.
const std::string TwoSampleWave{"RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\x04\0\0\0\xe8\x03\x30\xf8", 48};

TEST(ZvkModuleSounds, ContentSoundsDecodeThroughTheGamesReaderOnceTheModuleStarts)
{
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    FZvkTestFolder Project;
    ZvkTestWriteFile(Project / "Content/Sounds/S_Two.wav", TwoSampleWave);
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
    // An earlier test in this process may have started the module and left its reader registered.
    hv::SoundWave::UnregisterDecoder(".wav");
    hv::AssetRegistry::Get().Reset();
    std::shared_ptr<hv::SoundWave> Before = hv::LoadAsset<hv::SoundWave>("/Game/Sounds/S_Two.S_Two");
    ASSERT_NE(Before, nullptr);
    EXPECT_EQ(Before->GetPcm(Error), nullptr) << "no reader before the module starts";

    FZvkGameModule().StartupModule();
    // Drops the sound loaded above, so that the second load starts afresh with the reader in
    // place.
    hv::AssetRegistry::Get().Reset();
    std::shared_ptr<hv::SoundWave> After = hv::LoadAsset<hv::SoundWave>("/Game/Sounds/S_Two.S_Two");
    ASSERT_NE(After, nullptr);
    std::shared_ptr<const hv::SoundPcm> Pcm = After->GetPcm(Error);
    ASSERT_NE(Pcm, nullptr) << Error;
    EXPECT_EQ(Pcm->SampleRate, 8000);
    EXPECT_EQ(Pcm->Channels, 1);
    EXPECT_EQ(Pcm->Samples, (std::vector<int16_t>{1000, -2000}));
    // The sound came from a temporary folder and should not stay registered for later tests.
    hv::AssetRegistry::Get().Reset();
    hv::FZvkCommandLine::SetArguments({});
}
}
