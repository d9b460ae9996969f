#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The lobby client's admin requests, as the /admin command hands them on.
class IZvkLobbyAdmin
{
public:
    virtual ~IZvkLobbyAdmin() = default;
    // False when the request was refused (a password or names too long).
    virtual bool AdminLogin(const std::string& Password) = 0;
    virtual void AdminLogout() = 0;
    virtual void AdminMap(const std::string& Course) = 0;
    virtual void AdminTime(int32_t Minutes) = 0;
    virtual void AdminCancelVote() = 0;
    virtual void AdminKick(const std::string& Name) = 0;
    virtual void AdminStopPresentation(const std::string& ShowId) = 0;
    virtual bool AdminClaim(const std::string& Name, const std::string& Player, bool bAllRecords) = 0;
    virtual void AdminRelease(const std::string& Name) = 0;
    virtual void AdminHide(const std::string& Name, bool bHide) = 0;
    virtual void AdminBan(const std::string& Name, bool bBan) = 0;
};

// Sends nothing: the server's admin messages are not spoken yet.
class FZvkNullLobbyAdmin final : public IZvkLobbyAdmin
{
public:
    bool AdminLogin(const std::string&) override { return false; }
    void AdminLogout() override {}
    void AdminMap(const std::string&) override {}
    void AdminTime(int32_t) override {}
    void AdminCancelVote() override {}
    void AdminKick(const std::string&) override {}
    void AdminStopPresentation(const std::string&) override {}
    bool AdminClaim(const std::string&, const std::string&, bool) override { return false; }
    void AdminRelease(const std::string&) override {}
    void AdminHide(const std::string&, bool) override {}
    void AdminBan(const std::string&, bool) override {}
};

// What the command needs to know of the session.
struct FZvkAdminContext
{
    bool bOnline = false;
    bool bOffersAdmin = false;
    bool bOffersIdentity = false;
    bool bOffersPresenting = false;
    bool bIdentified = false;
    // A course id for what the player typed (ids, then titles); empty when
    // nothing matches.
    std::string (*ResolveCourseId)(std::string_view Typed) = nullptr;
};

// Runs one /admin line (the text after the command word). Returns the
// reply for the console, empty when the request went to the server.
std::string ZvkHandleAdminCommand(std::string_view Text, const FZvkAdminContext& Context, IZvkLobbyAdmin& Lobby);

// The name and player of a claim, and whether all times move too.
struct FZvkClaimArgs
{
    std::string Name;
    std::string Player;
    bool bAll = false;
};
bool ZvkParseClaimArgs(std::string_view Text, FZvkClaimArgs& OutArgs);

// The chat entry's length limit for the text typed so far.
int32_t ZvkChatInputLimit(std::string_view Typed);
