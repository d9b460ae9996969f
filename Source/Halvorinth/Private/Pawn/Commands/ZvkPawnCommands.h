#pragma once

// The pawn's words in one place: the console words it answers before the
// console's own, the tuning, editor and tool words by the names scripts and
// the engine console call them, and what the pawn's reflected functions of
// those names run. The console's table (ZvkConsoleCommandTable.h) holds the
// words the console knows; a word it does not know comes here.

#include "Game/Console/Public/ZvkCommandSources.h"
#include "zvk.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AZvkPawn;

class FZvkPawnCommands
{
public:
    explicit FZvkPawnCommands(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // --- Dispatch ---
    // The pawn's own console words; false leaves the word to the console.
    bool Run(const std::string& Word, const std::string& Rest, EZvkCommandSource Source);
    // The tuning, editor and tool words by their exec names, numbers in
    // Rest; false for a name that is none of them.
    bool RunExec(const std::string& Name, const std::string& Rest);
    // The exec word Name with its numbers, as its reflected function gives
    // them; a name or a count of numbers no word has does nothing.
    void Exec(std::string_view Name, const std::vector<float>& Values);

    // --- Words the reflected functions run ---
    void Edit(const std::string& Name);
    void EditHelp();
    void Piece(const std::string& Name);
    void Grid(float Size);
    void Lift(float Height);
    void PieceHeight(float Value);
    void CancelCorner();
    void Undo();
    void Play();
    void Sensitivity(float Value);
    void Ghost(int32_t bOn);
    void GhostPose(int32_t bOn);
    void FigureCrowd(int32_t Count, int32_t Layout, int32_t bPark);
    void FigurePose(int32_t Mode, int32_t View);
    void SuitLineup(int32_t View, const std::string& Colors);
    void ShotCamera(float X, float Y, float Z, float Pitch, float Yaw);
    void AutoShot(float Delay, const std::string& Name);
    void Drive(int32_t Mode, float DelaySeconds);
    void RunBot();
    void Gun(const std::string& Which);
    void Chat(const std::string& Message);
    void Later(float Seconds, const std::string& Command);
    // The main menu or the quick menu opened at a page by its name.
    void FrontEndPage(const std::string& Page);
    void QuickPage(const std::string& Page);
    // The words of windows this build does not have yet.
    void Times();

private:
    // A word of the exec table: its name, how many numbers it takes, its
    // usage and what it runs (nothing for a word accepted and ignored).
    struct FExecRow;
    static const FExecRow* FindExecRow(std::string_view Name);

    void KillCommand();
    void PrintCourseList();
    void MapConsoleCommand(const std::string& Rest);
    // Changes tuning; a changed rules hash restarts the run on its board.
    void ChangeTuning(const std::function<void()>& Change);
    void SetRulesWord(bool& Property, int32_t zvk_rules::*Word, bool bOn);
    void TuneAirControl(const std::vector<float>& Values);
    void TuneBaseSpeed(const std::vector<float>& Values);
    void TuneSurf(const std::vector<float>& Values);
    void TuneBoostMeter(const std::vector<float>& Values);
    void TuneAutoHop(const std::vector<float>& Values);
    void TuneSnap(const std::vector<float>& Values);
    void TuneOverclock(const std::vector<float>& Values);
    void TuneBoostFull(const std::vector<float>& Values);
    void TuneInvertY(const std::vector<float>& Values);
    void TuneMirror(const std::vector<float>& Values);
    void ThirdPersonCommand(const std::vector<float>& Values);
    void TuneClipPlane(const std::vector<float>& Values);
    void TuneReflectionStrength(const std::vector<float>& Values);
    void WeaponJumpCommand(const std::vector<float>& Values);
    void PrintEditorLine(const std::string& Text);
    // team, say_team, tell, chat, frontendpage, quickpage, connectlobby,
    // video, screenshot and condump; false for any other name.
    bool RunGeneralCommand(const std::string& Name, const std::string& Rest, EZvkCommandSource Source);
    void TeamCommand(const std::string& Rest);
    void ConnectLobbyCommand(const std::string& Rest);
    void SayTeamCommand(const std::string& Rest, EZvkCommandSource Source);
    void VideoCommand(const std::string& Rest);
    void ScreenshotCommand(const std::string& Rest);
    void CondumpCommand(const std::string& Rest);
    // A file the player names for a folder of the profile: checked, the
    // folder made, the path inside it; false after printing why not.
    bool ResolveWrittenFile(const std::string& Name, const char* Extension, const char* FolderName, std::string& OutPath,
                            std::string& OutFileName);

    AZvkPawn& Pawn;
};
