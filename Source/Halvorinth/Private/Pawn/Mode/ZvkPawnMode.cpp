/*
 * Keeps modes and overlays as bits in two separate fields, so neither can disturb the other. Enter
 * first drops the modes that cannot stand with the new one, then sets its bit.
 */
#include "Game/Pawn/Public/ZvkPawnMode.h"

namespace
{
// Race has no bit: it is the absence of the others.
uint8_t ModeBit(EZvkPawnMode Mode)
{
    return Mode == EZvkPawnMode::Race ? 0 : static_cast<uint8_t>(1u << static_cast<uint8_t>(Mode));
}

uint8_t OverlayBit(EZvkPawnOverlay Overlay)
{
    return static_cast<uint8_t>(1u << static_cast<uint8_t>(Overlay));
}
}

void FZvkPawnMode::Enter(EZvkPawnMode Mode)
{
    switch (Mode)
    {
    case EZvkPawnMode::Race:
        Modes = 0;
        return;
    case EZvkPawnMode::Spectate:
        Leave(EZvkPawnMode::Noclip);
        Leave(EZvkPawnMode::Posed);
        break;
    case EZvkPawnMode::Noclip:
        // Spectate and Editor stay set under noclip.
        Leave(EZvkPawnMode::Posed);
        break;
    case EZvkPawnMode::Editor:
    case EZvkPawnMode::Posed:
        break;
    }
    Modes |= ModeBit(Mode);
}

void FZvkPawnMode::Leave(EZvkPawnMode Mode)
{
    // For Race the bit is 0, so the mask keeps everything and nothing changes.
    Modes &= static_cast<uint8_t>(~ModeBit(Mode));
}

void FZvkPawnMode::Open(EZvkPawnOverlay Overlay)
{
    Overlays |= OverlayBit(Overlay);
}

void FZvkPawnMode::Close(EZvkPawnOverlay Overlay)
{
    Overlays &= static_cast<uint8_t>(~OverlayBit(Overlay));
}
