/*
 * Drives a race-records browser: it turns the current view and filters into a JSON request, sends
 * it to the connected game server or else to the public records client, and turns the matching
 * reply into rows, columns and status text. Tick is the pump: it polls for replies, runs delayed
 * searches, spaces out sends and times out requests. InFlightRequestId ties a reply to the newest
 * request; clearing it makes late replies harmless to the display. Methods that open a profile,
 * board or run history first push a snapshot of the screen, which GoBack restores without a new
 * request. The map catalog view is built locally and sends nothing.
 */
#include "Game/Profile/Public/ZvkDbQuery.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/RecordBook/Public/ZvkRecordBook.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
// Gives an empty string for a null row, a row that is not an object, an absent key or a value that
// is not a string, so callers test only for empty.
std::string StringField(const FZvkRecordRow& Row, const char* Key)
{
    if (!Row || !Row->is_object())
        return {};
    const auto Found = Row->find(Key);
    return Found != Row->end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

// True for a key of any value type, so a caller that needs text must still check the type, as
// ReadRunHistoryTarget does for mods.
bool HasField(const FZvkRecordRow& Row, const char* Key) { return Row && Row->is_object() && Row->contains(Key); }

// Copies the nested object, so the result stays valid after the reply it came from is gone. A key
// that is absent or not an object gives null.
FZvkRecordRow ObjectField(const hv::FZvkJson& Reply, const char* Key)
{
    const auto Found = Reply.find(Key);
    return Found != Reply.end() && Found->is_object() ? std::make_shared<hv::FZvkJson>(*Found) : nullptr;
}

// An empty Part matches every text, because find returns position 0 for it. Case folding covers
// ASCII letters only.
bool ContainsIgnoreCase(std::string_view Text, std::string_view Part)
{
    return hv::ZvkLowerAscii(Text).find(hv::ZvkLowerAscii(Part)) != std::string::npos;
}

// The indexes are the same ones StyleIndex uses. 0 means an unknown name here and "all styles" in
// the filter, so callers that need one exact board must reject or replace it.
int32_t StyleIndexOf(std::string_view Style)
{
    if (hv::ZvkEqualsIgnoreCase(Style, "CPM"))
        return 1;
    if (hv::ZvkEqualsIgnoreCase(Style, "LEGACY") || hv::ZvkEqualsIgnoreCase(Style, "VQ3"))
        return 2;
    if (hv::ZvkEqualsIgnoreCase(Style, "FLUX") || hv::ZvkEqualsIgnoreCase(Style, "HALV"))
        return 3;
    if (hv::ZvkEqualsIgnoreCase(Style, "SLICK"))
        return 4;
    return 0;
}

// Accepts four groups of four uppercase hex digits joined by dashes, such as 0123-4567-89AB-CDEF.
// Positions 4, 9 and 14 leave remainder 4 when divided by 5 and must hold the dash. Lowercase
// digits are refused.
bool IsFingerprint(std::string_view Text)
{
    if (Text.size() != 19)
        return false;
    for (size_t I = 0; I < Text.size(); ++I)
    {
        const char C = Text[I];
        if (I % 5 == 4 ? C != '-' : !((C >= '0' && C <= '9') || (C >= 'A' && C <= 'F')))
            return false;
    }
    return true;
}

// Accepts "hv_" followed by 1 to 29 lowercase letters, digits or underscores. Uppercase letters
// and dashes fail.
bool IsBoardCourse(std::string_view Course)
{
    if (Course.size() < 4 || Course.size() > 32 || !Course.starts_with("hv_"))
        return false;
    for (const char C : Course.substr(3))
        if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'))
            return false;
    return true;
}

const char* CategoryName(int32_t Category) { return Category != 0 ? "segmented" : "normal"; }
} // namespace

// No request goes out from here. The first load waits for a Tick that finds bInitialLoadPending
// set.
FZvkRecordBook::FZvkRecordBook(FOptions InOptions) : Options(std::move(InOptions))
{
    // Tick and CancelRecordsRequest call through this pointer without a null check, so it must be
    // filled before either runs.
    if (!Options.PublicRecords)
        Options.PublicRecords = std::make_unique<FZvkRecordsClient>();
    if (Options.ExportDir.empty())
        Options.ExportDir = FZvkLocalProfile::GetProfileDir();
    bHasteBoards = Options.bHasteBoards;
    Columns = {"rank", "player", "points", "wrs", "podiums", "maps"};
}

// An unset callback counts as not connected, which routes requests to the public client.
bool FZvkRecordBook::ServerConnected() const { return Options.Server.IsConnected && Options.Server.IsConnected(); }

bool FZvkRecordBook::ServerHas(std::string_view Feature) const
{
    return Options.Server.HasFeature && Options.Server.HasFeature(Feature);
}

// Times are compared only with each other, so the clock's starting point does not matter.
// SearchDueTime and LastSendTime treat zero or less as "not set", so a supplied clock should
// return positive values.
double FZvkRecordBook::Now() const { return Options.Clock ? Options.Clock() : hv::MonotonicSeconds(); }

std::vector<FZvkCourseInfo> FZvkRecordBook::CatalogCourses() const
{
    return Options.Catalog ? Options.Catalog() : FZvkCourseCatalog::Get().GetCourseIds();
}

// Drops only what came from a reply. DetailsRow, LastRequest and the paging offsets stay, and
// callers reset those themselves where needed.
void FZvkRecordBook::ClearReply()
{
    Rows.clear();
    ReplyHeader.reset();
    LastReply.reset();
    StyleRanks.reset();
}

