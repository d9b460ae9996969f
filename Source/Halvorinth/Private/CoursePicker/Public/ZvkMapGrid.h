#pragma once

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkRunHistory.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace hv
{
struct UiBrush;
class SizeBox;
}
class SZvkCourseList;
class FZvkMapRatings;

enum class EZvkMapSort : int32_t
{
    NameAscending = 0,
    NameDescending = 1,
    YourBest = 2,
    Author = 3,
    HighestRated = 4,
};

// "Name A–Z", "Name Z–A", "Your best", "Author", "Highest rated".
const std::vector<std::string>& ZvkMapSortNames();
// The fixed set the "Recently added" filter lists (ids compared ignoring A-Z case).
bool ZvkIsRecentlyAddedCourse(const std::string& CourseId);

struct FZvkMapRatingSummary
{
    // 0 unknown, 1 requested, 2 known, 3 failed.
    uint8_t State = 0;
    uint32_t Count = 0;
    uint32_t OwnStars = 0;
    double Average = 0.0;
};

// The selected course as the detail pane shows it, refreshed at most every
// two seconds while the selection and the board stay.
struct FZvkMapDetail
{
    std::string Key;
    std::string CourseId;
    double Stamp = -1.0;
    bool bFound = false;
    std::string Title;
    std::string ByLine;
    std::string BoardLabel;
    std::string BestText;
    std::string Caption;
    uint32_t Seed = 0;
    const hv::UiBrush* Thumbnail = nullptr;
    std::vector<FZvkRunRecord> Podium;
};

// Letters A to Z without case, every other unit by value.
bool ZvkCourseTextEquals(const std::string& A, const std::string& B);
bool ZvkCourseTextLess(const std::string& A, const std::string& B);
// The author a course is credited to: "map by <name>", else "Halvorinth" for
// the game's own courses and "unknown" for a course file without a credit.
std::string ZvkCourseAuthor(const FZvkCourseInfo& Course);
// The course's title as shown: its title, or its display name when the title is empty or its id.
std::string ZvkShownCourseTitle(const FZvkCourseInfo& Course);
// The original map's name from "(original: name.pk3)" in the credit, cut to 48 characters.
std::string ZvkOriginalMapName(const FZvkCourseInfo& Course);
// CRC-32 (zlib's) of the id's UTF-16 units, each fed as four little-endian bytes.
uint32_t ZvkCourseSeed(const std::string& CourseId);
// The first Count characters (code points) of Text.
std::string ZvkFirstCharacters(const std::string& Text, size_t Count);
// Seconds as "%02d:%06.3f" with whole minutes.
std::string ZvkPodiumTimeText(double Seconds);
// Up to three capitals, one from each word of the server a downloaded course came from; "DL" without one.
std::string ZvkCourseSourceMark(const FZvkCourseInfo& Course);
// The course file in the maps folder, if it is one.
bool ZvkIsMapsFolderCourse(const FZvkCourseInfo& Course);
// False for a course whose file on this PC is missing, empty or not a file:
// it is still listed, marked, so a broken file does not hide the rest.
bool ZvkIsCourseFileReadable(const FZvkCourseInfo& Course);
// The tooltip's lines under the row's name: description, author line and where the file came from.
std::string ZvkMapRowTooltipDetails(const FZvkCourseInfo& Course);

