/*
 * Decides on each Tick which single request the game server should get next, and turns the replies
 * into cached boards. Tick first drops everything if the server or course changed, then gives up
 * an overdue request, then asks for the matrix, the first missing page on view, or the player's
 * own rank, in that order. Send remembers the request's id, board key and page, and HandleReply
 * uses them to route the matching answer. The page number doubles as the kind of request: 0 and up
 * is a page, -1 the matrix and -2 the own rank. An entry's Message and RetryAt carry a refusal or
 * a wait over to later Ticks.
 */
#include "Game/RaceOverlay/Records/ZvkRecordsLookup.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Only a to z are changed, so the result does not depend on the locale and bytes of UTF-8
// characters pass through as they are.
std::string UpperAscii(std::string_view Text)
{
    std::string Out(Text);
    for (char& C : Out)
    {
        if (C >= 'a' && C <= 'z')
        {
            C = static_cast<char>(C - 'a' + 'A');
        }
    }
    return Out;
}

bool ContainsIgnoreCase(std::string_view Text, std::string_view Part)
{
    return UpperAscii(Text).find(UpperAscii(Part)) != std::string::npos;
}

// A quote inside the text is doubled so that it doesn't end the literal: O'Neil becomes 'O''Neil'.
std::string QuoteLiteral(std::string_view Text)
{
    std::string Out = "'";
    for (char C : Text)
    {
        Out += C;
        if (C == '\'')
        {
            Out += '\'';
        }
    }
    return Out + "'";
}

// A missing key and a value of another type both give an empty string, so callers can compare the
// result without checking first.
std::string StringField(const hv::FZvkJson& Object, const char* Key)
{
    const auto It = Object.find(Key);
    return It != Object.end() && It->is_string() ? It->get<std::string>() : std::string();
}

double NumberField(const hv::FZvkJson& Object, const char* Key, double Default)
{
    const auto It = Object.find(Key);
    if (It == Object.end() || !It->is_number())
    {
        return Default;
    }
    const double Value = It->get<double>();
    return std::isfinite(Value) ? Value : Default;
}

// Clamping comes before the cast because converting a double outside the int32 range is undefined;
// 1e12 becomes 2147483647. NaN would pass through the clamp, so values come here by way of
// NumberField, which replaces it.
int32_t ClampToInt(double Value)
{
    return static_cast<int32_t>(std::clamp(Value, -2147483648.0, 2147483647.0));
}

// Format must take exactly two %s. Text beyond 511 bytes is cut off.
std::string Sentence(const char* Format, const std::string& A, const std::string& B)
{
    char Buffer[512];
    std::snprintf(Buffer, sizeof(Buffer), Format, A.c_str(), B.c_str());
    return Buffer;
}

// Starts with one part and adds one per separator, so "CPM||normal" gives "CPM", "" and "normal".
// HandlePageReply counts on the empty middle part for a board without mods.
std::vector<std::string> SplitKeepingEmpty(std::string_view Text, char Separator)
{
    std::vector<std::string> Parts(1);
    for (char C : Text)
    {
        if (C == Separator)
        {
            Parts.emplace_back();
        }
        else
        {
            Parts.back() += C;
        }
    }
    return Parts;
}

// The first %s is the board's display name, the second the course title.
const char* const CantShow = "This server can't show %s records for %s.";
}  // namespace

std::string ZvkBoardDisplayName(std::string_view Style, std::string_view Weapons, int32_t ModFlags)
{
    std::string Name = ZvkReplaceStyleNamesForDisplay(UpperAscii(Style));
    std::vector<std::string> Mods;
    if (ModFlags & 2)
    {
        Mods.emplace_back("\xE2\x9A\xA1");
    }
    if (ContainsIgnoreCase(Weapons, "RL"))
    {
        Mods.emplace_back("RL");
    }
    if (ContainsIgnoreCase(Weapons, "PG"))
    {
        Mods.emplace_back("PG");
    }
    if (ModFlags & 1)
    {
        Mods.emplace_back("FJ");
    }
    // The first mod is set off by a space and the rest are joined directly: RLPG with both flags
    // on CPM ends in " +⚡+RL+PG+FJ". This order is for display only; the tags in keys and queries
    // put FJ before HS.
    for (size_t Index = 0; Index < Mods.size(); ++Index)
    {
        Name += Index == 0 ? " +" : "+";
        Name += Mods[Index];
    }
    return Name;
}

