#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class AZvkPawn;
class IZvkQuickMenuHost;

// What only the desktop front end can answer.
struct FZvkQuickMenuFrontEndLinks
{
    std::function<void()> OpenRecordBook;
    // Answered rows of the server list, -1 before its first refresh.
    std::function<int32_t()> CountServersOnline;
};

// The quick menu's questions answered by the pawn.
std::shared_ptr<IZvkQuickMenuHost> ZvkMakeQuickMenuHost(AZvkPawn& Pawn, FZvkQuickMenuFrontEndLinks Links = {});
