// The console's questions about the boards and the server: demo plays or
// lists the demos, top, rank, pb and splits read the times board of the
// loaded course, players, ping and serverinfo describe the server joined.

#include "Game/Pawn/Commands/ZvkPawnQueryCommands.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Console/Public/ZvkInfoTexts.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>

namespace
{
// The escaped bytes are one middle dot in UTF-8, so the separator does not depend on the encoding
// of the source file.
constexpr const char* Dot = "  \xC2\xB7  ";

// Pads to eight digits so hashes line up and compare by eye: 255 gives 000000ff. Eight digits and
// the terminator fit well inside the buffer.
std::string Hex8(uint32_t Value)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "%08x", Value);
    return Text;
}

bool IsOwnRow(const AZvkPawn& Pawn, const FZvkRunRecord& Row)
{
    return ZvkIsOwnBoardRow(Pawn.LobbyClient.Get(), FZvkLocalProfile::Get().GetPreferences().player, Row.player, Row.IdentityKey);
}

// Console lines, and on screen the summary when a key asked with the console shut.
void PrintQueryLines(AZvkPawn& Pawn, const std::vector<std::string>& Lines, const std::string& Summary)
{
    FZvkConsole& Console = Pawn.GetPlayerConsole();
    for (const std::string& Line : Lines)
        Console.ConsolePrint(Line);
    // Null when no script command is running; the answer then counts as not asked by a key and
    // stays in the console.
    const FZvkScriptCommand* Current = Console.GetCurrentCommand();
    const bool bFromKey = Current && (Current->SourceBits & ZvkSourceBit(EZvkCommandSource::Key)) != 0;
    // A notice appears only if the player would otherwise miss the answer. An open console already
    // shows the lines, and captured output belongs to whoever is collecting it.
    if (bFromKey && !Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console) && !Console.IsCapturingOutput() && !Summary.empty())
        Pawn.PostNotice("SYSTEM", Summary);
}

void PrintQueryLine(AZvkPawn& Pawn, const std::string& Line)
{
    // The line is its own summary, so a key press with the console shut shows the whole answer.
    PrintQueryLines(Pawn, {Line}, Line);
}

void PrintAnswer(AZvkPawn& Pawn, const FZvkQueryAnswer& Answer)
{
    PrintQueryLines(Pawn, Answer.Lines, Answer.Summary);
}

std::string CourseLine(const AZvkPawn& Pawn)
{
    const std::string CourseId = Pawn.GetCourseId();
    if (CourseId.empty())
        return "no course loaded";
    return ZvkCourseDisplayName(CourseId) + " (" + CourseId + ")" + Dot + ZvkReplaceStyleNamesForDisplay(Pawn.GetModeLabel()) + Dot + "map " +
           Hex8(Pawn.GetMapHash()) + Dot + "rules " + Hex8(Pawn.Run().GetRulesHash());
}

std::string BuildLine()
{
    return "This game: build " + std::to_string(ZvkGameBuild) + ".";
}

// The main menu that holds unapplied settings is not built yet, so no demo
// waits for them.
void DemoCommand(AZvkPawn& Pawn, const std::string& Rest)
{
    if (Rest.empty())
    {
        // With no demos the list is empty, and the test keeps front() from being called on an
        // empty vector. The empty summary then posts no notice.
        const std::vector<std::string> Lines = Pawn.DemoPlayback->ListBestDemos();
        return PrintQueryLines(Pawn, Lines, Lines.empty() ? std::string() : Lines.front());
    }
    // The console closes only when playback reports success; on false it stays open.
    if (Pawn.DemoPlayback->PlayDemoFile(Rest))
        Pawn.CloseConsole();
}

// Serves both top and rank: bPlaceOnly is false for top and true for rank, and everything before
// the final answer is the same.
void TopCommand(AZvkPawn& Pawn, const std::string& Rest, bool bPlaceOnly)
{
    FZvkBoardQuery Query;
    std::string Message;
    // On false, Message holds the sentence to print and Query may be half filled, so it must not
    // be used.
    if (!ZvkBuildBoardQuery(Pawn, Rest, Query, Message))
        return PrintQueryLine(Pawn, Message);
    // The suffix belongs to the raced board alone, because IsSegmentedBoardShown speaks of the
    // pawn and not of the style or set that was asked for.
    const std::string Label = Query.bCurrentBoard && Pawn.IsSegmentedBoardShown() ? Query.Label + " TAS" : Query.Label;
    PrintAnswer(Pawn, ZvkTopAnswer(Label, Query, bPlaceOnly));
}

void PersonalBestCommand(AZvkPawn& Pawn, const std::string& Rest)
{
    FZvkBoardQuery Query;
    std::string Message;
    if (!ZvkBuildBoardQuery(Pawn, Rest, Query, Message))
        return PrintQueryLine(Pawn, Message);
    // -1 stands for no time. Only the raced board may take its time from the run; a query for
    // another style or set goes straight to the local profile below.
    double Seconds = Query.bCurrentBoard ? Pawn.Run().GetBoardBestSeconds() : -1.0;
    // Zero counts as no time too. The lookup uses the query's own rules hash, so a best set under
    // other rules is not asked for.
    if (Seconds <= 0.0)
        Seconds = FZvkLocalProfile::Get().GetBestSecondsForRules(Query.CourseId, Query.Style, Query.RulesHash, Query.Set);
    PrintAnswer(Pawn, ZvkPersonalBestAnswer(Query.Label, Seconds, Query.bCurrentBoard && Pawn.ServerTakesLoadout()));
}

