#pragma once

#include "Game/Pawn/Public/Slots/ZvkPawnKeyActions.h"

#include <cstdint>
#include <string>

class AZvkPawn;

// The pawn's weapon keys: a weapon chosen directly, the next or previous
// one in the ring, the Quake III gauntlet and machine gun, the reload
// request, the trigger's pull, the scoreboard key and the two chat keys.
// The vote keys wait for their own subsystem, whose null form answers them.
class FZvkPawnWeaponKeys final : public IZvkPawnKeyActions
{
public:
    explicit FZvkPawnWeaponKeys(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // "Gun", "Rocket", "Plasma", "Grenade", "Q3Bfg", "Q3Gauntlet", "Q3Machinegun".
    void SelectWeapon(const std::string& Action) override;
    // Positive the next, negative the previous, 0 nothing.
    void CycleWeapon(int32_t Direction) override;
    void RequestReload() override;
    void PullTrigger() override;

    // The front end's board answers it.
    void SetScoreboardKey(bool bDown) override;
    // The pawn's chat opening answers them.
    void OpenQuickChat() override;
    void OpenChatWindow() override;
    void Vote(bool bYes) override { Waiting.Vote(bYes); }

private:
    // The gauntlet, else the machine gun, made the gun in hand.
    void SelectQuakeGun(bool bGauntlet);
    bool TakeRingEntry(int32_t Entry);

    AZvkPawn& Pawn;
    FZvkNullPawnKeyActions Waiting;
};
