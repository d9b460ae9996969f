#pragma once

// Sections, in order:
//   Motion, view and notice records
//   The pawn
//     Life cycle and key binding
//     Rules and style
//     Frame
//     Simulation hooks
//     The race run
//     Jump speeds and the centre message
//     Demo recording and playback
//     Front end and run guard
//     Chat log and notices
//     Game server
//     Course downloads
//     Input
//     Player console
//     Reflected words
//     Preferences
//     Course and movement style
//     Loadouts and movement weapons
//     Read-outs for scripts
//     Gameplay sounds and music
//     Course editor state
//     Configuration
//     Engine objects
//     View and modes
//     Motion read after every tick
//     Subsystem slots
//     Run and notice events
//     Private: the weapons
//     Private: frame
//     Private: simulation driver
//     Private: chat
//     Private: state

#include "Game/Console/Public/Slots/ZvkConsoleHost.h"
#include "Game/Demos/Public/Slots/ZvkDemoPlayback.h"
#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "Game/Figures/Public/Slots/ZvkPawnFigures.h"
#include "Game/FrontEnd/Public/Slots/ZvkConsoleWindow.h"
#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"
#include "Game/FrontEnd/Public/Slots/ZvkInputWindows.h"
#include "Game/Hud/Public/Slots/ZvkHudLink.h"
#include "Game/Level/Public/Slots/ZvkLevelCourse.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/Slots/ZvkServerCommands.h"
#include "Game/Lobby/Public/Slots/ZvkShotWatchers.h"
#include "Game/Online/Public/Slots/ZvkCourseDownloads.h"
#include "Game/Pawn/Actor/ZvkCenterMessage.h"
#include "Game/Pawn/ChatState/ZvkPawnChat.h"
#include "Game/Pawn/Commands/ZvkCourseEditor.h"
#include "Game/Pawn/Commands/ZvkDebugScreen.h"
#include "Game/Pawn/Commands/ZvkPrivateMessageWindow.h"
#include "Game/Pawn/Commands/ZvkSpectating.h"
#include "Game/Pawn/CourseEditor/ZvkEditorPlacement.h"
#include "Game/Pawn/CourseState/ZvkPawnCourseState.h"
#include "Game/Pawn/FrontEndState/ZvkPawnFrontEndState.h"
#include "Game/Pawn/Input/ZvkPawnInput.h"
#include "Game/Pawn/Motion/ZvkPawnMotion.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Practice/ZvkSavedPositions.h"
#include "Game/Pawn/Public/Slots/ZvkLagometerFeed.h"
#include "Game/Pawn/Public/Slots/ZvkPawnKeyActions.h"
#include "Game/Pawn/Public/Slots/ZvkPracticeTools.h"
#include "Game/Pawn/Public/Slots/ZvkServerRoster.h"
#include "Game/Pawn/Public/ZvkJumpSpeedHistory.h"
#include "Game/Pawn/Public/ZvkMapGameplay.h"
#include "Game/Pawn/Public/ZvkPawnMode.h"
#include "Game/Pawn/Public/ZvkRaceRun.h"
#include "Game/Pawn/Public/ZvkRaceView.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Pawn/Sounds/ZvkGameSounds.h"
#include "Game/Pawn/View/ZvkPawnView.h"
#include "Game/Pawn/View/ZvkViewHelpers.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Quake3/Public/Slots/ZvkOriginalLook.h"
#include "Game/Quake3/Public/Slots/ZvkQuakeEffects.h"
#include "Game/Weapons/Public/Slots/ZvkWeapons.h"
#include "Platform/Public/Objects/ZvkDelegates.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "zvk.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AZvkGhostFigure;
class AZvkLevel;
class FZvkDemoPlayback;
struct FZvkPawnLobby;
class IZvkDemoUploadLobby;
class FZvkDownloadFlow;
struct FZvkHudState;
struct FZvkDemoVitals;
struct FZvkMapVoteRecord;
struct FZvkVoteStatus;
class FZvkConsole;
class FZvkGameWeapons;
class FZvkPawnCommands;
class FZvkPawnConsole;
class FZvkPractice;
class FZvkPawnRacers;
struct FZvkViewInfo;
class FZvkGameplaySounds;
class FZvkRecordGhostPlayback;
struct FZvkPreferences;

// --- Motion, view and notice records ---

