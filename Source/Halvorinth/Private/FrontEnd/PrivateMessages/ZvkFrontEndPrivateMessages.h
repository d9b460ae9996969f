#pragma once

#include "Game/Pawn/Public/ZvkPawn.h"

#include <functional>
#include <memory>
#include <string>

class FZvkPrivateMessages;
class FZvkWindowManager;
class IZvkMessengerWindows;

// The pawn's private messages through the Messenger's client: "/msg" and
// "/r" lines from the chat or the console, and conversations opened on a
// racer. Every refusal is a sentence: a notice for the chat, a console line
// for the console.
class FZvkFrontEndPrivateMessages final : public IZvkPrivateMessageWindow
{
public:
    using FMessages = std::function<std::shared_ptr<FZvkPrivateMessages>()>;
    using FOpenWindow = std::function<bool(const std::string& Fingerprint)>;

    // Either may be empty or give nothing: private messages are then not
    // available, and no window opens.
    FZvkFrontEndPrivateMessages(AZvkPawn& InPawn, FMessages InMessages, FOpenWindow InOpenWindow);

    void SendCommand(const std::string& Prefix, const std::string& Rest, bool bConfirmInConsole) override;
    bool OpenConversation(const std::string& Fingerprint, const std::string& Name) override;
    bool FindPresence(const std::string& Fingerprint, FZvkNetworkPresence& Out) const override;
    bool IsBlocked(const std::string& Fingerprint) const override;

    // Whether the last command went out.
    bool bLastSent = false;

private:
    std::shared_ptr<FZvkPrivateMessages> Available() const;
    void Report(const std::string& Text, bool bInConsole);

    AZvkPawn& Pawn;
    FMessages Messages;
    FOpenWindow OpenWindow;
};

// A window was closed or minimised: when it was the last conversation
// window open over the race, the keyboard and mouse go back to the game.
void ZvkOnConversationWindowGone(AZvkPawn& Pawn, const FZvkWindowManager& Manager, const std::string& Id);

// Gives the pawn private messages through the Messenger, and the game its
// input back as conversation windows go.
void ZvkBindPrivateMessages(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager, const std::shared_ptr<IZvkMessengerWindows>& Messenger);