// The order matters: replies are taken in first, then work that may create a request, then the
// send, and the timeout last, so a request that was answered or replaced in this tick is not timed
// out.
void FZvkRecordBook::Tick()
{
    std::shared_ptr<hv::FZvkJson> Reply;
    std::string Error;
    if (Options.PublicRecords->Poll(Reply, Error))
    {
        // An error is shown only while a request is outstanding. After a cancel the id is empty,
        // and the error must not overwrite the newer status.
        if (Reply)
            HandleRecordsReply(*Reply);
        else if (!InFlightRequestId.empty())
        {
            InFlightRequestId.clear();
            StatusText = Error;
        }
    }
    // CancelRecordsRequest also clears this flag, so opening another view before the first Tick
    // drops the automatic load instead of letting it replace that view.
    if (bInitialLoadPending)
    {
        bInitialLoadPending = false;
        RequestRankingsOrProfile();
    }
    const double Time = Now();
    // OnSearchTextChanged moves the due time forward on each edit, so the query runs once typing
    // has paused for ZvkRecordsSearchDelay.
    if (SearchDueTime > 0.0 && Time >= SearchDueTime)
    {
        SearchDueTime = 0.0;
        RunRecordsQuery();
    }
    // Only the newest request waits here, since PrepareRecordsRequest overwrites PendingRequest.
    // Several quick filter changes within the gap therefore cost one send.
    if (PendingRequest && (LastSendTime <= 0.0 || Time - LastSendTime >= ZvkRecordsSendGap))
        SendPendingRecordsRequest();
    // A request still waiting in PendingRequest is excluded, because LastSendTime then belongs to
    // an earlier send.
    if (!InFlightRequestId.empty() && !PendingRequest && Time - LastSendTime > ZvkRecordsTimeOut)
    {
        // The cancel writes its own StatusText, so the timeout message has to be set after it.
        CancelRecordsRequest();
        StatusText = "Request timed out. Select Refresh to try again.";
    }
}

// Emptying InFlightRequestId is what makes HandleRecordsReply drop a late answer, including one
// from the game server, to which no cancel is sent. LastRequest is kept. StatusText is
// overwritten, so callers set their own message afterwards and PushSnapshot must run before this.
void FZvkRecordBook::CancelRecordsRequest()
{
    Options.PublicRecords->Cancel();
    InFlightRequestId.clear();
    PendingRequest.reset();
    SearchDueTime = 0.0;
    bInitialLoadPending = false;
    StatusText = "Ready; late replies ignored.";
}

// Stamps the request with a new id and either sends it or queues it. It writes into the JSON it is
// given, so callers pass an object that nothing else shares; the paging methods copy LastRequest
// for this reason.
void FZvkRecordBook::PrepareRecordsRequest(std::shared_ptr<hv::FZvkJson> Request)
{
    // The id changes when the request is queued, not when it is sent, so a reply to the previous
    // request is already refused while the new one waits.
    InFlightRequestId = Options.NewRequestId ? Options.NewRequestId() : hv::FZvkGuid::NewGuid().ToDigits();
    (*Request)["request_id"] = InFlightRequestId;
    if (!Request->contains("limit"))
        (*Request)["limit"] = 50;
    PendingRequest = Request;
    LastRequest = Request;
    // The paging methods set an offset. The old page is wiped at once, and NextOffset of -1 keeps
    // the Next button off until the reply supplies a new value.
    if (Request->contains("offset"))
    {
        NextOffset = -1;
        PageOffset = Request->at("offset").is_number_integer() ? Request->at("offset").get<int32_t>() : 0;
        DetailsRow.reset();
        ClearReply();
    }
    if (LastSendTime <= 0.0 || Now() - LastSendTime >= ZvkRecordsSendGap)
        SendPendingRecordsRequest();
    else
        StatusText = "Updating filters…";
}

// Moves the queued request out before sending, so a failed send is not repeated by the next Tick.
void FZvkRecordBook::SendPendingRecordsRequest()
{
    const std::shared_ptr<hv::FZvkJson> Request = PendingRequest;
    PendingRequest.reset();
    if (!Request)
        return;
    LastRequest = Request;
    // Any older public request is dropped even when the new one goes to the game server, so that
    // only one transport is being waited on.
    Options.PublicRecords->Cancel();
    if (ServerConnected())
    {
        // A refused send does not fall back to the public client. Clearing the id ends the loading
        // state, and LastSendTime is left alone, so the failed attempt does not delay the next
        // one.
        if (!Options.Server.SendFeatureRequest || !Options.Server.SendFeatureRequest(*Request))
        {
            InFlightRequestId.clear();
            StatusText = "This server does not offer this records view. Try an updated server.";
            return;
        }
    }
    else
        Options.PublicRecords->Send(std::make_shared<hv::FZvkJson>(*Request));
    const auto Offset = Request->find("offset");
    PageOffset = Offset != Request->end() && Offset->is_number_integer() ? Offset->get<int32_t>() : 0;
    // Starts both the minimum gap before another send and the timeout checked in Tick.
    LastSendTime = Now();
    StatusText = "Loading…";
}