// A notice line of the chat log as its readers see it: the line's sequence
// number, tag (RUN, SYSTEM, ...), sentence and monotonic time.
struct FZvkNotice
{
    uint64_t Id = 0;
    std::string Tag;
    std::string Text;
    double PostedAt = 0.0;
};

// What the time control gives a frame: simulation time and turning time.
struct FZvkFrameAdvance
{
    int64_t Microseconds = 0;
    float TurnSeconds = 0.0f;
};

// --- The pawn ---

// The one actor through which the game runs: it owns the player's race run
// and steps it every frame, and the parts that hold its input and its words.
class AZvkPawn : public hv::Pawn
{
    HV_CLASS(AZvkPawn, hv::Pawn)

public:
    // --- Life cycle and key binding ---
    AZvkPawn();
    ~AZvkPawn() override;

    void BeginPlay() override;
    // Begin play has run to its end: the course, the rules, the run and the
    // sounds are ready.
    bool HasBegunPlay() const { return bBegunPlay; }
    void SetBegunPlayForTest(bool bBegun) { bBegunPlay = bBegun; }
    void EndPlay(hv::EndPlayReason Reason) override;
    void Tick(float DeltaSeconds) override;
    void CalcCamera(float DeltaSeconds, hv::MinimalViewInfo& OutResult) override;
    void SetupPlayerInputComponent(hv::InputComponent* Component) override;

    // --- Rules and style ---
    // The style's rules afresh, and a new run on its board.
    void SetStyle(int32_t Style);

    // --- Frame ---
    hv::Vector3 CoreToWorld(const float Position[3]) const;
    hv::Rotator GetViewRotation() const;
    bool IsMenuHolding() const;
    // What the HUD, the lobby's state line and the figures read of the
    // pawn; the frame refreshes it where its readers begin. A draw nobody
    // sees leaves its whole refresh to the first reader after it, if any.
    const FZvkRaceView& RaceView() const
    {
        if (bRaceViewDue)
            RefreshDueRaceView();
        return ShownRaceView;
    }
    void RefreshRaceView();
    void MarkRaceViewDue() { bRaceViewDue = true; }
    // Only the objects the pawn draws into, looks through and holds: the
    // world, the level, the camera, the scale, the figures' objects, the
    // demo playback and the racers.
    void RefreshRaceViewScene();
    // The scene and what the lobby's state line reads: the run's state,
    // time, checkpoints and kind, the view's angles, whether a demo plays
    // and whether the pawn is online.
    void RefreshRaceViewStateLine();
    // The state line and what the run's figures read as it steps: the
    // rules, the command the held keys make under them, the best replay
    // and whether its ghost shows.
    void RefreshRaceViewRun();

    // --- Simulation hooks ---
    // The run's hooks lead here inside every tick: the command before it
    // moves; the game work before the timer reads it (false: the racer is
    // not racing and the tick goes untimed); the work after the run's own.
    void OnSimulationPreTick(zvk_usercmd& Command);
    bool OnSimulationTick(const zvk_usercmd& Command, const zvk_player_state& State, const zvk_player_state& Previous, uint64_t Tick,
                          bool& bOutRespawnHandled);
    void OnSimulationTickEnd(uint64_t Tick);
    // The first-person weapon's sway after a tick the run goes on from.
    void UpdateViewmodelMotion(const zvk_usercmd& Command, const zvk_player_state& State);

    // --- The race run ---
    // The simulation, rules, timer and replays, the run's bookkeeping and
    // record, and the logic after every tick.
    FZvkRaceRun& Run() { return RaceRun; }
    const FZvkRaceRun& Run() const { return RaceRun; }
    // As scripts call it.
    void ResetToStart();
    // What the run asks of the course, the lobby and the demos.
    const zvk_world* GetCollisionWorld() const;
    // The level's loaded course; null while no collision world is loaded.
    const zvk_course* GetLoadedCourse() const;
    // The course's entities once they are loaded with its collision world; null before.
    const zvk_map* GetCourseEntities() const;
    // The course's start for the style; false leaves the origin and yaw as they were.
    bool FindCourseStart(uint32_t Style, float OutOrigin[3], float& OutYaw) const;
    // The loaded course's id; empty without a collision world. It reads so
    // until the course changes: a caller that keeps it past that copies it.
    const std::string& GetCourseId() const;
    uint32_t GetMapHash() const;
    bool IsOnline() const;
    void ResetShotEvents();
    bool IsDemoActive() const;

