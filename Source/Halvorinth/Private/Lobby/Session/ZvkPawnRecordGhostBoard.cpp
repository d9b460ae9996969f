#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRecordGhosts.h"
#include "Game/Weapons/Public/ZvkPawnRacersShots.h"

namespace
{
// The followed racer's state with its roster row; false without either.
bool FindFollowedRacer(const AZvkPawn& Pawn, FZvkRacerState& OutState, const FZvkLobbyPlayer*& OutPlayer)
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    OutPlayer = Client ? Client->FindPlayer(Pawn.View().FollowedRacer()) : nullptr;
    return Pawn.Mode().Is(EZvkPawnMode::Spectate) && OutPlayer && Pawn.Racers &&
           Pawn.Racers->GetSpectator()->GetFollowedRacerState(OutState);
}

// While spectating, the board of the racer followed: its mode and set on
// this course, with the rules they make.
FZvkBoardKey FollowedBoard(const AZvkPawn& Pawn, const std::string& Course, const zvk_course* Loaded, uint32_t MapHash, zvk_rules& OutRules)
{
    FZvkRacerState State;
    const FZvkLobbyPlayer* Player = nullptr;
    if (!FindFollowedRacer(Pawn, State, Player) || !ZvkRacerBoardRules(Player->Mode, Player->Loadout, Loaded, OutRules))
        return {};
    FZvkBoardKey Board;
    Board.Course = Course;
    Board.Mode = Player->Mode;
    Board.Loadout = Player->Loadout;
    Board.MapHash = MapHash;
    Board.RulesHash = zvk_rules_hash(&OutRules);
    return Board;
}

// The pawn's board written over the one given, whose strings keep their
// room: the record ghost is told its board every frame, and its names are
// made again only when the style or the loadout they come from changes.
// True when the board raced is the one given, every part as it was.
bool FillCurrentBoard(const AZvkPawn& Pawn, uint32_t MapHash, FZvkBoardKey& Board, FZvkBoardNamesSource& Names)
{
    // Read where the level keeps it: nothing below changes the course.
    const std::string& Course = Pawn.GetCourseId();
    // A board holds a course only once its id was found valid, so the id it
    // already holds is neither read through nor written again. Without a
    // collision world the pawn's course id reads empty, no valid id: the
    // world is not asked apart.
    const bool bHeldCourse = !Board.Course.empty() && Board.Course == Course;
    if (Pawn.RogueRun->IsActive() || !(bHeldCourse || ZvkIsValidCourseId(Course)))
    {
        Board.Course.clear();
        Board.Mode.clear();
        Board.MapHash = 0;
        Board.RulesHash = 0;
        Board.Loadout.clear();
        Names.bFromRules = false;
        return false;
    }
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
    {
        zvk_rules Followed{};
        Board = FollowedBoard(Pawn, Course, Pawn.GetLoadedCourse(), MapHash, Followed);
        Names.bFromRules = false;
        return false;
    }
    if (!bHeldCourse)
        Board.Course = Course;
    const zvk_rules& RacedRules = Pawn.Run().GetRules();
    const bool bNamesKept = Names.bFromRules && Names.Style == RacedRules.style && Names.Loadout == RacedRules.loadout;
    if (!bNamesKept)
    {
        Board.Mode = zvk_style_name(RacedRules.style);
        Board.Loadout = zvk_loadout_name(RacedRules.loadout);
        Names = FZvkBoardNamesSource{true, RacedRules.style, RacedRules.loadout};
    }
    const uint32_t RulesHash = Pawn.Run().GetRulesHash();
    const bool bKept = bHeldCourse && bNamesKept && Board.MapHash == MapHash && Board.RulesHash == RulesHash;
    Board.MapHash = MapHash;
    Board.RulesHash = RulesHash;
    return bKept;
}
}

FZvkBoardKey AZvkPawn::GetCurrentBoard() const
{
    FZvkBoardKey Board;
    FZvkBoardNamesSource Names;
    FillCurrentBoard(*this, GetMapHash(), Board, Names);
    return Board;
}

