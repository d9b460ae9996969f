#pragma once

#include <cstdint>
#include <string_view>

// The race overlay: the times board with its selection and pages, and the
// chat windows shown over the race.
class IZvkRaceOverlay
{
public:
    virtual ~IZvkRaceOverlay() = default;

    virtual bool IsPresent() const = 0;
    virtual bool IsBoardShown() const = 0;
    // Shows or hides the board alone: the focus and the chat windows stay.
    virtual void SetBoardShown(bool bShown) = 0;
    // The board holds the mouse cursor.
    virtual bool IsBoardPointerMode() const = 0;
    virtual void SetBoardPointerMode(bool bOn) = 0;
    virtual bool HasBoardSelection() const = 0;
    // The overlay handles the board's B key itself.
    virtual bool TakesBoardKey() const = 0;
    virtual bool IsChatHidden() const = 0;
    virtual void JoinSelectedRacer() = 0;
    virtual void HandleBoardKey(std::string_view Key) = 0;
    // Steps: 1 down the board, -1 up.
    virtual void ScrollBoard(int32_t Steps) = 0;
    // Lines: 3 back in the chat log, -3 forward.
    virtual void ScrollChatLog(int32_t Lines) = 0;
    // Shows or hides its chat windows as the console and chat flags now say.
    virtual void SyncChatWindows() = 0;
};

// No overlay is built yet: the board's keys and the wheel stay the game's.
class FZvkNullRaceOverlay final : public IZvkRaceOverlay
{
public:
    bool IsPresent() const override { return false; }
    bool IsBoardShown() const override { return false; }
    void SetBoardShown(bool) override {}
    bool IsBoardPointerMode() const override { return false; }
    void SetBoardPointerMode(bool) override {}
    bool HasBoardSelection() const override { return false; }
    bool TakesBoardKey() const override { return false; }
    bool IsChatHidden() const override { return false; }
    void JoinSelectedRacer() override {}
    void HandleBoardKey(std::string_view) override {}
    void ScrollBoard(int32_t) override {}
    void ScrollChatLog(int32_t) override {}
    void SyncChatWindows() override {}
};
