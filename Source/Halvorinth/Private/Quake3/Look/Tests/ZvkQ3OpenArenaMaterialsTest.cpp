// Every shader of Debian's OpenArena archives becomes material passes or is
// refused with a sentence.
#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"
#include "ZvkGameTestPaths.h"

#include <filesystem>
#include <iostream>
#include <map>

// Links the installed archives into a temporary game folder, mounts it and asks for the materials
// of each shader name. A result without materials counts as a refusal and must come with an Error
// ending in a full stop.
TEST(Q3OpenArenaMaterials, EveryShaderConvertsOrIsRefusedWithASentence)
{
    if (!HasOpenArena())
        GTEST_SKIP() << "Debian's openarena-085-data is not installed (" << OpenArenaFolder << "): scripts/setup installs it.";
    FZvkQ3ScriptArchive Archive;
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    hv::AssetRegistry::Get().Reset();
    // The runtime mounts a Quake III layout: the archives stand in its baseq3.
    const std::filesystem::path Game = Archive.Folder.Sub("oa/baseq3");
    std::filesystem::create_directories(Game);
    // Links avoid copying the archives; files with another extension are left out.
    for (const auto& Entry : std::filesystem::directory_iterator(OpenArenaFolder))
        if (Entry.path().extension() == ".pk3")
            std::filesystem::create_symlink(Entry.path(), Game / Entry.path().filename());
    Archive.Runtime = std::make_unique<UZvkQ3Runtime>();
    ASSERT_TRUE(Archive.Runtime->GetArchives().Mount(Archive.Folder.Sub("oa"), false, Error)) << Error;
    // The scripts are read from the mounted archives, so mounting comes first and the names are
    // asked for last.
    Archive.Runtime->LoadShaderScripts();
    Archive.Runtime->MarkReady();
    const std::vector<std::string> Names = Archive.Runtime->ShaderNames();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(Names.size(), 100u);
    size_t Converted = 0;
    size_t Passes = 0;
    std::map<std::string, size_t> Refusals;
    for (const std::string& Name : Names)
    {
        // Error is reused for each name, so a success after a refusal must also leave it empty.
        const FZvkQ3Materials Made = Archive.Runtime->MakeMaterials(Name, Error);
        if (!Made.empty())
        {
            ++Converted;
            Passes += Made.size();
            EXPECT_TRUE(Error.empty()) << Name << ": " << Error;
            continue;
        }
        EXPECT_TRUE(!Error.empty() && Error.back() == '.') << Name << ": " << Error;
        // The shader's own name makes each sentence unique; count by the rest.
        std::string Reason = Error;
        // Only the first occurrence is replaced; a sentence that does not contain the name is
        // counted as it stands.
        if (const size_t At = Reason.find(Name); At != std::string::npos)
            Reason.replace(At, Name.size(), "<shader>");
        ++Refusals[Reason];
    }
    size_t Refused = 0;
    for (const auto& [Reason, Count] : Refusals)
    {
        std::cout << "[ OpenArena ] " << Count << " refused: " << Reason << "\n";
        Refused += Count;
    }
    std::cout << "[ OpenArena ] " << Converted << " shaders converted to " << Passes << " material passes, " << Refused << " refused\n";
    // Each name lands in exactly one of the two counts.
    EXPECT_EQ(Converted + Refused, Names.size());
    EXPECT_GT(Converted, Refused);
}
