/*
 * Finds places where Quake III data may lie and puts them in order of preference. Candidate
 * folders are built from the home folder, Steam's library list and fixed system paths;
 * ZvkFindQ3Installs then keeps those that hold baseq3/pak0.pk3. ZvkListQ3AssetSources joins a
 * preferred folder, the game's own Q3Assets folders and such installs into one list. The lists
 * keep insertion order and drop later entries that differ only in case, so whoever adds first
 * decides the rank. The status text is separate state, shared by its getter and setter.
 */
#include "Game/Quake3/Public/ZvkQ3Discovery.h"

#include "Game/Quake3/Public/ZvkContentText.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace
{
constexpr const char* SteamGameFolder = "steamapps/common/Quake 3 Arena";
constexpr int64_t LibraryListLimit = 0x100000;

// Exactly one slash between a folder and a relative part.
std::string JoinFolder(std::string_view Folder, std::string_view Relative)
{
    // A bare "/" is stripped to nothing and gets its slash back from the join, so "/" and "a" give
    // "/a". An empty folder gives "/a" too, which is why callers test for empty before joining.
    while (!Folder.empty() && (Folder.back() == '/' || Folder.back() == '\\'))
        Folder.remove_suffix(1);
    while (!Relative.empty() && (Relative.front() == '/' || Relative.front() == '\\'))
        Relative.remove_prefix(1);
    return std::string(Folder) + "/" + std::string(Relative);
}


bool Contains(const std::vector<std::string>& List, const std::string& Folder)
{
    return std::any_of(List.begin(), List.end(), [&Folder](const std::string& Listed) { return hv::ZvkEqualsIgnoreCase(Listed, Folder); });
}

std::string NormalSource(const std::string& Folder, const std::string& ExecutableFolder)
{
    // Relative folders are resolved against the executable's folder, not the working directory, so
    // the result does not depend on where the game was started.
    std::string Path = hv::ZvkMakeAbsolutePath(Folder, ExecutableFolder);
    std::replace(Path.begin(), Path.end(), '\\', '/');
    // Drops one trailing slash so that "/opt/q3/" and "/opt/q3" compare equal. The root "/", a
    // drive root such as "C:/" and a path ending in "//" keep theirs.
    if (Path.size() > 1 && Path.back() == '/' && !Path.ends_with("//") && !Path.ends_with(":/"))
        Path.pop_back();
    return Path;
}

void AddAssetSource(std::vector<std::string>& Sources, const std::string& Folder, const std::string& ExecutableFolder)
{
    const std::string Trimmed = ZvkTrimBlanks(Folder);
    if (Trimmed.empty())
        return;
    // Normalised before the duplicate test, since Contains compares text and would take two
    // spellings of one folder for two sources.
    const std::string Source = NormalSource(Trimmed, ExecutableFolder);
    if (!Contains(Sources, Source))
        Sources.push_back(Source);
}

std::string& StatusText()
{
    // Built on first use, so it is ready even when called during static initialisation.
    static std::string Status;
    return Status;
}
}

void ZvkAddQ3Candidate(std::vector<std::string>& List, const std::string& Folder)
{
    if (!Folder.empty() && !Contains(List, Folder))
        List.push_back(Folder);
}

std::vector<std::string> ZvkParseSteamLibraryFolders(std::string_view Text)
{
    // Captures the quoted value after a "path" key; other keys in the list are passed over. The
    // key must be lower case and have white space before its value.
    static const std::regex PathValue(R"re("path"\s+"([^"]+)")re");
    std::vector<std::string> Paths;
    for (auto Match = std::cregex_iterator(Text.data(), Text.data() + Text.size(), PathValue); Match != std::cregex_iterator(); ++Match)
    {
        std::string Value = (*Match)[1].str();
        // Undoes the doubled backslashes of the file's escaping. The search resumes one past the
        // kept backslash, so four in a row become two and not one.
        for (size_t At = Value.find("\\\\"); At != std::string::npos; At = Value.find("\\\\", At + 1))
            Value.replace(At, 2, "\\");
        if (!Value.empty() && !Contains(Paths, Value))
            Paths.push_back(Value);
    }
    return Paths;
}

void ZvkAddSteamLibraryCandidates(std::vector<std::string>& List, const std::string& SteamRoot)
{
    if (SteamRoot.empty())
        return;
    // The Steam root is a library itself, so it is added before the list is read and stays a
    // candidate when the read fails.
    ZvkAddQ3Candidate(List, JoinFolder(SteamRoot, SteamGameFolder));
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(JoinFolder(SteamRoot, "steamapps/libraryfolders.vdf"), LibraryListLimit - 1, Bytes) != hv::EZvkFileRead::Read)
        return;
    for (const std::string& Library : ZvkParseSteamLibraryFolders(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size())))
        ZvkAddQ3Candidate(List, JoinFolder(Library, SteamGameFolder));
}

