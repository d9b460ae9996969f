/*
 * Folds each tick's state into two separate sets of marks, so one reader can clear its own without
 * losing the other's.
 */
#include "Game/Pawn/Motion/ZvkPawnMotion.h"

namespace
{
void NoteMarks(FZvkMotionFlags& Flags, const zvk_player_state& State)
{
    const bool bOnGround = State.walking != 0;
    const bool bSurfing = State.ground_plane != 0 && !bOnGround && State.rail < 0;
    // Sign of the horizontal cross product: normal (1, 0) with velocity (0, -300) gives -300, so
    // left.
    const bool bLeft = State.ground_normal[0] * State.velocity[1] - State.ground_normal[1] * State.velocity[0] < 0.0f;
    // Needs the previous tick's bGrounded, so it must run before the update below.
    if (Flags.bGrounded && !bOnGround && State.velocity[2] > 0.0f)
        ++Flags.JumpCount;
    Flags.bGrounded = bOnGround;
    Flags.bSurfing = bSurfing;
    Flags.bGroundedSinceRead |= bOnGround;
    if (bSurfing)
    {
        Flags.bSurfedSinceRead = true;
        Flags.bLastSurfLeft = bLeft;
        Flags.bSurfingLeft = bLeft;
    }
    else
        Flags.bSurfingLeft = false;
}
}

void FZvkPawnMotion::NoteTick(const zvk_player_state& State)
{
    NoteMarks(LobbyMarks, State);
    NoteMarks(FigureMarks, State);
}
