/*
 * Compares racer ids without regard to letter case, for equality and as a sort order.
 */
#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

bool ZvkSameRacerId(std::string_view A, std::string_view B) { return hv::ZvkEqualsIgnoreCase(A, B); }

bool FZvkRacerIdLess::operator()(const std::string& A, const std::string& B) const { return hv::ZvkCompareIgnoreCase(A, B) < 0; }