// Accepts a reply only if its request_id matches the outstanding one, then checks its category
// and, for run history, its rows before keeping it. Replies that are not objects or carry another
// id leave the display untouched.
void FZvkRecordBook::HandleRecordsReply(const hv::FZvkJson& Reply)
{
    if (InFlightRequestId.empty() || !Reply.is_object())
        return;
    const auto Id = Reply.find("request_id");
    if (Id == Reply.end() || !Id->is_string() || !hv::ZvkEqualsIgnoreCase(Id->get<std::string>(), InFlightRequestId))
        return;
    // The id is used up by the first match, so a duplicate of the same reply is ignored.
    InFlightRequestId.clear();
    const std::string Type = hv::ZvkLowerAscii(Reply.value("type", std::string()));
    if (Type == "rankings_error" || Type == "db_error")
    {
        StatusText = Reply.value("code", std::string()) == "busy" ? "Records are updating. Please try Refresh in a moment."
                                                                  : "Records are unavailable for this selection. Clear filters or try Refresh.";
        return;
    }
    if (Type == "rankings_not_modified" || Type == "db_not_modified")
    {
        StatusText = "Records are up to date.";
        return;
    }
    if (Type != "rankings_result" && Type != "profile_result" && Type != "db_result")
        return;
    // Guards against showing normal runs on a segmented board or the reverse. A reply without a
    // category passes only if the request named none and Category is 0. With Category 1, a reply
    // without one is refused; with Category 0 and a request that said "normal", it is refused too.
    if (Type == "db_result")
    {
        const std::string Wanted = CategoryName(Category);
        const bool bRequestHas = LastRequest && LastRequest->contains("category");
        const std::string Asked = bRequestHas && LastRequest->at("category").is_string() ? LastRequest->at("category").get<std::string>() : "";
        const auto Got = Reply.find("category");
        const bool bReplyHas = Got != Reply.end() && Got->is_string();
        const bool bMismatch = (bRequestHas && Asked != Wanted) || (bReplyHas && Got->get<std::string>() != Wanted) ||
                               (!bReplyHas && (bRequestHas || Category != 0));
        if (bMismatch)
        {
            Rows.clear();
            NextOffset = -1;
            StatusText = "The server returned a different run category. Refresh to retry this board.";
            return;
        }
    }
    Rows.clear();
    // Details are matched by row pointer, and the rows built below are new objects, so the old
    // pointer could match none of them.
    DetailsRow.reset();
    const auto Next = Reply.find("next_offset");
    // -1 means there is no further page, and CanShowNextPage tests for exactly that range.
    NextOffset = Next != Reply.end() && Next->is_number_integer() ? Next->get<int32_t>() : -1;
    const auto Offset = Reply.find("offset");
    if (Offset != Reply.end() && Offset->is_number_integer())
        PageOffset = Offset->get<int32_t>();
    const auto ReplyRows = Reply.find("rows");
    if (ReplyRows != Reply.end() && ReplyRows->is_array())
        for (const hv::FZvkJson& Row : *ReplyRows)
        {
            // Entries that are not objects are skipped and do not count towards the limit.
            if (Rows.size() >= ZvkRecordsRowLimit)
                break;
            if (Row.is_object())
                Rows.push_back(std::make_shared<hv::FZvkJson>(Row));
        }
    // Run history must show one player on one exact board. A single row that cannot be read, or
    // that differs in fingerprint, course, style, modifiers or category, rejects the whole page.
    if (View == EZvkRecordsView::RunHistory)
        for (const FZvkRecordRow& Row : Rows)
        {
            FZvkRunHistoryTarget Target;
            if (!ReadRunHistoryTarget(Row, Target) || Target.Fingerprint != RunHistoryTarget.Fingerprint ||
                !hv::ZvkEqualsIgnoreCase(Target.Course, RunHistoryTarget.Course) || Target.Style != RunHistoryTarget.Style ||
                Target.Mods != RunHistoryTarget.Mods || Target.Category != RunHistoryTarget.Category)
            {
                // Clearing Rows invalidates the loop's iterator and the Row reference, so the
                // return has to follow directly.
                Rows.clear();
                StatusText = "The server returned runs outside this player and board. Refresh to retry.";
                return;
            }
        }
    // Stored as copies, and only once every check above has passed.
    LastReply = std::make_shared<hv::FZvkJson>(Reply);
    ReplyHeader = ObjectField(Reply, "header");
    StyleRanks = ObjectField(Reply, "style_ranks");

    // Must stay in the same order as Sorts in RequestRankingsOrProfile, since SortIndex picks from
    // both.
    static constexpr std::array<const char*, 5> SortNames = {"points", "world records", "podiums", "maps completed", "boards completed"};
    if (Type == "rankings_result")
    {
        TitleText = "Player rankings";
        SummaryText = FormatFilterSummary() + " · Ranked by " + SortNames[static_cast<size_t>(std::clamp(SortIndex, 0, 4))];
    }
    else if (Type == "profile_result")
    {
        const std::string Player = FZvkDbQuery::CellText(ReplyHeader, "player");
        // CellText's dash is treated as "no name in the header", so a general title takes its
        // place.
        if (Player == "—")
        {
            TitleText = bOwnProfile ? "My racing" : "Player profile";
        }
        else
            TitleText = Player;
        SummaryText = FormatFilterSummary() + " · Personal bests ordered by points earned";
    }
    else
    {
        if (View == EZvkRecordsView::RunHistory)
            SummaryText = FormatRunHistorySummary();
        else if (View == EZvkRecordsView::LatestBests)
            SummaryText = FormatFilterSummary() + " · Current personal bests, newest first · One best per player and board";
        else if (StyleIndex != 0 && !bAnyModifiers)
            SummaryText = FormatFilterSummary() + " · Fastest personal bests first";
        else
            SummaryText = FormatFilterSummary() + " · Mixed boards; select one style and modifier combination to compare places";
    }
    const auto Scope = Reply.find("scope");
    if (Scope != Reply.end() && Scope->is_object())
    {
        SummaryText += Scope->value("kind", std::string()) == "network" ? " · Shared server records" : " · This server's records";
        const std::string Sync = Scope->value("sync", std::string());
        if (Sync == "offline")
            SummaryText += " · Offline snapshot";
        else if (Sync == "catching_up")
            SummaryText += " · Updates pending";
    }
    const auto Complete = Reply.find("catalog_complete");
    // Only an explicit false adds the note. An absent or non-boolean value says nothing about the
    // catalog.
    if (Complete != Reply.end() && Complete->is_boolean() && !Complete->get<bool>())
        SummaryText += " · Catalog update needed";

    if (!Rows.empty())
    {
        switch (View)
        {
        case EZvkRecordsView::RunHistory:
            StatusText = "Completed runs for one player and board, including slower finishes. Back returns to your previous list.";
            break;
        case EZvkRecordsView::Profile:
            StatusText = "Select a map to open its exact leaderboard. Details includes Run history.";
            break;
        case EZvkRecordsView::Rankings:
            StatusText = "Select a player name to open their profile.";
            break;
        case EZvkRecordsView::LatestBests:
            StatusText = "One current personal best per player and board. Open Details > Run history to see their other completed runs.";
            break;
        default:
            StatusText = "Select a player name to explore. Details includes Run history for this exact board.";
        }
    }
    else
        StatusText = View == EZvkRecordsView::RunHistory
                         ? "No completed runs are available for this identity on this exact board. Use Back to return to the record."
                         : "No matching records. Clear filters or choose another map.";
}

// Built from the current filter fields, not from the request that was sent, so it follows a filter
// change before the reply arrives.
std::string FZvkRecordBook::FormatFilterSummary() const
{
    return ZvkStyleFilterLabel(StyleIndex) + " · " + (Category != 0 ? "TAS" : "Normal") + " · " +
           (bAnyModifiers ? std::string("Any modifier combination") : ZvkModifierComboLabel(ModifierMask));
}

std::string FZvkRecordBook::FormatRunHistorySummary() const
{
    std::string Summary = ZvkCourseDisplayName(RunHistoryTarget.Course) + " · " + FormatFilterSummary();
    // Zero stands for "best time unknown" and leaves the PB part out.
    if (RunHistoryTarget.Seconds > 0.0)
        Summary += " · PB " + ZvkFormatRaceTime(RunHistoryTarget.Seconds);
    return Summary;
}

