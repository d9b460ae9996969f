// The synthesiser's cost: one whole soundtrack track, made on first play,
// and the largest of the game's effect recipes.
#include "Game/Pawn/Public/ZvkMusicRecipe.h"
#include "Game/Pawn/Public/ZvkSoundRecipeDecoder.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>

namespace
{
void MusicTrack(benchmark::State& State)
{
    const FZvkMusicStyle Style = ZvkChooseMusicStyle("a_thousand_little_reasons");
    for (auto _ : State)
        benchmark::DoNotOptimize(ZvkSynthesizeMusic(Style, 283.92));
    // The counter is multiplied by the iterations and divided by the elapsed time, so a track that
    // takes 100 ms to make shows as about 2,839 seconds of audio per second. The 283.92 has to
    // match the length asked for in the loop.
    State.counters["audio_seconds_per_second"] = benchmark::Counter(283.92, benchmark::Counter::kIsIterationInvariantRate);
}

void RecordChime(benchmark::State& State)
{
    std::ifstream In(std::string(ZVK_SOURCE_ROOT) + "/Content/Audio/S_wr.hvsound", std::ios::binary);
    // Read once, outside the timed loop; a file that cannot be opened gives an empty vector, which
    // goes to the decoder as it is.
    const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(In)), {});
    for (auto _ : State)
    {
        hv::SoundPcm Pcm;
        std::string Error;
        if (!ZvkDecodeSoundRecipe(Bytes, Pcm, Error))
            State.SkipWithError(Error.c_str());
        benchmark::DoNotOptimize(Pcm);
    }
}
}

BENCHMARK(MusicTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordChime)->Unit(benchmark::kMillisecond);
