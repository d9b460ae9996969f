/*
 * Feeds the race overlay from the pawn, its lobby client and the saved preferences, and turns the
 * overlay's requests into calls on the pawn. Most methods forward a single question. Those about
 * the server first ask OnlineClient and give null, an empty text or a shorter list when it has no
 * client. GetNetStats alone gathers data, copying it into a buffer that the host owns.
 */
#include "Game/RaceOverlay/Overlay/ZvkPawnOverlayHost.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <algorithm>

namespace
{
// A client that the pawn holds while offline counts as none, so one null test covers both cases.
const FZvkLobbyClient* OnlineClient(const AZvkPawn& Pawn) { return Pawn.IsOnline() ? Pawn.GetLobbyClient() : nullptr; }
}

double FZvkPawnOverlayHost::Now() const { return hv::FrameSeconds(); }

const FZvkLobbyVotes* FZvkPawnOverlayHost::GetVotes() const
{
    const FZvkLobbyClient* Client = OnlineClient(Pawn);
    // The pointer is borrowed from the client, and it is also null when an online client has no
    // votes object.
    return Client ? Client->Votes.get() : nullptr;
}

const FZvkVoteNotices* FZvkPawnOverlayHost::GetVoteAnswers() const { return &Pawn.Chat().GetVoteNotices(); }

const std::vector<FZvkChatLine>& FZvkPawnOverlayHost::GetChatLog() const { return Pawn.Chat().GetChatLog(); }

const std::vector<FZvkFinishFeedEntry>& FZvkPawnOverlayHost::GetFinishFeed() const { return Pawn.GetFinishFeed(); }

bool FZvkPawnOverlayHost::IsChatLineBlocked(const FZvkChatLine& Line) const { return Pawn.IsChatLineBlocked(Line); }

bool FZvkPawnOverlayHost::IsFrontEndOpen() const { return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu); }

// Console, chat and menu are separate flags of the pawn's mode, so more than one can be set at
// once.
bool FZvkPawnOverlayHost::IsConsoleOpen() const { return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console); }

bool FZvkPawnOverlayHost::IsChatOpen() const { return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Chat); }

bool FZvkPawnOverlayHost::IsQuickChat() const { return ZvkIsQuickChatOpen(Pawn); }

bool FZvkPawnOverlayHost::IsMapVoteVisible() const { return Pawn.IsMapVoteVisible(); }

bool FZvkPawnOverlayHost::HasDemoControls() const { return ZvkHasDemoControls(Pawn); }

// The overlay reads a negative value as no download and a value from 0 to 1 as the filled share of
// its bar.
double FZvkPawnOverlayHost::GetDownloadProgress() const { return Pawn.GetDownloadProgress(); }

std::string FZvkPawnOverlayHost::GetDownloadStatusText() const { return Pawn.GetDownloadStatusText(); }

const FZvkLagometerSamples* FZvkPawnOverlayHost::GetNetStats()
{
    const FZvkLobbyClient* Client = OnlineClient(Pawn);
    const FZvkLagometerGraph* Graph = Pawn.GetLagometerStats();
    // Both sources are needed: the graph gives the margins and the client the pings, so with
    // either missing there are no stats at all.
    if (!Client || !Graph)
        return nullptr;
    Samples.Margins.clear();
    for (const double Column : Graph->GetColumns())
        Samples.Margins.push_back(static_cast<float>(Column));
    Samples.Pings.clear();
    const std::vector<double>& Trips = Client->NetStats.RoundTrips;
    // Keeps only the newest trips that fit the graph: with five more than MostColumns the first
    // five are skipped. The size is tested before the subtraction because an unsigned difference
    // would wrap on a short list.
    const size_t First = Trips.size() > FZvkLagometerGraph::MostColumns ? Trips.size() - FZvkLagometerGraph::MostColumns : 0;
    for (size_t Index = First; Index < Trips.size(); ++Index)
    {
        // Round trips are kept in seconds: 0.045 becomes 45 ms with mark 0, while 1.2 becomes 1200
        // ms and gets mark 2, as does anything from 1000 ms up.
        const float Milliseconds = static_cast<float>(Trips[Index] * 1000.0);
        Samples.Pings.push_back({Milliseconds, static_cast<uint8_t>(Milliseconds >= 1000.0f ? 2 : 0)});
    }
    // A value of -1 says that no ping is waiting for its answer.
    Samples.OldestPendingPing = Client->PendingPings.empty() ? -1.0 : Client->PendingPings.front();
    return &Samples;
}

std::string FZvkPawnOverlayHost::GetNetReadout() const
{
    const FZvkLobbyClient* Client = OnlineClient(Pawn);
    return Client ? Client->NetStats.Readout.FormatReadout(Now()) : std::string();
}

bool FZvkPawnOverlayHost::ShowsFrameRate() const { return FZvkLocalProfile::Get().GetPreferences().showFPS; }

int32_t FZvkPawnOverlayHost::GetSpeedometerLayout() const { return FZvkLocalProfile::Get().GetPreferences().speedometerLayout; }

// Global where the server offers network chat, the server always, the map's
// where it offers map chat with map sessions.
std::vector<int32_t> FZvkPawnOverlayHost::ListChatChannels() const
{
    const FZvkLobbyClient* Client = OnlineClient(Pawn);
    std::vector<int32_t> Channels;
    if (Client && Client->Features.bNetworkChat)
        Channels.push_back(FZvkChatChannels::Global);
    // Added without a condition, so the list is never empty; offline it holds this channel alone.
    Channels.push_back(FZvkChatChannels::Server);
    if (Client && Client->Features.bMapChat && Client->Features.bMapSessions)
        Channels.push_back(FZvkChatChannels::Map);
    return Channels;
}

int32_t FZvkPawnOverlayHost::GetChatChannel() const { return Pawn.Chat().Channels().GetCurrent(); }

void FZvkPawnOverlayHost::SetPublicChatChannel(int32_t Channel)
{
    // Both flags are written on each call, so choosing one channel drops the other, and any
    // channel besides these two clears both.
    FZvkChatChannels& Channels = Pawn.Chat().Channels();
    Channels.bGlobal = Channel == FZvkChatChannels::Global;
    Channels.bMap = Channel == FZvkChatChannels::Map;
}

// The menu key's word closes the chat as Escape does; a console over the
// chat goes first, and the chat's flag with it.
void FZvkPawnOverlayHost::CloseChat()
{
    if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console))
        Pawn.CloseConsole();
    Pawn.menu();
}

void FZvkPawnOverlayHost::OpenChatWindow() { ZvkOpenChatWindow(Pawn); }

void FZvkPawnOverlayHost::ToggleConsole() { Pawn.ToggleConsole(); }

void FZvkPawnOverlayHost::CloseConsole() { Pawn.CloseConsole(); }

void FZvkPawnOverlayHost::CloseFrontEnd() { Pawn.SetFrontEndOpen(false, false); }

std::string FZvkPawnOverlayHost::GetChatKeyHint() const
{
    const hv::FZvkKey Key = FZvkLocalProfile::Get().GetPreferences().GetActionKey("Chat");
    // An unbound chat action gives an empty hint rather than the display name of an invalid key.
    return Key.IsValid() ? Key.GetDisplayName() : std::string();
}
