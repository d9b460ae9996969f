#pragma once

#include <memory>

class AZvkPawn;
class FZvkWindowManager;
namespace hv
{
class UiApp;
}

// Shows the Record Book window, made the first time: the front end opens
// when it is not, the window is restored and its content takes the keyboard.
// Close and Escape only minimise it, so it keeps its view and history.
void ZvkOpenRecordBook(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager, hv::UiApp& App);
// Minimises the window when it is open or restoring.
void ZvkMinimizeRecordBook(FZvkWindowManager& Manager);
