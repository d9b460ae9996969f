/*
 * Puts the lobby client behind the abstract admin interface, so code that issues admin requests
 * can depend on the interface alone; the object holds no state beyond its reference to the client.
 */
#pragma once

#include "Game/Lobby/Public/Slots/ZvkAdminCommand.h"

class FZvkLobbyClient;

// The /admin command's requests, sent as the lobby client's admin messages.
class FZvkLobbyAdminRequests final : public IZvkLobbyAdmin
{
public:
    explicit FZvkLobbyAdminRequests(FZvkLobbyClient& InClient) : Client(InClient) {}

    // Only this and AdminClaim return a result; the other requests give their caller no sign of
    // whether they went out.
    bool AdminLogin(const std::string& Password) override;
    void AdminLogout() override;
    void AdminMap(const std::string& Course) override;
    void AdminTime(int32_t Minutes) override;
    void AdminCancelVote() override;
    void AdminKick(const std::string& Name) override;
    void AdminStopPresentation(const std::string& ShowId) override;
    bool AdminClaim(const std::string& Name, const std::string& Player, bool bAllRecords) override;
    void AdminRelease(const std::string& Name) override;
    void AdminHide(const std::string& Name, bool bHide) override;
    void AdminBan(const std::string& Name, bool bBan) override;

private:
    // Not owned: the reference does not extend the client's life, so this object must not be used
    // after the client is destroyed, and it cannot be pointed at another client.
    FZvkLobbyClient& Client;
};

// The session facts the command checks first.
FZvkAdminContext ZvkAdminContextOf(const FZvkLobbyClient* Client);
