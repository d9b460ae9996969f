/*
 * Tests the way from a music recipe to sound. An id alone chooses a style, the style and a
 * duration are synthesised into samples, and a recipe's JSON text is parsed, measured or decoded
 * into the same result. Bad recipes must be refused with one exact sentence. The soundtrack tests
 * point the project directory at the source tree, so they read the real recipe files, and empty
 * the command line again when they are through.
 */
#include "Game/Pawn/Public/ZvkMusicRecipe.h"
#include "Game/Pawn/Public/ZvkSoundRecipeDecoder.h"

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkGameTestPaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// The span points into Text without copying it, so the string must outlive its use. A temporary
// made from a plain literal lasts until the end of the full expression, which covers the call it
// is passed to.
std::span<const uint8_t> BytesOf(const std::string& Text)
{
    return {reinterpret_cast<const uint8_t*>(Text.data()), Text.size()};
}
}

TEST(MusicRecipe, TheIdChoosesTheStyle)
{
    // FNV-1a of "a": (2166136261 ^ 97) * 16777619 mod 2^32 = 0xE40C292C.
    EXPECT_EQ(ZvkChooseMusicStyle("a").Seed, 0xE40C292Cu);
    // Two ids for each of three outcomes: slow without drums, fast with a breakbeat, and a middle
    // tempo with drums but no breakbeat. Tempos are checked as ranges, so ids of one kind may
    // differ within them.
    const struct
    {
        const char* Id;
        double SlowestTempo;
        double FastestTempo;
        bool bDrums;
        bool bBreakbeat;
    } Cases[] = {
        {"weightless_ambience", 72.0, 88.0, false, false}, {"forest_echoes", 72.0, 88.0, false, false},
        {"extended_jungle_groove", 160.0, 174.0, true, true}, {"amen_breaks", 160.0, 174.0, true, true},
        {"neon_static", 96.0, 128.0, true, false},        {"oh_man", 96.0, 128.0, true, false},
    };
    for (const auto& Case : Cases)
    {
        const FZvkMusicStyle Style = ZvkChooseMusicStyle(Case.Id);
        EXPECT_GE(Style.BeatsPerMinute, Case.SlowestTempo) << Case.Id;
        EXPECT_LE(Style.BeatsPerMinute, Case.FastestTempo) << Case.Id;
        EXPECT_EQ(Style.bDrums, Case.bDrums) << Case.Id;
        EXPECT_EQ(Style.bBreakbeat, Case.bBreakbeat) << Case.Id;
        // 40 to 51 inclusive is twelve root notes, one octave in semitones.
        EXPECT_GE(Style.RootNote, 40) << Case.Id;
        EXPECT_LE(Style.RootNote, 51) << Case.Id;
        // Degrees run from 0 to 6, the seven steps of a scale; a 7 already fails.
        for (int32_t Degree : Style.Progression)
            EXPECT_TRUE(Degree >= 0 && Degree < 7) << Case.Id;
        EXPECT_EQ(ZvkChooseMusicStyle(Case.Id).Seed, Style.Seed) << "one id, one style";
    }
    // Ids that differ only by a suffix must still get different seeds, or such tracks would share
    // one.
    EXPECT_NE(ZvkChooseMusicStyle("neon_arpeggio").Seed, ZvkChooseMusicStyle("neon_arpeggio_2").Seed);
}

