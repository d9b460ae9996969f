/*
 * Brings a board's loadout, course and mode into normal form and reports whether all three are
 * usable.
 */
#include "Profile/ZvkRunHistoryBoard.h"

#include "Courses/ZvkCourseNames.h"

#include <utility>

bool ZvkNormalizeBoard(FZvkBoard& Board)
{
    // Filled apart from the board, so a refused loadout leaves the board unchanged.
    std::string Loadout;
    if (!ZvkCanonicalLoadout(Board.Loadout, Loadout))
        return false;
    Board.Loadout = std::move(Loadout);
    Board.Course = ZvkNormalizeCourseId(Board.Course);
    Board.Mode = ZvkNormalizeModeName(Board.Mode);
    return !Board.Course.empty() && !Board.Mode.empty();
}