// Builds the ranking or profile request directly, without query text. In other views it returns at
// once, so OnSortChosen there only stores the index.
void FZvkRecordBook::RequestRankingsOrProfile()
{
    if (View != EZvkRecordsView::Rankings && View != EZvkRecordsView::Profile)
        return;
    CancelRecordsRequest();
    PreviousOffsets.clear();
    DetailsRow.reset();
    ClearReply();
    NextOffset = -1;
    PageOffset = 0;
    LastQueryText.clear();
    const bool bProfile = View == EZvkRecordsView::Profile;
    if (bProfile)
        Columns = {"rank", "course", "style", "mods", "time", "points", "actions"};
    else
        Columns = {"rank", "player", "points", "wrs", "podiums", "maps"};
    TitleText = bProfile ? (bOwnProfile ? "My racing" : "Player profile") : "Player rankings";
    SummaryText = FormatFilterSummary();
    // Without a fingerprint there is nobody to ask about, so it stops before building a request
    // and explains why. OpenMyRacing relies on this when the player has no identity.
    if (bProfile && ProfileFingerprint.empty())
    {
        StatusText = "Your Profile Key has no identity yet. Create your player profile to find your online stats.";
        return;
    }
    static constexpr std::array<const char*, 5> Sorts = {"points", "wrs", "podiums", "maps", "boards"};
    // "all" and "any" are sent only for the unfiltered choices. ModifierMask 0 with bAnyModifiers
    // false is still an exact combination and is sent as its code.
    auto Request = std::make_shared<hv::FZvkJson>(hv::FZvkJson::object());
    (*Request)["type"] = bProfile ? "db_profile" : "db_rankings";
    (*Request)["category"] = CategoryName(Category);
    (*Request)["style"] = StyleIndex == 0 ? std::string("all") : ZvkStyleQueryValue(StyleIndex);
    (*Request)["mods"] = bAnyModifiers ? std::string("any") : ZvkModifierCode(ModifierMask);
    (*Request)["sort"] = Sorts[static_cast<size_t>(std::clamp(SortIndex, 0, 4))];
    if (bProfile)
        (*Request)["fingerprint"] = ProfileFingerprint;
    else
        (*Request)["search"] = SearchText;
    PrepareRecordsRequest(Request);
}

// Fills Rows from the local catalog. Resetting LastRequest turns both paging buttons off, since
// there is no request to repeat with another offset.
void FZvkRecordBook::ShowMapCatalog()
{
    CancelRecordsRequest();
    ClearReply();
    LastRequest.reset();
    PreviousOffsets.clear();
    PageOffset = 0;
    NextOffset = -1;
    DetailsRow.reset();
    LastQueryText.clear();
    Columns = {"course", "credit"};
    std::vector<FZvkCourseInfo> Courses = CatalogCourses();
    // Ids that differ only in letter case compare equal, and std::sort gives no fixed order
    // between them.
    std::sort(Courses.begin(), Courses.end(),
              [](const FZvkCourseInfo& A, const FZvkCourseInfo& B) { return hv::ZvkLowerAscii(A.Id) < hv::ZvkLowerAscii(B.Id); });
    for (const FZvkCourseInfo& Course : Courses)
    {
        if (!SearchText.empty() && !ContainsIgnoreCase(Course.Id, SearchText) && !ContainsIgnoreCase(Course.Title, SearchText) &&
            !ContainsIgnoreCase(Course.Credit, SearchText))
            continue;
        // Rows carry no style, mods or category, so OpenMapBoard falls back to the current filters
        // when one is clicked.
        Rows.push_back(std::make_shared<hv::FZvkJson>(
            hv::FZvkJson{{"course", Course.Id}, {"credit", Course.Credit.empty() ? std::string("Halvorinth") : Course.Credit}}));
    }
    TitleText = "Map records";
    SummaryText = "Choose a map to compare its personal bests. The filters above select the board.";
    char Status[160];
    std::snprintf(Status, sizeof(Status), "%d maps in your available catalog · select a map to load its online records.",
                  static_cast<int>(Rows.size()));
    StatusText = Status;
}

