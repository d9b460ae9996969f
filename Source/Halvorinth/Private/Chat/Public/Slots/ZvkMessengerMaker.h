#pragma once

#include <functional>
#include <memory>
#include <string>

class FZvkLobbyClient;
class FZvkPrivateMessages;
class FZvkWindowManager;

// The desktop's Messenger: the private-message client on the lobby
// connection, the "Win.Online" window (registered closed) and the
// conversation windows it opens.
class IZvkMessengerWindows
{
public:
    virtual ~IZvkMessengerWindows() = default;
    // Once a frame, with the monotonic clock.
    virtual void Tick(double Now) = 0;
    // A conversation window holds the keyboard: game keys wait.
    virtual bool IsConversationFocused() const = 0;
    // Opens, or brings forward, the conversation with a racer.
    virtual void OpenConversation(const std::string& Fingerprint) = 0;
    // The private-message client the windows show.
    virtual std::shared_ptr<FZvkPrivateMessages> GetMessages() const = 0;
};

struct FZvkMessengerHooks
{
    // "Join", "Spectate", "Info" on a racer's fingerprint.
    std::function<void(const std::string& Action, const std::string& Fingerprint)> OnRacerAction;
    std::function<void()> OnChooseServer;
    // The client's sentences for the player.
    std::function<void(const std::string&)> OnNotice;
};

std::shared_ptr<IZvkMessengerWindows> ZvkOpenMessengerWindows(const std::shared_ptr<FZvkWindowManager>& Manager, FZvkLobbyClient* Lobby,
                                                              const std::string& ProfileDir, FZvkMessengerHooks Hooks);
