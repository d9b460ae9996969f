#pragma once
// The private-message window: it takes a "/msg" or "/r" line from the chat
// or the console, and opens conversations with other racers.
#include <string>

// A racer the network's presence list knows, wherever they race.
struct FZvkNetworkPresence
{
    std::string Name;
    // Empty while they are on no server.
    std::string Server;
};

class IZvkPrivateMessageWindow
{
public:
    virtual ~IZvkPrivateMessageWindow() = default;
    // bConfirmInConsole: the answers go to the console rather than the notices.
    virtual void SendCommand(const std::string& Prefix, const std::string& Rest, bool bConfirmInConsole) = 0;
    // False, having said why where the player can see it, when no window opened.
    virtual bool OpenConversation(const std::string& /*Fingerprint*/, const std::string& /*Name*/) { return false; }
    virtual bool FindPresence(const std::string& /*Fingerprint*/, FZvkNetworkPresence& /*Out*/) const { return false; }
    virtual bool IsBlocked(const std::string& /*Fingerprint*/) const { return false; }
};

// Does nothing: the private-message window is not in this build, so no
// private message leaves.
class FZvkNullPrivateMessageWindow final : public IZvkPrivateMessageWindow
{
public:
    void SendCommand(const std::string&, const std::string&, bool) override {}
};