    // --- Jump speeds and the centre message ---
    // The jump speeds the HUD shows.
    void RecordJumpSpeed(const zvk_usercmd& Command, const zvk_player_state& State, const zvk_player_state& Previous, uint64_t Tick);
    void TrimJumpSpeeds(uint64_t Tick);
    // Tests put a record in place, or none before the first jump.
    void SetJumpSpeedsForTest(std::shared_ptr<FZvkJumpSpeedHistory> Record) { JumpSpeeds = std::move(Record); }
    // What the HUD reads each frame: no list while a demo plays or while
    // spectating, and -1 for the start speed without a run of the player's own.
    const FZvkJumpSpeedHistory* GetJumpSpeedSamples() const;
    float GetStartSpeed() const;
    // The short text above the screen centre, on the world's clock.
    void PostCenterMessage(const std::string& Text, double Seconds = FZvkCenterMessage::DefaultSeconds);
    FZvkCenterMessageView GetCenterMessage() const;

    // --- Demo recording and playback ---
    // The demo recording as the practice tools keep, restore and cut it.
    bool MarkDemoSegmented();
    FZvkDemoSnapshot TakeDemoSnapshot();
    bool RestoreDemoSnapshot(const FZvkDemoSnapshot& Snapshot);
    FZvkDemoRecordingPosition GetDemoRecordingPosition() const;
    bool RewindDemoRecording(int64_t TargetFrame, int32_t Generation, bool bToPreRoll);
    // Demo playback in place of the live run, as the demos' own class; made
    // at the first use and put into the playback slot.
    FZvkDemoPlayback& GetDemoPlayback();
    // A demo that plays stops; a show being joined is left to its join.
    void StopDemoPlayback();

    // --- Front end and run guard ---
    // Whether the front end is built and the race entered, and the guard's clock.
    FZvkPawnFrontEndState& FrontEndState() { return FrontEndPart; }
    const FZvkPawnFrontEndState& FrontEndState() const { return FrontEndPart; }
    void BuildFrontEnd();
    void TearDownFrontEnd();
    void SetFrontEndOpen(bool bOpen, bool bQuickMenu);
    // The front end opened at a page: "music", or a main-menu page name.
    void OpenFrontEndWindow(const std::string& Page);
    // The main menu leaves the race for one of its pages.
    void LeaveRaceForMenu();
    // In the race, on a course or a roguelite run.
    bool IsInCourse() const;
    // Each frame after the base tick: the lobby, then the front end's windows.
    void TickFrontEnd(float DeltaSeconds);
    void TickMenuRunGuard(float DeltaSeconds);
    // The margin of the other racers' data, into the lobby's lagometer graph.
    void FeedLagometer();
    const FZvkLagometerGraph* GetLagometerStats();
    bool IsMenuOverRace() const;

    // --- Chat log and notices ---
    // Everything the player is told in words goes into one log, the chat
    // log; these build its lines.
    void PostNotice(const std::string& Name, const std::string& Text, bool bNotice = true, bool bFromServer = false,
                    const std::string& Prefix = {});
    void ConsolePrint(const std::string& Name, const std::string& Text);
    void PostPersonalBestNotice(const FZvkRecordMessage& Message);
    void PostRecordNotice(const FZvkRecordMessage& Message);
    void PostPresenceNotice(const std::string& Player, const std::string& Event, const std::string& EventServer);
    void PostVoteNotice(const FZvkVoteStatus& Status);
    void PlayUiEventSound(uint8_t Event, bool bFastBoot);
    void PlayStartupChimeOnce(bool bFastBoot);
    bool IsChatLineBlocked(const FZvkChatLine& Line) const;
    // Other players' chat lines as the lobby hands them on.
    void OnLobbyChat(const std::string& Sender, const std::string& Text, bool bFromServer);
    void OnLobbyGlobalChat(const std::string& Sender, const std::string& Text, const std::string& Room);
    void OnLobbyNearbyChat(const std::string& Sender, const std::string& Text);
    // The newest log line, when it is this text, learns who sent it.
    void TagChatLineSender(const std::string& Text);
    // The connection's status into the log, and its errors as notices.
    void OnLobbyStatusText(const std::string& Text);
    void OnLobbyError(const std::string& Text);
    // The notice lines of the log (not console output), oldest first.
    std::vector<FZvkNotice> GetNotices() const;
    // Console output of the log as "NAME: text", oldest first.
    std::vector<std::string> GetConsoleLines() const;
    // The chat's channels, the log's lines, the finish feed and the votes
    // announced and answered.
    FZvkPawnChat& Chat() { return ChatPart; }
    const FZvkPawnChat& Chat() const { return ChatPart; }
    // The visual checks read the feed off the pawn.
    const std::vector<FZvkFinishFeedEntry>& GetFinishFeed() const { return ChatPart.GetFinishFeed(); }

