/*
 * Adds and undoes saved positions at the front of a deque and trims it at the back.
 */
#include "Game/Pawn/Practice/ZvkSavedPositionStack.h"

void FZvkSavedPositionStack::Push(FZvkSavedPosition Position)
{
    Newest.push_front(std::move(Position));
    if (Newest.size() > static_cast<size_t>(MostPositions))
        Newest.pop_back();
}

bool FZvkSavedPositionStack::Undo()
{
    // Undo never empties the stack.
    if (Newest.size() < 2)
        return false;
    Newest.pop_front();
    return true;
}