// The course picker of the Local page: search, author, minimum stars and
// "Recently added" narrow the course source, five orders sort it, and one
// course is selected. The selection and the filters belong to the owner:
// the grid asks for changes through the delegates and keeps nothing on disk.
class SZvkMapGrid : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::function<std::vector<FZvkCourseInfo>()> GetCourses;
        std::function<bool(std::unordered_set<std::string>& OutIds)> GetCourseIdFilter;
        std::function<std::string()> SelectedCourseId;
        std::function<void(const std::string&)> OnSelectionChanged;
        std::function<void(const std::string&)> OnCourseActivated;
        std::function<std::string(const std::string&)> GetBestText;
        std::function<std::string(const std::string&)> GetBoardLabel;
        std::function<std::string()> GetBoardKey;
        std::function<std::vector<FZvkRunRecord>(const std::string&)> GetPodium;
        std::function<const hv::UiBrush*(const std::string&)> GetThumbnail;
        std::function<void(const std::string&, const std::string&, int32_t)> OnFiltersChanged;
        std::function<void(bool)> OnRecentOnlyChanged;
        std::function<bool()> RatingsAvailable;
        std::function<FZvkMapRatingSummary(const std::string&)> GetRating;
        std::function<void(int32_t)> OnMinStarsChanged;
        std::function<double()> Clock;
        // Online: the Rating column and the ratings group show.
        std::function<bool()> IsOnline;
        std::function<bool()> CanRate;
        std::function<const FZvkMapRatings*()> GetRatings;
        std::function<void(const std::string&, int32_t)> OnRate;
        // Asks the owner for the ratings of its courses; force asks again for known ones.
        std::function<void(bool bForce)> OnRefreshRatings;
        // The random map button; unbound enabled and tooltip getters leave
        // the button enabled with its own tooltip.
        std::function<void()> OnRandomMap;
        std::function<bool()> RandomMapEnabled;
        std::function<std::string()> RandomMapToolTip;
        // Placed by the pane: before the search field, over the list's pane
        // and at the foot of the detail pane.
        std::shared_ptr<hv::Widget> SearchBarLead;
        std::shared_ptr<hv::Widget> PaneHeader;
        std::shared_ptr<hv::Widget> DetailFooter;
        std::string SearchText;
        std::string AuthorFilter;
        int32_t Sort = 0;
        int32_t MinStars = 0;
        bool bRecentOnly = false;
    };

    static std::shared_ptr<SZvkMapGrid> Make(FArguments Arguments);
    ~SZvkMapGrid() override;

    void Rebuild(const std::string& CentreId);
    bool SelectIndex(int32_t Index);
    bool MoveSelection(int32_t Delta);
    int32_t IndexOfEntry(const std::string& CourseId) const;
    std::vector<std::string> GetFilteredCourseIds() const;
    std::string GetSelectedCourseId() const;

    void SetSearchText(const std::string& Text);
    void SetAuthorIndex(int32_t Index);
    void SetMinStars(int32_t Stars);
    void SetSort(int32_t Mode);
    void SetRecentOnly(bool bOn);

    std::string CountText() const;
    std::string RangeText() const;
    std::string GetCachedBestText(const std::string& CourseId);
    FZvkMapRatingSummary GetCourseRating(const std::string& CourseId) const;
    hv::Reply HandleSearchKeyDown(const hv::KeyEvent& Event);

    // The detail record of the selected course (refreshed when stale).
    const FZvkMapDetail& GetSelectedDetail();
    void MarkDetailStale() { Detail.Stamp = -1.0; }
    const FZvkRunRecord* GetPodiumRow(int32_t Index) const;

    const std::vector<FZvkCourseInfo>& GetFilteredCourses() const { return FilteredCourses; }
    const std::vector<std::string>& GetAuthors() const { return Authors; }
    const std::string& GetSearchText() const { return SearchText; }
    const std::string& GetAuthorFilter() const { return AuthorFilter; }
    int32_t GetSort() const { return Sort; }
    int32_t GetMinStars() const { return MinStars; }
    bool IsRecentOnly() const { return bRecentOnly; }
    const std::shared_ptr<SZvkCourseList>& GetCourseList() const { return CourseList; }
    void ActivateCourse(const std::string& CourseId);

    // The filter controls row under the chips; a new grid starts with it folded.
    bool AreFiltersExpanded() const { return bFiltersExpanded; }
    void ToggleFilters() { bFiltersExpanded = !bFiltersExpanded; }
    // The width allotted at the last Tick; 0 before the first.
    float GetGridWidth() const { return GridWidth; }
    // The search field's width for a grid width (0: not ticked yet).
    static float SearchFieldWidth(float GridWidth);
    bool CanRaceRandomMap() const;
    void RaceRandomMap();
    std::string RandomMapToolTipText() const;

    bool AreRatingsAvailable() const { return Args.RatingsAvailable && Args.RatingsAvailable(); }
    bool IsOnline() const { return Args.IsOnline && Args.IsOnline(); }
    // The "Refresh ratings" button: with ratings offered and a cache that is
    // neither asking nor holding courses to ask for.
    bool CanRefreshRatings() const;
    void RefreshRatings();
    // What an empty list says: under a star filter it may be waiting for ratings.
    std::string EmptyListText() const;

    // The column header strip; a header click switches the order.
    std::shared_ptr<hv::Widget> BuildColumnHeader();
    std::string SortHeaderLabel(int32_t Mode, const std::string& Label) const;
    void HandleSortHeaderClicked(int32_t Mode);
    // Stars of a row, -1 when no stars show; the text after them and the cell's tooltip.
    int32_t RowStarCount(const std::string& CourseId) const;
    std::string RowRatingSuffix(const std::string& CourseId) const;
    std::string RatingTooltipText(const std::string& CourseId) const;
    // The detail pane's rating lines and star buttons.
    std::string SummaryText() const;
    std::string YourRatingText() const;
    std::string RatingStatusText() const;
    bool CanRateSelected();
    // The picture's box: a 440 : 248 picture across the detail column, at most 120 high online.
    float GetThumbHeight() const;
    // The detail column's width for a grid width (0: not ticked yet).
    static float DetailColumnWidth(float GridWidth);
    void HandleRateClicked(int32_t Stars);

    // Follows the ratings: a change of the cache, of online or of the
    // server's offer rebuilds the list; ratings are asked for on the first
    // frame they are offered and again every 30 seconds.
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;

private:
    void BuildPane();
    std::shared_ptr<hv::Widget> BuildSearchBar(std::shared_ptr<hv::Widget> Lead);
    std::shared_ptr<hv::Widget> BuildFilterBar();
    void RebuildAuthorCombo();
    std::shared_ptr<hv::Widget> MakeRowForIndex(int32_t Index);
    std::shared_ptr<hv::Widget> BuildDetailPane(std::shared_ptr<hv::Widget> Footer);
    void SelectEntry(const FZvkCourseInfo& Entry);
    void NotifyFiltersChanged();
    void SortFiltered();
    double Now() const;

    FArguments Args;
    std::string SearchText;
    std::string AuthorFilter;
    int32_t Sort = 0;
    int32_t MinStars = 0;
    bool bRecentOnly = false;
    bool bFiltersExpanded = false;
    float GridWidth = 0.0f;
    std::vector<FZvkCourseInfo> FilteredCourses;
    size_t SourceCount = 0;
    std::vector<std::string> Authors;
    std::shared_ptr<std::vector<std::string>> AuthorOptions;
    std::shared_ptr<hv::SizeBox> AuthorComboHost;
    std::shared_ptr<SZvkCourseList> CourseList;
    FZvkMapDetail Detail;
    bool bLastOnline = false;
    bool bLastRatingsAvailable = false;
    int32_t LastRatingsRevision = -1;
    double LastRatingsRequestTime = 0.0;

    struct FBestCache
    {
        std::string BoardKey;
        double Stamp = -1.0;
        std::unordered_map<std::string, std::string> Texts;
    } BestCache;
};
