/*
 * Tests custom WAV sounds in two layers: ZvkDecodeCustomWav on bytes that ZvkMakeWav builds in
 * memory, then ZvkLoadCustomWav on files written below a test profile. The first tests change a
 * valid file in one respect and compare the exact error text. The CustomWavFiles fixture points
 * the command line at its own profile folder and clears the shared cache before and after each
 * test, because a cached sound would otherwise answer for a file of the same name.
 */
#include "Game/Pawn/Public/Tests/ZvkWavTestFiles.h"
#include "Game/Pawn/Public/ZvkCustomWav.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(CustomWav, NamesMustBeBareWavFileNames)
{
    // The two long names fix the limit at 120 characters with the extension: 116 + 4 passes, 117 +
    // 4 fails. The extension matches in either case, and ".wav" with nothing before it still
    // passes. Two dots in a row are refused even where no separator makes them a path.
    const std::pair<std::string, bool> Cases[] = {
        {"beep.wav", true},      {"BEEP.WAV", true},        {"a b.Wav", true},          {std::string(116, 'a') + ".wav", true},
        {"sub/beep.wav", false}, {"sub\\beep.wav", false},  {"C:beep.wav", false},      {"a..b.wav", false},
        {"beep.wave", false},    {"beep", false},           {".wav", true},             {std::string(117, 'a') + ".wav", false},
        {"", false},             {"be\tep.wav", false},     {"what?.wav", false},       {"a|b.wav", false},
        {"a\"b.wav", false},     {"<a>.wav", false},        {"a*.wav", false},
    };
    for (const auto& [Name, bValid] : Cases)
        EXPECT_EQ(ZvkIsValidCustomWavName(Name), bValid) << '"' << Name << '"';
}

namespace
{
// An empty Error means that decoding must succeed; other text must match the decoder's message
// exactly.
struct FDecodeCase
{
    const char* What;
    FZvkWavFields Fields;
    const char* Error;
};

// Starts from the default fields, which describe a valid file, so a case fails because of the
// fields its lambda sets and nothing else. The lambdas capture nothing and therefore convert to a
// plain function pointer.
FZvkWavFields Fields(void (*Change)(FZvkWavFields&))
{
    FZvkWavFields Made;
    Change(Made);
    return Made;
}
}

TEST(CustomWav, DecodingChecksEachFieldOfTheFormat)
{
    // The defaults take 2 bytes a frame and 16000 bytes a second, so a block alignment of 4 or a
    // byte rate of 8000 contradicts the other fields. 7999 Hz lies one below the lowest accepted
    // rate. The LIST chunk of 5 bytes makes the decoder step over an odd-sized chunk to reach what
    // follows.
    const FDecodeCase Cases[] = {
        {"16-bit mono 8 kHz", {}, ""},
        {"96 kHz stereo", Fields([](FZvkWavFields& F) { F.SampleRate = 96000, F.Channels = 2; }), ""},
        {"a LIST chunk of odd size first", Fields([](FZvkWavFields& F) { F.ListBytes = 5; }), ""},
        {"8-bit", Fields([](FZvkWavFields& F) { F.BitsPerSample = 8; }), "16-bit PCM WAV only"},
        {"24-bit", Fields([](FZvkWavFields& F) { F.BitsPerSample = 24; }), "16-bit PCM WAV only"},
        {"float", Fields([](FZvkWavFields& F) { F.FormatTag = 3; }), "16-bit PCM WAV only"},
        {"compressed", Fields([](FZvkWavFields& F) { F.FormatTag = 2; }), "16-bit PCM WAV only"},
        {"short format chunk", Fields([](FZvkWavFields& F) { F.FormatSize = 14; }), "16-bit PCM WAV only"},
        {"four channels", Fields([](FZvkWavFields& F) { F.Channels = 4; }), "Use mono/stereo at 8-96 kHz"},
        {"192 kHz", Fields([](FZvkWavFields& F) { F.SampleRate = 192000; }), "Use mono/stereo at 8-96 kHz"},
        {"7999 Hz", Fields([](FZvkWavFields& F) { F.SampleRate = 7999; }), "Use mono/stereo at 8-96 kHz"},
        {"block alignment", Fields([](FZvkWavFields& F) { F.BlockAlign = 4; }), "Invalid PCM alignment"},
        {"byte rate", Fields([](FZvkWavFields& F) { F.ByteRate = 8000; }), "Invalid PCM alignment"},
        {"no format chunk", Fields([](FZvkWavFields& F) { F.bWithFormat = false; }), "Missing WAV format"},
        {"empty data", Fields([](FZvkWavFields& F) { F.SampleCount = 0; }), "Missing, misaligned or oversized WAVE samples."},
    };
    for (const FDecodeCase& Case : Cases)
    {
        FZvkPcmSound Sound;
        std::string Error;
        const bool bDecoded = ZvkDecodeCustomWav(ZvkMakeWav(Case.Fields), Sound, Error);
        EXPECT_EQ(bDecoded, std::string(Case.Error).empty()) << Case.What;
        EXPECT_EQ(Error, Case.Error) << Case.What;
        if (bDecoded)
        {
            EXPECT_EQ(Sound.SampleRate, static_cast<int32_t>(Case.Fields.SampleRate)) << Case.What;
            EXPECT_EQ(Sound.Channels, Case.Fields.Channels) << Case.What;
            // Stops the test on a wrong size, since the next line reads sample 0. SampleCount
            // counts the samples of both channels together, as Samples does.
            ASSERT_EQ(Sound.Samples.size(), Case.Fields.SampleCount) << Case.What;
            EXPECT_EQ(Sound.Samples[0], 1000) << Case.What;
        }
        else
            EXPECT_TRUE(Sound.Samples.empty()) << Case.What;
    }
}

