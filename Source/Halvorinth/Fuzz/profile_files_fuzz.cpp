// libFuzzer target: any bytes as one of the profile folder's own files, read
// as the game reads them and then written back: identity.json,
// known_servers.json, a practice file and ui.json. The first byte picks the
// file.
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Pawn/Practice/ZvkPracticeStore.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// One folder for the whole run, emptied before every input (damaged files
// are kept aside, and those copies must not pile up) and removed at the end.
struct FFuzzFolder
{
    // mkdtemp fills in the X's in place, so it needs a writable string. If it fails, a fixed
    // folder name under the working directory is used.
    FFuzzFolder()
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "zvk-profile-fuzz-XXXXXX").string();
        Path = mkdtemp(Pattern.data()) ? Pattern : std::string("zvk-profile-fuzz");
    }
    // The error_code form reports a failure instead of throwing, and an exception leaving a
    // destructor would end the process.
    ~FFuzzFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }
    std::filesystem::path Path;
};

// The folder is made on the first call and removed when the static is destroyed at normal exit.
const std::filesystem::path& Folder()
{
    static const FFuzzFolder Made;
    return Made.Path;
}

// The folder must already exist. The stream closes at the end of its statement, so the file is
// complete before its path is returned.
std::string Place(const char* Name, const uint8_t* Data, size_t Size)
{
    const std::filesystem::path Path = Folder() / Name;
    std::ofstream(Path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    return Path.string();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    std::error_code Ignored;
    // Removing the whole folder, not just one file, keeps anything written for the last input from
    // reaching this one. It must be made again before Place() writes into it.
    std::filesystem::remove_all(Folder(), Ignored);
    std::filesystem::create_directories(Folder(), Ignored);
    const std::string Dir = Folder().string();
    const uint8_t* Bytes = Data + 1;
    // This may be 0, which gives an empty file.
    const size_t Length = Size - 1;
    std::string Error;
    // The remainder lets every first byte pick a file: 6 picks the practice file, 7 the settings.
    switch (Data[0] % 4)
    {
    case 0:
    {
        // The file has to be in place before Load() looks for it.
        Place("identity.json", Bytes, Length);
        FZvkPlayerIdentity Identity(Dir);
        Identity.Load();
        Identity.GetFingerprint();
        Identity.GetRecoveryCode();
        break;
    }
    case 1:
    {
        Place("known_servers.json", Bytes, Length);
        FZvkPlayerIdentity Identity(Dir);
        std::string First;
        // The same server is asked about before and after it is remembered, then once more under
        // another address.
        Identity.CheckKnownServer("harbour", "203.0.113.5:27960", First);
        Identity.RememberServer("harbour", "203.0.113.5:27960");
        Identity.CheckKnownServer("harbour", "203.0.113.6:27960", First);
        break;
    }
    case 2:
    {
        FZvkPracticeStore Store;
        if (!Store.Open(Place("practice-local.json", Bytes, Length)))
            break;
        // The keys are copied out first, so that no iterator into the root is in use while
        // SetPoint() works on the store. The limit of 16 bounds the work for one input.
        std::vector<std::string> Boards;
        if (Store.GetRoot().is_object())
            for (const auto& Item : Store.GetRoot().items())
                if (Boards.size() < 16)
                    Boards.push_back(Item.key());
        for (const std::string& Board : Boards)
        {
            FZvkPracticePoint Point;
            if (Store.FindPoint(Board, Point))
                Store.SetPoint(Board, &Point);
        }
        Store.Write(Error);
        break;
    }
    default:
    {
        Place("ui.json", Bytes, Length);
        FZvkUiSettings Store(Dir);
        FZvkUiSettingsData Settings = Store.Current();
        // Both switches are flipped rather than set, so the settings to be saved differ from the
        // ones read, whatever the file held.
        Settings.bReduceMotion = !Settings.bReduceMotion;
        Settings.Sounds.bDuck = !Settings.Sounds.bDuck;
        Settings.RecentEmoji.insert(Settings.RecentEmoji.begin(), "x");
        Store.Save(Settings, Error);
        Store.TakeNotice();
        break;
    }
    }
    return 0;
}
