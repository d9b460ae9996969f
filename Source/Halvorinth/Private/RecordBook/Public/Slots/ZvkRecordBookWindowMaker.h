#pragma once

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Platform/Ui/Core/ZvkUiEvents.h"

#include <functional>

class AZvkPawn;

inline constexpr const char* ZvkRecordBookWindowId = "Win.RecordBook";

// What the front end gives the Record Book: Close and Escape minimise the
// window; its own hot keys come first (true consumes the key).
struct FZvkRecordBookHooks
{
    std::function<void()> OnCloseRequested;
    std::function<bool(const hv::KeyEvent&)> OnShortcutKey;
};

// The Record Book window with its content made for the pawn: requests go
// through the pawn's server while it is joined, else to the public records
// servers. The content holds the pawn weakly and outlives it harmlessly.
FZvkWindowSpec ZvkMakeRecordBookWindow(AZvkPawn& Pawn, FZvkRecordBookHooks Hooks);