TEST(MusicRecipe, MusicRunsItsWholeDurationFadingInAndOut)
{
    const FZvkMusicStyle Style = ZvkChooseMusicStyle("digital_funk");
    const hv::SoundPcm Music = ZvkSynthesizeMusic(Style, 20.5);
    EXPECT_EQ(Music.Check(), "");
    EXPECT_EQ(Music.SampleRate, 22050);
    EXPECT_EQ(Music.Channels, 1);
    // 20.5 s at 22,050 Hz.
    ASSERT_EQ(Music.Samples.size(), 452025u);
    // The size was asserted, not just expected, so the loop and the look at the last sample below
    // run only on a piece of the right length.
    int32_t Peak = 0;
    for (size_t Frame = 0; Frame < Music.Samples.size(); ++Frame)
    {
        const int32_t Size = std::abs(int32_t(Music.Samples[Frame]));
        Peak = std::max(Peak, Size);
        // The first two seconds rise from silence: frame k at most k / 44,100 of full scale.
        if (Frame < 44100)
        {
            // Frame 441 may reach ceil(32767 * 441 / 44100) = 328, and frame 0 must be exactly 0.
            // Rounding up leaves room for a sample rounded to the nearest step.
            ASSERT_LE(Size, int32_t(std::ceil(32767.0 * double(Frame) / 44100.0))) << Frame;
        }
    }
    EXPECT_EQ(Music.Samples.back(), 0) << "the last frame has faded out";
    // The two bounds rule out a nearly silent piece and one close to clipping: 29500 is about 90
    // percent of the full scale of 32767.
    EXPECT_GT(Peak, 3000);
    EXPECT_LT(Peak, 29500);
    EXPECT_EQ(ZvkSynthesizeMusic(Style, 20.5).Samples, Music.Samples) << "one style, one piece";
}

TEST(MusicRecipe, BadMusicRecipesAreRefusedWithOneSentence)
{
    // Pairs a recipe text with the exact sentence it must give. The text with 5000 filler letters
    // also has an unknown key, yet expects the size sentence, so the size has to be checked before
    // the keys.
    const std::pair<std::string, std::string> Cases[] = {
        {"", "A music recipe must be a JSON object of at most 4 KiB."},
        {"[1]", "A music recipe must be a JSON object of at most 4 KiB."},
        {"{\"id\": \"a\", \"duration\": 1, \"comment\": \"" + std::string(5000, 'x') + "\"}", "A music recipe must be a JSON object of at most 4 KiB."},
        {R"({"id": "a", "duration": 10, "tempo": 120})", "The music recipe has the unknown key \"tempo\"."},
        {R"({"duration": 10})", "A music recipe needs an \"id\" of 1 to 64 lower-case letters, digits and underscores."},
        {R"({"id": "../../etc", "duration": 10})", "A music recipe needs an \"id\" of 1 to 64 lower-case letters, digits and underscores."},
        {R"({"id": "Amen", "duration": 10})", "A music recipe needs an \"id\" of 1 to 64 lower-case letters, digits and underscores."},
        {R"({"id": "", "duration": 10})", "A music recipe needs an \"id\" of 1 to 64 lower-case letters, digits and underscores."},
        {R"({"id": 5, "duration": 10})", "A music recipe needs an \"id\" of 1 to 64 lower-case letters, digits and underscores."},
        {R"({"id": "a"})", "A music recipe needs a \"duration\" of more than 0 and at most 600 seconds."},
        {R"({"id": "a", "duration": -3})", "A music recipe needs a \"duration\" of more than 0 and at most 600 seconds."},
        {R"({"id": "a", "duration": 0})", "A music recipe needs a \"duration\" of more than 0 and at most 600 seconds."},
        {R"({"id": "a", "duration": 86400})", "A music recipe needs a \"duration\" of more than 0 and at most 600 seconds."},
        {R"({"id": "a", "duration": "300"})", "A music recipe needs a \"duration\" of more than 0 and at most 600 seconds."},
    };
    for (const auto& [Text, Sentence] : Cases)
    {
        // Both start empty for each case, so a sentence left from the case before cannot pass for
        // this one's, and the samples must still be empty after the refusal.
        hv::SoundPcm Pcm;
        std::string Error;
        // Only the first 80 characters are printed on a failure, which keeps the oversized case
        // readable.
        EXPECT_FALSE(ZvkDecodeMusicRecipe(BytesOf(Text), Pcm, Error)) << Text.substr(0, 80);
        EXPECT_EQ(Error, Sentence) << Text.substr(0, 80);
        EXPECT_TRUE(Pcm.Samples.empty());
    }
}

