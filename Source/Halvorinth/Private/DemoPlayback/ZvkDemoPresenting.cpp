// Presenting a demo of the player's own to the joined server's audience,
// and joining another player's show.
#include "DemoPlayback/ZvkDemoPlayback.h"

#include "Demos/ZvkPlayerIdentitySource.h"
#include "ZvkAsciiText.h"

#include <algorithm>

namespace
{
constexpr int64_t SmallestPresentable = 33;
constexpr int64_t LargestPresentable = 8388608;
}

void FZvkDemoPlayback::SetPresentations(std::shared_ptr<IZvkDemoPresentations> InPresentations)
{
    // A null argument becomes the do-nothing implementation, so the methods below can call through
    // Presentations without a null check.
    Presentations = InPresentations ? std::move(InPresentations) : std::make_shared<FZvkNullDemoPresentations>();
}

// Every refusal that can be decided locally comes before the current playback is stopped, so a
// wrong id or an unreadable file leaves it running.
bool FZvkDemoPlayback::PresentDemo(std::string_view Id)
{
    StatusText.clear();
    if (!Presentations->AreAvailable())
    {
        SetStatus("Join a server that supports demo presentations first.");
        return false;
    }
    const std::vector<FZvkDemoInfo> Listed = ZvkListDemoFiles();
    const auto Found = std::find_if(Listed.begin(), Listed.end(), [Id](const FZvkDemoInfo& Info) { return ZvkEqualsIgnoreCase(Info.Meta.Id, Id); });
    if (Found == Listed.end() || Found->Meta.OwnerHash != ZvkDemoOwnerHash())
    {
        SetStatus("Only your own recordings can be presented.");
        return false;
    }
    std::vector<uint8_t> Bytes;
    FZvkDemoArchive Archive;
    std::string Error;
    // The cap applies while reading and the minimum afterwards; a file of 32 bytes is refused
    // here, before any parsing.
    const bool bRead = ZvkReadFileCapped(Found->Path, LargestPresentable, Bytes) && static_cast<int64_t>(Bytes.size()) >= SmallestPresentable;
    if (!bRead || !FZvkDemoArchive::FromBytes(Bytes, Archive, Error))
    {
        // Error is added only when the bytes were read and parsing failed; a failed read or a
        // wrong size shows the plain sentence.
        SetStatus("Cannot present this recording (8 MiB maximum). " + (bRead ? Error : std::string()));
        return false;
    }
    if (Player)
        Stop();
    // This must precede OpenDemo, which is handed the archive by move, because the metadata is
    // still needed here.
    if (!Presentations->StartPresentation(Archive.Meta, Bytes))
        return false;
    if (OpenDemo(std::move(Archive), EZvkDemoPlayerMode::Presenting))
        return true;
    // The show has already started on the server side, so a player that fails to open has to end
    // it again.
    Presentations->EndPresentation();
    return false;
}

bool FZvkDemoPlayback::WatchPresentation(std::string_view Id)
{
    if (!Presentations->AreAvailable())
        return false;
    const std::vector<std::pair<std::string, std::string>> Shows = Presentations->ListShows();
    // An empty list also ends here, since none_of is true for it.
    if (std::none_of(Shows.begin(), Shows.end(), [Id](const auto& Show) { return ZvkEqualsIgnoreCase(Show.first, Id); }))
        return false;
    if (Player)
        Stop();
    return Presentations->WatchPresentation(Id);
}

std::vector<std::pair<std::string, std::string>> FZvkDemoPlayback::ListPresentations() const
{
    return Presentations->AreAvailable() ? Presentations->ListShows() : std::vector<std::pair<std::string, std::string>>();
}