    // --- Game server ---
    // Connection, state lines, votes, /admin, the record ghost and the
    // identity notices.
    // The client is made once, when the front end is built; a connect
    // without one does nothing more than leave slow motion and a demo.
    void CreateLobbyClient();
    void ConnectLobby(const std::string& Host, int32_t Port);
    void DisconnectLobby();
    // Null until the front end is built.
    FZvkLobbyClient* GetLobbyClient() const;
    void TickLobby();
    void SendLobbyState();
    void NoteLobbyMovement(const zvk_player_state& State);
    FZvkHudState CaptureHudState() const;
    // The part of CaptureHudState a demo keeps: the weapon shown, its
    // ammunition and the course's health and armour.
    FZvkHudState CaptureHudVitals() const;
    // The same as a demo frame keeps it every tick, without the rest of
    // the readout the same sources tell.
    FZvkDemoVitals CaptureDemoVitals() const;
    void OnMapVote(const FZvkMapVoteRecord& Vote);
    bool IsMapVoteVisible() const;
    // Shown and not yet showing its result: the vote keys are its.
    bool IsMapVoteTakingPicks() const;
    void TickMapVote();
    void PickMapVoteOption(int32_t Option);
    bool HasRunningServerVote() const;
    // The vote command: the answer is kept under the vote's id and sent.
    void CastVote(bool bYes);
    // "Join" or "Spectate" another racer by fingerprint; one who is not in
    // this room is looked for in the server list.
    void RacerAction(const std::string& Action, const std::string& Fingerprint);
    FZvkBoardKey GetCurrentBoard() const;
    void UpdateRecordGhostBoard();
    // The record ghost at the run's elapsed ticks, or hidden without one.
    void PlaceRecordGhost();
    // The record ghost goes, for the reason given; its stored copy stays.
    void DropRecordGhost(const std::string& Reason);
    void AnnounceIdentityStatus();
    bool CheckIdentityForPosting();
    bool RejoinWithIdentity();
    std::shared_ptr<FZvkPawnLobby> PawnLobby;
    // The demo upload queue's lobby: nothing until the lobby client is made.
    std::shared_ptr<IZvkDemoUploadLobby> GetDemoUploadLobby() const;

    // --- Course downloads ---
    // Courses the server's room runs and this PC lacks: fetched, stored and
    // switched to; the race overlay reads the status line and progress.
    FZvkDownloadFlow& GetDownloadFlow();
    void TickDownloads();
    std::string GetDownloadStatusText() const;
    double GetDownloadProgress() const;
    TZvkSubsystemSlot<IZvkCourseDownloads, FZvkNullCourseDownloads> Downloads;

    // --- Input ---
    // The held keys, the binds' mappings and the command they give.
    FZvkPawnInput& Input() { return InputPart; }
    const FZvkPawnInput& Input() const { return InputPart; }
    // The console rebuilds the mappings after a bind changes.
    void SetupInputActions(bool bDeferHeldKeys) { InputPart.SetupInputActions(bDeferHeldKeys); }
    // Give the keyboard back once the Record Book or the times board lets go.
    void HideRecordBook();
    void HideScoreboard();
    // The clip-brush key: toggles and saves the preference, tells the level.
    void OnClipBrushKey();
    void NotifyClipBrushesShown(bool bShown);