TEST(CustomWav, DecodingRefusesBrokenContainers)
{
    std::vector<uint8_t> Valid = ZvkMakeWav({});
    std::vector<uint8_t> Rifx = Valid;
    Rifx[3] = 'X';
    std::vector<uint8_t> Truncated = Valid;
    // Cuts the last sample but leaves the sizes in the headers as they were, so the file promises
    // more than it holds.
    Truncated.resize(Truncated.size() - 2);
    // 12 bytes of RIFF header and 4 of the next chunk: too few for an 8-byte chunk header, so the
    // expected error is the absent format and not a truncated file.
    const std::vector<uint8_t> HeaderOnly(Valid.begin(), Valid.begin() + 16);
    // The last case is one byte over 4 MiB and holds zeros only. It would also fail as "Invalid
    // WAV", so its message shows that the size is checked before the header.
    const std::pair<std::vector<uint8_t>, const char*> Cases[] = {
        {{}, "Invalid WAV"},
        {std::vector<uint8_t>(Valid.begin(), Valid.begin() + 11), "Invalid WAV"},
        {Rifx, "Invalid WAV"},
        {HeaderOnly, "Missing WAV format"},
        {Truncated, "Truncated WAV"},
        {std::vector<uint8_t>(4 * 1024 * 1024 + 1, 0), "WAV is larger than 4 MB"},
    };
    for (const auto& [Bytes, Expected] : Cases)
    {
        FZvkPcmSound Sound;
        std::string Error;
        EXPECT_FALSE(ZvkDecodeCustomWav(Bytes, Sound, Error)) << Expected;
        EXPECT_EQ(Error, Expected);
    }
}

TEST(CustomWav, LongSoundsKeepTheirFirstSixSeconds)
{
    FZvkWavFields TenSeconds;
    TenSeconds.Channels = 2;
    TenSeconds.SampleCount = 8000 * 2 * 10;
    FZvkPcmSound Sound;
    std::string Error;
    ASSERT_TRUE(ZvkDecodeCustomWav(ZvkMakeWav(TenSeconds), Sound, Error)) << Error;
    // Six seconds of stereo are 8000 x 2 x 6 = 96000 samples out of the 160000 in the file. The
    // cut counts frames, not single samples, or stereo would keep twelve seconds.
    EXPECT_EQ(Sound.Samples.size(), 8000u * 12u);
}

namespace
{
class CustomWavFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the first load, as the custom sound folder is looked up through this
        // argument.
        hv::FZvkCommandLine::SetArguments({"-ZvkProfileDir=" + Profile.Path});
        Folder = Profile / "Sounds/Custom";
        std::filesystem::create_directories(Folder);
        ZvkClearCustomWavCache();
    }

    void TearDown() override
    {
        ZvkClearCustomWavCache();
        // Without this, later tests in the same process would still be pointed at this fixture's
        // profile.
        hv::FZvkCommandLine::SetArguments({});
    }

    void Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const
    {
        ZvkTestWriteFile(Folder + "/" + Name, std::string(Bytes.begin(), Bytes.end()));
    }

    // Returns the error text and checks on the way that the result and the text agree: success
    // goes with an empty text, failure with a message.
    std::string Load(const std::string& Name, FZvkPcmSound& Sound) const
    {
        std::string Error;
        const bool bLoaded = ZvkLoadCustomWav(Name, Sound, Error);
        EXPECT_EQ(bLoaded, Error.empty());
        return Error;
    }

    FZvkTestFolder Profile;
    std::string Folder;
};
}

TEST_F(CustomWavFiles, TheFolderLiesInTheProfile)
{
    // Compared as paths, so that a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(ZvkGetCustomSoundsDir()), std::filesystem::path(Folder));
}

