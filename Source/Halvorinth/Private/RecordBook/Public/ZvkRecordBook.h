#pragma once

#include "Game/Online/Public/ZvkRecordsClient.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum class EZvkRecordsView : uint8_t
{
    Rankings = 0,
    MapCatalog = 1,
    LatestBests = 2,
    MapBoard = 3,
    Profile = 5,
    RunHistory = 6,
};

using FZvkRecordRow = std::shared_ptr<hv::FZvkJson>;

struct FZvkRunHistoryTarget
{
    std::string Fingerprint;
    std::string PlayerName;
    std::string Course;
    double Seconds = 0.0;
    int32_t Style = 0;
    int32_t Category = 0;
    uint8_t Mods = 0;
    uint8_t bValid = 0;
};

// One Back entry: everything the window shows, rows included, so Back needs
// no request.
struct FZvkRecordsSnapshot
{
    EZvkRecordsView View = EZvkRecordsView::Rankings;
    std::string ProfileFingerprint;
    std::string BoardCourse;
    std::string SearchText;
    std::string TitleText;
    std::string SummaryText;
    std::string StatusText;
    FZvkRunHistoryTarget RunHistoryTarget;
    int32_t StyleIndex = 0;
    int32_t Category = 0;
    int32_t SortIndex = 0;
    int32_t PeriodIndex = 0;
    int32_t PageOffset = 0;
    int32_t NextOffset = -1;
    uint8_t ModifierMask = 0;
    bool bAnyModifiers = false;
    bool bOwnProfile = false;
    double ScrollOffset = 0.0;
    std::vector<int32_t> PreviousOffsets;
    std::vector<std::string> Columns;
    std::vector<FZvkRecordRow> Rows;
    FZvkRecordRow LastRequest;
    FZvkRecordRow ReplyHeader;
    FZvkRecordRow LastReply;
    FZvkRecordRow StyleRanks;
    FZvkRecordRow DetailsRow;
};

// What the Record Book needs of the joined game server; absent pieces mean
// no connection, so the public records client answers.
struct FZvkRecordsServerLink
{
    std::function<bool()> IsConnected;
    std::function<bool(std::string_view Feature)> HasFeature;
    // False when the server refuses the request kind.
    std::function<bool(const hv::FZvkJson& Request)> SendFeatureRequest;
};

inline constexpr size_t ZvkRecordsBackLimit = 32;
inline constexpr size_t ZvkRecordsSearchLimit = 30;
inline constexpr size_t ZvkRecordsRowLimit = 100;
inline constexpr size_t ZvkRecordsCourseInLimit = 32;
inline constexpr double ZvkRecordsSendGap = 1.0;
inline constexpr double ZvkRecordsTimeOut = 16.0;
inline constexpr double ZvkRecordsSearchDelay = 0.35;

// Names of bits 1, 2, 4, 8 joined by " + ", or "No modifiers".
std::string ZvkModifierComboLabel(uint8_t Mask);
// "RL", "PG", "FJ", "HS" of the set bits, in that order.
std::string ZvkModifierCode(uint8_t Mask);
uint8_t ZvkParseModifierCode(std::string_view Code);
std::string ZvkStyleFilterLabel(int32_t StyleIndex);
// "CPM", "LEGACY", "FLUX", "SLICK" for 1 to 4 (above 4 counts as 4); empty for 0.
std::string ZvkStyleQueryValue(int32_t StyleIndex);
double ZvkRowNumber(const FZvkRecordRow& Row, std::string_view Key, double Default);
// ISO-8601 shown as "%Y-%m-%d %H:%M UTC"; anything else unchanged.
std::string ZvkFormatRecordDate(std::string_view Text);

// The Record Book's state and behaviour without widgets: views, Back
// history, paging, filters, the composed queries, the request exchange and
// the CSV export. The window draws it and forwards its events here.
class FZvkRecordBook
{
public:
    struct FOptions
    {
        FZvkRecordsServerLink Server;
        std::string ExportDir;
        std::function<double()> Clock;               // monotonic seconds
        std::function<hv::FZvkDateTime()> UtcNow;    // the month of "This month"
        std::function<std::string()> OwnFingerprint; // empty without identity
        std::function<std::vector<FZvkCourseInfo>()> Catalog;
        std::function<std::string()> NewRequestId;   // 32 upper-case hex digits
        std::unique_ptr<FZvkRecordsClient> PublicRecords;
        bool bHasteBoards = false;
    };

    explicit FZvkRecordBook(FOptions Options);