TEST(MusicRecipe, EveryTrackOfTheSoundtrackHasItsRecipe)
{
    const char* const Ids[] = {
        "a_thousand_little_reasons", "all_the_colours", "amen_breaks", "beyond_the_skies_vocalise", "break_it_down", "cavernous_breakbeat",
        "celestial_haze", "chasing_every_light", "cybernetic_bass", "cyberspace_ruins", "deep_space_alarm", "digital_funk", "digital_racing_groove",
        "disappear_into_the_light", "dissolving_rhythms", "don_t_let_go", "dreamlike_instrumental", "dreamlike_instrumental_1",
        "euphoric_cybernetic_racing", "extended_jungle_groove", "fading_into_blue", "forest_echoes", "frenetic_rush", "frenetic_rush_10_22_2026",
        "halfway_home", "hold_the_light", "hypnotic_jungle_groove", "hypnotic_layers", "leave_me_in_the_afterglow", "liquid_dreams",
        "liquid_velocity", "liquid_velocity_10_16_2026", "liquid_velocity_vip", "lost_in_the_signal", "mechanical_echoes", "mechanical_impact",
        "neon_arpeggio", "neon_arpeggio_2", "neon_menace", "neon_static", "nostalgic_digital_groove", "nostalgic_digital_return",
        "nostalgic_euphoria", "oh_man", "past_the_burning_clouds", "servo_whir", "shut_it_down", "somewhere_between",
        "somewhere_in_the_afterglow", "somewhere_new", "static_heart", "stay_in_the_glow", "sunlight_on_my_face", "warehouse_ambience",
        "weightless_ambience", "weightless_breaks", "where_the_light_begins", "world_falling_faster",
    };
    // Makes a change to the list deliberate: adding or dropping an id fails until the count is
    // changed with it.
    ASSERT_EQ(std::size(Ids), 58u);
    const std::pair<std::string, double> Known[] = {
        {"a_thousand_little_reasons", 283.92}, {"amen_breaks", 268.0}, {"beyond_the_skies_vocalise", 167.16}, {"where_the_light_begins", 341.2}};
    // Makes content paths resolve inside the source tree, whatever directory the test is started
    // from.
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    // Both start outside the durations a recipe may have, above 0 and at most 600 seconds, so the
    // first track replaces them.
    double Shortest = 1e9;
    double Longest = 0.0;
    for (const char* Id : Ids)
    {
        const std::string Name = std::string("MUS_") + Id;
        // An object path names the package and then the object, which here share a name:
        // /Game/Audio/Music/MUS_oh_man.MUS_oh_man.
        const std::string File = hv::AssetRegistry::ContentFileFor("/Game/Audio/Music/" + Name + "." + Name);
        EXPECT_EQ(File.substr(File.size() - std::strlen(ZvkMusicRecipeExtension)), ZvkMusicRecipeExtension) << Id;
        std::vector<uint8_t> Bytes;
        // 4096 bytes is the same 4 KiB that the refusal sentence allows a recipe.
        ASSERT_EQ(hv::ZvkReadFile(File, 4096, Bytes), hv::EZvkFileRead::Read) << Id;
        FZvkMusicRecipe Recipe;
        std::string Error;
        ASSERT_TRUE(ZvkParseMusicRecipe(Bytes, Recipe, Error)) << Id << ": " << Error;
        EXPECT_EQ(Recipe.Id, Id);
        Shortest = std::min(Shortest, Recipe.Seconds);
        Longest = std::max(Longest, Recipe.Seconds);
        // KnownId is a std::string, so the comparison with Id is by text and not by pointer. Ids
        // outside the table are held only to the range checked after the loop.
        for (const auto& [KnownId, Seconds] : Known)
            if (KnownId == Id)
            {
                EXPECT_DOUBLE_EQ(Recipe.Seconds, Seconds) << Id;
            }
    }
    // The extremes belong to two tracks of the Known table, beyond_the_skies_vocalise and
    // where_the_light_begins, so the remaining durations must lie between them.
    EXPECT_DOUBLE_EQ(Shortest, 167.16);
    EXPECT_DOUBLE_EQ(Longest, 341.2);
    hv::FZvkCommandLine::SetArguments({});
}