void ZvkSplitModifierTags(std::string_view Text, std::string& OutWeapons, int32_t& OutFlags)
{
    std::string Rest = UpperAscii(Text);
    OutFlags = 0;
    // HS is cut before FJ because ZvkModifierTagText writes it last: "RLPGFJHS" becomes "RLPGFJ",
    // then "RLPG", with flags 3. With the tags the other way round, "HSFJ" would lose only FJ and
    // leave HS among the weapons.
    if (Rest.size() >= 2 && Rest.compare(Rest.size() - 2, 2, "HS") == 0)
    {
        Rest.resize(Rest.size() - 2);
        OutFlags |= 2;
    }
    if (Rest.size() >= 2 && Rest.compare(Rest.size() - 2, 2, "FJ") == 0)
    {
        Rest.resize(Rest.size() - 2);
        OutFlags |= 1;
    }
    OutWeapons = Rest;
}

std::string ZvkModifierTagText(int32_t Flags)
{
    std::string Text;
    if (Flags & 1)
    {
        Text += "FJ";
    }
    if (Flags & 2)
    {
        Text += "HS";
    }
    return Text;
}

// HandlePageReply splits this key again and checks the rows against its parts, so the three fields
// and their order must stay in step with it. CPM with RL and flag 1 gives "CPM|RLFJ|normal".
std::string ZvkBrowseKey(const FZvkBrowsedBoard& Board)
{
    return UpperAscii(Board.Style) + "|" + UpperAscii(Board.Weapons) + ZvkModifierTagText(Board.ModFlags) + "|" +
           (Board.bSegmented ? "segmented" : "normal");
}