TEST_F(CustomWavFiles, FilesAreFoundSizedAndDecoded)
{
    FZvkPcmSound Sound;
    EXPECT_EQ(Load("../beep.wav", Sound), "Choose a bare WAV filename");
    EXPECT_EQ(Load("beep.wav", Sound), "WAV not found");
    // A folder may bear a valid WAV name; it has to count as not found instead of being opened.
    std::filesystem::create_directories(Folder + "/folder.wav");
    EXPECT_EQ(Load("folder.wav", Sound), "WAV not found");

    // 4 MiB exactly: a 44-byte header and 2,097,130 samples (43.7 s at 48 kHz).
    FZvkWavFields Largest;
    Largest.SampleRate = 48000;
    Largest.SampleCount = (4 * 1024 * 1024 - 44) / 2;
    std::vector<uint8_t> Bytes = ZvkMakeWav(Largest);
    // Makes sure the file sits exactly on the limit; otherwise the two loads below would not test
    // its two sides.
    ASSERT_EQ(Bytes.size(), 4u * 1024u * 1024u);
    Write("largest.wav", Bytes);
    EXPECT_EQ(Load("largest.wav", Sound), "");
    EXPECT_EQ(Sound.Samples.size(), 48000u * 6u);
    Bytes.push_back(0);
    Write("larger.wav", Bytes);
    EXPECT_EQ(Load("larger.wav", Sound), "WAV is larger than 4 MB");
    Write("broken.wav", {'R', 'I', 'F', 'F'});
    EXPECT_EQ(Load("broken.wav", Sound), "Invalid WAV");
    // Sound held 288000 samples after largest.wav, so a failed load must empty the caller's object
    // and not leave the old sound in it.
    EXPECT_TRUE(Sound.Samples.empty());
}

TEST_F(CustomWavFiles, LinkedFoldersAndFilesAreRefused)
{
    FZvkTestFolder Elsewhere;
    Write("real.wav", ZvkMakeWav({}));
    std::filesystem::create_symlink(Folder + "/real.wav", Folder + "/linked.wav");
    FZvkPcmSound Sound;
    // The plain file loads first, which shows that the next refusal is due to the link and not to
    // the contents.
    EXPECT_EQ(Load("real.wav", Sound), "");
    EXPECT_EQ(Load("linked.wav", Sound), "Linked/reparse paths are not allowed");

    // Now a parent folder is the link while real.wav itself is an ordinary file. It was loaded
    // from this same path just before, so a cached sound must not get round the refusal either.
    std::filesystem::remove_all(Profile / "Sounds");
    std::filesystem::create_directories(Elsewhere / "Custom");
    const std::vector<uint8_t> Real = ZvkMakeWav({});
    ZvkTestWriteFile(Elsewhere / "Custom/real.wav", std::string(Real.begin(), Real.end()));
    std::filesystem::create_directory_symlink(Elsewhere.Path, Profile / "Sounds");
    EXPECT_EQ(Load("real.wav", Sound), "Linked/reparse paths are not allowed");
}

TEST_F(CustomWavFiles, AnUnchangedFileIsNotReadAgainUntilTheCacheIsCleared)
{
    FZvkWavFields First;
    First.FirstSample = 111;
    FZvkWavFields Second;
    Second.FirstSample = 222;
    Write("beep.wav", ZvkMakeWav(First));
    FZvkPcmSound Sound;
    ASSERT_EQ(Load("beep.wav", Sound), "");
    EXPECT_EQ(Sound.Samples[0], 111);

    const auto Stamp = std::filesystem::last_write_time(Folder + "/beep.wav");
    Write("beep.wav", ZvkMakeWav(Second));
    // Both files have the same length, and with the old time put back the cache can't tell them
    // apart. Writing the file had changed the time, so this must follow Write.
    std::filesystem::last_write_time(Folder + "/beep.wav", Stamp);
    ASSERT_EQ(Load("beep.wav", Sound), "");
    EXPECT_EQ(Sound.Samples[0], 111) << "same size and time: the cached sound";

    ZvkClearCustomWavCache();
    ASSERT_EQ(Load("beep.wav", Sound), "");
    EXPECT_EQ(Sound.Samples[0], 222);

    // A failure is kept too, until the file changes.
    FZvkWavFields EightBit;
    EightBit.BitsPerSample = 8;
    EightBit.SampleCount = 8;
    Write("beep.wav", ZvkMakeWav(EightBit));
    // Five seconds is a clear step even on a file system that stores times coarsely.
    std::filesystem::last_write_time(Folder + "/beep.wav", Stamp + std::chrono::seconds(5));
    EXPECT_EQ(Load("beep.wav", Sound), "16-bit PCM WAV only");
    EXPECT_EQ(Load("beep.wav", Sound), "16-bit PCM WAV only");
}

TEST_F(CustomWavFiles, TheFortyNinthFileEmptiesTheCache)
{
    const std::vector<uint8_t> Bytes = ZvkMakeWav({});
    FZvkPcmSound Sound;
    for (int Index = 0; Index < 48; ++Index)
    {
        Write("s" + std::to_string(Index) + ".wav", Bytes);
        ASSERT_EQ(Load("s" + std::to_string(Index) + ".wav", Sound), "");
    }
    EXPECT_EQ(ZvkCustomWavCacheSize(), 48u);
    ASSERT_EQ(Load("s0.wav", Sound), "");
    EXPECT_EQ(ZvkCustomWavCacheSize(), 48u) << "a cached file adds nothing";
    Write("s48.wav", Bytes);
    ASSERT_EQ(Load("s48.wav", Sound), "");
    // The cache was full at 48, so the new file drops them all and then stands alone. Evicting a
    // single entry would have left 48.
    EXPECT_EQ(ZvkCustomWavCacheSize(), 1u);
}
