// PK3 throughput on the largest archive of Debian's openarena-085-data:
// opening the archive, and reading every member (inflate and CRC-32 check)
// against zlib's own raw inflate of the same compressed bytes, the limit.
#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace
{
// One member's raw deflate stream, held in memory so that the zlib baseline times inflating alone
// and no file reads. UncompressedSize gives the output buffer its size and counts towards the
// throughput.
struct FDeflatedMember
{
    std::vector<uint8_t> Compressed;
    uint32_t UncompressedSize = 0;
};

// Returns an empty string when the folder cannot be listed: the error_code overload then yields
// the end iterator instead of throwing, so the loop body never runs. Of two archives of equal size
// the first one met is kept, because the comparison is strict.
std::string LargestOpenArenaArchive()
{
    std::string Largest;
    std::error_code Error;
    uintmax_t LargestSize = 0;
    for (const auto& Entry : std::filesystem::directory_iterator("/usr/share/games/openarena/baseoa", Error))
        if (Entry.path().extension() == ".pk3" && Entry.file_size() > LargestSize)
        {
            LargestSize = Entry.file_size();
            Largest = Entry.path().string();
        }
    return Largest;
}

// The raw deflate data of every deflated member, cut out of the file by
// the local header's own name and extra lengths.
std::vector<FDeflatedMember> DeflatedMembers(const FZvkPk3Archives& Archives, const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    std::vector<FDeflatedMember> Members;
    for (const std::string& Name : Archives.MemberNames())
    {
        const FZvkPk3Member& Member = *Archives.FindMember(Name);
        // Method 8 is deflate in the ZIP format. Stored members have nothing to inflate and are
        // passed over, as in BM_Pk3ReadDeflatedMembers, so both benchmarks cover the same members.
        if (Member.Method != 8)
            continue;
        uint8_t Header[30];
        File.seekg(Member.LocalHeaderOffset);
        File.read(reinterpret_cast<char*>(Header), sizeof(Header));
        // A local header is 30 fixed bytes, then the name and the extra field, whose little-endian
        // lengths stand at bytes 26 and 28. Bytes 0A 00 and 1C 00 give 10 + 28 = 38, so the data
        // starts 68 bytes after the header's offset. The extra field may differ in length from the
        // one in the central directory, hence the read from here.
        const size_t Skip = size_t(Header[26] | Header[27] << 8) + size_t(Header[28] | Header[29] << 8);
        FDeflatedMember Deflated{std::vector<uint8_t>(Member.CompressedSize), Member.UncompressedSize};
        File.seekg(std::streamoff(Member.LocalHeaderOffset + 30 + Skip));
        File.read(reinterpret_cast<char*>(Deflated.Compressed.data()), std::streamsize(Deflated.Compressed.size()));
        Members.push_back(std::move(Deflated));
    }
    return Members;
}

// On false the state is already marked as skipped, and the caller must return before its timing
// loop. On true OutArchives has opened just the archive at OutPath, so the member offsets belong
// to that file.
bool OpenLargest(benchmark::State& State, std::string& OutPath, FZvkPk3Archives& OutArchives)
{
    OutPath = LargestOpenArenaArchive();
    std::string Error;
    if (OutPath.empty() || !OutArchives.OpenArchive(OutPath, Error))
    {
        State.SkipWithError("openarena-085-data is not installed (scripts/setup installs it)");
        return false;
    }
    return true;
}

void BM_Pk3OpenArchive(benchmark::State& State)
{
    std::string Path;
    FZvkPk3Archives Probe;
    if (!OpenLargest(State, Path, Probe))
        return;
    for (auto _ : State)
    {
        // A new object each iteration makes every pass open the archive from nothing; its
        // construction and destruction are timed too.
        FZvkPk3Archives Archives;
        std::string Error;
        benchmark::DoNotOptimize(Archives.OpenArchive(Path, Error));
    }
    // The rate is measured against the size of the whole archive file, not the bytes that opening
    // it reads.
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(std::filesystem::file_size(Path)));
}
BENCHMARK(BM_Pk3OpenArchive)->Unit(benchmark::kMicrosecond);

void BM_Pk3ReadDeflatedMembers(benchmark::State& State)
{
    std::string Path;
    FZvkPk3Archives Archives;
    if (!OpenLargest(State, Path, Archives))
        return;
    std::vector<std::string> Names;
    int64_t Bytes = 0;
    for (const std::string& Name : Archives.MemberNames())
        if (Archives.FindMember(Name)->Method == 8)
        {
            Names.push_back(Name);
            // Bytes sums the inflated sizes of one pass over the members; the total processed is
            // this times the iterations.
            Bytes += Archives.FindMember(Name)->UncompressedSize;
        }
    std::vector<uint8_t> Content;
    std::string Error;
    for (auto _ : State)
        for (const std::string& Name : Names)
            benchmark::DoNotOptimize(Archives.ReadMember(Name, Content, Error));
    State.SetBytesProcessed(int64_t(State.iterations()) * Bytes);
}
BENCHMARK(BM_Pk3ReadDeflatedMembers)->Unit(benchmark::kMillisecond);

void BM_ZlibRawInflateSameMembers(benchmark::State& State)
{
    std::string Path;
    FZvkPk3Archives Archives;
    if (!OpenLargest(State, Path, Archives))
        return;
    // The compressed streams are read before the loop, so disk access stays out of the timing.
    const std::vector<FDeflatedMember> Members = DeflatedMembers(Archives, Path);
    int64_t Bytes = 0;
    for (const FDeflatedMember& Member : Members)
        Bytes += Member.UncompressedSize;
    std::vector<uint8_t> Out;
    for (auto _ : State)
        for (const FDeflatedMember& Member : Members)
        {
            // An empty member still gets one byte of output, since zlib refuses a null next_out,
            // which an empty vector may hand it.
            Out.resize(std::max<uint32_t>(Member.UncompressedSize, 1));
            z_stream Stream{};
            // Negative window bits select raw deflate, without the zlib header and checksum, which
            // is how ZIP stores its members.
            inflateInit2(&Stream, -MAX_WBITS);
            Stream.next_in = const_cast<Bytef*>(Member.Compressed.data());
            Stream.avail_in = uInt(Member.Compressed.size());
            Stream.next_out = Out.data();
            Stream.avail_out = uInt(Out.size());
            // Z_FINISH fits here because the whole input and room for the whole output are
            // supplied in a single call.
            benchmark::DoNotOptimize(inflate(&Stream, Z_FINISH));
            inflateEnd(&Stream);
        }
    // Counted in inflated bytes like BM_Pk3ReadDeflatedMembers, so the two rates compare directly.
    State.SetBytesProcessed(int64_t(State.iterations()) * Bytes);
}
BENCHMARK(BM_ZlibRawInflateSameMembers)->Unit(benchmark::kMillisecond);
}