void SplitsCommand(AZvkPawn& Pawn, const std::string& Rest)
{
    if (!Rest.empty())
        return PrintQueryLine(Pawn, ZvkSplitsTakeNothing);
    FZvkBoardQuery Query;
    std::string Message;
    // The query supplies the label and the refusals (roguelite run, no course, server board not
    // arrived). The splits themselves come from the run, so no words are passed that could name
    // another board.
    if (!ZvkBuildBoardQuery(Pawn, "", Query, Message))
        return PrintQueryLine(Pawn, Message);
    PrintAnswer(Pawn, ZvkSplitsAnswer(Query.Label, Pawn.Run().GetBestSplits(), Pawn.Run().GetPersonalBestTarget().Splits));
}

void PlayersCommand(AZvkPawn& Pawn)
{
    if (!Pawn.IsOnline())
        return PrintQueryLine(Pawn, ZvkPlayersOffline);
    const IZvkServerRoster& Server = Pawn.ServerRoster.Get();
    // Read once, so the status board and the summary line describe the same players.
    const std::vector<FZvkConsolePlayer> Players = Server.GetRoster();
    PrintQueryLines(Pawn, ZvkFormatStatusBoard(Server.GetServerName(), Server.GetPlayerLimit(), Players), ZvkFormatPlayersLine(Players));
}

void PingCommand(AZvkPawn& Pawn)
{
    if (!Pawn.IsOnline())
        return PrintQueryLine(Pawn, "Offline: no server to ping.");
    const IZvkServerRoster& Server = Pawn.ServerRoster.Get();
    // A negative ping means unmeasured, while 0 is a real reading and is printed as 0 ms.
    if (Server.GetPing() < 0)
        return PrintQueryLine(Pawn, "Ping: not measured yet; try again in a moment.");
    const std::string Name = Server.GetServerName().empty() ? "this server" : Server.GetServerName();
    PrintQueryLine(Pawn, "Ping to " + Name + ": " + std::to_string(Server.GetPing()) + " ms.");
}

void ServerInfoCommand(AZvkPawn& Pawn)
{
    std::vector<std::string> Lines;
    if (!Pawn.IsOnline())
    {
        // Offline the answer still tells course and build, and its first line doubles as the
        // on-screen summary.
        Lines = {"Offline: serverinfo describes the server you are on; connect <host> joins one.", "Here: " + CourseLine(Pawn), BuildLine()};
        return PrintQueryLines(Pawn, Lines, Lines.front());
    }
    const IZvkServerRoster& Server = Pawn.ServerRoster.Get();
    const int32_t Limit = Server.GetPlayerLimit();
    const int32_t Ping = Server.GetPing();
    // With three players and a limit of 16 this reads "3 of 16 players"; a limit below 1 is left
    // out and it reads "3 players".
    Lines.push_back((Server.GetServerName().empty() ? "This server" : Server.GetServerName()) + Dot + Server.GetHost() + ":" +
                    std::to_string(Server.GetPort()) + Dot + std::to_string(Server.GetRoster().size()) +
                    (Limit >= 1 ? " of " + std::to_string(Limit) : std::string()) + " players" + Dot + "ping " +
                    (Ping >= 0 ? std::to_string(Ping) + " ms" : std::string("not measured yet")));
    Lines.push_back("Course: " + CourseLine(Pawn));
    for (std::string& Line : ZvkWrapConsoleItems("Offers:", Server.GetOffers(), "    "))
        Lines.push_back(std::move(Line));
    Lines.push_back(BuildLine());
    PrintQueryLines(Pawn, Lines, Lines.front());
}
}

// Picks one of three sources: the lobby client's segmented records, the run's board records, or
// the local profile. The segmented flag is read once so that each test below sees the same board.
std::vector<FZvkRunRecord> ZvkPawnBoardTimes(const AZvkPawn& Pawn)
{
    const bool bSegmented = Pawn.IsSegmentedBoardShown();
    // A server without segmented runs never lends its normal rows to the segmented board.
    if (bSegmented && Pawn.IsOnline() && Pawn.GetLobbyClient() && Pawn.GetLobbyClient()->OffersSegmentedRuns())
        return Pawn.GetLobbyClient()->GetSegmentedRecords(Pawn.GetCurrentBoard());
    if (!bSegmented && Pawn.ServerTakesLoadout())
        return Pawn.Run().GetBoardRecords();
    // Reached offline, but also online when the server offers no segmented runs or does not take
    // the loadout. Map and rules hashes are part of the key, so times from a changed map or other
    // rules are not requested.
    return FZvkLocalProfile::Get().GetBoardRunsByOrigin(false, Pawn.GetCourseId(), Pawn.Run().GetStyleName(), Pawn.GetMapHash(),
                                                        Pawn.Run().GetRulesHash(), Pawn.Run().GetLoadoutName(), bSegmented);
}

