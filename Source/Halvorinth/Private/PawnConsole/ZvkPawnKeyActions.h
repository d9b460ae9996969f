#pragma once
// What the pawn's keys ask of subsystems kept elsewhere: the weapons'
// choice, the course editor's keys, the wheel, the scoreboard, chat, the
// server's votes and the spectator's follow camera.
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
    // "VarNext", "VarPrev", "LiftUp", "LiftDown", "EditDelete".
    virtual void OnEditorKey(const std::string& Action) = 0;
    // The wheel's key ("MouseScrollUp"), +1 up, -1 down.
    virtual void OnWheel(const std::string& Key, int32_t Direction) = 0;
    virtual void SetScoreboardKey(bool bDown) = 0;
    virtual void OpenQuickChat() = 0;
    virtual void OpenChatWindow() = 0;
    virtual void Vote(bool bYes) = 0;
    // While spectating: Fire follows the next racer, Jump stops following.
    virtual bool IsFollowingRacer() const = 0;
    virtual void FollowNextRacer() = 0;
    virtual void StopFollowing() = 0;
    // Restart in the course editor turns the placement a quarter.
    virtual void TurnEditorPlacement() = 0;
};

// Does nothing: these keys wait for the weapons, the course editor, the
// scoreboard, chat, the lobby and the follow camera to take them.
class FZvkNullPawnKeyActions final : public IZvkPawnKeyActions
{
public:
    void SelectWeapon(const std::string&) override {}
    void CycleWeapon(int32_t) override {}
    void RequestReload() override {}
    void OnEditorKey(const std::string&) override {}
    void OnWheel(const std::string&, int32_t) override {}
    void SetScoreboardKey(bool) override {}
    void OpenQuickChat() override {}
    void OpenChatWindow() override {}
    void Vote(bool) override {}
    bool IsFollowingRacer() const override { return false; }
    void FollowNextRacer() override {}
    void StopFollowing() override {}
    void TurnEditorPlacement() override {}
};
