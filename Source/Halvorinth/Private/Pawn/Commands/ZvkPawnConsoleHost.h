#pragma once

#include "Game/Console/Public/Slots/ZvkConsoleHost.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Pawn/Commands/ZvkConsoleFocus.h"
#include "Game/Pawn/Commands/ZvkConsoleInputProcessor.h"

#include <cstdint>

class AZvkPawn;

// The game around the player console: the pawn, its practice tools, its
// spectating and its server. What is not in the game yet (the main menu's
// pending settings, the chat window) keeps the null host's answer, or says
// that it is missing.
class FZvkPawnConsoleHost : public FZvkNullConsoleHost
{
public:
    explicit FZvkPawnConsoleHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

    void ConsolePrint(std::string_view Tag, std::string_view Text) override;
    void PostNotice(std::string_view Tag, std::string_view Text) override;
    void AppendChatLine(FZvkChatLine&& Line) override;

    void SendChatLine(std::string_view Text) override;
    void SendScriptedChat(std::string_view Text, bool bTeam) override;
    void OpenQuickChat() override;
    void OpenChatWindow() override;
    void OpenChatInMode(int32_t Mode) override;
    void SendPrivateMessageCommand(std::string_view Prefix, std::string_view Rest, bool bTyped) override;
    bool IsSpectating() const override;
    void StartSpectating() override;
    void StopSpectating() override;
    bool FollowPlayerByName(std::string_view Name, std::string& OutText) override;
    void FollowNextRacer() override;
    bool GetChatBubbles() const override;
    void SetChatBubbles(bool bOn) override;
    void HandleAdminCommand(std::string_view Rest) override;
    FZvkHideState GetHideState() const override;
    void SetLiveHide(bool bOn) override;
    bool IsConnecting() const override;
    bool GetLastServer(std::string& OutHost, int32_t& OutPort) const override;
    void ConnectLobby(std::string_view Host, int32_t Port) override;
    void DisconnectLobby() override;
    void CallVoteCommand(std::string_view Rest) override;
    void CastVote(bool bYes) override;
    std::string ResolveCourseId(std::string_view Text) const override;
    void VoteForCourse(std::string_view CourseId) override;
    void RandomMapCommand() override;
    void QuitGame() override;

    bool IsConsoleOpen() const override;
    bool ClearConsoleLog() override;
    void ResetConsoleInput() override;
    void FocusConsoleInput() override;
    void CloseConsole() override;
    // A console word that leaves for the menu (disconnect) opens it at its page.
    void OpenFrontEndWindow(std::string_view Key) override;
    void ApplyConsolePreferences(uint32_t ChangeMask) override;
    float GetUnfocusedVolume() const override;
    void SetUnfocusedVolume(float Multiplier) override;

    void ToggleNoclip() override;
    bool HandleTasCommand(std::string_view Word, std::string_view Rest, std::string& OutText) override;
    void SavePositionCommand() override;
    void RestorePositionCommand() override;
    void UndoSavedPosition(std::string& OutText) override;
    void SetSavePoint(std::string& OutText) override;
    bool ClearSavePoint() override;
    std::string GetStyleName() const override;
    bool IsRogueliteRunActive() const override;
    bool IsTimedRunInProgress() const override;
    void Move(uint32_t Style) override;
    std::string GetModeLabel() const override;
    void Loadout(std::string_view Rest) override;
    std::string QuakeArsenalKeysText() const override;
    std::string GunListText() const override;
    int32_t GunIndexFromArg(std::string_view Rest) const override;
    void Gun(std::string_view Rest) override;
    std::string GunLabel() const override;
    bool IsOnline() const override;
    std::string GetConnectionLabel() const override;

    bool ExecuteGeneralCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source) override;

    void OpenDemoFolder() override;
    void FollowPresenter() override;
    bool PlayDemoFile(std::string_view Id) override;
    bool PresentDemo(std::string_view Id) override;
    bool WatchPresentation(std::string_view Id) override;
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override;
    void StopDemoPlayback() override;
    void PauseDemo() override;
    void ResumeDemo() override;
    bool IsPlayingDemo() const override;
    void SeekDemo(double Seconds) override;
    void SetDemoSpeed(double Speed) override;
    void SetDemoView(int32_t View) override;
    void StartFrameExport(int32_t FramesPerSecond) override;

    // The sequence of the newest line when the log was last cleared: a dump
    // holds only the lines after it.
    uint64_t GetClearMark() const { return ClearMark; }

