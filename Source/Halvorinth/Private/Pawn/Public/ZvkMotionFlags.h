#pragma once

#include <cstdint>

// Motion the lobby state line and the own figure read after every tick.
struct FZvkMotionFlags
{
    uint8_t JumpCount = 0;
    bool bGrounded = false;
    bool bSurfing = false;
    bool bSurfingLeft = false;
    bool bGroundedSinceRead = false;
    bool bSurfedSinceRead = false;
    bool bLastSurfLeft = false;
};
