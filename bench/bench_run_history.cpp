// A finished run appended to a history of 100,000 rows: the row is checked
// against the whole history (identifier and imported-best look-ups), and
// times.json is rebuilt from memory and replaced through the locked atomic
// writer, which re-reads and hashes the old file first.
#include <benchmark/benchmark.h>

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkGuid.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int HistoryRows = 100000;

// A project with the course's own map file and a profile beside it, removed afterwards.
struct FBenchFolders
{
    // The steps depend on their order: Root must be known before the folders are made, and the
    // arguments must name those folders before the catalogue is marked for a rescan.
    FBenchFolders()
    {
        // mkdtemp overwrites the six X's in place, so it needs Pattern's own writable buffer, and
        // Pattern then holds the real folder name.
        std::string Pattern = (std::filesystem::temp_directory_path() / "zvkbench-XXXXXX").string();
        Root = mkdtemp(Pattern.data()) ? Pattern : std::string();
        std::filesystem::create_directories(Root + "/project/Maps");
        std::filesystem::create_directories(Root + "/profile");
        std::ofstream(Root + "/project/Maps/hv_aperture.map") << "{\n\"classname\" \"worldspawn\"\n}\n";
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Root + "/project", "-ZvkProfileDir=" + Root + "/profile"});
        FZvkCourseCatalog::Get().MarkForRescan();
    }
    ~FBenchFolders()
    {
        // The error_code overload reports a failed removal instead of throwing, which matters in a
        // destructor.
        std::error_code Error;
        std::filesystem::remove_all(Root, Error);
    }
    std::string Root;
};

// times.json with the given number of rows as the game writes them.
void WriteHistory(const std::string& Path, int Rows)
{
    hv::FZvkJson Runs = hv::FZvkJson::array();
    for (int Index = 0; Index < Rows; ++Index)
    {
        FZvkRunRecord Row;
        Row.id = hv::FZvkGuid::NewGuid().ToHyphenatedLower();
        Row.course = "hv_aperture";
        Row.mode = Index % 2 ? "CPM" : "FLUX";
        Row.player = "Runner";
        Row.recordedAt = "2025-03-01T18:04:05.123Z";
        // Mode alternates and the hash cycles through seven values, so the pair appended below
        // (CPM with 0x1234) turns up once in 14 rows: at Index 7, 21, 35 and so on.
        Row.mapHash = 0x1234u + static_cast<uint32_t>(Index % 7);
        Row.rulesHash = 0xBEEF;
        // Times run from 30.0 up to 129.999 seconds, and no two rows share one.
        Row.seconds = 30.0 + Index * 0.001;
        Row.SpeedStats = FZvkRunSpeedStats(ZvkRawRunSpeedStats(900, 600, 600 * Row.seconds, 320), Row.seconds);
        Row.splits = {5.25, 12.5, 20.125};
        Runs.push_back(ZvkWriteRunRecord(Row));
    }
    hv::FZvkJson Object = {{"version", 1}, {"runs", std::move(Runs)}};
    std::string Text;
    hv::ZvkSerializeJson(Object, Text);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // profile loads it.
    std::ofstream(Path, std::ios::binary) << Text;
}

void BM_AppendRunToLargeHistory(benchmark::State& State)
{
    // Declared before Profile and so destroyed after it: the folders outlast the object that works
    // in them.
    FBenchFolders Folders;
    WriteHistory(Folders.Root + "/profile/times.json", HistoryRows);
    FZvkLocalProfile Profile(Folders.Root + "/profile");
    Profile.Load();
    // A history that failed to load would make the appends look far cheaper than they are.
    if (Profile.GetRunHistory().size() != static_cast<size_t>(HistoryRows))
    {
        State.SkipWithError("the history did not load");
        return;
    }
    double Seconds = 29.0;
    for (auto _ : State)
    {
        // The first append takes 28.999 seconds and the tenth 28.990, so each run beats every
        // stored row and the runs before it.
        Seconds -= 0.001;
        if (!Profile.AddCompletedRun({.Course = "hv_aperture",
                                      .Mode = "CPM",
                                      .MapHash = 0x1234,
                                      .RulesHash = 0xBEEF,
                                      .PlayerName = "Runner",
                                      .Seconds = Seconds,
                                      .Splits = {5.0, 12.0},
                                      .RawSpeeds = ZvkRawRunSpeedStats(900, 600, 600 * Seconds, 320)}))
        {
            State.SkipWithError(Profile.GetLastError().c_str());
            // The benchmark library requires leaving the loop after SkipWithError.
            break;
        }
    }
    State.counters["rows"] = static_cast<double>(Profile.GetRunHistory().size());
    State.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(Folders.Root + "/profile/times.json")) / 1048576.0;
}
}

// Each append can lengthen the history, so a fixed count gives every measurement the same
// workload.
BENCHMARK(BM_AppendRunToLargeHistory)->Unit(benchmark::kMillisecond)->Iterations(10);
