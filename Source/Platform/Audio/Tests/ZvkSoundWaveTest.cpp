/*
 * Checks how a sound wave gets its samples: set directly from code, or decoded from a content file
 * by the reader registered for the file's extension. The tests write small wave files into a
 * temporary project folder, load them as assets and ask for their PCM, where decoding and its
 * errors show up. Command line, asset registry and readers are shared by the whole process, so the
 * fixture sets them up before each test and clears them afterwards.
 */
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(SoundWave, PcmMadeInCodeIsCheckedAndGivesTheDuration)
{
    struct FCase
    {
        hv::SoundPcm Pcm;
        const char* Problem;
    };
    // Each case breaks a single rule, so the message can be traced to that rule. In the last one,
    // three samples cannot be split into stereo frames.
    const FCase Cases[] = {
        {{48000, 3, {1, 2, 3}}, "3 channels"},
        {{0, 1, {1, 2, 3}}, "sample rate of 0 Hz"},
        {{48000, 1, {}}, "no samples"},
        {{48000, 2, {1, 2, 3}}, "odd number of samples"},
    };
    for (const FCase& Case : Cases)
    {
        auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_bad");
        std::string Error;
        EXPECT_FALSE(Wave->SetPcm(Case.Pcm, Error));
        EXPECT_NE(Error.find(Case.Problem), std::string::npos) << Error;
    }
    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_tone");
    std::string Error;
    // 22050 samples in two channels are 11025 frames, which last 0.5 s at 22050 Hz.
    ASSERT_TRUE(Wave->SetPcm({22050, 2, std::vector<int16_t>(2 * 11025, 7)}, Error)) << Error;
    EXPECT_FLOAT_EQ(Wave->Duration, 0.5f);
    const std::shared_ptr<const hv::SoundPcm> Pcm = Wave->GetPcm(Error);
    ASSERT_TRUE(Pcm);
    EXPECT_EQ(Pcm->GetFrameCount(), 11025);
}

// Writes the lowest byte first: 44100 is 0xAC44, so with a count of 4 it becomes 44 AC 00 00. The
// bytes are overwritten in place, so the string must already reach past Offset + Count.
void PutLittle(std::string& Bytes, size_t Offset, uint32_t Value, int32_t Count)
{
    for (int32_t Index = 0; Index < Count; ++Index)
        Bytes[Offset + size_t(Index)] = char((Value >> (8 * Index)) & 0xFF);
}

// A canonical 44-byte RIFF header and 16-bit samples: enough of the format
// for the test's own decoder.
std::string CanonicalWave(uint16_t Channels, uint32_t Rate, const std::vector<int16_t>& Samples)
{
    // Header fields that are not written below, such as the chunk sizes, stay zero. The decoder
    // here does not read them and takes the sample data to run to the end of the file.
    std::string Bytes(44 + 2 * Samples.size(), '\0');
    Bytes.replace(0, 4, "RIFF");
    Bytes.replace(8, 8, "WAVEfmt ");
    PutLittle(Bytes, 22, Channels, 2);
    PutLittle(Bytes, 24, Rate, 4);
    Bytes.replace(36, 4, "data");
    // Going through uint16_t keeps the two's complement bits of negative samples: -100 is stored
    // as 9C FF.
    for (size_t Index = 0; Index < Samples.size(); ++Index)
        PutLittle(Bytes, 44 + 2 * Index, uint16_t(Samples[Index]), 2);
    return Bytes;
}

// Shaped like a module's own reader result, which the platform does not know.
struct FTestPcmRecord
{
    int32_t SampleRate = 0;
    int32_t Channels = 0;
    std::vector<int16_t> Samples;
};

bool DecodeCanonicalWave(std::span<const uint8_t> Bytes, FTestPcmRecord& OutPcm, std::string& OutError)
{
    // The length is tested first, so that the comparison and the header reads at 22 and 24 stay
    // within the bytes.
    if (Bytes.size() < 44 || std::memcmp(Bytes.data(), "RIFF", 4) != 0)
    {
        OutError = "it is no RIFF file.";
        return false;
    }
    OutPcm.Channels = hv::ZvkReadLeU16(Bytes, 22);
    OutPcm.SampleRate = hv::ZvkReadLeI32(Bytes, 24);
    // Requiring a second byte leaves out a lone trailing one. A bare header gives no samples and
    // still counts as decoded.
    for (size_t Offset = 44; Offset + 1 < Bytes.size(); Offset += 2)
        OutPcm.Samples.push_back(hv::ZvkReadLeI16(Bytes, Offset));
    return true;
}

class SoundFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
        hv::AssetRegistry::Get().Reset();
        hv::SoundWave::RegisterReader(".wav", &DecodeCanonicalWave);
    }
    void TearDown() override
    {
        hv::SoundWave::UnregisterDecoder(".wav");
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }
    // A missing asset gives a different text from a failed decode. A test that expects the "cannot
    // be played" sentence thereby also shows that the asset itself was found.
    std::shared_ptr<const hv::SoundPcm> Load(const std::string& Path, std::string& OutError)
    {
        std::shared_ptr<hv::SoundWave> Wave = hv::LoadAsset<hv::SoundWave>(Path);
        if (!Wave)
        {
            OutError = "no asset";
            return nullptr;
        }
        return Wave->GetPcm(OutError);
    }
    FZvkTestFolder Project;
};