    // Per frame: the public client's reply, the first load, the delayed
    // search, the throttled send and the time-out.
    void Tick();

    void SetView(EZvkRecordsView NewView);
    void OnTabClicked(EZvkRecordsView NewView);
    void OpenMyRacing();
    void OnRowClicked(const FZvkRecordRow& Row);
    void HandleRowAction(const FZvkRecordRow& Row, std::string_view Action);
    void GoBack();
    std::string GetBackLabel() const;
    bool CanShowPreviousPage() const;
    bool CanShowNextPage() const;
    void ShowPreviousPage();
    void ShowNextPage();
    void Refresh();
    void HandleMenuCommand(std::string_view Item);

    // Filters.
    void OnStyleChosen(int32_t Index);
    void OnCategoryChosen(int32_t NewCategory);
    void OnModifiersChosen(int32_t Index);
    int32_t ModifierEntryCount() const { return bHasteBoards ? 16 : 8; }
    std::vector<std::string> ModifierEntries() const;
    void OnSortChosen(int32_t Index);
    void OnPeriodChosen(int32_t Index);
    void OnSearchTextChanged(std::string_view Text);
    void OnSearchCommitted();
    void ClearFilters();
    std::string GetSearchHint() const;

    void RunRecordsQuery();
    void RequestRankingsOrProfile();
    void ShowMapCatalog();
    void CancelRecordsRequest();
    void HandleRecordsReply(const hv::FZvkJson& Reply);
    void ToggleDetails(const FZvkRecordRow& Row);
    void OpenProfile(const std::string& Fingerprint);
    void OpenMapBoard(const FZvkRecordRow& Row);
    void OpenRunHistory(const FZvkRecordRow& Row);
    bool ReadRunHistoryTarget(const FZvkRecordRow& Row, FZvkRunHistoryTarget& Out) const;
    bool HasRunHistoryTarget(const FZvkRecordRow& Row) const;
    void ExportDisplayedPage();

    std::string FormatFilterSummary() const;
    std::string FormatRunHistorySummary() const;
    std::string GetTitleText() const { return TitleText.empty() ? std::string("Player rankings") : TitleText; }
    std::string GetCountText() const;
    std::string GetEmptyText() const;
    bool IsLoading() const { return !InFlightRequestId.empty(); }

    // The composed query text of the last records refresh (empty for views
    // that send none).
    const std::string& GetLastQueryText() const { return LastQueryText; }
    const std::string& GetLastExportPath() const { return LastExportPath; }

    EZvkRecordsView View = EZvkRecordsView::Rankings;
    std::vector<FZvkRecordRow> Rows;
    std::vector<std::string> Columns;
    std::vector<int32_t> PreviousOffsets;
    std::vector<FZvkRecordsSnapshot> BackStack;
    FZvkRecordRow PendingRequest;
    FZvkRecordRow LastRequest;
    FZvkRecordRow ReplyHeader;
    FZvkRecordRow LastReply;
    FZvkRecordRow StyleRanks;
    FZvkRecordRow DetailsRow;
    FZvkRunHistoryTarget RunHistoryTarget;
    std::string ProfileFingerprint;
    std::string SummaryText = "Find a racer and compare current standings.";
    std::string InFlightRequestId;
    std::string StatusText = "Loading online records…";
    std::string BoardCourse;
    std::string SearchText;
    std::string TitleText = "Player rankings";
    double SearchDueTime = 0.0;
    double LastSendTime = 0.0;
    double ScrollOffset = 0.0;
    int32_t StyleIndex = 0;
    int32_t Category = 0;
    int32_t SortIndex = 0;
    int32_t PeriodIndex = 0;
    int32_t NextOffset = -1;
    int32_t PageOffset = 0;
    uint8_t ModifierMask = 0;
    bool bAnyModifiers = false;
    bool bHasteBoards = false;
    bool bInitialLoadPending = true;
    bool bShowPointsHelp = false;
    bool bOwnProfile = false;
    // Run by "Close" and Escape.
    std::function<void()> OnCloseRequested;

private:
    bool ServerConnected() const;
    bool ServerHas(std::string_view Feature) const;
    double Now() const;
    std::vector<FZvkCourseInfo> CatalogCourses() const;
    void PrepareRecordsRequest(std::shared_ptr<hv::FZvkJson> Request);
    void SendPendingRecordsRequest();
    void PushSnapshot();
    void ClearReply();

    FOptions Options;
    std::string LastQueryText;
    std::string LastExportPath;
};
