// Level build time as a plain timed run: map text to mesh sections, edge
// strips, gates and the surface tree, for the largest map in
// ../shared/testdata/maps. The frame rate racing the course is
// course_race_bench's.
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Level/Public/ZvkLevelGates.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

// Returns an empty path when neither folder holds a .map file. The second folder is tried only if
// the first gave nothing, so sizes are never compared across the two.
std::filesystem::path LargestRealMap()
{
    std::filesystem::path Largest;
    for (const char* Folder : {"../shared/testdata/maps", "../../shared/testdata/maps"})
    {
        std::error_code Error;
        // The error_code overload turns a missing folder into an empty range instead of an
        // exception. Largest.empty() must be tested first, because file_size throws on an empty
        // path.
        for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(ZVK_SOURCE_ROOT) / Folder, Error))
            if (Entry.path().extension() == ".map" && (Largest.empty() || Entry.file_size() > std::filesystem::file_size(Largest)))
                Largest = Entry.path();
        if (!Largest.empty())
            break;
    }
    return Largest;
}

void TimeLevelBuild()
{
    const std::filesystem::path Path = LargestRealMap();
    std::vector<uint8_t> Bytes;
    if (Path.empty() || hv::ZvkReadFile(Path.string(), ZvkLargestCourseFile, Bytes) != hv::EZvkFileRead::Read)
    {
        std::printf("level build: skipped, no real maps beside the source tree\n");
        return;
    }
    // The loader takes a C string without a length, so the bytes are copied into a string whose
    // c_str() ends in a zero.
    const std::string Text(Bytes.begin(), Bytes.end());
    constexpr int Runs = 10;
    size_t Sections = 0;
    // Started after the file is read and copied, so disk time stays out. The frees at the end of
    // each run are counted.
    const Clock::time_point Start = Clock::now();
    for (int Run = 0; Run < Runs; ++Run)
    {
        zvk_course Course{};
        zvk_map Map{};
        zvk_face_mesh Faces;
        zvk_mesh_init(&Faces);
        char Error[256] = {0};
        if (zvk_course_load(&Course, Text.c_str(), &Map, &Faces, nullptr, Error, sizeof Error))
        {
            const FZvkLevelGeometry Built = ZvkBuildLevelGeometry(Faces, {});
            Sections = Built.Sections.size() + ZvkBuildGateSections(ZvkDrawnGates(Faces), 0, {}).size();
            // Map is freed only after a successful load, while Faces and Course are freed on both
            // outcomes.
            zvk_map_free(&Map);
        }
        zvk_mesh_free(&Faces);
        zvk_course_free(&Course);
    }
    // Seconds for all runs become milliseconds for one: 0.5 s over 10 runs prints 50.00 ms.
    std::printf("level build: %s (%zu bytes, %zu sections): %.2f ms a build over %d builds\n", Path.filename().c_str(), Text.size(), Sections,
                1000.0 * SecondsSince(Start) / Runs, Runs);
}
}

int main()
{
    TimeLevelBuild();
    return 0;
}
