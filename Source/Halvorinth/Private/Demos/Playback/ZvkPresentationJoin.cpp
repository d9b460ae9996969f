/*
 * Drives the join overlay through callbacks that belong to its owner, checking the owner's life
 * flag before each use, and claims the Escape key and pointer events.
 */
#include "Game/Demos/Playback/ZvkPresentationJoin.h"

FZvkPresentationJoinOverlay::FZvkPresentationJoinOverlay(std::weak_ptr<bool> InOwnerAlive, std::function<std::string()> InReadStatus,
                                                         std::function<void()> InCancel)
    : OwnerAlive(std::move(InOwnerAlive)), ReadStatus(std::move(InReadStatus)), CancelJoin(std::move(InCancel))
{
}

std::string FZvkPresentationJoinOverlay::GetStatusText() const
{
    // The flag must both still exist and be true, since another holder can keep the pointer alive
    // after the owner has cleared it.
    const std::shared_ptr<bool> Alive = OwnerAlive.lock();
    return Alive && *Alive && ReadStatus ? ReadStatus() : std::string();
}

void FZvkPresentationJoinOverlay::Cancel() const
{
    const std::shared_ptr<bool> Alive = OwnerAlive.lock();
    if (Alive && *Alive && CancelJoin)
        CancelJoin();
}

bool FZvkPresentationJoinOverlay::HandleKeyPressed(std::string_view Key) const
{
    if (Key != "Escape")
        return false;
    Cancel();
    return true;
}

bool FZvkPresentationJoinOverlay::HandlePointerEvent(bool bPress, bool& bOutTakeFocus) const
{
    // Written on every event, so a click or wheel also clears an earlier focus request.
    bOutTakeFocus = bPress;
    return true;
}