bool ZvkIsBrowsableCourseId(std::string_view CourseId)
{
    if (CourseId.size() < 4 || CourseId.size() > 32 || !hv::ZvkStartsWithIgnoreCase(CourseId, "hv_"))
    {
        return false;
    }
    // The prefix is matched in either case, but what follows it must be lower case: "HV_abc"
    // passes and "hv_Abc" does not.
    return std::all_of(CourseId.begin() + 3, CourseId.end(),
                       [](char C) { return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'; });
}

std::string ZvkBuildRecordsQueryText(std::string_view CourseId, std::string_view Style, std::string_view Mods,
                                     std::string_view Fingerprint)
{
    std::string Where = "course = " + QuoteLiteral(CourseId) + " AND style = " + QuoteLiteral(Style) +
                        " AND mods = " + QuoteLiteral(Mods);
    if (!Fingerprint.empty())
    {
        Where += " AND fingerprint = " + QuoteLiteral(Fingerprint);
    }
    // The limit of 100 has to equal PageRows, since offsets and page numbers are worked out from
    // that.
    return "SELECT rank, player, course, time, date, style, mods, max_speed, avg_speed, distance FROM records WHERE " +
           Where + " ORDER BY time LIMIT " + (Fingerprint.empty() ? "100" : "1") + ";";
}

// Walks the whole map because its own ordering tells upper from lower case. The pointer leads into
// the cache and is good until the entry is removed, which FollowServer does when the server or
// course changes.
const FZvkBoardRecords* ZvkFindBoardRecords(const std::map<std::string, FZvkBoardRecords>& Cache, std::string_view Key)
{
    for (const auto& [Name, Entry] : Cache)
    {
        if (hv::ZvkEqualsIgnoreCase(Name, Key))
        {
            return &Entry;
        }
    }
    return nullptr;
}

bool FZvkRecordsLookup::CanLookUp(const FZvkRecordsView& View) const
{
    return View.bConnected && View.bServerRoster && View.bRecordsDb && ZvkIsBrowsableCourseId(View.CourseId);
}

// Searches in the same way as Find, so a key that differs only in case doesn't start a second
// entry. References into a std::map stay valid when other entries are added.
FZvkBoardRecords& FZvkRecordsLookup::EntryFor(const std::string& Key)
{
    for (auto& [Name, Entry] : BoardRecords)
    {
        if (hv::ZvkEqualsIgnoreCase(Name, Key))
        {
            return Entry;
        }
    }
    return BoardRecords[Key];
}

bool FZvkRecordsLookup::Send(double Now, hv::FZvkJson Message, const std::string& Key, int32_t Page)
{
    const std::string Id = hv::FZvkGuid::NewGuid().ToDigits();
    Message["request_id"] = Id;
    if (!Link.SendFeatureRequest(Message))
    {
        return false;
    }
    // The request is recorded only once the link has taken it; a refused one leaves nothing
    // pending and doesn't start the gap.
    PendingRequestId = Id;
    PendingBoardKey = Key;
    PendingPage = Page;
    LastRequestTime = Now;
    return true;
}

std::string ZvkRecordsServerId(const std::string& CourseId, const std::string& ServerHost, int32_t ServerPort)
{
    return CourseId + "@" + ServerHost + ":" + std::to_string(ServerPort);
}

bool FZvkRecordsLookup::FollowServer(const std::string& ServerId, bool bBrowsing)
{
    // Leaving browse mode takes the overlay's next step; for this one the
    // board counts as left. Asked every frame, mostly with the id held to
    // the letter, which needs no folding of case.
    if (ServerId != RecordsServerId && !hv::ZvkEqualsIgnoreCase(ServerId, RecordsServerId))
    {
        RecordsServerId = ServerId;
        BoardRecords.clear();
        BrowsableBoards.clear();
        MatrixState = EZvkMatrixState::Unknown;
        // An answer still under way from the previous server now matches no id and is ignored.
        // LastRequestTime is kept, so the gap holds across the change too.
        PendingRequestId.clear();
        if (bBrowsing)
        {
            Link.OnBrowseLeft();
            bBrowsing = false;
        }
    }
    return bBrowsing;
}

void FZvkRecordsLookup::TickHidden(const std::string& ServerId, bool bBrowsing)
{
    // On a change of server FollowServer has already reported the browse as left and returns
    // false, so the link hears of it once.
    if (FollowServer(ServerId, bBrowsing))
    {
        Link.OnBrowseLeft();
    }
}

void FZvkRecordsLookup::Tick(double Now, const FZvkRecordsView& View)
{
    // Without a connection the id is empty, which differs from the one kept, so losing the
    // connection clears the cache as well.
    const std::string ServerId = View.bConnected ? ZvkRecordsServerId(View.CourseId, View.ServerHost, View.ServerPort) : std::string();
    if (!View.bBoardShown)
    {
        TickHidden(ServerId, View.bBrowsing);
        return;
    }
    const bool bBrowsing = FollowServer(ServerId, View.bBrowsing);
    // A pending request blocks everything below until it is answered or 16 s old. After giving it
    // up, this same Tick may go on to send the next one.
    if (!PendingRequestId.empty())
    {
        if (Now - LastRequestTime < AnswerTimeout)
        {
            return;
        }
        const std::string Key = PendingBoardKey;
        PendingRequestId.clear();
        if (PendingPage == -1)
        {
            // This state lasts until the server or course changes, as the matrix is asked for only
            // while Unknown.
            MatrixState = EZvkMatrixState::Unavailable;
        }
        else if (FZvkBoardRecords* Entry = const_cast<FZvkBoardRecords*>(Find(Key)))
        {
            if (PendingPage == -2)
            {
                // A missing own rank is not worth a message or a retry; the board is shown without
                // it.
                Entry->bOwnLookupDone = true;
            }
            else
            {
                Entry->Message = "The server didn't answer. Trying again\xE2\x80\xA6";
                Entry->RetryAt = Now + RetryAfterTimeout;
            }
        }
        // Outside a browse no board's rows are on view, so the link isn't told.
        if (bBrowsing)
        {
            Link.OnBoardRecordsChanged(Key);
        }
    }
    // LastRequestTime may lie ahead of Now after a matrix answer of "busy" or "rate", which makes
    // this wait longer than the gap.
    if (!CanLookUp(View) || Now - LastRequestTime < RequestGap)
    {
        return;
    }
    // The matrix goes before any page, but only in mouse mode. Without it the state stays Unknown
    // and a browse goes straight to its pages.
    if (MatrixState == EZvkMatrixState::Unknown && View.bMouseMode)
    {
        hv::FZvkJson Matrix = hv::FZvkJson::object();
        Matrix["type"] = "db_matrix";
        Matrix["course"] = View.CourseId;
        MatrixState = Send(Now, std::move(Matrix), std::string(), -1) ? EZvkMatrixState::Asked : EZvkMatrixState::Unavailable;
        return;
    }
    if (!bBrowsing)
    {
        return;
    }
    const std::string Key = ZvkBrowseKey(View.Browsed);
    FZvkBoardRecords& Entry = EntryFor(Key);
    // Tested before Message because a "rate" answer sets a wait with an empty message. Once the
    // time is reached both are cleared and the page counts as missing again.
    if (Entry.RetryAt > 0.0)
    {
        if (Now < Entry.RetryAt)
        {
            return;
        }
        Entry.RetryAt = 0.0;
        Entry.Message.clear();
    }
    // A message without a retry time is a lasting refusal, so this board is not asked again while
    // its entry is kept.
    if (!Entry.Message.empty())
    {
        return;
    }
    // Total is -1 until a page has been read. Page 0 is fetched first whatever BoardPage says,
    // because the range below can't be worked out without the total.
    if (Entry.Total < 0)
    {
        if (Entry.Pages.find(0) == Entry.Pages.end())
        {
            SendPage(Now, View, Entry, Key, 0);
        }
        return;
    }
    // The board shows two columns. With 8 rows each, BoardPage 6 and a total of 300, the rows on
    // view are 96 to 111, which need server pages 0 and 1. The 64-bit sums keep a large BoardPage
    // from overflowing, and a BoardPage past the end gives Last < First, so no page is asked.
    const int32_t PageSize = std::max(1, 2 * View.RowsPerColumn);
    const int64_t First = static_cast<int64_t>(std::max(0, View.BoardPage)) * PageSize;
    const int64_t Last = std::min<int64_t>(First + PageSize, std::clamp(Entry.Total, 0, MaxRows)) - 1;
    for (int64_t Page = First / PageRows; Last >= First && Page <= Last / PageRows; ++Page)
    {
        if (Entry.Pages.find(static_cast<int32_t>(Page)) == Entry.Pages.end())
        {
            SendPage(Now, View, Entry, Key, static_cast<int32_t>(Page));
            // One page per Tick; a second missing one waits for this answer and the gap.
            return;
        }
    }
    // Reached only when every row on view is already held, so the own rank never delays a visible
    // page.
    LookUpOwnRank(Now, View, Entry, Key);
}

void FZvkRecordsLookup::SendPage(double Now, const FZvkRecordsView& View, FZvkBoardRecords& Entry, const std::string& Key,
                                 int32_t Page)
{
    const FZvkBrowsedBoard& Board = View.Browsed;
    std::shared_ptr<hv::FZvkJson> Request = Link.CompileQuery(ZvkBuildRecordsQueryText(
        View.CourseId, UpperAscii(Board.Style), UpperAscii(Board.Weapons) + ZvkModifierTagText(Board.ModFlags), ""));
    bool bSent = false;
    if (Request && Request->is_object())
    {
        // Fields are added to a copy, which leaves the object shared with the link as it was
        // compiled.
        hv::FZvkJson Message = *Request;
        // The offset counts rows, not pages: page 2 starts at 200.
        Message["offset"] = Page * PageRows;
        if (View.bRecordsBrowser)
        {
            Message["category"] = Board.bSegmented ? "segmented" : "normal";
        }
        bSent = Send(Now, std::move(Message), Key, Page);
    }
    // A query that does not compile and a refused send end alike. No RetryAt is set, so the
    // message stays and stops further requests for this board.
    if (!bSent)
    {
        Entry.Message = Sentence(CantShow, ZvkBoardDisplayName(Board.Style, Board.Weapons, Board.ModFlags), View.CourseTitle);
        Link.OnBoardRecordsChanged(Key);
    }
}

void FZvkRecordsLookup::LookUpOwnRank(double Now, const FZvkRecordsView& View, FZvkBoardRecords& Entry,
                                      const std::string& Key)
{
    // With up to 100 records page 0 holds them all, and HandlePageReply has already looked for the
    // player there. A larger board needs the extra query only while the player's place is unknown.
    if (Entry.Total <= PageRows || Entry.OwnIndex != -1 || Entry.bOwnLookupDone)
    {
        return;
    }
    // Set before the checks below, so an unusable fingerprint or a query that does not compile
    // isn't tried again on every Tick.
    Entry.bOwnLookupDone = true;
    const std::string& Print = View.OwnFingerprint;
    const bool bPrint = Print.size() >= 16 && Print.size() <= 128 &&
                        std::all_of(Print.begin(), Print.end(), [](char C) {
                            return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F') || C == '-';
                        });
    if (!bPrint)
    {
        return;
    }
    const FZvkBrowsedBoard& Board = View.Browsed;
    std::shared_ptr<hv::FZvkJson> Request = Link.CompileQuery(ZvkBuildRecordsQueryText(
        View.CourseId, UpperAscii(Board.Style), UpperAscii(Board.Weapons) + ZvkModifierTagText(Board.ModFlags), Print));
    if (!Request || !Request->is_object())
    {
        return;
    }
    hv::FZvkJson Message = *Request;
    if (View.bRecordsBrowser)
    {
        Message["category"] = Board.bSegmented ? "segmented" : "normal";
    }
    // The result can be dropped, since a failed send is not repeated. Page -2 sends the answer to
    // the own-rank branch of HandlePageReply.
    Send(Now, std::move(Message), Key, -2);
}

void FZvkRecordsLookup::HandleReply(double Now, const FZvkRecordsView& View, const hv::FZvkJson& Reply)
{
    if (PendingRequestId.empty() || !Reply.is_object() ||
        !hv::ZvkEqualsIgnoreCase(StringField(Reply, "request_id"), PendingRequestId))
    {
        return;
    }
    const std::string Type = StringField(Reply, "type");
    const std::string Code = StringField(Reply, "code");
    // Key and page are copied and the id is cleared before handling, so link callbacks already see
    // no request pending.
    const std::string Key = PendingBoardKey;
    const int32_t Page = PendingPage;
    PendingRequestId.clear();
    // Only these two codes lead to another try; other errors count as a refusal.
    const bool bRetryable = Type == "db_error" && (Code == "busy" || Code == "rate");
    if (Page == -1)
    {
        HandleMatrixReply(Now, Reply, bRetryable, Code);
        return;
    }
    HandlePageReply(Now, View, Reply, Key, Page, bRetryable, Code);
}

// Only the state and the board list change here. The link is not told, so the result is picked up
// through GetMatrixState and GetBrowsableBoards.
void FZvkRecordsLookup::HandleMatrixReply(double Now, const hv::FZvkJson& Reply, bool bRetryable, const std::string& Code)
{
    const auto Cells = Reply.find("cells");
    if (StringField(Reply, "type") == "db_result" && Cells != Reply.end() && Cells->is_object())
    {
        BrowsableBoards.clear();
        for (const auto& [Style, Mods] : Cells->items())
        {
            if (!Mods.is_object())
            {
                continue;
            }
            for (const auto& [Mod, Cell] : Mods.items())
            {
                if (Cell.is_object())
                {
                    // These names have two parts, as in "CPM|RL", with no category, and keep the
                    // server's spelling; they are not browse keys.
                    BrowsableBoards.push_back(Style + "|" + Mod);
                }
            }
        }
        MatrixState = EZvkMatrixState::Known;
    }
    else if (bRetryable)
    {
        // The next request waits the gap after this moved-on time: 3 s or 2 s.
        MatrixState = EZvkMatrixState::Unknown;
        LastRequestTime = Now + (Code == "busy" ? 2.0 : 1.0);
    }
    else
    {
        MatrixState = EZvkMatrixState::Unavailable;
    }
}

void FZvkRecordsLookup::HandlePageReply(double Now, const FZvkRecordsView& View, const hv::FZvkJson& Reply,
                                        const std::string& Key, int32_t Page, bool bRetryable, const std::string& Code)
{
    // The board comes from the key of the request, not from View.Browsed, which may have moved on
    // to another board since.
    const std::vector<std::string> Parts = SplitKeepingEmpty(Key, '|');
    FZvkBoardRecords* Entry = const_cast<FZvkBoardRecords*>(Find(Key));
    if (Parts.size() != 3 || !Entry)
    {
        return;
    }
    std::string Weapons;
    int32_t Flags = 0;
    ZvkSplitModifierTags(Parts[1], Weapons, Flags);
    const bool bSegmented = Parts[2] == "segmented";
    const std::string Label = (bSegmented ? "TAS " : "") + ZvkBoardDisplayName(Parts[0], Weapons, Flags);
    const std::string Type = StringField(Reply, "type");
    const auto Rows = Reply.find("rows");
    const bool bRows = Rows != Reply.end() && Rows->is_array();

    if (Page == -2)
    {
        // The rank counts from 1 and OwnIndex from 0, so rank 150 is stored as 149. A missing or
        // non-positive rank leaves the index at -1.
        if (Type == "db_result" && bRows && !Rows->empty() && Entry->OwnIndex == -1)
        {
            const hv::FZvkJson& First = Rows->front();
            const int32_t Rank = First.is_object() ? ClampToInt(NumberField(First, "rank", 0.0)) : 0;
            if (Rank > 0)
            {
                Entry->OwnIndex = Rank - 1;
            }
        }
        else if (bRetryable)
        {
            // Opens the lookup again, so a later Tick can ask once the gap has passed.
            Entry->bOwnLookupDone = false;
        }
        Link.OnBoardRecordsChanged(Key);
        return;
    }

    if (bRetryable)
    {
        const bool bBusy = Code == "busy";
        // The page stays missing and Tick asks again at this time. A "rate" answer waits without a
        // message.
        Entry->RetryAt = Now + (bBusy ? 3.0 : 2.0);
        Entry->Message = bBusy ? "The server is preparing these records. Trying again\xE2\x80\xA6" : "";
        Link.OnBoardRecordsChanged(Key);
        return;
    }
    const std::string Error = Sentence(CantShow, Label, View.CourseTitle);
    const std::string Asked = bSegmented ? "segmented" : "normal";
    const auto Category = Reply.find("category");
    // A reply that names no category is taken as the normal board, so a segmented board is
    // accepted only when the reply says "segmented".
    const bool bCategory = Category == Reply.end() ? !bSegmented
                                                   : Category->is_string() &&
                                                         hv::ZvkEqualsIgnoreCase(Category->get<std::string>(), Asked);
    if (Type != "db_result" || !bCategory || !bRows || Rows->size() > static_cast<size_t>(PageRows))
    {
        Entry->Message = Error;
        Link.OnBoardRecordsChanged(Key);
        return;
    }
    // Rows are gathered apart from the entry, so a page with one row of another course, style or
    // mods is refused whole and pages read earlier stay as they are.
    std::vector<FZvkBoardRecordRow> Read;
    for (const hv::FZvkJson& Element : *Rows)
    {
        if (!Element.is_object() || !hv::ZvkEqualsIgnoreCase(StringField(Element, "course"), View.CourseId) ||
            !hv::ZvkEqualsIgnoreCase(StringField(Element, "style"), Parts[0]) ||
            !hv::ZvkEqualsIgnoreCase(StringField(Element, "mods"), Parts[1]))
        {
            Entry->Message = Error;
            Link.OnBoardRecordsChanged(Key);
            return;
        }
        FZvkBoardRecordRow Row;
        Row.Course = StringField(Element, "course");
        Row.Mode = StringField(Element, "style");
        Row.Loadout = StringField(Element, "mods");
        Row.Player = StringField(Element, "player");
        Row.RecordedAt = StringField(Element, "date");
        Row.IdentityKey = StringField(Element, "fingerprint");
        Row.Seconds = NumberField(Element, "time", 0.0);
        Row.MaxSpeed = NumberField(Element, "max_speed", -1.0);
        Row.AvgSpeed = NumberField(Element, "avg_speed", -1.0);
        Row.Distance = NumberField(Element, "distance", -1.0);
        Row.StartSpeed = NumberField(Element, "start_speed", -1.0);
        Row.Rank = ClampToInt(NumberField(Element, "rank", 0.0));
        Row.bSegmented = bSegmented;
        Read.push_back(std::move(Row));
    }
    // Without a usable total, the rows before this page plus those just read stand in: page 2 with
    // 40 rows gives 240. A negative total becomes 0, because -1 would mean not yet known.
    Entry->Total = std::max(0, ClampToInt(NumberField(Reply, "total", static_cast<double>(Read.size()) + Page * PageRows)));
    const auto Speeds = Reply.find("speeds");
    if (View.bSpeedRecords && Speeds != Reply.end() && Speeds->is_object())
    {
        const auto ReadAward = [&](const char* Name, double& Speed, std::string& Player) {
            const auto Award = Speeds->find(Name);
            if (Award != Speeds->end() && Award->is_object())
            {
                Speed = NumberField(*Award, "max_speed", -1.0);
                Player = StringField(*Award, "player");
            }
        };
        ReadAward("award", Entry->SpeedAwards.AwardSpeed, Entry->SpeedAwards.AwardPlayer);
        ReadAward("all_time", Entry->SpeedAwards.AllTimeSpeed, Entry->SpeedAwards.AllTimePlayer);
        // Set even when neither award was in the object; an award not given keeps the values the
        // entry already had.
        Entry->bHasSpeedAwards = true;
    }
    for (size_t Index = 0; Index < Read.size(); ++Index)
    {
        if (Link.IsSelf(Read[Index].Player, Read[Index].IdentityKey))
        {
            // The place on the whole board, not on this page: the fifth row of page 1 is 104. It
            // also replaces an index found by the own-rank query.
            Entry->OwnIndex = Page * PageRows + static_cast<int32_t>(Index);
            break;
        }
    }
    // Must follow the search above, because the move empties Read.
    Entry->Pages[Page] = std::move(Read);
    Entry->Message.clear();
    Entry->RetryAt = 0.0;
    Link.OnBoardRecordsChanged(Key);
}