// A track's length comes from its recipe without synthesising it, and is
// the length of the samples the decoder makes: the seconds times 22,050 Hz,
// rounded to the nearest frame (283.92 s is 6,260,436 frames, 0.01 s is
// 220.5 rounded away from zero to 221). A recipe the decoder refuses is
// refused with the same sentence.
TEST(MusicRecipe, ATracksLengthIsReadWithoutSynthesisingIt)
{
    const struct
    {
        const char* Recipe;
        int64_t Frames;
    } Cases[] = {
        {R"({"id": "amen_breaks", "duration": 283.92})", 6260436},
        {R"({"id": "halfway_home", "duration": 0.01})", 221},
        {R"({"id": "oh_man", "duration": 1})", 22050},
    };
    for (const auto& Each : Cases)
    {
        // Fresh for each recipe, so the length read here can be held against the frames the
        // decoder then makes from the same text.
        int64_t Frames = 0;
        int32_t Rate = 0;
        std::string Error;
        ASSERT_TRUE(ZvkReadMusicRecipeLength(BytesOf(Each.Recipe), Frames, Rate, Error)) << Each.Recipe << ": " << Error;
        EXPECT_EQ(Frames, Each.Frames) << Each.Recipe;
        EXPECT_EQ(Rate, ZvkMusicSampleRate);
        hv::SoundPcm Pcm;
        ASSERT_TRUE(ZvkDecodeMusicRecipe(BytesOf(Each.Recipe), Pcm, Error)) << Error;
        EXPECT_EQ(Pcm.GetFrameCount(), Frames) << Each.Recipe;
        EXPECT_EQ(Pcm.SampleRate, Rate);
    }
    // 900 seconds is over the limit of 600. The two calls write to separate strings, so the
    // comparison shows that they give the same sentence.
    const std::string Refused = R"({"id": "x", "duration": 900})";
    int64_t Frames = 0;
    int32_t Rate = 0;
    std::string Sentence;
    hv::SoundPcm Pcm;
    std::string Decoded;
    EXPECT_FALSE(ZvkReadMusicRecipeLength(BytesOf(Refused), Frames, Rate, Sentence));
    EXPECT_FALSE(ZvkDecodeMusicRecipe(BytesOf(Refused), Pcm, Decoded));
    EXPECT_EQ(Sentence, Decoded);
}

// A music track asked for its length stays undecoded until it is heard,
// and decoding it later leaves that length as it was.
TEST(MusicRecipe, ASoundtrackWaveGivesItsLengthBeforeItIsDecoded)
{
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    // Done before the wave is created and asked for its length, as the wave's file is a recipe and
    // not recorded audio.
    ZvkRegisterSoundRecipes();
    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "MUS_beyond_the_skies_vocalise");
    Wave->SetPath("/Game/Audio/Music/MUS_beyond_the_skies_vocalise.MUS_beyond_the_skies_vocalise");
    std::string Error;
    // 167.16 s: 3,685,878 frames at 22,050 Hz.
    const float Expected = float(3685878.0 / 22050.0);
    // The order of these checks matters: GetPcm decodes the wave, so the length has to be read,
    // and the wave seen undecoded, before that call. The comparison is exact: frames over rate,
    // narrowed to float.
    EXPECT_EQ(Wave->ReadDuration(Error), Expected) << Error;
    EXPECT_FALSE(Wave->IsDecoded());
    ASSERT_TRUE(Wave->GetPcm(Error)) << Error;
    EXPECT_TRUE(Wave->IsDecoded());
    EXPECT_EQ(Wave->GetPcm(Error)->GetFrameCount(), 3685878);
    EXPECT_EQ(Wave->Duration, Expected);
    // Asked a second time, now that the samples exist, to show that both states give the same
    // length.
    EXPECT_EQ(Wave->ReadDuration(Error), Expected);

    auto Missing = hv::NewSharedObject<hv::SoundWave>(nullptr, "MUS_none");
    Missing->SetPath("/Game/Audio/Music/MUS_none.MUS_none");
    // A track without a recipe file gives a length of 0 and leaves its reason in Error.
    EXPECT_EQ(Missing->ReadDuration(Error), 0.0f);
    EXPECT_NE(Error.find("cannot be played"), std::string::npos) << Error;
    hv::FZvkCommandLine::SetArguments({});
}
