#pragma once

#include <bit>
#include <cstdint>

// What the pawn is doing: racing, or a mode that takes the run's place.
enum class EZvkPawnMode : uint8_t
{
    // No other mode entered.
    Race,
    Spectate,
    Editor,
    Noclip,
    // A camera set at a point by the photo, lineup and crowd tools.
    Posed,
};

// The windows that stand over the mode and take the keyboard: the menus of
// the front end, the console and the chat input. Each opens and closes on
// its own; the console opens over the menus.
enum class EZvkPawnOverlay : uint8_t
{
    Menu,
    Console,
    Chat,
};

// The pawn's mode and the overlays over it.
//
// The modes are not exclusive as the game plays. The editor refuses to open
// while spectating, but spectating does not refuse the editor: an editor
// opened offline stays open when the player joins a server and spectates.
// A pose is taken over any mode, and only entering spectating or noclip
// ends it. Noclip never stands with spectating or the editor: each refuses
// the other, and spectating ends the flight. So each mode is entered and
// left on its own; Is asks whether one is entered, and Current names the
// one that leads, in the order the refusals name them: spectating, the
// editor, noclip, the pose.
class FZvkPawnMode
{
public:
    // Whether the mode is entered; Race when no other one is. Asked many
    // times a frame, so answered here.
    bool Is(EZvkPawnMode Mode) const
    {
        return Mode == EZvkPawnMode::Race ? Modes == 0 : ((Modes >> static_cast<uint8_t>(Mode)) & 1u) != 0;
    }
    // The entered mode that leads; Race when none is entered. The modes
    // lead in the order they are declared, and each one's bit is its value.
    EZvkPawnMode Current() const
    {
        return Modes == 0 ? EZvkPawnMode::Race : static_cast<EZvkPawnMode>(std::countr_zero(Modes));
    }
    bool HasOverlay(EZvkPawnOverlay Overlay) const { return ((Overlays >> static_cast<uint8_t>(Overlay)) & 1u) != 0; }
    bool AnyOverlay() const { return Overlays != 0; }
    // The console or the chat input: text is being typed.
    bool IsTyping() const { return HasOverlay(EZvkPawnOverlay::Console) || HasOverlay(EZvkPawnOverlay::Chat); }

    // Spectating ends noclip and the pose, noclip ends the pose; the editor
    // and the pose end nothing. Entering Race leaves every mode.
    void Enter(EZvkPawnMode Mode);
    // Leaving Race changes nothing.
    void Leave(EZvkPawnMode Mode);
    void Open(EZvkPawnOverlay Overlay);
    void Close(EZvkPawnOverlay Overlay);

private:
    uint8_t Modes = 0;
    uint8_t Overlays = 0;
};
