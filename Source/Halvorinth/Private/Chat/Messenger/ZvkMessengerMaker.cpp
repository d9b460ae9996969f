/*
 * Builds the private message store and the messenger window on top of it, then hands both out
 * behind one interface. The returned object shares ownership of the two and forwards each call to
 * one of them.
 */
#include "Game/Chat/Public/Slots/ZvkMessengerMaker.h"

#include "Game/Chat/Messenger/ZvkImWindows.h"

namespace
{
class FMessengerWindows final : public IZvkMessengerWindows
{
public:
    // Both pointers are filled in by ZvkOpenMessengerWindows before the object is returned; the
    // methods use them unchecked.
    std::shared_ptr<FZvkPrivateMessages> Messages;
    std::shared_ptr<FZvkMessenger> Messenger;

    void Tick(double Now) override { Messages->TickIfDue(Now); }
    bool IsConversationFocused() const override { return Messenger->IsAnyConversationFocused(); }
    void OpenConversation(const std::string& Fingerprint) override { Messenger->OpenConversation(Fingerprint, true); }
    std::shared_ptr<FZvkPrivateMessages> GetMessages() const override { return Messages; }
};
}

std::shared_ptr<IZvkMessengerWindows> ZvkOpenMessengerWindows(const std::shared_ptr<FZvkWindowManager>& Manager, FZvkLobbyClient* Lobby,
                                                              const std::string& ProfileDir, FZvkMessengerHooks Hooks)
{
    auto Made = std::make_shared<FMessengerWindows>();
    Made->Messages = FZvkPrivateMessages::Create(Lobby, ProfileDir);
    // An unset hook is left out, so the list gains no empty entry.
    if (Hooks.OnNotice)
        Made->Messages->OnNotice.push_back(Hooks.OnNotice);
    Made->Messenger = FZvkMessenger::OpenWindow(Manager, Made->Messages);
    Made->Messenger->RacerAction = std::move(Hooks.OnRacerAction);
    Made->Messenger->ChooseServer = std::move(Hooks.OnChooseServer);
    return Made;
}
