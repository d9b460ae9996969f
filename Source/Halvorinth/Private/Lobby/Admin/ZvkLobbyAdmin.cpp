// Admin commands and the map ratings requests of the lobby client: when
// each may go out and what it carries. The server's answers are handled
// by the dispatcher and the ratings cache.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Demos/Public/ZvkDemoMeta.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Services/ZvkClock.h"

namespace
{
// Cleaned of control and bidirectional characters, cut, then trimmed.
std::string CleanArgument(const std::string& Text) { return ZvkTrimSpaces(ZvkSanitizeText(Text, 64)); }
}

// Writes the type and command first and the command's own members after them, so a member with
// either of those names would replace the value set here.
bool FZvkLobbyClient::SendAdminCommand(const char* Command, const hv::FZvkJson& Members)
{
    hv::FZvkJson Message = hv::FZvkJson::object();
    Message["type"] = "admin";
    Message["command"] = Command;
    for (const auto& [Key, Value] : Members.items())
        Message[Key] = Value;
    return SendAdminJson(Message);
}

// Shared by the commands whose only argument is a name. A name of blanks and control characters is
// empty once cleaned, and then nothing is sent.
bool FZvkLobbyClient::SendAdminName(const char* Command, const std::string& Name)
{
    const std::string Clean = CleanArgument(Name);
    return !Clean.empty() && SendAdminCommand(Command, hv::FZvkJson{{"name", Clean}});
}

bool FZvkLobbyClient::AdminLogin(const std::string& Password)
{
    // Counted in code points and not bytes, so 256 accented letters pass although they take 512
    // bytes in UTF-8. The password is sent as typed, because cleaning or trimming could change it.
    const size_t Length = ZvkCodePointCount(Password);
    return Length >= 1 && Length <= 256 && SendAdminCommand("login", hv::FZvkJson{{"password", Password}});
}

bool FZvkLobbyClient::AdminLogout() { return SendAdminCommand("logout", hv::FZvkJson::object()); }
bool FZvkLobbyClient::AdminKick(const std::string& Name) { return SendAdminName("kick", Name); }
bool FZvkLobbyClient::AdminBan(const std::string& Name, bool bBan) { return SendAdminName(bBan ? "ban" : "unban", Name); }
bool FZvkLobbyClient::AdminHide(const std::string& Name, bool bHide) { return SendAdminName(bHide ? "hide" : "unhide", Name); }
bool FZvkLobbyClient::AdminRelease(const std::string& Name) { return SendAdminName("release", Name); }

bool FZvkLobbyClient::AdminClaim(const std::string& Name, const std::string& Player, bool bAll)
{
    const std::string CleanName = CleanArgument(Name);
    const std::string CleanPlayer = CleanArgument(Player);
    // Both names are tested after cleaning, so a player given as a single blank refuses the whole
    // command.
    if (CleanName.empty() || CleanPlayer.empty())
        return false;
    hv::FZvkJson Members = {{"name", CleanName}, {"player", CleanPlayer}};
    // Without bAll the member is left out altogether rather than sent with another value.
    if (bAll)
        Members["records"] = "all";
    return SendAdminCommand("claim", Members);
}

// The course goes through the same cleaning as a name; whether the server has it is not checked
// here.
bool FZvkLobbyClient::AdminMap(const std::string& Course)
{
    const std::string Clean = CleanArgument(Course);
    return !Clean.empty() && SendAdminCommand("map", hv::FZvkJson{{"course", Clean}});
}

bool FZvkLobbyClient::AdminTime(int32_t Minutes)
{
    // Both limits are included, and a value outside them is refused rather than moved to the
    // nearest one: 180 is sent, 181 is not.
    return Minutes >= 1 && Minutes <= 180 && SendAdminCommand("time", hv::FZvkJson{{"minutes", Minutes}});
}

bool FZvkLobbyClient::AdminCancelVote() { return SendAdminCommand("cancelvote", hv::FZvkJson::object()); }

bool FZvkLobbyClient::AdminStopPresentation(const std::string& PresentationId)
{
    // This command has conditions of its own beyond those of the others: an active identity and
    // the presenting feature. The id must already have the form of a demo id, so it is sent
    // without cleaning.
    if (!bWelcomed || !bIdentityActive || !Features.bPresenting || !ZvkIsDemoId(PresentationId))
        return false;
    return SendAdminJson(hv::FZvkJson{{"type", "admin"}, {"id", PresentationId}, {"command", "present_stop"}});
}

// The gate for the ratings calls below; while it is false they neither queue nor send anything.
bool FZvkLobbyClient::OffersMapRatings() const { return bWelcomed && Features.Offers("map_ratings"); }

void FZvkLobbyClient::RefreshMapRating(const std::string& CourseId, bool bForce) { RefreshMapRatings({CourseId}, bForce); }

void FZvkLobbyClient::RefreshMapRatings(const std::vector<std::string>& CourseIds, bool bForce)
{
    if (!OffersMapRatings())
        return;
    // Request notes the courses and MakeRequest decides whether a message is due now. When it
    // gives none, TickMapRatings asks again later.
    MapRatings.Request(CourseIds, bForce);
    if (const std::optional<hv::FZvkJson> Request = MapRatings.MakeRequest(hv::MonotonicSeconds()))
        SendJson(*Request);
}

// Returns copies of the ids in the order of ServerCourses, so the list stays valid when the
// courses change.
std::vector<std::string> FZvkLobbyClient::GetServerCourseIds() const
{
    std::vector<std::string> Ids;
    Ids.reserve(ServerCourses.size());
    for (const FZvkCourseDescriptor& Course : ServerCourses)
        Ids.push_back(Course.Id);
    return Ids;
}

bool FZvkLobbyClient::SetMapRating(const std::string& CourseId, int32_t Stars)
{
    if (!OffersMapRatings() || !bIdentityActive)
        return false;
    // The range of Stars is not checked here; a request that the ratings cache declines to make
    // ends in false.
    const std::optional<hv::FZvkJson> Request = MapRatings.MakeSetRequest(CourseId, Stars, hv::MonotonicSeconds());
    if (!Request)
        return false;
    // Noted before the send, because Generation may change during it. The call then returns false,
    // although the request had been made and handed to SendJson.
    const uint64_t Started = Generation;
    SendJson(*Request);
    return Generation == Started;
}

// Now must come from the same clock as hv::MonotonicSeconds, since the other calls give the
// ratings cache their times from it.
void FZvkLobbyClient::TickMapRatings(double Now)
{
    if (!OffersMapRatings())
        return;
    if (const std::optional<hv::FZvkJson> Request = MapRatings.MakeRequest(Now))
        SendJson(*Request);
}
