/*
 * Answers the console's commands and queries by handing them to the pawn and its parts, such as
 * the practice tools, the saved positions and the console window. Text comes in as string views
 * and is copied into strings where the pawn's side is given its own. Queries read the pawn at the
 * moment of the call, and the one value the host itself keeps is ClearMark, which moves when the
 * log is cleared. A general command goes through ExecuteGeneralCommand, which passes word,
 * arguments and source on to the pawn's command handler.
 */
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <string>

void FZvkPawnConsoleHost::ConsolePrint(std::string_view Tag, std::string_view Text)
{
    Pawn.ConsolePrint(std::string(Tag), std::string(Text));
}

void FZvkPawnConsoleHost::OpenFrontEndWindow(std::string_view Key)
{
    // Without widgets the open front end is all there is: no sentence about
    // a menu that cannot come.
    Pawn.SetFrontEndOpen(true, false);
    // The front end is open by now in either case; without a main menu the key is dropped.
    if (Pawn.FrontEnd->GetMenus().HasMainMenu())
        Pawn.OpenFrontEndWindow(std::string(Key));
}

void FZvkPawnConsoleHost::PostNotice(std::string_view Tag, std::string_view Text)
{
    Pawn.PostNotice(std::string(Tag), std::string(Text));
}

void FZvkPawnConsoleHost::AppendChatLine(FZvkChatLine&& Line)
{
    // A named rvalue reference is an lvalue, so the move is needed to hand the line on without a
    // copy.
    Pawn.AppendChatLine(std::move(Line));
}

void FZvkPawnConsoleHost::SendChatLine(std::string_view Text)
{
    Pawn.SendConsoleChat(std::string(Text), false);
}

void FZvkPawnConsoleHost::SendScriptedChat(std::string_view Text, bool bTeam)
{
    // Scripted text is trimmed and may go to the team; SendChatLine sends its text as it came, and
    // never to the team.
    Pawn.SendConsoleChat(ZvkTrimConsole(Text), bTeam);
}

void FZvkPawnConsoleHost::SendPrivateMessageCommand(std::string_view Prefix, std::string_view Rest, bool bTyped)
{
    Pawn.PrivateMessages->SendCommand(std::string(Prefix), std::string(Rest), bTyped);
}

void FZvkPawnConsoleHost::StartSpectating()
{
    Pawn.Spectating->StartSpectating();
}

void FZvkPawnConsoleHost::StopSpectating()
{
    Pawn.Spectating->StopSpectating();
}

bool FZvkPawnConsoleHost::GetChatBubbles() const
{
    return Pawn.Racers->ShowsChatBubbles();
}

void FZvkPawnConsoleHost::SetChatBubbles(bool bOn)
{
    Pawn.chatbubbles(bOn ? 1 : 0);
}

bool FZvkPawnConsoleHost::IsConsoleOpen() const
{
    return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console);
}

bool FZvkPawnConsoleHost::ClearConsoleLog()
{
    const std::vector<FZvkChatLine>& Log = Pawn.Chat().GetChatLog();
    // The mark only moves forward: with a mark of 40 and a newest line of 57 it becomes 57, and an
    // empty log leaves it at 40. The chat log is only read here; the lines cleared below are the
    // window's.
    if (!Log.empty())
        ClearMark = std::max(ClearMark, Log.back().Sequence);
    return Pawn.ConsoleWindow->ClearLines();
}

void FZvkPawnConsoleHost::ResetConsoleInput()
{
    Pawn.ConsoleWindow->ResetInput();
}

void FZvkPawnConsoleHost::FocusConsoleInput()
{
    Pawn.ConsoleWindow->FocusInput();
}

void FZvkPawnConsoleHost::CloseConsole()
{
    Pawn.CloseConsole();
}

// The console saved the value already.
void FZvkPawnConsoleHost::ApplyConsolePreferences(uint32_t ChangeMask)
{
    // The values come from the profile and not from the caller, so they must be stored there
    // before this call.
    Pawn.ApplyPreferencesCore(FZvkLocalProfile::Get().GetPreferences(), false, ChangeMask);
}