std::vector<std::string> ZvkListQ3CandidatesIn(const std::string& HomeFolder)
{
    std::vector<std::string> List;
    if (!HomeFolder.empty())
    {
        // Steam folders come before the other home folders, and those before the system ones.
        // Without a home folder only the three system paths are listed.
        ZvkAddSteamLibraryCandidates(List, JoinFolder(HomeFolder, ".steam/steam"));
        ZvkAddSteamLibraryCandidates(List, JoinFolder(HomeFolder, ".local/share/Steam"));
        for (const char* Relative : {"GOG Games/Quake III Arena", "Games/Quake III Arena", "Games/quake3", "Quake III Arena", "quake3", ".q3a"})
            ZvkAddQ3Candidate(List, JoinFolder(HomeFolder, Relative));
    }
    for (const char* Folder : {"/usr/local/games/quake3", "/usr/share/games/quake3", "/opt/quake3"})
        ZvkAddQ3Candidate(List, Folder);
    return List;
}

std::vector<std::string> ZvkListQ3Candidates()
{
    const char* Home = std::getenv("HOME");
    return ZvkListQ3CandidatesIn(Home ? Home : "");
}

bool ZvkIsQ3Install(const std::string& Folder)
{
    std::string Path = ZvkTrimBlanks(Folder);
    if (Path.empty())
        return false;
    if (hv::ZvkFileExists(JoinFolder(Path, "baseq3/pak0.pk3")))
        return true;
    // The folder may also be baseq3 itself. Trailing slashes go first, so that
    // "/opt/quake3/baseq3/" still has baseq3 as its last part.
    while (Path.size() > 1 && (Path.back() == '/' || Path.back() == '\\'))
        Path.pop_back();
    return hv::ZvkEqualsIgnoreCase(hv::ZvkPathFileName(Path), "baseq3") && hv::ZvkFileExists(JoinFolder(Path, "pak0.pk3"));
}

std::vector<std::string> ZvkFindQ3Installs(const std::vector<std::string>& Candidates)
{
    std::vector<std::string> Installs;
    std::copy_if(Candidates.begin(), Candidates.end(), std::back_inserter(Installs), ZvkIsQ3Install);
    return Installs;
}

std::vector<std::string> ZvkOwnQ3AssetFolders(const std::string& ProjectFolder, const std::string& ExecutableFolder)
{
    std::vector<std::string> Folders;
    if (!ProjectFolder.empty())
    {
        // Nothing here looks at the disk: the folders are listed whether they exist or not.
        AddAssetSource(Folders, JoinFolder(ProjectFolder, "Q3Assets"), ExecutableFolder);
        AddAssetSource(Folders, JoinFolder(ProjectFolder, "../Q3Assets"), ExecutableFolder);
    }
    if (!ExecutableFolder.empty())
    {
        AddAssetSource(Folders, JoinFolder(ExecutableFolder, "Q3Assets"), ExecutableFolder);
        AddAssetSource(Folders, JoinFolder(ExecutableFolder, "../../../Q3Assets"), ExecutableFolder);
    }
    return Folders;
}

std::vector<std::string> ZvkListQ3AssetSources(const std::string& PreferredFolder, const std::string& ProjectFolder,
                                               const std::string& ExecutableFolder, const std::vector<std::string>& Installs)
{
    std::vector<std::string> Sources;
    // Goes in first, so a preferred folder that is also among the installs appears once, at the
    // front.
    AddAssetSource(Sources, PreferredFolder, ExecutableFolder);
    for (const std::string& Own : ZvkOwnQ3AssetFolders(ProjectFolder, ExecutableFolder))
        AddAssetSource(Sources, Own, ExecutableFolder);
    for (const std::string& Install : Installs)
        AddAssetSource(Sources, Install, ExecutableFolder);
    return Sources;
}

const std::string& ZvkGetQ3AssetStatus()
{
    static const std::string Default = "Q3 assets will load from this game or an optional installation.";
    // Both strings are static, so the returned reference stays valid, but it may show new text
    // after the next set. Setting an empty status brings the default back.
    return StatusText().empty() ? Default : StatusText();
}

void ZvkSetQ3AssetStatus(const std::string& Status)
{
    StatusText() = Status;
}