private:
    AZvkPawn& Pawn;
    uint64_t ClearMark = 0;
};

// The pawn as the console's input pre-processor reads it.
class FZvkPawnConsoleInput final : public IZvkConsoleInputHost
{
public:
    explicit FZvkPawnConsoleInput(AZvkPawn& InPawn) : Pawn(InPawn) {}

    bool IsInputElsewhere() const override;
    bool IsWindowActive() const override;
    bool IsTypingText() const override;
    bool IsFrontEndOpen() const override;
    bool IsConsoleOpen() const override;
    bool IsChatWindowOpen() const override;
    bool IsChatInputActive() const override;
    float GetSpeed() const override;
    bool HasCommandBind(std::string_view Key) const override;
    std::string FindChatActionForKey(std::string_view Key) const override;
    void ToggleConsole() override;
    void CloseConsole() override;
    void OpenQuickChat() override;
    void OpenChatWindow() override;

private:
    AZvkPawn& Pawn;
};

// The windows the reserved keys reach, each through the front end's own
// stand-in: the scoreboard through the pawn's key actions, the overlay, the
// window manager and the menus through the front end.
class FZvkPawnKeyWindows final : public IZvkConsoleKeyWindows
{
public:
    explicit FZvkPawnKeyWindows(AZvkPawn& InPawn) : Pawn(InPawn) {}

    bool HasModalWindow() const override;
    bool IsQuickMenuAlone() const override;
    bool QuickMenuHasFocus() const override;
    bool IsVoteShowing() const override;
    bool FocusIsEditableText() const override;
    bool IsScoreboardShown() const override;
    bool IsScoreboardPointerMode() const override;
    bool HasRaceOverlay() const override;
    bool OverlayHasBoardSelection() const override;
    bool OverlayTakesBoardKey() const override;
    bool IsOverlayChatHidden() const override;
    bool IsStartMenuOpen() const override;
    bool HasWindowManager() const override;
    std::string GetFocusedWindow() const override;

    void OpenModifierLegend() override;
    void SetScoreboardKey() override;
    void ReleaseScoreboardKey() override;
    void SetScoreboardCursor(bool bOn) override;
    void JoinSelectedRacer() override;
    void HideScoreboard() override;
    void ToggleSegmentedBoard() override;
    void HandleBoardKey(std::string_view Key) override;
    void ScrollBoard(int32_t Steps) override;
    void ScrollChatLog(int32_t Lines) override;
    void CloseWindow(std::string_view Id) override;
    void MinimizeWindow(std::string_view Id) override;
    void HideRecordBook() override;
    void QuickMenuKeyDown(std::string_view Key) override;

private:
    AZvkPawn& Pawn;
};

// The player console the pawn owns: its host, the console that runs every
// typed line, key bind and cfg file, and the pre-processor that keeps the
// reserved keys from the game.
class FZvkPawnConsole
{
public:
    explicit FZvkPawnConsole(AZvkPawn& Pawn);
    ~FZvkPawnConsole();
    FZvkPawnConsole(const FZvkPawnConsole&) = delete;
    FZvkPawnConsole& operator=(const FZvkPawnConsole&) = delete;

    FZvkConsole& Get() { return Console; }
    const FZvkPawnConsoleHost& GetHost() const { return Host; }
    FZvkSavedFocus& GetSavedFocus() { return SavedFocus; }
    // Once a frame: the pre-processor joins the player's input once the pawn has one.
    void Tick();
    // The player's autoexec runs once the game has started and placed its
    // front end, before the first frame's scripts or the first line run:
    // what it opens is not closed again by the start-up menu.
    void RunAutoexecWhenDue();
    // A mute stored in ui.json sets the volume while the window is unfocused;
    // none stored leaves the engine's own.
    void ApplyStoredMute();

private:
    AZvkPawn& Pawn;
    FZvkPawnConsoleHost Host;
    FZvkConsole Console;
    FZvkPawnConsoleInput InputHost;
    FZvkPawnKeyWindows KeyWindows;
    FZvkConsoleInputProcessor InputProcessor;
    hv::PlayerInput* RegisteredInput = nullptr;
    FZvkSavedFocus SavedFocus;
    bool bAutoexecDue = true;
};
