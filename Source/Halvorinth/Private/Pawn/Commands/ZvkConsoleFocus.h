#pragma once

#include <cstdint>
#include <memory>

class AZvkPawn;

namespace hv
{
class Widget;
enum class InputMode : uint8_t;
}

// The widget kit's keyboard focus as the console borrows it: the widget
// that held it when the console opened gets it back when it closes. Where
// nothing draws widgets there is no focus to keep.
class FZvkSavedFocus
{
public:
    void Save();
    // False when nothing was saved or the widget is gone.
    bool Restore();
    void Forget() { Saved.reset(); }
    bool IsAlive() const { return !Saved.expired(); }
    // No widget keeps the keyboard: the game's view has it.
    static void GiveKeyboardToGame();

private:
    std::weak_ptr<hv::Widget> Saved;
};

// Where the keyboard goes as the console closes: to the map vote while it
// shows; over an open menu to the widget that had it (else the main menu,
// else the quick menu); otherwise to the game. The saved focus is forgotten.
void ZvkReturnConsoleKeyboard(AZvkPawn& Pawn, FZvkSavedFocus& Saved);

// The player controller's share of the input, with the cursor shown unless
// the game alone has it; the window's mouse capture follows both. Without a
// controller they stay as they are.
void ZvkSetPlayerInputMode(AZvkPawn& Pawn, hv::InputMode Mode);
