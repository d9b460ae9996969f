/*
 * Opens the music player and messenger windows for one pawn and holds them until Close. Open fills
 * the handles that Tick and the focus query use; with no messenger, Tick does nothing and the
 * query answers false. The free function at the end uses none of that state.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndDesktopWindows.h"

#include "Game/Chat/Public/Slots/ZvkMessengerMaker.h"
#include "Game/CoursePicker/Public/Slots/ZvkMusicPlayerMaker.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/PrivateMessages/ZvkFrontEndPrivateMessages.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

void FZvkFrontEndDesktopWindows::Open(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager)
{
    if (!Manager)
        return;
    Music = ZvkOpenMusicPlayerWindow(*Manager, Pawn);
    FZvkMessengerHooks Hooks;
    // The hooks capture this raw pointer, so the pawn must outlive whatever still holds them.
    AZvkPawn* Owner = &Pawn;
    Hooks.OnRacerAction = [Owner](const std::string& Action, const std::string& Fingerprint) { Owner->RacerAction(Action, Fingerprint); };
    Hooks.OnChooseServer = [Owner] { Owner->OpenFrontEndWindow("servers"); };
    Hooks.OnNotice = [Owner](const std::string& Text) { Owner->PostNotice("SYSTEM", Text, true, true); };
    Messenger = ZvkOpenMessengerWindows(Manager, Pawn.GetLobbyClient(), FZvkLocalProfile::GetProfileDir(), std::move(Hooks));
    ZvkBindPrivateMessages(Pawn, Manager, Messenger);
    BoundPawn = &Pawn;
}

void FZvkFrontEndDesktopWindows::Tick(double Now)
{
    if (Messenger)
        Messenger->Tick(Now);
}

bool FZvkFrontEndDesktopWindows::IsConversationFocused() const { return Messenger && Messenger->IsConversationFocused(); }

void FZvkFrontEndDesktopWindows::Close()
{
    // Detach the pawn while the messenger still exists. Clearing BoundPawn afterwards makes a
    // second Close skip this step.
    if (BoundPawn)
        BoundPawn->PrivateMessages.Set(nullptr);
    BoundPawn = nullptr;
    Messenger.reset();
    Music.reset();
}

void ZvkOpenFrontEndWindow(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager, std::string_view Key)
{
    // Case is ignored, so "Music" passes, while "servers" returns with nothing opened.
    if (!hv::ZvkEqualsIgnoreCase(Key, "music"))
        return;
    Pawn.OpenFrontEndWindow("music");
    if (Manager && Manager->HasWindow("Win.Music"))
        Manager->RestoreWindow("Win.Music", false);
}
