/*
 * Respells a board in place, loadout first: an unknown loadout leaves it untouched, an unknown
 * course or mode leaves that field empty.
 */
#include "Game/Profile/Store/ZvkRunHistoryBoard.h"

#include "Game/Profile/Public/ZvkCourseNames.h"

#include <utility>

bool ZvkNormalizeBoard(FZvkBoard& Board)
{
    std::string Loadout;
    if (!ZvkCanonicalLoadout(Board.Loadout, Loadout))
        return false;
    Board.Loadout = std::move(Loadout);
    Board.Course = ZvkNormalizeCourseId(Board.Course);
    Board.Mode = ZvkNormalizeModeName(Board.Mode);
    return !Board.Course.empty() && !Board.Mode.empty();
}