void AZvkPawn::UpdateRecordGhostBoard()
{
    if (!HasBegunPlay())
        return;
    FZvkPawnLobby& Lobby = *PawnLobby;
    if (!Lobby.RecordGhost)
    {
        Lobby.RecordGhost = std::make_unique<FZvkPawnRecordGhost>(ZvkRecordGhostFolder());
        Lobby.RecordGhost->PrintNotice = [this](const std::string& Text) { ConsolePrint("SYSTEM", Text); };
    }
    if (Lobby.Client && !Lobby.bRecordGhostBound)
    {
        Lobby.RecordGhost->Bind(*Lobby.Client);
        Lobby.bRecordGhostBound = true;
    }
    FZvkPawnRecordGhost& Ghost = *Lobby.RecordGhost;
    const FZvkPreferences& Prefs = FZvkLocalProfile::Get().GetPreferences();
    // Every field is written each frame, as in a scene made new, but for
    // the own-row question below.
    FZvkRecordGhostScene& Scene = Ghost.EditScene();
    const bool bWasSpectating = Scene.bSpectating;
    // Nothing below loads another map.
    const uint32_t MapHash = GetMapHash();
    Scene.bBoardKept = FillCurrentBoard(*this, MapHash, Scene.Board, Scene.BoardNames);
    Scene.bTimedRun = Run().GetTimer().state == ZVK_TIMER_RUNNING;
    Scene.bMenuHolding = IsMenuHolding();
    Scene.bShowRecordGhost = Prefs.showRecordGhost;
    Scene.bOnline = IsOnline() && Lobby.Client && Lobby.Client->bWelcomed;
    if (Lobby.Client)
        Scene.RoomCourse = Lobby.Client->RoomCourse;
    else
        Scene.RoomCourse.clear();
    Scene.Course = GetLoadedCourse();
    Scene.Rules = &Run().GetRules();
    Scene.Timer = &Run().GetTimer();
    Scene.LoadedMapHash = MapHash;
    Scene.bHasBoardRecords = Run().HasBoardRecords();
    if (Scene.bHasBoardRecords && !Run().GetBoardRecords().empty())
        Scene.FirstRecordId = Run().GetBoardRecords().front().id;
    else
        Scene.FirstRecordId.clear();
    // Offline too the profile's identity tells the player's own records.
    if (Lobby.Identity)
        Scene.PlayerFingerprint = Lobby.Identity->GetFingerprint();
    else
        Scene.PlayerFingerprint = ZvkPlayerFingerprintOnThisThread();
    Scene.PlayerName = Prefs.player;
    // Made once: it reads the pawn's records and profile when asked, so the
    // one made for the first frame answers for every later one.
    if (!Scene.OwnRowOf)
        Scene.OwnRowOf = [this](const std::string& Record) -> std::optional<bool>
        {
            const std::string& Player = FZvkLocalProfile::Get().GetPreferences().player;
            for (const FZvkRunRecord& Row : Run().GetBoardRecords())
                if (hv::ZvkEqualsIgnoreCase(Row.id, Record))
                    return ZvkIsOwnBoardRow(LobbyClient.Get(), Player, Row.player, Row.IdentityKey);
            return std::nullopt;
        };
    Scene.bSpectating = Mode().Is(EZvkPawnMode::Spectate);
    if (Scene.bSpectating || bWasSpectating)
        Scene.FollowedRules = zvk_rules{};
    Scene.FollowedId.clear();
    Scene.FollowedRecord.clear();
    if (Mode().Is(EZvkPawnMode::Spectate))
    {
        const std::string& Course = GetCourseId();
        Scene.Board = ZvkIsValidCourseId(Course) && !RogueRun->IsActive() ? FollowedBoard(*this, Course, GetLoadedCourse(), MapHash, Scene.FollowedRules)
                                                                          : FZvkBoardKey{};
        FZvkRacerState State;
        const FZvkLobbyPlayer* Player = nullptr;
        if (FindFollowedRacer(*this, State, Player))
        {
            Scene.FollowedId = View().FollowedRacer();
            if (State.Hud.bValid)
                Scene.FollowedRecord = State.Hud.RecordGhostId;
        }
    }
    // Compared after the update by their counts, and the record only while
    // a ghost stood before it: without one, any ghost adopted restarts.
    const bool bWasActive = Ghost.bActive;
    const std::string WasRecord = bWasActive ? Ghost.Ghost.Record : std::string();
    const uint64_t WasSpectateKeyChanges = Ghost.GetSpectateKeyChangeCount();
    Ghost.Update();
    // The figure wears the adopted ghost's own look; a dropped one leaves the
    // default. Nothing else dresses this figure, so it is told again only
    // when another ghost is adopted or dropped, or another figure stands.
    AZvkGhostFigure* Figure = RecordGhostActor.Get();
    if (Figure && (Figure != Lobby.RecordLookFigure || Ghost.GetGhostChangeCount() != Lobby.RecordLookChangeCount))
    {
        Figure->SetAppearance(Ghost.Ghost.Appearance);
        Lobby.RecordLookFigure = Figure;
        Lobby.RecordLookChangeCount = Ghost.GetGhostChangeCount();
    }
    const bool bOtherRacer = Ghost.GetSpectateKeyChangeCount() != WasSpectateKeyChanges;
    if (bOtherRacer && RecordGhostPlayback)
        RecordGhostPlayback->Clear();
    if ((bOtherRacer || (Ghost.bActive && (!bWasActive || WasRecord != Ghost.Ghost.Record))) && RecordGhostPlayback)
        RecordGhostPlayback->ForceRestart();
}
