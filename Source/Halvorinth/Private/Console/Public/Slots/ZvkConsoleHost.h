/*
 * Separates the console commands from the game by a set of virtual calls. A command reads state
 * through the const queries, decides, and then calls an action; RunVote, for example, goes from
 * IsOnline to ResolveCourseId to VoteForCourse. Answers come back as return values or through out
 * parameters, and text for the player often travels in a string the command prints.
 * FZvkNullConsoleHost overrides every pure method with an inert one and holds a single piece of
 * state, the chat bubble flag.
 */
#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Console/Public/ZvkCommandSources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the console's dispatcher asks of the game around it: the pawn, its
// lobby client, its demos and its front end. The pawn implements it; the
// null host stands in where there is no game (tools, tests).

// The lobby client's Hide state.
struct FZvkHideState
{
    // RunHide needs both this and bOffered before it looks at anything else, so a default state
    // reads as a server without Hide.
    bool bClientConnected = false;
    bool bOffered = false;
    // While this is set, RunHide only prints that it is waiting, so neither "hide on" nor "hide
    // off" sends another request.
    bool bWaiting = false;
    // Read only to report the state for a bare "hide". It isn't compared with the request, so
    // SetLiveHide may be asked for the state already in force.
    bool bOn = false;
};

// A method added here as pure virtual also needs an override in FZvkNullConsoleHost, or that class
// turns abstract and can no longer be created.
class IZvkConsoleHost
{
public:
    // Virtual so that a host can be destroyed through a pointer to this interface.
    virtual ~IZvkConsoleHost() = default;

    // Output.
    virtual void ConsolePrint(std::string_view Tag, std::string_view Text) = 0;
    virtual void PostNotice(std::string_view Tag, std::string_view Text) = 0;
    // Takes an rvalue, so the caller gives the line up and should not rely on its content
    // afterwards.
    virtual void AppendChatLine(FZvkChatLine&& Line) = 0;

    // Console window and menus.
    virtual bool IsConsoleOpen() const = 0;
    virtual void ResetConsoleInput() = 0;
    virtual void FocusConsoleInput() = 0;
    virtual bool ClearConsoleLog() = 0;
    virtual void CloseConsole() = 0;
    virtual bool HasPendingMenuChanges() const = 0;
    virtual void SyncMainMenu() = 0;
    // Key names the window to open; RunDisconnect passes "play" after leaving a server.
    virtual void OpenFrontEndWindow(std::string_view Key) = 0;
    // The stored preferences take effect in the categories that changed
    // (ZvkPreferenceCategory bits).
    virtual void ApplyConsolePreferences(uint32_t ChangeMask) = 0;
    // The game's volume while another window has the focus: 0 mutes, 1 keeps playing.
    virtual float GetUnfocusedVolume() const = 0;
    virtual void SetUnfocusedVolume(float Multiplier) = 0;

    // Chat.
    virtual void SendChatLine(std::string_view Text) = 0;
    virtual void SendScriptedChat(std::string_view Text, bool bTeam) = 0;
    virtual void OpenQuickChat() = 0;
    virtual void OpenChatWindow() = 0;
    virtual void OpenChatInMode(int32_t Mode) = 0;
    // Serves two commands, with "/msg" or "/r" as Prefix. The console checks neither the
    // connection nor an empty Rest, so the host must answer for both cases.
    virtual void SendPrivateMessageCommand(std::string_view Prefix, std::string_view Rest, bool bTyped) = 0;
    virtual void HandleAdminCommand(std::string_view Rest) = 0;

    // Practice and movement.
    virtual void ToggleNoclip() = 0;
    virtual bool HandleTasCommand(std::string_view Word, std::string_view Rest, std::string& OutText) = 0;
    virtual void SavePositionCommand() = 0;
    virtual void RestorePositionCommand() = 0;
    // The outcome comes back as text in OutText, as there is no return value to tell success from
    // failure.
    virtual void UndoSavedPosition(std::string& OutText) = 0;
    virtual void SetSavePoint(std::string& OutText) = 0;
    virtual bool ClearSavePoint() = 0;
    virtual std::string GetStyleName() const = 0;
    virtual bool ParseStyleName(std::string_view Text, uint32_t& OutStyle) const = 0;
    virtual bool IsRogueliteRunActive() const = 0;
    // A timed run has started and not ended.
    virtual bool IsTimedRunInProgress() const = 0;
    virtual void Move(uint32_t Style) = 0;
    virtual std::string GetModeLabel() const = 0;
    virtual void Loadout(std::string_view Rest) = 0;
    virtual void RandomMapCommand() = 0;