    // --- Player console ---
    // Typed lines, key binds and cfg files.
    void CreateConsole();
    void DestroyConsole();
    FZvkConsole& GetPlayerConsole();
    void SubmitConsoleInput(const std::string& Line);
    void ExecuteConsoleLine(const std::string& Line, EZvkCommandSource Source);
    void TickPlayerConsole();
    void ToggleConsole();
    void CloseConsole();
    hv::Visibility GetConsoleVisibility() const;
    void AppendChatLine(FZvkChatLine Line);
    // The pawn's own console words; false leaves the word to the console.
    bool RunPawnCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source = EZvkCommandSource::Typed);
    // One chat line from the console; bTeam for the racers near.
    void SendConsoleChat(const std::string& Text, bool bTeam);
    // A line typed into the chat, on the channel the chat switches choose:
    // sent, handed on as a private message, or refused with a sentence.
    void SendChatLine(const std::string& Text);
    // The console window's last clear: the lines a dump of the log keeps
    // come after it; 0 before the console is made.
    uint64_t GetConsoleClearMark() const;
    // The pawn's words: console words, exec words and what the reflected
    // functions run.
    FZvkPawnCommands& Commands() { return *CommandPart; }

    // --- Reflected words ---
    // The words scripts and the engine console call by name. Each forwards
    // to the part that runs it: the pawn's own words to its commands part,
    // the tuning ones through the rows the player console's words run too.
    // The menu, noclip and the console's hook; the hook's hold makes the run
    // no longer count.
    void menu();
    void noclip(int32_t bOn);
    void hookfire(int32_t Held);
    // Tuning and the view.
    void aircontrol(float Value);
    void autohop(int32_t bOn);
    void basespeed(float Value);
    void boostfull();
    void boostmeter(float CooldownMs, float ExcessCap);
    void clipplane(int32_t bOn);
    void invertY(int32_t bOn);
    void mirror(int32_t bOn);
    void overclock(int32_t bOn);
    void reflstrength(float Value);
    void snap(int32_t bOn);
    void surf(float Accel, float Cap);
    void thirdperson(int32_t Mode);
    void sens(float Value);
    void ghost(int32_t bOn);
    // Whose map gameplay the HUD shows: 0 the player, 1 the ghost, 2 the record ghost.
    void gpworld(int32_t Who);
    // The run, the course, the movement style and the loadout.
    void kill();
    void rogue(const std::string& Arg);
    void map(const std::string& Name);
    void move(const std::string& Name);
    void maps();
    void loadout(const std::string& Which);
    void weaponjump(float Delay, float X, float Y, float Z, float Yaw, float Pitch);
    // The course editor.
    void edit(const std::string& Name);
    void edithelp();
    void piece(const std::string& Name);
    void grid(float Size);
    void lift(float Height);
    void pheight(float Value);
    void cancel();
    void undo();
    void play();
    // Spectating, the server, the other racers and chat.
    void spectate(int32_t bOn);
    void follow();
    void connectlobby(const std::string& Host, int32_t Port);
    void disconnectlobby();
    void mapvotepick(int32_t Card);
    // Other racers on or off, told to the server too.
    void racers(int32_t bOn);
    // Chat bubbles over typing racers, until the game closes.
    void chatbubbles(int32_t bOn);
    // 1 and above: character bodies for the racers watched; 0 and below: plain ones.
    void racerfigure(int32_t Style);
    void chat(const std::string& Message);
    void later(float Seconds, const std::string& Command);
    // The pages of windows this build does not have yet.
    void times();
    void frontendpage(const std::string& Page);
    void quickpage(const std::string& Page);
    // Gameplay sounds and music.
    void snd(float Scale);
    void sndjump(int32_t Which);
    void sndgrind(int32_t Which);
    void sndinfo();
    void sndtest();
    void music(const std::string& Arg);
    // The figures' and photos' tools, each as the console's own word.
    void ghostpose(int32_t bOn);
    void figurecrowd(int32_t Count, int32_t Layout, int32_t bPark);
    void figurepose(int32_t Mode, int32_t View);
    void suitlineup(int32_t View, const std::string& Colors);
    void shotcam(float X, float Y, float Z, float Pitch, float Yaw);
    void autoshot(float Delay, const std::string& Name);
    void drive(int32_t bOn, float DelaySec);
    void runbot();
    // The weapons: the gun, selection and fire for scripts, the staged
    // lineups and photos, the gun's poses and the forced viewmodel.
    void gun(const std::string& Which);
    void weapon(int32_t Slot);
    void weaponfire(int32_t Held);
    void weapondump(int32_t Kind, const std::string& Path);
    void weaponpreview(int32_t Kind, int32_t bFlash);
    void gunlineup(int32_t View, int32_t KindA, int32_t KindB);
    void gunphoto(int32_t Index);
    void gunphotos(const std::string& Folder, float Delay);
    void gunrack(int32_t View);
    void gunpose(int32_t Mode, float Arg, float Delay, float Sweep);
    void gunspot(float X, float Y, float Z, float Yaw, float Pitch, float Delay, int32_t Drive);
    // Accepted from scripts written for other builds; they change nothing.
    void feel();
    void fjshow(const std::string& Move, float X, float Y, float Z, float Yaw, float CameraAzimuth, float StepMs, const std::string& Folder);
    void helperpose(const std::string& Keys, float Speed, float Offset, int32_t bGround, int32_t bKeep);
    void mirrorinfo();
    void recordghostpose(int32_t Mode, const std::string& Name);
    void runinfo();
    void savepointpose(int32_t Mode, float Fill, float Delay);

    // --- Preferences ---
    // The settings window's Apply: saves the value, then applies every
    // category of it.
    void ApplyPreferences(const FZvkPreferences& Preferences);
    // Saves when asked (a failed save is posted and applies nothing), then
    // applies the categories of the mask (ZvkPreferenceCategory bits), in
    // bit order. False only when the save failed.
    bool ApplyPreferencesCore(const FZvkPreferences& Preferences, bool bSave, uint32_t Mask);
    // The level shows or hides its clip brushes; announced when asked.
    void ShowClipBrushes(bool bShown, bool bAnnounce);

    // --- Course and movement style ---
    // The course the joined server runs, and whether a change is the pawn's own.
    FZvkPawnCourseState& CourseState() { return CourseStatePart; }
    const FZvkPawnCourseState& CourseState() const { return CourseStatePart; }
    void SelectCourse(const std::string& CourseText, const std::string& ModeText);
    // Asks the joined server to switch to a course by a course vote.
    void VoteForCourse(const std::string& CourseId);

    // --- Loadouts and movement weapons ---
    bool ApplyLoadout(uint32_t Mask, bool bSave);
    std::string GetModeLabel() const;
    bool CourseHasMapWeapons() const;
    bool ServerTakesLoadout() const;

    // --- Read-outs for scripts ---
    // The run, the timer and the simulation.
    float GetBestSeconds() const;
    int32_t GetCheckpointCount() const;
    int32_t GetCheckpointsHit() const;
    float GetDisplaySeconds() const;
    float GetDisplaySpeed() const;
    float GetElapsedSeconds() const;
    float GetGhostSeconds() const;
    float GetRunSeconds() const;
    int32_t GetRunState() const;
    float GetSpeed() const;
    float GetSplitSeconds(int32_t Checkpoint) const;
    int32_t GetTickCount() const;
    bool IsOnGround() const;

    // --- Gameplay sounds and music ---
    void SetMusicVolume(float Volume);
    // The racing sounds, holding the sound objects the pawn reflects.
    std::shared_ptr<FZvkGameplaySounds> GameplaySounds;

    // --- Course editor state ---
    // The grid, the lift, the piece and its turns as the editor places it.
    FZvkEditorPlacement& EditorPlacement() { return EditorPart; }
    const FZvkEditorPlacement& EditorPlacement() const { return EditorPart; }
    // A quarter turn more of the piece being placed.
    void TurnEditorPlacement();

    // --- Configuration ---
    float WorldScale = 1.0f;
    float MouseSensitivity = 2.0f;
    float MYaw = 0.022f;
    float MPitch = 0.022f;
    bool bInvertMouseY = false;
    bool bAutoHop = true;
    bool bSnapVelocity = false;
    float BaseSpeed = 320.0f;
    float AirControl = 300.0f;
    float SurfAccelerate = 150.0f;
    float SurfWishspeedCap = 30.0f;
    bool bBoostEnabled = false;
    int32_t BoostCooldownMs = 1000;
    float BoostExcessCap = 350.0f;
    bool bShowGhost = true;

    // --- Engine objects ---
    hv::Handle<AZvkLevel> Level;
    hv::SceneComponent* Root = nullptr;
    hv::CameraComponent* Camera = nullptr;
    std::shared_ptr<hv::TextureRenderTarget2D> MirrorRT;
    hv::SceneCaptureComponent2D* MirrorCapture = nullptr;
    hv::ProceduralMeshComponent* BoostTrailMesh = nullptr;
    // Made by the course editor when it opens a course, never by the pawn.
    hv::ProceduralMeshComponent* EditPreviewMesh = nullptr;
    UZvkMapGameplay* MapGameplay = nullptr;
    hv::Handle<AZvkGhostFigure> GhostActor;
    hv::ProceduralMeshComponent* GhostTrailMesh = nullptr;
    hv::Handle<AZvkGhostFigure> RecordGhostActor;
    std::shared_ptr<FZvkRecordGhostPlayback> RecordGhostPlayback;

    // --- View and modes ---
    // The view angles, the posed camera, the racer followed and the
    // figures' clock.
    FZvkPawnView& View() { return ViewPart; }
    const FZvkPawnView& View() const { return ViewPart; }
    // Racing, spectating, the editor, noclip or a pose, and the menus,
    // console and chat over them.
    const FZvkPawnMode& Mode() const { return PawnMode; }
    // Spectating, noclip flight, the editor and the pose commands enter and leave their modes here.
    void EnterMode(EZvkPawnMode Which) { PawnMode.Enter(Which); }
    void LeaveMode(EZvkPawnMode Which) { PawnMode.Leave(Which); }
    // An overlay without the menus', console's or chat's own opening and
    // closing: the map vote's cards stand on the front end.
    void OpenOverlay(EZvkPawnOverlay Which) { PawnMode.Open(Which); }
    void CloseOverlay(EZvkPawnOverlay Which) { PawnMode.Close(Which); }
    // The roguelite run, and whether one is being played.
    std::shared_ptr<FZvkPawnRogueRun> RogueRun;
    // The own landing shadow, other racers' figures and shadows, the
    // spectator's avatars and the crowd posing, and whether other racers and
    // their chat bubbles are shown.
    std::shared_ptr<FZvkPawnRacers> Racers;
    // Where the camera looks from, as the figures fit their outlines to it.
    FZvkViewInfo GetViewInfo() const;

    // --- Motion read after every tick ---
    // The lobby state line's and the own figure's marks, and the weapon's sway.
    FZvkPawnMotion& Motion() { return MotionPart; }
    const FZvkPawnMotion& Motion() const { return MotionPart; }

    // --- Subsystem slots ---
    // The later subsystems the pawn calls: each slot holds the subsystem's
    // null form until the subsystem puts its own in.
    TZvkSubsystemSlot<IZvkGameSounds, FZvkNullGameSounds> Sounds;
    TZvkSubsystemSlot<IZvkViewHelpers, FZvkNullViewHelpers> ViewHelpers;
    // The course of the level the pawn found in its world, through Level.
    TZvkSubsystemSlot<IZvkLevelCourse, FZvkNullLevelCourse> LevelCourse;
    TZvkSubsystemSlot<IZvkOriginalLook, FZvkNullOriginalLook> OriginalLook;
    TZvkSubsystemSlot<IZvkQuakeEffects, FZvkNullQuakeEffects> QuakeEffects;
    TZvkSubsystemSlot<IZvkFrontEnd, FZvkNullFrontEnd> FrontEnd;
    TZvkSubsystemSlot<IZvkConsoleWindow, FZvkNullConsoleWindow> ConsoleWindow;
    // The run's companions and the figure commands' scene.
    TZvkSubsystemSlot<IZvkPawnFigures, FZvkNullPawnFigures> Figures;
    // The player's HUD, told which racers the pawn shows.
    TZvkSubsystemSlot<IZvkHudLink, FZvkNullHudLink> HudLink;
    TZvkSubsystemSlot<IZvkDemos, FZvkNullDemos> Demos;
    // The demo playback as the pawn's own words and modes drive it; the
    // demos make it at the first use of GetDemoPlayback().
    TZvkSubsystemSlot<IZvkDemoPlayback, FZvkNullDemoPlayback> DemoPlayback;
    TZvkSubsystemSlot<IZvkWeapons, FZvkNullWeapons> Weapons;
    // The weapons in the slot as the game's own, for the callers that reach
    // past the slot into the gun, its view and the shot effects and sounds;
    // null while another form stands in.
    FZvkGameWeapons* GameWeapons() const;
    TZvkSubsystemSlot<IZvkPracticeTools, FZvkNullPracticeTools> PracticeTools;
    // The practice tools in the slot as the pawn's own, for their lobby side
    // and the state line; null while another form stands in.
    FZvkPractice* Practice() const;
    // The times board's segmented-runs switch; a restart clears it only
    // when a segmented run switched it on.
    void ToggleSegmentedBoard();
    bool IsSegmentedBoardShown() const;
    TZvkSubsystemSlot<IZvkSavedPositions, FZvkNullSavedPositions> SavedPositions;
    TZvkSubsystemSlot<IZvkLobbyClient, FZvkNullLobbyClient> LobbyClient;
    TZvkSubsystemSlot<IZvkServerCommands, FZvkNullServerCommands> ServerCommands;
    TZvkSubsystemSlot<IZvkShotWatchers, FZvkNullShotWatchers> ShotWatchers;
    TZvkSubsystemSlot<IZvkLagometerNet, FZvkNullLagometerNet> LagometerNet;
    TZvkSubsystemSlot<IZvkPawnKeyActions, FZvkNullPawnKeyActions> KeyActions;
    TZvkSubsystemSlot<IZvkCourseEditor, FZvkNullCourseEditor> CourseEditor;
    TZvkSubsystemSlot<IZvkDebugScreen, FZvkNullDebugScreen> DebugScreen;
    TZvkSubsystemSlot<IZvkSpectating, FZvkNullSpectating> Spectating;
    TZvkSubsystemSlot<IZvkPrivateMessageWindow, FZvkNullPrivateMessageWindow> PrivateMessages;
    TZvkSubsystemSlot<IZvkServerRoster, FZvkNullServerRoster> ServerRoster;
    TZvkSubsystemSlot<IZvkInputWindows, FZvkNullInputWindows> InputWindows;

    // --- Run and notice events ---
    // Every run timer event as it happens, and every notice as it is posted.
    hv::MulticastDelegate<const FZvkRunEvent&> OnRunEvent;
    hv::MulticastDelegate<const FZvkNotice&> OnNoticePosted;
    // Every console line (tag, text) and chat-log line as it is printed.
    hv::MulticastDelegate<const std::string&, const std::string&> OnConsolePrinted;
    hv::MulticastDelegate<const FZvkChatLine&> OnChatLine;

