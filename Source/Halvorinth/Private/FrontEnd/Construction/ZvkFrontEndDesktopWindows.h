#pragma once

#include <memory>
#include <string_view>

class AZvkPawn;
class FZvkWindowManager;
class IZvkMessengerWindows;

// The long-lived desktop windows beside the menus: the music player and the
// Messenger with the private-message client behind it.
struct FZvkFrontEndDesktopWindows
{
    std::shared_ptr<IZvkMessengerWindows> Messenger;
    // What the music player reads the pawn through; dropped before the pawn.
    std::shared_ptr<void> Music;

    void Open(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager);
    void Tick(double Now);
    // A conversation window holds the keyboard: game keys wait.
    bool IsConversationFocused() const;
    void Close();

private:
    AZvkPawn* BoundPawn = nullptr;
};

// A start-menu window entry: "music" opens the front end beside the race
// and brings HalvAmp forward.
void ZvkOpenFrontEndWindow(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager, std::string_view Key);