// Fills the query in steps that build on each other: course, style and set, effective set, label,
// rows, own row. A false return can leave the earlier steps filled in.
bool ZvkBuildBoardQuery(const AZvkPawn& Pawn, std::string_view Arguments, FZvkBoardQuery& OutQuery, std::string& OutMessage)
{
    // Clears whatever a reused query held, so an early return cannot leave old rows behind.
    OutQuery = {};
    if (Pawn.RogueRun->IsActive())
    {
        OutMessage = "A roguelite run has no board.";
        return false;
    }
    OutQuery.CourseId = Pawn.GetCourseId();
    // Both are needed: a course id alone does not mean that its collision world exists.
    if (OutQuery.CourseId.empty() || !Pawn.GetCollisionWorld())
    {
        OutMessage = ZvkBoardsNeedACourse;
        return false;
    }
    // Style and set start as the raced ones before the words are read, so empty arguments ask for
    // the pawn's own style and loadout.
    OutQuery.Style = Pawn.Run().GetStyleName();
    OutQuery.Set = Pawn.Run().GetLoadoutName();
    if (!ZvkReadBoardWords(Arguments, OutQuery.Style, OutQuery.Set, OutMessage))
        return false;
    // Comes before the label and the comparison, since both must see the set that the course
    // really uses.
    OutQuery.Set = ZvkCourseEffectiveLoadout(OutQuery.CourseId, OutQuery.Set);
    OutQuery.Label = ZvkBoardQueryLabel(OutQuery.CourseId, OutQuery.Style, OutQuery.Set);
    OutQuery.bCurrentBoard = hv::ZvkEqualsIgnoreCase(OutQuery.Style, Pawn.Run().GetStyleName()) &&
                             hv::ZvkEqualsIgnoreCase(OutQuery.Set, Pawn.Run().GetLoadoutName());
    if (OutQuery.bCurrentBoard)
    {
        // Without this check a board still on its way would be answered as if it had no runs. It
        // applies only where the rows would come from the server's normal board.
        if (Pawn.ServerTakesLoadout() && !Pawn.IsSegmentedBoardShown() && !Pawn.Run().HasBoardRecords())
        {
            OutMessage = "The server's board has not arrived yet: try again in a moment.";
            return false;
        }
        OutQuery.Rows = ZvkBestRunPerRacer(ZvkPawnBoardTimes(Pawn));
        OutQuery.RulesHash = Pawn.Run().GetRulesHash();
    }
    else if (Pawn.IsOnline())
    {
        // Online, rows for other boards are not looked up; falling through to the local profile
        // would present this machine's times as an answer about the server.
        OutMessage = "Online, this console shows the board you race (" + ZvkReplaceStyleNamesForDisplay(Pawn.GetModeLabel()) +
                     "); Start > Record Book has every board.";
        return false;
    }
    else
    {
        // The hash is set first because the call for the rows receives the whole query. It is
        // worked out from course, style and set, as the run's own hash covers only the raced
        // board.
        OutQuery.RulesHash = ZvkCourseRulesHash(OutQuery.CourseId, OutQuery.Style, OutQuery.Set);
        OutQuery.Rows = ZvkOfflineBoardRows(FZvkLocalProfile::Get(), OutQuery, Pawn.GetMapHash());
    }
    // Searches the finished rows, so it must follow both branches that fill them.
    OutQuery.OwnIndex = ZvkFindOwnRow(OutQuery.Rows, [&Pawn](const FZvkRunRecord& Row) { return IsOwnRow(Pawn, Row); });
    return true;
}

void ZvkPrintQueryLines(AZvkPawn& Pawn, const std::vector<std::string>& Lines, const std::string& Summary)
{
    PrintQueryLines(Pawn, Lines, Summary);
}

void ZvkPrintQueryLine(AZvkPawn& Pawn, const std::string& Line)
{
    PrintQueryLine(Pawn, Line);
}

bool ZvkRunQueryCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest)
{
    // The practice words are tried first, so a name handled there never reaches the chain below.
    if (ZvkRunPracticeQueryCommand(Pawn, Name, Rest))
        return true;
    if (Name == "demo")
        DemoCommand(Pawn, Rest);
    else if (Name == "top")
        TopCommand(Pawn, Rest, false);
    else if (Name == "rank")
        TopCommand(Pawn, Rest, true);
    else if (Name == "pb")
        PersonalBestCommand(Pawn, Rest);
    else if (Name == "splits")
        SplitsCommand(Pawn, Rest);
    else if (Name == "players")
        PlayersCommand(Pawn);
    else if (Name == "ping")
        PingCommand(Pawn);
    else if (Name == "serverinfo")
        ServerInfoCommand(Pawn);
    else
        return false;
    // True means the name was known, not that the question had an answer: pb without a course
    // prints the reason and still ends here.
    return true;
}
