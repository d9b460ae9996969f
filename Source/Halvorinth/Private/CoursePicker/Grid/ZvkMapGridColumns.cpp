// The grid's column headers, the texts of its row cells and of its ratings.
#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/ZvkMapRatings.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <cmath>
#include <cstdio>

namespace
{
// Builds the grid's column headers and the short texts that rows, tooltips and the rating panel
// show, along with a few panel sizes. Header labels, the rating column's visibility and its
// enabled state are bound to functions that ask the grid, so they follow its state without a
// rebuild; a click goes through HandleSortHeaderClicked to SetSort. The rating texts first ask
// whether ratings are available and then read the course's summary, whose State is below 2 while
// loading, 2 when the numbers can be used and 3 when they cannot be had.
const std::string Loading = "Loading\xE2\x80\xA6";

// The fixed ranges do not depend on the locale, as std::isalnum would.
bool IsAsciiAlnum(unsigned char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// The blanks, dashes, dots and quotes of Latin-1 and General Punctuation, and
// the ideographic space: the marks a server name carries between its words.
bool IsWordBreak(char32_t Point)
{
    return Point == 0xA0 || Point == 0xA7 || Point == 0xAB || Point == 0xB7 || Point == 0xBB || (Point >= 0x2000 && Point <= 0x206F) ||
           Point == 0x3000 || (Point >= 0x80 && Point < 0xA0);
}

std::string TrimBlank(const std::string& Text)
{
    const char* Blank = " \t\r\n\f\v";
    const size_t First = Text.find_first_not_of(Blank);
    // Text of blanks alone ends here, before npos could be used as a start. Blanks and line breaks
    // inside the text are kept.
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(Blank) - First + 1);
}

// An average of 4.3 from 12 ratings reads "★ 4.3 / 5 · 12 ratings"; a count of 1 takes the
// singular.
std::string RatingLine(const FZvkMapRatingSummary& Rating)
{
    char Text[96];
    std::snprintf(Text, sizeof(Text), "\xE2\x98\x85 %.1f / 5 \xC2\xB7 %u %s", Rating.Average, Rating.Count, Rating.Count == 1 ? "rating" : "ratings");
    return Text;
}
}

// A built-in path wins: a course with both paths does not count as a maps folder course, nor does
// one with neither.
bool ZvkIsMapsFolderCourse(const FZvkCourseInfo& Course) { return Course.BuiltInMapPath.empty() && !Course.LocalMapPath.empty(); }

// Takes the first character of up to three words of the server name. "Night Owl's Cup" gives
// "NOS": the apostrophe ends a word, so the s after it starts the third. ASCII letters are raised
// to capitals, other characters are copied with all their bytes.
std::string ZvkCourseSourceMark(const FZvkCourseInfo& Course)
{
    std::string Mark;
    int32_t Taken = 0;
    bool bInWord = false;
    const std::string& Name = Course.Server;
    const std::vector<size_t> Starts = hv::CodePointStarts(Name);
    // The last entry of Starts is the end of the name, not a character, so the loop stops one
    // short and Each + 1 stays valid.
    for (size_t Each = 0; Each + 1 < Starts.size(); ++Each)
    {
        const char32_t Point = hv::CodePointAt(Name, Starts[Each]);
        // Letters beyond ASCII (é, ß, ж) count as letters; ASCII blanks and marks end a word.
        const bool bWordChar = Point >= 0x80 ? !IsWordBreak(Point) : IsAsciiAlnum(static_cast<unsigned char>(Point));
        if (bWordChar && !bInWord && Taken < 3)
        {
            if (Point >= 'a' && Point <= 'z')
                Mark += static_cast<char>(Point - 'a' + 'A');
            else
                Mark += Name.substr(Starts[Each], Starts[Each + 1] - Starts[Each]);
            ++Taken;
        }
        bInWord = bWordChar;
    }
    // An empty name, or one made only of marks, falls back to "DL".
    return Mark.empty() ? "DL" : Mark;
}

bool ZvkIsCourseFileReadable(const FZvkCourseInfo& Course)
{
    if (!ZvkIsMapsFolderCourse(Course))
        return true;
    // Only maps folder courses get this far; the rest pass without a look at the disk. An empty
    // file counts as unreadable.
    return hv::ZvkFileSize(Course.LocalMapPath) >= 1;
}