    // Guns.
    virtual std::string QuakeArsenalKeysText() const = 0;
    virtual std::string GunListText() const = 0;
    // -1 for no gun the text names.
    virtual int32_t GunIndexFromArg(std::string_view Rest) const = 0;
    virtual void Gun(std::string_view Rest) = 0;
    virtual std::string GunLabel() const = 0;

    // Watching and the server.
    virtual bool IsSpectating() const = 0;
    virtual void StartSpectating() = 0;
    virtual void StopSpectating() = 0;
    // OutText should say why when the result is false, because RunFollow prints it then in any
    // case. On success it is printed only if it isn't empty.
    virtual bool FollowPlayerByName(std::string_view Name, std::string& OutText) = 0;
    // Used for "follow" without a name, and only while spectating.
    virtual void FollowNextRacer() = 0;
    virtual bool GetChatBubbles() const = 0;
    virtual void SetChatBubbles(bool bOn) = 0;
    // Returned by value, so RunHide makes all its decisions on one snapshot.
    virtual FZvkHideState GetHideState() const = 0;
    virtual void SetLiveHide(bool bOn) = 0;
    // Gates every vote command through RefusedOffline, and decides whether connect compares the
    // address with the last server.
    virtual bool IsOnline() const = 0;
    // Kept apart from IsOnline so that a join in progress can be told from an established one;
    // disconnect accepts either.
    virtual bool IsConnecting() const = 0;
    virtual std::string GetConnectionLabel() const = 0;
    // False when no server was joined yet.
    virtual bool GetLastServer(std::string& OutHost, int32_t& OutPort) const = 0;
    // Host is a view of the caller's local string, so an implementation that joins later must keep
    // its own copy. Port comes ready to use, with the default already filled in.
    virtual void ConnectLobby(std::string_view Host, int32_t Port) = 0;
    virtual void DisconnectLobby() = 0;
    // Rest arrives as typed and may be empty; the host does the parsing.
    virtual void CallVoteCommand(std::string_view Rest) = 0;
    virtual void CastVote(bool bYes) = 0;
    // An empty result means no such course. RunVote stops on it, so VoteForCourse gets no empty id
    // from there.
    virtual std::string ResolveCourseId(std::string_view Text) const = 0;
    virtual void VoteForCourse(std::string_view CourseId) = 0;
    virtual void QuitGame() = 0;

    // Demos.
    virtual void ListDemos() = 0;
    virtual void OpenDemoFolder() = 0;
    virtual bool PlayDemoFile(std::string_view Id) = 0;
    virtual bool PresentDemo(std::string_view Id) = 0;
    virtual bool WatchPresentation(std::string_view Id) = 0;
    virtual std::vector<std::pair<std::string, std::string>> ListPresentations() const = 0;
    virtual void FollowPresenter() = 0;
    virtual void StopDemoPlayback() = 0;
    virtual void PauseDemo() = 0;
    virtual void ResumeDemo() = 0;
    virtual bool IsPlayingDemo() const = 0;
    virtual void SeekDemo(double Seconds) = 0;
    virtual void SetDemoSpeed(double Speed) = 0;
    virtual void SetDemoView(int32_t View) = 0;
    virtual void StartFrameExport(int32_t FramesPerSecond) = 0;

    // The commands the pawn answers before the dispatcher's own: false
    // leaves the word to the console.
    virtual bool ExecuteGeneralCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source) = 0;
};

// No game: nothing is online, nothing plays, and the services do nothing.
// Output is dropped; derive to keep it.
class FZvkNullConsoleHost : public IZvkConsoleHost
{
public:
    // Overriding this in a derived class is enough to collect what commands print through the
    // host.
    void ConsolePrint(std::string_view, std::string_view) override {}
    void PostNotice(std::string_view, std::string_view) override {}
    void AppendChatLine(FZvkChatLine&&) override {}

    bool IsConsoleOpen() const override { return false; }
    void ResetConsoleInput() override {}
    void FocusConsoleInput() override {}
    bool ClearConsoleLog() override { return false; }
    void CloseConsole() override {}
    bool HasPendingMenuChanges() const override { return false; }
    void SyncMainMenu() override {}
    void OpenFrontEndWindow(std::string_view) override {}
    void ApplyConsolePreferences(uint32_t) override {}
    // Matches the "keeps playing" value. The setter drops its argument, so this stays 1 whatever
    // is set.
    float GetUnfocusedVolume() const override { return 1.0f; }
    void SetUnfocusedVolume(float) override {}

