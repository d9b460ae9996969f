#pragma once
// What the pawn's keys ask of subsystems kept elsewhere: the weapons'
// choice and trigger, the scoreboard, chat and the server's votes.
#include <cstdint>
#include <string>

class IZvkPawnKeyActions
{
public:
    virtual ~IZvkPawnKeyActions() = default;
    // "Gun", "Rocket", "Plasma", "Grenade", "Q3Gauntlet", "Q3Machinegun", "Q3Bfg".
    virtual void SelectWeapon(const std::string& Action) = 0;
    virtual void CycleWeapon(int32_t Direction) = 0;
    virtual void RequestReload() = 0;
    // A fresh press of fire: the guns that fire once a press count it.
    virtual void PullTrigger() = 0;
    virtual void SetScoreboardKey(bool bDown) = 0;
    virtual void OpenQuickChat() = 0;
    virtual void OpenChatWindow() = 0;
    virtual void Vote(bool bYes) = 0;
};

// Does nothing: these keys wait for the weapons, the scoreboard, chat and
// the lobby to take them.
class FZvkNullPawnKeyActions final : public IZvkPawnKeyActions
{
public:
    void SelectWeapon(const std::string&) override {}
    void CycleWeapon(int32_t) override {}
    void RequestReload() override {}
    void PullTrigger() override {}
    void SetScoreboardKey(bool) override {}
    void OpenQuickChat() override {}
    void OpenChatWindow() override {}
    void Vote(bool) override {}
};