std::string ZvkMapRowTooltipDetails(const FZvkCourseInfo& Course)
{
    std::string Body = Course.Description;
    // The line break goes in even when there is no description; TrimBlank below takes it off
    // again.
    if (!Course.Credit.empty())
        Body += "\n" + Course.Credit;
    if (Course.BuiltInMapPath.empty() && !Course.LocalMapPath.empty())
    {
        std::string Source = Course.Server.empty() ? std::string("DOWNLOADED") : "FROM " + Course.Server;
        // Changes ASCII letters only. The bytes of multi-byte UTF-8 characters lie outside a to z
        // and stay as they are.
        for (char& C : Source)
            if (C >= 'a' && C <= 'z')
                C = static_cast<char>(C - 'a' + 'A');
        Source = ZvkFirstCharacters(Source, 40);
        Body = Body.empty() ? Source : Body + "\n" + Source;
    }
    Body = TrimBlank(Body);
    // Checked after trimming, so a description of blanks alone still falls through to the title,
    // and from there to the id.
    if (!Body.empty())
        return Body;
    return Course.Title.empty() ? Course.Id : Course.Title;
}

std::string SZvkMapGrid::SortHeaderLabel(int32_t Mode, const std::string& Label) const
{
    const int32_t Active = Sort;
    const int32_t Ascending = static_cast<int32_t>(EZvkMapSort::NameAscending);
    const int32_t Descending = static_cast<int32_t>(EZvkMapSort::NameDescending);
    // The name header stands for two modes but is built with the ascending one, so it must also
    // match when the descending one is active. It then reads "Map  ▼"; an active author header
    // reads "Author  ▲".
    if (Mode != Active && !(Mode == Ascending && Active == Descending))
        return Label;
    return Label + (Active == Descending ? "  \xE2\x96\xBC" : "  \xE2\x96\xB2");
}

// Only the name column reverses. Coming from another column, the first click sorts ascending, the
// second descending, the third ascending again; other columns set the same mode each time.
void SZvkMapGrid::HandleSortHeaderClicked(int32_t Mode)
{
    const int32_t Ascending = static_cast<int32_t>(EZvkMapSort::NameAscending);
    if (Mode == Ascending)
        SetSort(Sort == Ascending ? static_cast<int32_t>(EZvkMapSort::NameDescending) : Ascending);
    else
        SetSort(Mode);
}