TEST_F(SoundFiles, ASoundIsDecodedFromItsContentFileByTheRegisteredDecoder)
{
    // The extension is in capitals while the reader was registered for ".wav", so the match must
    // ignore case. The samples include both ends of the 16-bit range to catch a lost sign.
    ZvkTestWriteFile(Project / "Content/Audio/S_land.WAV", CanonicalWave(2, 44100, {100, -100, 32767, -32768}));
    std::string Error;
    std::shared_ptr<hv::SoundWave> Wave = hv::LoadAsset<hv::SoundWave>("/Game/Audio/S_land.S_land");
    ASSERT_TRUE(Wave);
    const std::shared_ptr<const hv::SoundPcm> Pcm = Wave->GetPcm(Error);
    ASSERT_TRUE(Pcm) << Error;
    EXPECT_EQ(Pcm->Channels, 2);
    EXPECT_EQ(Pcm->SampleRate, 44100);
    EXPECT_EQ(Pcm->Samples, (std::vector<int16_t>{100, -100, 32767, -32768}));
    EXPECT_FLOAT_EQ(Wave->Duration, 2.0f / 44100.0f);
    // Equal shared pointers mean the same object, not merely equal samples.
    EXPECT_EQ(Wave->GetPcm(Error), Pcm) << "decoded once";
}

TEST_F(SoundFiles, ASoundThatCannotBeDecodedSaysWhy)
{
    ZvkTestWriteFile(Project / "Content/Audio/S_music.ogg", "OggS");
    ZvkTestWriteFile(Project / "Content/Audio/S_broken.wav", "not a riff file");
    ZvkTestWriteFile(Project / "Content/Audio/S_quad.wav", CanonicalWave(4, 48000, {1, 2, 3, 4}));
    struct FCase
    {
        const char* Path;
        const char* Problem;
    };
    // The three files fail at different stages: no reader for the extension, a reader that refuses
    // the bytes, and a reader that succeeds with four channels the wave then rejects.
    const FCase Cases[] = {
        {"/Game/Audio/S_music.S_music", "no decoder is registered for .ogg files"},
        {"/Game/Audio/S_broken.S_broken", "it is no RIFF file."},
        {"/Game/Audio/S_quad.S_quad", "only mono and stereo"},
    };
    for (const FCase& Case : Cases)
    {
        std::string Error;
        EXPECT_FALSE(Load(Case.Path, Error)) << Case.Path;
        EXPECT_NE(Error.find(std::string("The sound ") + Case.Path + " cannot be played: "), std::string::npos) << Error;
        EXPECT_NE(Error.find(Case.Problem), std::string::npos) << Error;
    }

    // Made by hand rather than loaded, so the wave has a path but no file behind it.
    auto Unfiled = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_gone");
    Unfiled->SetPath("/Game/Audio/S_gone.S_gone");
    std::string Error;
    EXPECT_FALSE(Unfiled->GetPcm(Error));
    EXPECT_NE(Error.find("there is no such file in the content folder."), std::string::npos) << Error;
}
}

TEST_F(SoundFiles, AContentFileIsFoundWhateverTheCaseOfItsNameAndAnExactNameWins)
{
    ZvkTestWriteFile(Project / "Content/Audio/s_Quiet.wav", CanonicalWave(1, 8000, {7}));
    // These two names differ only in case, so the test needs a file system that keeps them apart.
    ZvkTestWriteFile(Project / "Content/Audio/S_Pair.wav", CanonicalWave(1, 8000, {1}));
    ZvkTestWriteFile(Project / "Content/Audio/s_pair.wav", CanonicalWave(1, 8000, {2}));
    const std::string Audio = Project / "Content/Audio/";
    EXPECT_EQ(hv::AssetRegistry::ContentFileFor("/Game/Audio/S_QUIET.S_QUIET"), Audio + "s_Quiet.wav");
    EXPECT_EQ(hv::AssetRegistry::ContentFileFor("/Game/Audio/s_pair.s_pair"), Audio + "s_pair.wav");
    EXPECT_EQ(hv::AssetRegistry::ContentFileFor("/Game/Audio/S_Pair.S_Pair"), Audio + "S_Pair.wav");
    // Neither file matches exactly here, and capital S sorts before small s.
    EXPECT_EQ(hv::AssetRegistry::ContentFileFor("/Game/Audio/S_PAIR.S_PAIR"), Audio + "S_Pair.wav") << "the first in name order";
    EXPECT_EQ(hv::AssetRegistry::ContentFileFor("/Game/AUDIO/S_Pair.S_Pair"), "") << "folders keep their case";
}
