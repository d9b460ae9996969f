/*
 * Fetches a board's records from the lobby server and checks each reply before its rows are used.
 * RequestRecords chooses the board and resets the listing, TickRecords sends one page request at a
 * time, and HandleRecordsPage adds the page and either schedules the next offset or hands the
 * finished rows to OnRecordsComplete. Segmented records take a shorter path with one request and
 * one reply. The page and segmented handlers return false for a malformed message and true for one
 * that is merely out of date. Request ids tell a current reply from a late one.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkRunSpeedStats.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
constexpr size_t PageRows = 100;
constexpr int64_t MostListedRows = 5000;
constexpr size_t MostSegmentedRows = 256;
constexpr double RecordsPacing = 0.125;
constexpr double RecordsAnswerTimeout = 10.0;

// A whole number from 0 up; false for anything else.
bool WholeField(const hv::FZvkJson& Message, const char* Key, int64_t& OutValue)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_number())
        return false;
    const double Value = Found->get<double>();
    // The 1e15 ceiling lies below 2^53, so each whole number that passes is held exactly by the
    // double and fits int64_t. NaN and infinity must be ruled out before the cast.
    if (!std::isfinite(Value) || Value < 0.0 || Value > 1e15 || std::floor(Value) != Value)
        return false;
    OutValue = static_cast<int64_t>(Value);
    return true;
}

std::string NewRequestId() { return hv::FZvkGuid::NewGuid().ToDigits(); }

// One row of a listing on the given board; false refuses the whole reply.
bool ReadListedRow(const hv::FZvkJson& Row, const FZvkBoardKey& Board, bool bSegmented, FZvkRunRecord& OutRow)
{
    if (!Row.is_object())
        return false;
    const std::string* Id = ZvkJsonString(Row, "id");
    const std::string* Course = ZvkJsonString(Row, "course");
    const std::string* Mode = ZvkJsonString(Row, "mode");
    const std::string* Player = ZvkJsonString(Row, "player");
    const std::string* RecordedAt = ZvkJsonString(Row, "recorded_at");
    const auto Seconds = Row.find("seconds");
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    if (Id == nullptr || Id->empty() || Id->size() > 64 || Course == nullptr || Mode == nullptr || Player == nullptr ||
        RecordedAt == nullptr || Seconds == Row.end() || !Seconds->is_number() || !ZvkJsonGetUint32(Row, "map_hash", MapHash) ||
        !ZvkJsonGetUint32(Row, "rules_hash", RulesHash))
        return false;
    const double Time = Seconds->get<double>();
    // A row has to belong to the requested board, hashes included, and last between 0.1 seconds
    // and one day. One stray row makes the caller refuse the whole reply.
    if (!std::isfinite(Time) || Time < 0.1 || Time > 86400.0 || !hv::ZvkEqualsIgnoreCase(*Course, Board.Course) ||
        !hv::ZvkEqualsIgnoreCase(ZvkCanonicalMode(*Mode), Board.Mode) || MapHash != Board.MapHash || RulesHash != Board.RulesHash)
        return false;
    std::string Loadout;
    const bool bLoadoutRead = ZvkJsonGetLoadout(Row, Loadout);
    // Segmented rows must name the board's loadout. Ordinary rows may omit it or carry another
    // one, which is settled further down.
    if (bSegmented && (!bLoadoutRead || !hv::ZvkEqualsIgnoreCase(Loadout, Board.Loadout)))
        return false;
    FZvkRunRecord Record;
    Record.id = bSegmented ? *Id : ZvkSanitizeText(*Id, 64);
    // Course and mode take the board's spelling, because the row was matched without regard to
    // case and may be written differently.
    Record.course = Board.Course;
    Record.mode = Board.Mode;
    Record.player = ZvkPlainName(*Player);
    Record.recordedAt = ZvkSanitizeText(*RecordedAt, 64);
    Record.seconds = Time;
    Record.mapHash = MapHash;
    Record.rulesHash = RulesHash;
    // An ordinary row keeps its own loadout when that could be read and is not empty; otherwise it
    // inherits the loadout that was asked for.
    Record.loadout = bLoadoutRead && !Loadout.empty() ? Loadout : Board.Loadout;
    Record.IdentityKey = ZvkParseIdentityInfo(Row);
    Record.SpeedStats = ZvkReadRunSpeedStats(Row, Time, EZvkSpeedKeys::Snake);
    const auto PreviousPhysics = Row.find("previous_physics");
    Record.bPreviousPhysics = PreviousPhysics != Row.end() && PreviousPhysics->is_boolean() && PreviousPhysics->get<bool>();
    Record.bSegmented = bSegmented;
    Record.online = true;
    OutRow = std::move(Record);
    return true;
}

// Attaches split times to the first row if top_id names that row. Bad splits leave the row without
// any but do not refuse the page, as the splits are an extra to a record that is already valid.
void ReadTopSplits(const hv::FZvkJson& Page, FZvkRunRecord& TopRow)
{
    const std::string* TopId = ZvkJsonString(Page, "top_id");
    const auto TopSplits = Page.find("top_splits");
    // The row's id was sanitized when it was read, so top_id goes through the same step before the
    // two are compared.
    if (TopId == nullptr || !hv::ZvkEqualsIgnoreCase(ZvkSanitizeText(*TopId, 64), TopRow.id) || TopSplits == Page.end() ||
        !TopSplits->is_array())
        return;
    std::vector<double> Splits;
    for (const hv::FZvkJson& Element : *TopSplits)
    {
        // A null split is stored as -1, so [null, 12.5] becomes -1 and 12.5 and later splits keep
        // their positions. Zero, a negative number or another type discards the entire list.
        if (Element.is_null())
            Splits.push_back(-1.0);
        else if (Element.is_number() && Element.get<double>() > 0.0)
            Splits.push_back(Element.get<double>());
        else
        {
            TopRow.splits.clear();
            return;
        }
    }
    if (!ZvkValidateSplits(Splits, TopRow.seconds, TopRow.splits))
        TopRow.splits.clear();
}
}

// Forgets the board and the listing in progress. RecordsRequestTime may keep its old value:
// TickRecords returns before its timeout test while no board is set, and StartRecordsRequest
// zeroes it for the next one.
void FZvkLobbyClient::DropOwnBoard()
{
    bOwnBoardSet = bRecordsActive = bRecordsRefreshWanted = bRecordsComplete = false;
    RecordsNextRequestOffset = -1;
    RecordsRows.clear();
    RecordsSeenIds.clear();
    StaleRecordsRequestId.clear();
}

// Prepares a listing without sending anything; offset 0 is left for TickRecords to send. The fresh
// id makes late pages of the previous request fail the id test. A total of -1 means not yet known,
// and a request time of 0 means no answer is awaited. bRecordsComplete is left alone, so a refresh
// of the same board does not withdraw it.
void FZvkLobbyClient::StartRecordsRequest()
{
    RecordsRequestId = NewRequestId();
    RecordsSnapshot.clear();
    RecordsRows.clear();
    RecordsSeenIds.clear();
    RecordsExpectedOffset = 0;
    RecordsTotal = -1;
    RecordsNextRequestOffset = 0;
    RecordsRequestTime = 0.0;
    bRecordsActive = true;
    bRecordsRefreshWanted = false;
}

// Ends a listing but keeps the board. With bKeepStaleId the old id is remembered, so that a page
// which still arrives for it makes HandleRecordsPage ask for a new listing.
void FZvkLobbyClient::EndRecordsListing(bool bKeepStaleId)
{
    if (bKeepStaleId)
        StaleRecordsRequestId = RecordsRequestId;
    RecordsRequestId.clear();
    RecordsSnapshot.clear();
    RecordsRows.clear();
    RecordsSeenIds.clear();
    RecordsNextRequestOffset = -1;
    RecordsRequestTime = 0.0;
    bRecordsActive = bRecordsRefreshWanted = bRecordsComplete = false;
}

void FZvkLobbyClient::QueueRecordsRequest(int32_t Offset)
{
    hv::FZvkJson Request = hv::FZvkJson::object();
    Request["type"] = "records";
    ZvkSetBoardFields(Request, OwnBoard);
    Request["request_id"] = RecordsRequestId;
    Request["offset"] = Offset;
    // The first request has no snapshot, since StartRecordsRequest cleared it. Later pages name
    // the one from the first reply, so that they can be matched to the same listing.
    if (!RecordsSnapshot.empty())
        Request["snapshot"] = RecordsSnapshot;
    SendJson(Request);
}

// Sends whatever page request is due and watches for a missing answer. Returns false once
// Generation has changed or the transfer has timed out; having no board is not a failure and
// returns true.
bool FZvkLobbyClient::TickRecords(double Now)
{
    const uint64_t Started = Generation;
    SendRunTop(false);
    if (Generation != Started || !bOwnBoardSet)
        return Generation == Started;
    // A refresh wanted during a listing waits until that listing ends, because restarting at once
    // would throw away the pages already read.
    if (bRecordsRefreshWanted && !bRecordsActive)
        StartRecordsRequest();
    // Two things hold a request back: the previous page must have been accepted, which sets the
    // offset, and 0.125 seconds must have passed. A full 5000 rows take 50 requests, so at least
    // about 6 seconds.
    if (RecordsNextRequestOffset >= 0 && Now >= RecordsNextSendTime)
    {
        QueueRecordsRequest(RecordsNextRequestOffset);
        if (Generation != Started)
            return false;
        // Cleared after sending so that the next tick does not repeat the request;
        // HandleRecordsPage sets it again when more rows follow.
        RecordsNextRequestOffset = -1;
        RecordsNextSendTime = Now + RecordsPacing;
        RecordsRequestTime = Now;
    }
    // The time restarts with each page, so the 10 seconds limit the wait for one answer and not
    // for the listing as a whole.
    if (RecordsRequestTime > 0.0 && Now - RecordsRequestTime > RecordsAnswerTimeout)
    {
        FailConnection("Lobby record transfer timed out");
        return false;
    }
    return true;
}

void FZvkLobbyClient::RequestRecords(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                                     const std::string& LoadoutSource)
{
    std::string Loadout;
    // Before the welcome, or with a loadout that has no canonical form, the call does nothing and
    // the current board stays.
    if (!bWelcomed || !ZvkCanonicalLoadout(LoadoutSource, Loadout))
        return;
    const std::string CanonicalMode = ZvkCanonicalMode(Mode);
    const FZvkBoardKey Board{Course, CanonicalMode, MapHash, RulesHash, Loadout};
    const bool bOnRoomCourse = hv::ZvkEqualsIgnoreCase(Course, RoomCourse) && !CanonicalMode.empty();
    // Such a server gets no paged listing: the board and its speeds are dropped. The one request
    // sent below uses an id that is not stored, and with bRecordsActive false HandleRecordsPage
    // passes over the rows that come back.
    if (!ServerHasModifierBoards(Loadout))
    {
        FlushRunTop();
        SendRunTop(true);
        SpeedsBoard = FZvkBoardKey{};
        BoardSpeeds = FZvkBoardSpeeds{};
        DropOwnBoard();
        RecordsRequestId.clear();
        RecordsSnapshot.clear();
        if (bOnRoomCourse)
        {
            hv::FZvkJson Request = hv::FZvkJson::object();
            Request["type"] = "records";
            ZvkSetBoardFields(Request, Board);
            Request["request_id"] = NewRequestId();
            Request["offset"] = 0;
            SendJson(Request);
        }
        return;
    }
    if (!bOnRoomCourse)
        return;
    // Runs for a changed board or loadout. Asking again for the same one skips this, so
    // IsServerCourseBoard keeps its answer while the rows are fetched anew.
    if (!bOwnBoardSet || !OwnBoard.SameBoard(Board) || !hv::ZvkEqualsIgnoreCase(OwnBoard.Loadout, Board.Loadout))
    {
        bRecordsComplete = false;
        if (bRunTopTracking && !RunTopBoard.SameBoard(Board))
            FlushRunTop();
        SendRunTop(true);
        if (!SpeedsBoard.SameBoard(Board))
        {
            SpeedsBoard = FZvkBoardKey{};
            BoardSpeeds = FZvkBoardSpeeds{};
        }
    }
    OwnBoard = Board;
    bOwnBoardSet = true;
    StartRecordsRequest();
}

bool FZvkLobbyClient::HandleRecordsPage(const hv::FZvkJson& Message)
{
    const std::string* Course = ZvkJsonString(Message, "course");
    const std::string* Mode = ZvkJsonString(Message, "mode");
    const auto Rows = Message.find("records");
    if (Course == nullptr || Mode == nullptr || Rows == Message.end() || !Rows->is_array() || Rows->size() > PageRows)
        return false;
    const std::string* RequestId = ZvkJsonString(Message, "request_id");
    // A page for a listing that an error ended earlier. Its rows are not used, since the collected
    // state is gone, but it sets off a fresh listing. Clearing the id lets this happen once for
    // each ended listing.
    if (!bRecordsActive && bOwnBoardSet && !StaleRecordsRequestId.empty() && RequestId != nullptr &&
        hv::ZvkEqualsIgnoreCase(*RequestId, StaleRecordsRequestId))
    {
        StaleRecordsRequestId.clear();
        bRecordsRefreshWanted = true;
        return true;
    }
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    // A page for another board or an older request is ordinary after a change, so it is ignored
    // and not treated as malformed.
    if (!bRecordsActive || !bOwnBoardSet || !hv::ZvkEqualsIgnoreCase(*Course, OwnBoard.Course) ||
        !hv::ZvkEqualsIgnoreCase(ZvkCanonicalMode(*Mode), OwnBoard.Mode) || RequestId == nullptr ||
        !hv::ZvkEqualsIgnoreCase(*RequestId, RecordsRequestId) || !ZvkJsonGetUint32(Message, "map_hash", MapHash) ||
        !ZvkJsonGetUint32(Message, "rules_hash", RulesHash) || MapHash != OwnBoard.MapHash || RulesHash != OwnBoard.RulesHash)
        return true;
    const std::string* Snapshot = ZvkJsonString(Message, "snapshot");
    int64_t Offset = 0;
    int64_t Total = 0;
    if (Snapshot == nullptr || Snapshot->empty() || Snapshot->size() > 64 || !WholeField(Message, "offset", Offset) ||
        !WholeField(Message, "total", Total) || Total > MostListedRows)
        return false;
    if ((!RecordsSnapshot.empty() && !hv::ZvkEqualsIgnoreCase(*Snapshot, RecordsSnapshot)) || Offset != RecordsExpectedOffset)
        return true;
    // The row count must be exact. With a total of 250, offset 100 needs 100 rows and next_offset
    // 200, while offset 200 needs 50 rows and a null next_offset. The total may not change between
    // pages.
    if ((RecordsTotal >= 0 && Total != RecordsTotal) ||
        static_cast<int64_t>(Rows->size()) != std::min<int64_t>(std::max<int64_t>(Total - Offset, 0), PageRows))
        return false;
    const int64_t End = Offset + static_cast<int64_t>(Rows->size());
    const auto Next = Message.find("next_offset");
    int64_t NextOffset = 0;
    const bool bNextValid = End >= Total ? (Next != Message.end() && Next->is_null())
                                         : (WholeField(Message, "next_offset", NextOffset) && NextOffset == End);
    if (!bNextValid)
        return false;
    // Rows gather in a local page first, so a refused page leaves RecordsRows and the seen ids as
    // they were.
    std::vector<FZvkRunRecord> Page;
    std::set<std::string> PageIds;
    for (const hv::FZvkJson& Row : *Rows)
    {
        FZvkRunRecord Record;
        if (!ReadListedRow(Row, OwnBoard, false, Record))
            return false;
        // Lower case makes ids that differ only in case count as duplicates, both within this page
        // and against the earlier ones.
        const std::string Key = hv::ZvkLowerAscii(Record.id);
        if (RecordsSeenIds.contains(Key) || !PageIds.insert(Key).second)
            return false;
        Page.push_back(std::move(Record));
    }
    RecordsSnapshot = *Snapshot;
    RecordsTotal = static_cast<int32_t>(Total);
    // Speeds and top splits are taken from the first page alone, the one whose first row is the
    // top of the listing.
    if (Offset == 0 && Features.bSpeedRecords)
        HandleSpeeds(Message, OwnBoard);
    if (Offset == 0 && !Page.empty())
        ReadTopSplits(Message, Page.front());
    RecordsSeenIds.insert(PageIds.begin(), PageIds.end());
    for (FZvkRunRecord& Record : Page)
        RecordsRows.push_back(std::move(Record));
    RecordsExpectedOffset = static_cast<int32_t>(End);
    // Zero stops the timeout until TickRecords has sent the next request.
    RecordsRequestTime = 0.0;
    if (End < RecordsTotal)
    {
        RecordsNextRequestOffset = static_cast<int32_t>(End);
        return true;
    }
    // The finished state is set before the callback, so code called from there already gets a true
    // answer from IsServerCourseBoard for this board.
    bRecordsActive = false;
    bRecordsComplete = true;
    RecordsNextRequestOffset = -1;
    RecordsSeenIds.clear();
    if (OnRecordsComplete)
        OnRecordsComplete(std::move(RecordsRows));
    // The rows may have been moved away by the callback; clearing gives the vector a known empty
    // state in either case.
    RecordsRows.clear();
    return true;
}

// Marks the listing for renewal when the notice concerns the own board. Nothing is fetched here:
// TickRecords starts the request, and a notice during a listing leads to one more listing
// afterwards.
bool FZvkLobbyClient::HandleRecordsChanged(const hv::FZvkJson& Message)
{
    FZvkBoardKey Board;
    const std::string* Course = ZvkJsonString(Message, "course");
    const std::string* Mode = ZvkJsonString(Message, "mode");
    if (Course == nullptr || Mode == nullptr || !ZvkJsonGetUint32(Message, "map_hash", Board.MapHash) ||
        !ZvkJsonGetUint32(Message, "rules_hash", Board.RulesHash))
        return false;
    Board.Course = *Course;
    Board.Mode = ZvkCanonicalMode(*Mode);
    if (bOwnBoardSet && OwnBoard.SameBoard(Board))
        bRecordsRefreshWanted = true;
    return true;
}

void FZvkLobbyClient::RequestSegmentedRecords(const FZvkBoardKey& Board)
{
    if (!bWelcomed || !Features.bSegmentedRuns || !hv::ZvkEqualsIgnoreCase(Board.Course, RoomCourse) ||
        !ServerHasModifierBoards(Board.Loadout))
        return;
    const double Now = hv::MonotonicSeconds();
    const bool bSame = Board.SameBoard(SegmentedBoard) && hv::ZvkEqualsIgnoreCase(Board.Loadout, SegmentedBoard.Loadout);
    // Repeated calls for the same board within one second are dropped, so a caller may ask often
    // without sending each time.
    if (bSame && Now - SegmentedRequestTime < 1.0)
        return;
    // Rows of the former board go at once, so they cannot appear under the new one. For the same
    // board they stay visible until the reply replaces them.
    if (!bSame)
        SegmentedRows.clear();
    SegmentedBoard = Board;
    SegmentedBoard.Mode = ZvkCanonicalMode(Board.Mode);
    SegmentedRequestTime = Now;
    SegmentedRequestId = NewRequestId();
    hv::FZvkJson Request = hv::FZvkJson::object();
    Request["type"] = "segmented_records";
    ZvkSetBoardFields(Request, SegmentedBoard);
    Request["request_id"] = SegmentedRequestId;
    SendJson(Request);
}

bool FZvkLobbyClient::HandleSegmentedRecords(const hv::FZvkJson& Message)
{
    const std::string* RequestId = ZvkJsonString(Message, "request_id");
    if (RequestId == nullptr)
        return false;
    // Each request replaces the id, so the answer to an earlier one ends here and cannot fill the
    // new board with old rows.
    if (!hv::ZvkEqualsIgnoreCase(*RequestId, SegmentedRequestId))
        return true;
    const auto Rows = Message.find("rows");
    if (Rows == Message.end() || !Rows->is_array() || Rows->size() > MostSegmentedRows)
        return false;
    std::vector<FZvkRunRecord> Read;
    std::set<std::string> Ids;
    for (const hv::FZvkJson& Row : *Rows)
    {
        FZvkRunRecord Record;
        if (!ReadListedRow(Row, SegmentedBoard, true, Record) || !Ids.insert(Record.id).second)
            return false;
        Read.push_back(std::move(Record));
    }
    // Swapped in after all rows have passed; a refused reply leaves the previous rows in place.
    SegmentedRows = std::move(Read);
    if (OnSegmentedRecordsChanged)
        OnSegmentedRecordsChanged();
    return true;
}

std::vector<FZvkRunRecord> FZvkLobbyClient::GetSegmentedRecords(const FZvkBoardKey& Board) const
{
    if (!bWelcomed || !Features.bSegmentedRuns || !Board.SameBoard(SegmentedBoard))
        return {};
    return SegmentedRows;
}

bool FZvkLobbyClient::IsServerCourseBoard(const std::string& Course, const std::string& Mode, uint32_t MapHash,
                                          uint32_t RulesHash, const std::string& Loadout) const
{
    // The board counts as the server's only after its listing has been received in full. A newly
    // chosen board therefore gives false until its last page is in.
    return bOwnBoardSet && bRecordsComplete && hv::ZvkEqualsIgnoreCase(Course, OwnBoard.Course) &&
           hv::ZvkEqualsIgnoreCase(ZvkCanonicalMode(Mode), OwnBoard.Mode) && MapHash == OwnBoard.MapHash &&
           RulesHash == OwnBoard.RulesHash && hv::ZvkEqualsIgnoreCase(Loadout, OwnBoard.Loadout);
}
