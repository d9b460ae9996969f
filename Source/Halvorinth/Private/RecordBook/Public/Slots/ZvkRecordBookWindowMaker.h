#pragma once

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Platform/Ui/Core/ZvkUiEvents.h"

#include <functional>
#include <memory>
#include <string>

class AZvkPawn;

inline constexpr const char* ZvkRecordBookWindowId = "Win.Database";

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

// Shows a racer's profile in the Record Book the window spec above made;
// another widget is left alone.
void ZvkShowRecordBookProfile(const std::shared_ptr<hv::Widget>& Content, const std::string& Fingerprint);
