#pragma once

#include <cstdint>
#include <memory>

class AZvkPawn;
class FZvkWindowManager;
class IZvkMessengerWindows;
class IZvkOverlayChatWindow;
namespace hv
{
class Widget;
}

// The race chat's window body over a pawn, for the front end to place in
// its desktop chat window; it answers the input windows' chat questions.
class IZvkChatWindow
{
public:
    virtual ~IZvkChatWindow() = default;

    virtual std::shared_ptr<hv::Widget> GetBody() const = 0;
    // The chat closed: the selection ends.
    virtual void CloseOverlayChat() = 0;
    // Quietly, when a temporary channel is undone.
    virtual void ApplyOverlayChatChannel(int32_t Channel) = 0;
    // Rows and people again as the pawn now says.
    virtual void ResyncOverlayChat() = 0;
    // An entry of the chat holds the keyboard.
    virtual bool IsTextInputBusy() const = 0;
    // The one-line chat over the race, on the same channel as the body.
    virtual std::shared_ptr<hv::Widget> GetQuickChat() const = 0;
    // The body and the quick field as the race overlay places them.
    virtual std::shared_ptr<IZvkOverlayChatWindow> GetOverlayChat() const = 0;
    // The private channel talks through the Messenger's client and takes
    // its recipient from the conversation windows on the desktop; both are
    // held weakly.
    // The private channel: offered (the server carries private messages),
    // in use, and chosen as a tab would choose a channel.
    virtual bool CanUsePrivateChat() const = 0;
    virtual bool IsPrivateMode() const = 0;
    virtual void SetOverlayChatChannel(int32_t Channel) = 0;
    virtual void BindMessenger(const std::shared_ptr<IZvkMessengerWindows>& Messenger, const std::shared_ptr<FZvkWindowManager>& Manager) = 0;
};

// Lives no longer than the pawn it is made for.
std::shared_ptr<IZvkChatWindow> ZvkMakeChatWindow(AZvkPawn& Pawn);