    void SendChatLine(std::string_view) override {}
    void SendScriptedChat(std::string_view, bool) override {}
    void OpenQuickChat() override {}
    void OpenChatWindow() override {}
    void OpenChatInMode(int32_t) override {}
    void SendPrivateMessageCommand(std::string_view, std::string_view, bool) override {}
    void HandleAdminCommand(std::string_view) override {}

    void ToggleNoclip() override {}
    bool HandleTasCommand(std::string_view, std::string_view, std::string& OutText) override;
    void SavePositionCommand() override {}
    void RestorePositionCommand() override {}
    // Clears the text so that a string the caller used before doesn't show an old message.
    void UndoSavedPosition(std::string& OutText) override { OutText.clear(); }
    void SetSavePoint(std::string& OutText) override { OutText.clear(); }
    bool ClearSavePoint() override { return false; }
    std::string GetStyleName() const override;
    bool ParseStyleName(std::string_view Text, uint32_t& OutStyle) const override;
    bool IsRogueliteRunActive() const override { return false; }
    bool IsTimedRunInProgress() const override { return false; }
    void Move(uint32_t) override {}
    // Goes through the virtual GetStyleName, so a derived host that changes the style name changes
    // the mode label with it.
    std::string GetModeLabel() const override { return GetStyleName(); }
    void Loadout(std::string_view) override {}
    void RandomMapCommand() override {}

    std::string QuakeArsenalKeysText() const override { return {}; }
    std::string GunListText() const override { return {}; }
    // The same answer as for a gun that isn't known, so callers need no special case for this
    // host.
    int32_t GunIndexFromArg(std::string_view) const override { return -1; }
    void Gun(std::string_view) override {}
    std::string GunLabel() const override { return "No Weapon"; }

    bool IsSpectating() const override { return false; }
    void StartSpectating() override {}
    void StopSpectating() override {}
    bool FollowPlayerByName(std::string_view, std::string& OutText) override;
    void FollowNextRacer() override {}
    bool GetChatBubbles() const override { return bChatBubbles; }
    // Unlike the other setters here this one stores its value, so a command that sets the flag can
    // read it back.
    void SetChatBubbles(bool bOn) override { bChatBubbles = bOn; }
    // The braces give a state with every flag false, which makes RunHide print that Hide isn't
    // supported.
    FZvkHideState GetHideState() const override { return {}; }
    void SetLiveHide(bool) override {}
    // With this false, RefusedOffline stops the vote commands before they reach the empty methods
    // below.
    bool IsOnline() const override { return false; }
    bool IsConnecting() const override { return false; }
    std::string GetConnectionLabel() const override { return "Offline."; }
    // Leaves both out parameters as they were; callers must not use them after false, and
    // RunReconnect prints that there is no server to rejoin.
    bool GetLastServer(std::string&, int32_t&) const override { return false; }
    void ConnectLobby(std::string_view, int32_t) override {}
    void DisconnectLobby() override {}
    void CallVoteCommand(std::string_view) override {}
    void CastVote(bool) override {}
    // Empty means not found, so no text resolves to a course here.
    std::string ResolveCourseId(std::string_view) const override { return {}; }
    void VoteForCourse(std::string_view) override {}
    void QuitGame() override {}

    void ListDemos() override {}
    void OpenDemoFolder() override {}
    bool PlayDemoFile(std::string_view) override { return false; }
    bool PresentDemo(std::string_view) override { return false; }
    bool WatchPresentation(std::string_view) override { return false; }
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override { return {}; }
    void FollowPresenter() override {}
    void StopDemoPlayback() override {}
    void PauseDemo() override {}
    void ResumeDemo() override {}
    bool IsPlayingDemo() const override { return false; }
    void SeekDemo(double) override {}
    void SetDemoSpeed(double) override {}
    void SetDemoView(int32_t) override {}
    void StartFrameExport(int32_t) override {}

    // Claims no word, so every command is left to the dispatcher.
    bool ExecuteGeneralCommand(std::string_view, std::string_view, EZvkCommandSource) override { return false; }

private:
    // Starts on. It is private, so derived hosts reach it only through the getter and setter.
    bool bChatBubbles = true;
};
