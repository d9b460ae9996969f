// Feeds bytes to the PK3 reader as an archive file and reads every member
// it accepts.
#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // The process id keeps fuzzers running side by side from overwriting each other's archive. The
    // path is made once and the file is rewritten for every input.
    static const std::string Path = "/tmp/zvk_pk3_fuzz_" + std::to_string(getpid()) + ".pk3";
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    if (!File)
        return 0;
    std::fwrite(Data, 1, Size, File);
    // Closing writes out the buffered bytes before the archive is opened by path.
    std::fclose(File);
    FZvkPk3Archives Archives;
    std::string Error;
    if (Archives.OpenArchive(Path, Error))
    {
        std::vector<uint8_t> Bytes;
        for (const std::string& Name : Archives.MemberNames())
            Archives.ReadMember(Name, Bytes, Error);
        // These names match members of the seed archive stored_and_deflated.pk3.
        Archives.FindImage("textures/a");
        Archives.ListMembersByPriority("scripts/", ".shader");
    }
    return 0;
}