// Central entry for loading the current view from its first page. Rankings, profiles and the map
// catalog go to their own methods; the other views are written as query text, compiled to a
// request and handed to PrepareRecordsRequest.
void FZvkRecordBook::RunRecordsQuery()
{
    DetailsRow.reset();
    if (View == EZvkRecordsView::Rankings || View == EZvkRecordsView::Profile)
    {
        RequestRankingsOrProfile();
        return;
    }
    if (View == EZvkRecordsView::MapCatalog)
    {
        ShowMapCatalog();
        return;
    }
    CancelRecordsRequest();
    Rows.clear();
    NextOffset = -1;
    PageOffset = 0;
    PreviousOffsets.clear();
    LastQueryText.clear();
    const bool bHistory = View == EZvkRecordsView::RunHistory;
    if (bHistory)
    {
        if (!RunHistoryTarget.bValid)
        {
            StatusText = "Choose Run history from a recorded run to select a player and exact board.";
            return;
        }
        // The target overwrites the filters on every run, so a style, category, modifier or search
        // change made in this view is undone and Refresh stays on the same player and board.
        BoardCourse = RunHistoryTarget.Course;
        StyleIndex = RunHistoryTarget.Style;
        Category = RunHistoryTarget.Category;
        ModifierMask = RunHistoryTarget.Mods;
        bAnyModifiers = false;
        PeriodIndex = 0;
        SearchText.clear();
        SummaryText = FormatRunHistorySummary();
    }
    // A connected server must offer both features before segmented runs are requested. With no
    // server connected the check is skipped and the public client is asked.
    if (Category != 0 && ServerConnected() && !(ServerHas("records_browser") && ServerHas("segmented_runs")))
    {
        StatusText = bHistory ? "This server has not enabled TAS run history yet. Use Back to return to the record."
                              : "This server has not enabled TAS map browsing yet. Choose Normal, or try again after the server update.";
        if (!bHistory)
            SummaryText = FormatFilterSummary();
        return;
    }

    std::vector<std::string> Conditions;
    if (bHistory)
        Conditions.push_back("fingerprint = " + ZvkSqlQuoteLiteral(RunHistoryTarget.Fingerprint));
    // Titles are known only to the local catalog, so the search is first resolved to course ids
    // there.
    if (View == EZvkRecordsView::LatestBests && !SearchText.empty())
    {
        std::vector<std::string> Matches;
        for (const FZvkCourseInfo& Course : CatalogCourses())
            if (ContainsIgnoreCase(Course.Id, SearchText) || ContainsIgnoreCase(Course.Title, SearchText))
                Matches.push_back(Course.Id);
        if (!Matches.empty() && Matches.size() <= ZvkRecordsCourseInLimit)
        {
            std::string List;
            for (const std::string& Id : Matches)
                List += (List.empty() ? "" : ",") + ZvkSqlQuoteLiteral(Id);
            Conditions.push_back("course IN (" + List + ")");
        }
        else
        {
            // With no local match, or too many for a list, the text is matched against the id
            // itself. "Two-Step" becomes "%two_step%", because the ids accepted by IsBoardCourse
            // are lowercase and use underscores, not dashes.
            std::string Pattern = hv::ZvkLowerAscii(SearchText);
            std::replace(Pattern.begin(), Pattern.end(), '-', '_');
            Conditions.push_back("course LIKE " + ZvkSqlQuoteLiteral("%" + Pattern + "%"));
        }
    }
    if (!BoardCourse.empty())
        Conditions.push_back("course = " + ZvkSqlQuoteLiteral(BoardCourse));
    if (StyleIndex != 0)
        Conditions.push_back("style = " + ZvkSqlQuoteLiteral(ZvkStyleQueryValue(StyleIndex)));
    if (!bAnyModifiers)
        Conditions.push_back("mods = " + ZvkSqlQuoteLiteral(ZvkModifierCode(ModifierMask)));
    // 1 is today, 2 seven days, 3 thirty days and 4 the current calendar month. For month 3 the
    // last case yields the year followed by "-03-01T00:00:00Z".
    if (PeriodIndex != 0)
    {
        std::string Period;
        if (PeriodIndex == 1)
            Period = "today";
        else if (PeriodIndex == 2)
            Period = "7d";
        else if (PeriodIndex == 3)
            Period = "30d";
        else
        {
            const hv::FZvkCivilTime Civil = (Options.UtcNow ? Options.UtcNow() : hv::FZvkDateTime::UtcNow()).ToCivil();
            // Midnight UTC in full: the compiler takes only zoned times.
            char Month[32];
            std::snprintf(Month, sizeof(Month), "%04d-%02d-01T00:00:00Z", Civil.Year, Civil.Month);
            Period = Month;
        }
        Conditions.push_back("date >= " + ZvkSqlQuoteLiteral(Period));
    }
    // Run history reads the runs table, which gives a player's slower finishes as well; the other
    // views read personal bests from records.
    std::string Query = bHistory ? "SELECT player, course, time, date, style, mods FROM runs"
                                 : "SELECT rank, player, course, time, date, style, mods, max_speed, avg_speed, distance FROM records";
    // The first condition gets WHERE and later ones AND, so three conditions give "WHERE a AND b
    // AND c" and none gives no clause.
    for (size_t I = 0; I < Conditions.size(); ++I)
        Query += (I == 0 ? " WHERE " : " AND ") + Conditions[I];
    // A map board lists the fastest first; latest bests and run history list the newest first.
    Query += View == EZvkRecordsView::MapBoard ? " ORDER BY time LIMIT 50;" : " ORDER BY date DESC LIMIT 50;";
    LastQueryText = Query;

    // The same supplied time source serves the month start above and the compile step, so relative
    // periods agree with it.
    const FZvkDbQuery Compiled = Options.UtcNow ? FZvkDbQuery::Compile(Query, Options.UtcNow()) : FZvkDbQuery::Compile(Query);
    if (!Compiled.Request)
    {
        StatusText = "Unable to prepare this records view. Use Back or Refresh to retry.";
        return;
    }
    auto Request = std::make_shared<hv::FZvkJson>(*Compiled.Request);
    // The category is left out only for a connected server without records_browser. Category is 0
    // by then, as the earlier check has already returned for segmented runs, and
    // HandleRecordsReply accepts a reply without a category in that case.
    if (!ServerConnected() || ServerHas("records_browser"))
        (*Request)["category"] = CategoryName(Category);

    if (View == EZvkRecordsView::LatestBests)
    {
        Columns = {"player", "course", "time", "style", "date", "actions"};
        // Index 4 lies just after style, giving player, course, time, style, mods, date, actions.
        if (bAnyModifiers)
            Columns.insert(Columns.begin() + 4, "mods");
    }
    else if (bHistory)
        Columns = {"time", "gap", "date", "actions"};
    else
    {
        Columns = {"rank", "player", "time", "date", "actions"};
        if (StyleIndex == 0 || bAnyModifiers)
        {
            Columns.insert(Columns.begin() + 3, "style");
            // Index 4 counts the style column inserted on the line before. The result is rank,
            // player, time, style, mods, date, actions.
            Columns.insert(Columns.begin() + 4, "mods");
        }
    }
    SummaryText = bHistory ? FormatRunHistorySummary() : FormatFilterSummary();
    PrepareRecordsRequest(Request);
}

// Resets what belongs to a view but keeps the style, category, modifier, sort and period filters.
// It saves no snapshot. Only rankings, the map catalog and latest bests load here; the other views
// need an identity or board that their own open methods supply.
void FZvkRecordBook::SetView(EZvkRecordsView NewView)
{
    CancelRecordsRequest();
    View = NewView;
    RunHistoryTarget = {};
    bOwnProfile = false;
    SearchText.clear();
    BoardCourse.clear();
    DetailsRow.reset();
    ClearReply();
    PageOffset = 0;
    NextOffset = -1;
    PreviousOffsets.clear();
    if (View == EZvkRecordsView::Rankings)
        RequestRankingsOrProfile();
    else if (View == EZvkRecordsView::MapCatalog)
        ShowMapCatalog();
    else if (View == EZvkRecordsView::LatestBests)
    {
        TitleText = "Latest bests";
        SummaryText = "Current personal bests, newest first. One best per player and board.";
        RunRecordsQuery();
    }
}

void FZvkRecordBook::OnTabClicked(EZvkRecordsView NewView)
{
    // A tab starts a new trail, so Back cannot lead to screens from before the click.
    BackStack.clear();
    SetView(NewView);
}

void FZvkRecordBook::OpenMyRacing()
{
    BackStack.clear();
    const std::string Own = Options.OwnFingerprint ? Options.OwnFingerprint() : std::string();
    if (!Own.empty())
    {
        // OpenProfile sets bOwnProfile to false and writes a general title, so both must be set
        // after it returns. It also pushes a snapshot onto the emptied stack, which leaves Back
        // with one step to the earlier screen.
        OpenProfile(Own);
        bOwnProfile = true;
        TitleText = "My racing";
        return;
    }
    CancelRecordsRequest();
    RunHistoryTarget = {};
    View = EZvkRecordsView::Profile;
    bOwnProfile = true;
    ProfileFingerprint.clear();
    RequestRankingsOrProfile();
}

