#pragma once
// The private-message window: it takes a "/msg" or "/r" line from the console.
#include <string>

class IZvkPrivateMessageWindow
{
public:
    virtual ~IZvkPrivateMessageWindow() = default;
    // bConfirmInConsole: the window answers in the console as well.
    virtual void SendCommand(const std::string& Prefix, const std::string& Rest, bool bConfirmInConsole) = 0;
};

// Does nothing: the private-message window is not in this build, so no
// private message leaves.
class FZvkNullPrivateMessageWindow final : public IZvkPrivateMessageWindow
{
public:
    void SendCommand(const std::string&, const std::string&, bool) override {}
};
