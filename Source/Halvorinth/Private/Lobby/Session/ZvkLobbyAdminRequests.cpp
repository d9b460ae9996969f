/*
 * Carries admin requests from the command handler to the lobby client, and describes the
 * connection to that handler. Each request is a plain forward to the client, which must outlive
 * the object. Login and claim hand the client's result back; the others return nothing.
 */
#include "Game/Lobby/Public/ZvkLobbyAdminRequests.h"

#include "Game/Console/Public/ZvkResolveCourseId.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

// A request the client does not queue (too long, or the connection went)
// has nothing more to say: the server's answer is what the player sees.
bool FZvkLobbyAdminRequests::AdminLogin(const std::string& Password) { return Client.AdminLogin(Password); }
void FZvkLobbyAdminRequests::AdminLogout() { Client.AdminLogout(); }
void FZvkLobbyAdminRequests::AdminMap(const std::string& Course) { Client.AdminMap(Course); }
void FZvkLobbyAdminRequests::AdminTime(int32_t Minutes) { Client.AdminTime(Minutes); }
void FZvkLobbyAdminRequests::AdminCancelVote() { Client.AdminCancelVote(); }
void FZvkLobbyAdminRequests::AdminKick(const std::string& Name) { Client.AdminKick(Name); }
void FZvkLobbyAdminRequests::AdminStopPresentation(const std::string& ShowId) { Client.AdminStopPresentation(ShowId); }
bool FZvkLobbyAdminRequests::AdminClaim(const std::string& Name, const std::string& Player, bool bAllRecords)
{
    return Client.AdminClaim(Name, Player, bAllRecords);
}
void FZvkLobbyAdminRequests::AdminRelease(const std::string& Name) { Client.AdminRelease(Name); }
void FZvkLobbyAdminRequests::AdminHide(const std::string& Name, bool bHide) { Client.AdminHide(Name, bHide); }
void FZvkLobbyAdminRequests::AdminBan(const std::string& Name, bool bBan) { Client.AdminBan(Name, bBan); }

// Accepts a null client. Until the client is both connected and welcomed, the context keeps its
// defaults apart from the course resolver, so server features are read only after the welcome.
FZvkAdminContext ZvkAdminContextOf(const FZvkLobbyClient* Client)
{
    FZvkAdminContext Context;
    // Set before the early return, so course names can be resolved offline too.
    Context.ResolveCourseId = [](std::string_view Typed) { return ZvkResolveCourseId(Typed); };
    if (!Client || !Client->bConnected || !Client->bWelcomed)
        return Context;
    Context.bOnline = true;
    Context.bOffersAdmin = Client->Features.bAdmin;
    Context.bOffersIdentity = Client->Features.bIdentity;
    Context.bOffersPresenting = Client->Features.bPresenting;
    Context.bIdentified = Client->bIdentityActive;
    return Context;
}
