/*
 * Finds and removes the lobby's shows by id without regard to case.
 */
#include "Game/Demos/Public/ZvkPresentationRecord.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

const FZvkLobbyShow* FZvkLobbyPresentation::FindShow(std::string_view Id) const
{
    const auto Found = std::find_if(Shows.begin(), Shows.end(), [Id](const FZvkLobbyShow& Show) { return hv::ZvkEqualsIgnoreCase(Show.Id, Id); });
    // Points into Shows, so the result must not be used after the list changes.
    return Found == Shows.end() ? nullptr : &*Found;
}

void FZvkLobbyPresentation::RemoveShows(std::string_view Id)
{
    std::erase_if(Shows, [Id](const FZvkLobbyShow& Show) { return hv::ZvkEqualsIgnoreCase(Show.Id, Id); });
}