private:
    // --- Private: the weapons ---
    // The game's weapons, reading the pawn through a host of their own.
    std::shared_ptr<IZvkWeapons> MakeWeapons();

    // --- Private: frame ---
    void RefreshDueRaceView() const;
    FZvkFrameAdvance ComputeFrameAdvance(float DeltaSeconds) const;
    void TickRunBranch(float DeltaSeconds);
    void StepAutoDrive(float DeltaSeconds);
    void PlacePosedCamera();
    // The view where the run stands now, at its eye height.
    void PlaceViewAtRun();
    void PlaceView(const float Position[3], float ViewHeight);

    // --- Private: simulation driver ---
    void StepLocalSimulation(const FZvkFrameAdvance& Advance, float DeltaSeconds);

    // --- Private: chat ---
    void CloseChat();

    // --- Private: state ---
    bool bBegunPlay = false;
    // The HUD's readouts: the jump speeds of the run, the centre message.
    std::shared_ptr<FZvkJumpSpeedHistory> JumpSpeeds;
    // The start speed and the jump speeds are the player's own run's: shown
    // neither while a demo plays nor while spectating.
    bool ShowsOwnRunReadouts(bool bDemoPlaying) const;
    // -1 without a run going, in a roguelite run, or before a start speed.
    float OwnRunStartSpeed() const;
    FZvkCenterMessage CenterMessage;
    FZvkRaceRun RaceRun{*this};
    FZvkPawnMode PawnMode;
    std::shared_ptr<FZvkPawnConsole> PlayerConsole;

    FZvkRaceView ShownRaceView;
    bool bRaceViewDue = false;
    FZvkPawnInput InputPart;
    FZvkPawnFrontEndState FrontEndPart;
    FZvkEditorPlacement EditorPart;
    FZvkPawnMotion MotionPart;
    FZvkPawnChat ChatPart;
    FZvkPawnView ViewPart;
    FZvkPawnCourseState CourseStatePart;
    std::unique_ptr<FZvkPawnCommands> CommandPart;
};