namespace
{
// Null when the pawn has no world or the world has no audio device, so callers must test the
// result.
hv::AudioDevice* GameAudio(const AZvkPawn& Pawn)
{
    const hv::World* Where = Pawn.GetWorld();
    return Where ? Where->GetAudioDevice() : nullptr;
}
}

float FZvkPawnConsoleHost::GetUnfocusedVolume() const
{
    const hv::AudioDevice* Audio = GameAudio(Pawn);
    // Without a device the answer is 1.0, the same multiplier that ApplyStoredMute sets for sound
    // left on.
    return Audio ? Audio->GetUnfocusedVolumeMultiplier() : 1.0f;
}

void FZvkPawnConsoleHost::SetUnfocusedVolume(float Multiplier)
{
    if (hv::AudioDevice* Audio = GameAudio(Pawn))
        Audio->SetUnfocusedVolumeMultiplier(Multiplier);
}

void FZvkPawnConsoleHost::ToggleNoclip()
{
    Pawn.noclip(0);
}

bool FZvkPawnConsoleHost::HandleTasCommand(std::string_view Word, std::string_view Rest, std::string& OutText)
{
    // Cleared first, so that text left over from an earlier command can't pass for this one's
    // answer.
    OutText.clear();
    return Pawn.PracticeTools->HandleCommand(std::string(Word), std::string(Rest), OutText);
}

void FZvkPawnConsoleHost::SavePositionCommand()
{
    Pawn.SavedPositions->SavePosition();
}

void FZvkPawnConsoleHost::RestorePositionCommand()
{
    Pawn.SavedPositions->RestorePosition();
}

void FZvkPawnConsoleHost::UndoSavedPosition(std::string& OutText)
{
    Pawn.SavedPositions->UndoSavedPosition(OutText);
}

// The same practice tools as the save point key, so that either sees
// what the other set.
void FZvkPawnConsoleHost::SetSavePoint(std::string& OutText)
{
    OutText.clear();
    Pawn.PracticeTools->SetSavePoint(OutText);
}

bool FZvkPawnConsoleHost::ClearSavePoint()
{
    return Pawn.PracticeTools->ClearSavePoint();
}

std::string FZvkPawnConsoleHost::GetStyleName() const
{
    return Pawn.Run().GetStyleName();
}

bool FZvkPawnConsoleHost::IsRogueliteRunActive() const
{
    return Pawn.RogueRun->IsActive();
}

bool FZvkPawnConsoleHost::IsTimedRunInProgress() const
{
    // Any other timer state counts as not in progress.
    return Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING;
}

void FZvkPawnConsoleHost::Move(uint32_t Style)
{
    // The pawn's move command takes a style by name, so the number is turned into its name first.
    Pawn.move(zvk_style_name(Style));
}

std::string FZvkPawnConsoleHost::GetModeLabel() const
{
    return Pawn.GetModeLabel();
}

void FZvkPawnConsoleHost::Loadout(std::string_view Rest)
{
    Pawn.loadout(std::string(Rest));
}

bool FZvkPawnConsoleHost::IsOnline() const
{
    return Pawn.IsOnline();
}

std::string FZvkPawnConsoleHost::GetConnectionLabel() const
{
    // A join asked for decides: after a failed attempt the client's status says why.
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    std::string Host;
    int32_t Port = 0;
    // The client is tested first, so a null one is never read. Host and Port are needed only for
    // the call; what counts is whether a last server exists. The two escaped bytes are a middle
    // dot in UTF-8.
    return Client && Pawn.ServerCommands->GetLastServer(Host, Port) ? Client->StatusText : std::string("Offline \xC2\xB7 local run history");
}

bool FZvkPawnConsoleHost::ExecuteGeneralCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source)
{
    // The word is lowered before the pawn sees it, so "Noclip" and "noclip" reach the same
    // command.
    return Pawn.RunPawnCommand(hv::ZvkLowerAscii(Word), ZvkTrimConsole(Rest), Source);
}