std::shared_ptr<hv::Widget> SZvkMapGrid::BuildColumnHeader()
{
    // shared_from_this needs a grid that is already owned by a shared_ptr, so this cannot run from
    // its constructor. The bound functions below hold the weak pointer, because a strong one would
    // keep the grid alive for as long as its header.
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
    auto MakeSortHeader = [&Weak](const std::string& Tag, const std::string& Label, EZvkMapSort Mode)
    {
        const int32_t M = static_cast<int32_t>(Mode);
        // The inner functions copy Weak, M and Label, since they are called long after this
        // function and its locals are gone.
        auto Text = ZvkMakeText(hv::Attribute<std::string>::Bind(
                                    [Weak, M, Label]
                                    {
                                        const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
                                        return Live ? Live->SortHeaderLabel(M, Label) : Label;
                                    }),
                                13.0f, true, "Ink");
        Text->Tag = Tag + "Text";
        auto Padded = hv::MakeWidget<hv::Border>(Text);
        Padded->Padding = hv::UiMargin(10.0f, 0.0f, 10.0f, 0.0f);
        Padded->VerticalAlignment = hv::VAlign::Center;
        Padded->HorizontalAlignment = hv::HAlign::Left;
        auto Button = hv::MakeWidget<hv::Button>(Padded);
        Button->Tag = Tag;
        Button->Style = ZvkInvisibleButtonStyle();
        Button->bIsFocusable = false;
        Button->HorizontalAlignment = hv::HAlign::Fill;
        Button->VerticalAlignment = hv::VAlign::Fill;
        Button->ToolTipText = Mode == EZvkMapSort::NameAscending ? std::string("Sort by map name; click again to reverse") : "Sort by " + Label;
        Button->OnClicked.Bind(
            [Weak, M]
            {
                if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                    Live->HandleSortHeaderClicked(M);
            });
        return Button;
    };

    auto Columns = hv::MakeWidget<hv::HorizontalBox>();
    Columns->AddSlot(MakeSortHeader("MapColumnName", "Map", EZvkMapSort::NameAscending)).Fill(0.67f);
    Columns->AddSlot(MakeSortHeader("MapColumnAuthor", "Author", EZvkMapSort::Author)).Fill(0.33f);
    auto Best = hv::MakeWidget<hv::SizeBox>(MakeSortHeader("MapColumnBest", "Your best", EZvkMapSort::YourBest));
    Best->WidthOverride = 130.0f;
    Columns->AddSlot(Best);
    auto RatingHeader = MakeSortHeader("MapColumnRating", "Rating", EZvkMapSort::HighestRated);
    // Enabled and visible are separate questions: the column shows while the grid is online, but
    // can be clicked only if ratings are available as well.
    RatingHeader->EnabledAttr = hv::Attribute<bool>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return Live && Live->AreRatingsAvailable();
        });
    auto Rating = hv::MakeWidget<hv::SizeBox>(RatingHeader);
    Rating->WidthOverride = 115.0f;
    Rating->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return Live && Live->IsOnline() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    Columns->AddSlot(Rating);
    // This box and the next hold no header. They keep 44 and 18 units free at the right end, and
    // the name and author columns share what the fixed widths leave.
    auto Source = hv::MakeWidget<hv::SizeBox>();
    Source->WidthOverride = 44.0f;
    Columns->AddSlot(Source);
    auto Scroll = hv::MakeWidget<hv::SizeBox>();
    Scroll->WidthOverride = 18.0f;
    Scroll->Tag = "MapColumnScroll";
    Columns->AddSlot(Scroll);

    auto Strip = hv::MakeWidget<hv::Border>(Columns);
    Strip->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Strip->BackgroundTint = ZvkUiDisplayColor(FZvkUiStyle::GetColor("NameHeader"));
    Strip->Padding = hv::UiMargin(0.0f, 0.0f, 0.0f, 0.0f);
    auto Header = hv::MakeWidget<hv::SizeBox>(Strip);
    Header->HeightOverride = 28.0f;
    Header->Tag = "MapColumns";
    return Header;
}

// Returns -1 when there is no rating to show, which keeps an unrated course apart from one whose
// average rounds to 0. Halves round up: 3.5 gives 4 stars, 3.4 gives 3.
int32_t SZvkMapGrid::RowStarCount(const std::string& CourseId) const
{
    if (!AreRatingsAvailable() || CourseId.empty())
        return -1;
    const FZvkMapRatingSummary Rating = GetCourseRating(CourseId);
    if (Rating.State != 2 || Rating.Count == 0)
        return -1;
    return std::clamp(static_cast<int32_t>(std::floor(Rating.Average + 0.5)), 0, 5);
}

std::string SZvkMapGrid::RowRatingSuffix(const std::string& CourseId) const
{
    if (!AreRatingsAvailable())
        return "Unavailable";
    if (CourseId.empty())
        return {};
    const FZvkMapRatingSummary Rating = GetCourseRating(CourseId);
    // State is tested before Count, because a count of zero means "Unrated" only once the summary
    // has loaded.
    if (Rating.State < 2)
        return Loading;
    if (Rating.State == 3)
        return "Unavailable";
    if (Rating.Count == 0)
        return "Unrated";
    return " (" + std::to_string(Rating.Count) + ")";
}

// Goes through the same cases in the same order as RowRatingSuffix, but words them in full and
// asks for a selection when the id is empty.
std::string SZvkMapGrid::RatingTooltipText(const std::string& CourseId) const
{
    if (!AreRatingsAvailable())
        return "Ratings unavailable on this server";
    if (CourseId.empty())
        return "Select a map to rate";
    const FZvkMapRatingSummary Rating = GetCourseRating(CourseId);
    if (Rating.State < 2)
        return Loading;
    if (Rating.State == 3)
        return "Ratings unavailable \xC2\xB7 Refresh to retry";
    if (Rating.Count == 0)
        return "No ratings yet \xC2\xB7 be the first";
    return RatingLine(Rating);
}