// An empty fingerprint is ignored and the screen stays as it is. Style, category and modifier
// filters carry over to the profile, while sort and search are reset.
void FZvkRecordBook::OpenProfile(const std::string& Fingerprint)
{
    if (Fingerprint.empty())
        return;
    // Must come before anything changes, including the cancel, which overwrites the StatusText
    // being saved.
    PushSnapshot();
    CancelRecordsRequest();
    RunHistoryTarget = {};
    ProfileFingerprint = Fingerprint;
    View = EZvkRecordsView::Profile;
    bOwnProfile = false;
    SearchText.clear();
    SortIndex = 0;
    DetailsRow.reset();
    RequestRankingsOrProfile();
}

// Opens one exact board. Values in the row win, and the current filters fill in what the row
// lacks. Row may refer to an element of Rows, so everything needed is read from it before Rows is
// cleared.
void FZvkRecordBook::OpenMapBoard(const FZvkRecordRow& Row)
{
    const std::string Course = StringField(Row, "course");
    if (Course.empty())
        return;
    PushSnapshot();
    CancelRecordsRequest();
    RunHistoryTarget = {};
    View = EZvkRecordsView::MapBoard;
    bOwnProfile = false;
    SearchText.clear();
    BoardCourse = Course;
    PeriodIndex = 0;
    DetailsRow.reset();
    // An unknown or absent style keeps the current filter, and "all styles" then becomes style 1,
    // because a board needs a single style.
    if (const int32_t Style = StyleIndexOf(StringField(Row, "style")); Style != 0)
        StyleIndex = Style;
    if (StyleIndex == 0)
        StyleIndex = 1;
    // Must run before bAnyModifiers is cleared below. A row without mods gives mask 0 if the
    // filter was "any", and otherwise keeps the chosen mask.
    ModifierMask = HasField(Row, "mods") ? ZvkParseModifierCode(StringField(Row, "mods")) : (bAnyModifiers ? 0 : ModifierMask);
    bAnyModifiers = false;
    if (HasField(Row, "category"))
        Category = StringField(Row, "category") == "segmented" ? 1 : 0;
    TitleText = ZvkCourseDisplayName(Course);
    SummaryText = FormatFilterSummary();
    Rows.clear();
    ReplyHeader.reset();
    StyleRanks.reset();
    RunRecordsQuery();
}

// Reads the exact player and board from a row, and refuses it if any part is absent or malformed.
// Out is written only on success, so a failed call leaves the caller's value as it was.
bool FZvkRecordBook::ReadRunHistoryTarget(const FZvkRecordRow& Row, FZvkRunHistoryTarget& Out) const
{
    const std::string Fingerprint = StringField(Row, "fingerprint");
    const std::string Course = StringField(Row, "course");
    const int32_t Style = StyleIndexOf(StringField(Row, "style"));
    if (!IsFingerprint(Fingerprint) || !IsBoardCourse(Course) || Style == 0 || !HasField(Row, "mods") || !Row->at("mods").is_string())
        return false;
    const std::string Mods = StringField(Row, "mods");
    const uint8_t Mask = ZvkParseModifierCode(Mods);
    // The text must equal the code made from its own parsed mask. This rejects spellings that
    // parse but are not in standard form, which could otherwise be taken for another board.
    if (Mods != ZvkModifierCode(Mask))
        return false;
    int32_t RowCategory = 0;
    if (HasField(Row, "category"))
    {
        const std::string Name = StringField(Row, "category");
        if (Name != "normal" && Name != "segmented")
            return false;
        RowCategory = Name == "segmented" ? 1 : 0;
    }
    else if (Category != 0)
        return false;
    Out = {};
    Out.Fingerprint = Fingerprint;
    Out.Course = Course;
    Out.Style = Style;
    Out.Category = RowCategory;
    Out.Mods = Mask;
    Out.bValid = 1;
    Out.PlayerName = StringField(Row, "player");
    // Profile rows may lack a player name. If the row belongs to the open profile, the page title
    // supplies it.
    if (Out.PlayerName.empty())
        Out.PlayerName = View == EZvkRecordsView::Profile && Fingerprint == ProfileFingerprint ? TitleText : std::string("Player");
    return true;
}

// Uses the same reading as OpenRunHistory, so the two agree on which rows have a run history.
bool FZvkRecordBook::HasRunHistoryTarget(const FZvkRecordRow& Row) const
{
    FZvkRunHistoryTarget Target;
    return ReadRunHistoryTarget(Row, Target);
}

void FZvkRecordBook::OpenRunHistory(const FZvkRecordRow& Row)
{
    FZvkRunHistoryTarget Target;
    if (!ReadRunHistoryTarget(Row, Target))
    {
        StatusText = "Run history is unavailable without a player identity and an exact board. Player names are never used to match runs.";
        return;
    }
    // In these three views a row is a personal best, so its time can be shown as the PB. A time
    // that is zero, negative or absent is stored as 0, meaning unknown.
    if (View == EZvkRecordsView::LatestBests || View == EZvkRecordsView::MapBoard || View == EZvkRecordsView::Profile)
    {
        const double Time = ZvkRowNumber(Row, "time", 0.0);
        Target.Seconds = Time > 0.0 ? Time : 0.0;
    }
    PushSnapshot();
    CancelRecordsRequest();
    RunHistoryTarget = Target;
    View = EZvkRecordsView::RunHistory;
    bOwnProfile = false;
    // The snapshot just pushed still holds the profile's fingerprint, so GoBack can bring it back.
    ProfileFingerprint.clear();
    BoardCourse = Target.Course;
    StyleIndex = Target.Style;
    Category = Target.Category;
    ModifierMask = Target.Mods;
    bAnyModifiers = false;
    PeriodIndex = 0;
    SearchText.clear();
    TitleText = "Run history";
    DetailsRow.reset();
    ClearReply();
    RunRecordsQuery();
}

// A rankings row without a fingerprint does nothing, because OpenProfile ignores an empty one.
void FZvkRecordBook::OnRowClicked(const FZvkRecordRow& Row)
{
    if (View == EZvkRecordsView::MapCatalog || View == EZvkRecordsView::Profile)
        OpenMapBoard(Row);
    else if (View == EZvkRecordsView::Rankings)
        OpenProfile(StringField(Row, "fingerprint"));
    else
        ToggleDetails(Row);
}

void FZvkRecordBook::HandleRowAction(const FZvkRecordRow& Row, std::string_view Action)
{
    if (hv::ZvkEqualsIgnoreCase(Action, "map"))
        OpenMapBoard(Row);
    else if (hv::ZvkEqualsIgnoreCase(Action, "player"))
        OpenProfile(StringField(Row, "fingerprint"));
    else
        ToggleDetails(Row);
}

// Compares pointers, not contents, so two rows with equal data open separately. Clicking the open
// row closes it.
void FZvkRecordBook::ToggleDetails(const FZvkRecordRow& Row) { DetailsRow = DetailsRow == Row ? nullptr : Row; }

// Saves everything GoBack restores, so a field added to one must be added to the other. Rows and
// replies are shared pointers and their JSON is not duplicated, which is why stored requests must
// not be edited in place.
void FZvkRecordBook::PushSnapshot()
{
    FZvkRecordsSnapshot Entry;
    Entry.View = View;
    Entry.ProfileFingerprint = ProfileFingerprint;
    Entry.BoardCourse = BoardCourse;
    Entry.SearchText = SearchText;
    Entry.TitleText = TitleText;
    Entry.SummaryText = SummaryText;
    Entry.StatusText = StatusText;
    Entry.RunHistoryTarget = RunHistoryTarget;
    Entry.StyleIndex = StyleIndex;
    Entry.Category = Category;
    Entry.SortIndex = SortIndex;
    Entry.PeriodIndex = PeriodIndex;
    Entry.PageOffset = PageOffset;
    Entry.NextOffset = NextOffset;
    Entry.ModifierMask = ModifierMask;
    Entry.bAnyModifiers = bAnyModifiers;
    Entry.bOwnProfile = bOwnProfile;
    Entry.ScrollOffset = ScrollOffset;
    Entry.PreviousOffsets = PreviousOffsets;
    Entry.Columns = Columns;
    Entry.Rows = Rows;
    Entry.LastRequest = LastRequest;
    Entry.ReplyHeader = ReplyHeader;
    Entry.LastReply = LastReply;
    Entry.StyleRanks = StyleRanks;
    Entry.DetailsRow = DetailsRow;
    BackStack.push_back(std::move(Entry));
    // Past the limit the oldest screen is dropped, so Back reaches only the latest ones.
    if (BackStack.size() > ZvkRecordsBackLimit)
        BackStack.erase(BackStack.begin());
}

// Puts the saved rows and texts back without asking for them again. The cancel comes first because
// it changes StatusText, which the snapshot then restores. With an empty stack it does nothing.
void FZvkRecordBook::GoBack()
{
    if (BackStack.empty())
        return;
    CancelRecordsRequest();
    // The entry is moved out before pop_back destroys it.
    FZvkRecordsSnapshot Entry = std::move(BackStack.back());
    BackStack.pop_back();
    View = Entry.View;
    ProfileFingerprint = Entry.ProfileFingerprint;
    BoardCourse = Entry.BoardCourse;
    SearchText = Entry.SearchText;
    TitleText = Entry.TitleText;
    SummaryText = Entry.SummaryText;
    StatusText = Entry.StatusText;
    RunHistoryTarget = Entry.RunHistoryTarget;
    StyleIndex = Entry.StyleIndex;
    Category = Entry.Category;
    SortIndex = Entry.SortIndex;
    PeriodIndex = Entry.PeriodIndex;
    PageOffset = Entry.PageOffset;
    NextOffset = Entry.NextOffset;
    ModifierMask = Entry.ModifierMask;
    bAnyModifiers = Entry.bAnyModifiers;
    bOwnProfile = Entry.bOwnProfile;
    ScrollOffset = Entry.ScrollOffset;
    PreviousOffsets = std::move(Entry.PreviousOffsets);
    Columns = std::move(Entry.Columns);
    Rows = std::move(Entry.Rows);
    LastRequest = Entry.LastRequest;
    ReplyHeader = Entry.ReplyHeader;
    LastReply = Entry.LastReply;
    StyleRanks = Entry.StyleRanks;
    DetailsRow = Entry.DetailsRow;
}

std::string FZvkRecordBook::GetBackLabel() const
{
    if (BackStack.empty())
        return "< Back";
    const FZvkRecordsSnapshot& Entry = BackStack.back();
    switch (Entry.View)
    {
    case EZvkRecordsView::Rankings:
        return "< Back to player rankings";
    case EZvkRecordsView::MapCatalog:
        return "< Back to map records";
    case EZvkRecordsView::LatestBests:
        return "< Back to latest bests";
    // Profiles, map boards and run histories are named by their saved title, with name codes
    // stripped so they do not appear in the label.
    default:
        return "< Back to " + ZvkStripNameCodes(Entry.TitleText);
    }
}

bool FZvkRecordBook::CanShowPreviousPage() const { return LastRequest && PageOffset > 0 && !IsLoading(); }
bool FZvkRecordBook::CanShowNextPage() const { return LastRequest && NextOffset >= 0 && !IsLoading(); }

// Repeats the last request with a new offset. From offset 0 with NextOffset 50, it stores 0 and
// asks for 50; from there a NextOffset of 100 stores 50 and asks for 100.
void FZvkRecordBook::ShowNextPage()
{
    if (!CanShowNextPage())
        return;
    auto Copy = std::make_shared<hv::FZvkJson>(*LastRequest);
    // PageOffset and NextOffset must both be read before PrepareRecordsRequest, which overwrites
    // them.
    PreviousOffsets.push_back(PageOffset);
    (*Copy)["offset"] = NextOffset;
    DetailsRow.reset();
    PrepareRecordsRequest(Copy);
}

// Goes back to the stored start of the earlier page instead of subtracting a page size, so pages
// of uneven length still line up. With nothing stored it returns to offset 0.
void FZvkRecordBook::ShowPreviousPage()
{
    if (!CanShowPreviousPage())
        return;
    auto Copy = std::make_shared<hv::FZvkJson>(*LastRequest);
    int32_t Offset = 0;
    if (!PreviousOffsets.empty())
    {
        Offset = PreviousOffsets.back();
        PreviousOffsets.pop_back();
    }
    (*Copy)["offset"] = Offset;
    DetailsRow.reset();
    PrepareRecordsRequest(Copy);
}