std::string SZvkMapGrid::SummaryText() const { return RatingTooltipText(GetSelectedCourseId()); }

std::string SZvkMapGrid::YourRatingText() const
{
    const FZvkMapRatingSummary Rating = GetCourseRating(GetSelectedCourseId());
    // Zero own stars means that the player has not rated this course.
    return Rating.OwnStars > 0 ? "Yours: " + std::to_string(Rating.OwnStars) + "/5" : std::string("Your rating");
}

// The first case that applies wins: no ratings on the server, a running request, a status message
// from the cache, a missing sign-in, and last the general hint.
std::string SZvkMapGrid::RatingStatusText() const
{
    if (!AreRatingsAvailable())
        return "This server does not offer map ratings.";
    const FZvkMapRatings* Cache = Args.GetRatings ? Args.GetRatings() : nullptr;
    if (Cache)
    {
        // Must come before the next test, which is also true while a rating is being sent and
        // would hide this text. The check for an empty course matters when nothing is selected:
        // two empty ids would match and a plain refresh would read as saving.
        if (Cache->IsRequestInFlight() && ZvkCourseTextEquals(Cache->GetRatingCourse(), GetSelectedCourseId()) && !Cache->GetRatingCourse().empty())
            return "Saving your rating\xE2\x80\xA6";
        if (Cache->IsRequestInFlight() || !Cache->IsQueueEmpty())
            return "Refreshing ratings\xE2\x80\xA6";
        if (!Cache->GetStatus().empty())
            return Cache->GetStatus();
    }
    // A callback that is not set counts as not being allowed to rate.
    if (!(Args.CanRate && Args.CanRate()))
        return "Sign in with your profile key to rate maps.";
    if (Cache && ZvkCourseTextEquals(Cache->GetScope(), "server"))
        return "One editable rating per map \xC2\xB7 this server";
    return "One editable rating per map \xC2\xB7 shared across servers";
}

// Rating is offered only when the cache is idle and the selected course's summary has loaded, so a
// new rating does not start while another request is running or queued.
bool SZvkMapGrid::CanRateSelected()
{
    const FZvkMapRatings* Cache = Args.GetRatings ? Args.GetRatings() : nullptr;
    if (!Cache || !AreRatingsAvailable() || !(Args.CanRate && Args.CanRate()) || !GetSelectedDetail().bFound)
        return false;
    if (Cache->IsRequestInFlight() || !Cache->IsQueueEmpty())
        return false;
    return GetCourseRating(GetSelectedCourseId()).State == 2;
}

void SZvkMapGrid::HandleRateClicked(int32_t Stars)
{
    // The selection is read at the moment of the click, so the stars go to the course selected
    // then.
    if (Args.OnRate && GetSelectedDetail().bFound)
        Args.OnRate(GetSelectedCourseId(), Stars);
}

// Takes 29 percent of the grid, held between 300 and 470: 1200 gives 348, 1000 gives 300. A width
// of zero or less uses the upper limit.
float SZvkMapGrid::DetailColumnWidth(float GridWidth) { return GridWidth > 0.0f ? std::min(std::max(0.29f * GridWidth, 300.0f), 470.0f) : 470.0f; }

float SZvkMapGrid::SearchFieldWidth(float GridWidth)
{
    // Gives the field what is left after 860 units, held between 220 and 420: 1200 leaves 340,
    // 1000 is raised to 220.
    return GridWidth > 0.0f ? std::min(std::max(GridWidth - 860.0f, 220.0f), 420.0f) : 420.0f;
}

float SZvkMapGrid::GetThumbHeight() const
{
    // The factor is 248 / 440, the proportions of the thumbnail widget's desired size. Even the
    // narrowest column gives 274 * 0.5636364, about 154, so while online the result is always 120.
    const float Height = (DetailColumnWidth(GridWidth) - 26.0f) * 0.5636364f;
    return IsOnline() ? std::min(Height, 120.0f) : Height;
}