// Loads the view from its first page, not the page on show, because the query methods reset the
// paging offsets.
void FZvkRecordBook::Refresh()
{
    bInitialLoadPending = false;
    RunRecordsQuery();
}

// Items are matched by exact text, including case, and an unknown item does nothing.
void FZvkRecordBook::HandleMenuCommand(std::string_view Item)
{
    if (Item == "Refresh")
        Refresh();
    else if (Item == "Export this page")
        ExportDisplayedPage();
    else if (Item == "Close")
    {
        if (OnCloseRequested)
            OnCloseRequested();
    }
    else if (Item == "How points work")
        bShowPointsHelp = !bShowPointsHelp;
}

void FZvkRecordBook::OnStyleChosen(int32_t Index)
{
    StyleIndex = std::clamp(Index, 0, 4);
    RunRecordsQuery();
}

void FZvkRecordBook::OnCategoryChosen(int32_t NewCategory)
{
    Category = NewCategory != 0 ? 1 : 0;
    RunRecordsQuery();
}

// Indexes below ModifierEntryCount() are the mask itself, and the one after them means any
// combination. A negative index becomes mask 0.
void FZvkRecordBook::OnModifiersChosen(int32_t Index)
{
    if (Index >= ModifierEntryCount())
        bAnyModifiers = true;
    else
    {
        bAnyModifiers = false;
        ModifierMask = static_cast<uint8_t>(std::max(Index, 0));
    }
    RunRecordsQuery();
}

// The order is the contract with OnModifiersChosen: each position equals its mask, and the "any"
// entry must stay last.
std::vector<std::string> FZvkRecordBook::ModifierEntries() const
{
    std::vector<std::string> Entries;
    for (int32_t Mask = 0; Mask < ModifierEntryCount(); ++Mask)
        Entries.push_back(ZvkModifierComboLabel(static_cast<uint8_t>(Mask)));
    Entries.push_back("Any combination");
    return Entries;
}

void FZvkRecordBook::OnSortChosen(int32_t Index)
{
    SortIndex = std::clamp(Index, 0, 4);
    RequestRankingsOrProfile();
}

// Rankings and profile requests carry no period, so there the choice is stored and the same list
// is loaded again.
void FZvkRecordBook::OnPeriodChosen(int32_t Index)
{
    PeriodIndex = std::clamp(Index, 0, 4);
    RunRecordsQuery();
}

void FZvkRecordBook::OnSearchTextChanged(std::string_view Text)
{
    // Cut at 30 characters, never inside a UTF-8 sequence.
    size_t Cut = 0;
    size_t Characters = 0;
    while (Cut < Text.size() && Characters < ZvkRecordsSearchLimit)
    {
        // Takes one leading byte, then any continuation bytes of the form 10xxxxxx. An accented
        // letter stored in two bytes thus counts as one character.
        ++Cut;
        while (Cut < Text.size() && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80)
            ++Cut;
        ++Characters;
    }
    SearchText = std::string(Text.substr(0, Cut));
    if (View == EZvkRecordsView::MapCatalog)
    {
        // Filtering the catalog is local, so it happens on each edit without a delay.
        ShowMapCatalog();
        return;
    }
    // Replies to the old search text are refused from here on, even though the new query is not
    // sent until the delay ends.
    InFlightRequestId.clear();
    PendingRequest.reset();
    Rows.clear();
    DetailsRow.reset();
    SearchDueTime = Now() + ZvkRecordsSearchDelay;
    StatusText = "Updating search…";
}

// Runs the query now instead of waiting out the typing delay.
void FZvkRecordBook::OnSearchCommitted()
{
    SearchDueTime = 0.0;
    RunRecordsQuery();
}

// Keeps the view, the category and the chosen board. Modifiers go back to the exact combination of
// mask 0, not to "any". In run history RunRecordsQuery then puts the target's filters back.
void FZvkRecordBook::ClearFilters()
{
    CancelRecordsRequest();
    SearchText.clear();
    StyleIndex = 0;
    SortIndex = 0;
    PeriodIndex = 0;
    ModifierMask = 0;
    bAnyModifiers = false;
    PageOffset = 0;
    NextOffset = -1;
    PreviousOffsets.clear();
    DetailsRow.reset();
    RunRecordsQuery();
}

std::string FZvkRecordBook::GetSearchHint() const
{
    if (View == EZvkRecordsView::Rankings)
        return "Find a player…";
    if (View == EZvkRecordsView::MapCatalog)
        return "Find a map or author…";
    return "Find a map…";
}

std::string FZvkRecordBook::GetCountText() const
{
    if (Rows.empty())
        return "No results";
    char Text[64];
    // Offsets start at 0 and the text at 1: offset 50 with 20 rows reads "51–70 shown". The
    // escaped bytes are the UTF-8 en dash.
    std::snprintf(Text, sizeof(Text), "%d\xE2\x80\x93%d shown", PageOffset + 1, PageOffset + static_cast<int>(Rows.size()));
    return Text;
}

std::string FZvkRecordBook::GetEmptyText() const
{
    if (IsLoading())
        return "Loading records…";
    return View == EZvkRecordsView::RunHistory ? "No completed runs to show" : "No records to show";
}

// Writes the rows now on screen, with the view's own columns, to a CSV file. A new GUID in each
// name keeps earlier exports from being overwritten.
void FZvkRecordBook::ExportDisplayedPage()
{
    const std::string Base = Options.ExportDir;
    const std::string Folder = hv::ZvkJoinPath(Base, "Exports");
    const std::string Path = hv::ZvkJoinPath(Folder, "records-" + hv::FZvkGuid::NewGuid().ToDigits() + ".csv");
    std::vector<std::string> Kept;
    for (const std::string& Column : Columns)
        if (!hv::ZvkEqualsIgnoreCase(Column, "actions"))
            Kept.push_back(Column);
    const std::string Csv = ZvkMakeRecordsCsv(Rows, Kept);
    // The checks run left to right: with no base folder nothing is created, and the file is
    // written only once its folder exists. LastExportPath changes only after a successful write.
    if (Base.empty() || !hv::ZvkMakeDirectories(Folder) || !hv::ZvkWriteFileDurably(Path, Csv.data(), Csv.size()))
    {
        StatusText = "Export failed.";
        return;
    }
    LastExportPath = Path;
    StatusText = "Exported displayed page: " + Path;
}
