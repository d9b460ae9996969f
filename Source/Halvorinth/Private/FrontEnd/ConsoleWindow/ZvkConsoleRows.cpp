/*
 * Turns the pawn's chat log into the scrollback's rows and decides whether the view follows the
 * newest line. RebuildLines recreates the rows when they are marked dirty and the pawn's console
 * is open; otherwise the mark waits for a later call. Wheel, paging and End all settle on
 * bFollowNewest, which is copied to the scroll box as bHoldEnd, and the box then moves to its end
 * whenever it is arranged. GetPlainLines gives the same lines as text.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWidget.h"

#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr float TimeWidth = 120.0f;
constexpr float TagWidth = 110.0f;
constexpr float LargestChipWidth = 400.0f;
constexpr float TextPixels = 24.0f;
// Below these the scrollback pages by 85 % of its height, at least this much.
constexpr float PageShare = 0.85f;
constexpr float SmallestPage = 80.0f;
// Within this of the end the scrollback follows the newest line.
constexpr float FollowSlack = 2.0f;

hv::LinearColor TagColor(const FZvkChatLine& Line)
{
    switch (Line.Kind)
    {
    case EZvkChatLineKind::Chat:
        return {0.4851f, 0.3916f, 0.8070f, 1.0f};
    case EZvkChatLineKind::Record:
        return {1.0f, 0.6376f, 0.1329f, 1.0f};
    case EZvkChatLineKind::Room:
        return {0.2122f, 0.6867f, 0.3515f, 1.0f};
    case EZvkChatLineKind::Notice:
        return {1.0f, 0.4179f, 0.1070f, 1.0f};
    case EZvkChatLineKind::System:
        return {0.2122f, 0.6308f, 0.8070f, 1.0f};
    }
    // Reached only by a kind the switch doesn't name.
    return ZvkConsoleDimColor;
}

std::shared_ptr<hv::TextBlock> ConsoleRowText(std::string Text, const hv::LinearColor& Color)
{
    return ZvkMakeConsoleText(std::move(Text), TextPixels, Color);
}

std::shared_ptr<hv::SizeBox> Wide(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    return Box;
}

std::string Sender(const FZvkChatLine& Line)
{
    return Line.Prefix.empty() ? Line.Name : Line.Prefix + " " + Line.Name;
}

bool TextFollowsName(const FZvkChatLine& Line)
{
    // True when no ": " belongs before the text: the name is already part of it, or there is no
    // name.
    return Line.bNameInText || Line.Name.empty();
}

// Coloured names of the console's font, without shadow.
FZvkColoredNameArgs ConsoleNameLook(const hv::LinearColor& Base, bool bWrap)
{
    FZvkColoredNameArgs Look;
    Look.Font = ZvkToWidgetFont(FZvkUiStyle::ConsoleFont(TextPixels));
    Look.ColorAndOpacity = Base;
    Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    Look.ShadowOffset = {0.0f, 0.0f};
    Look.bAutoWrapText = bWrap;
    return Look;
}

std::shared_ptr<hv::Widget> NameChip(const FZvkChatLine& Line)
{
    FZvkColoredNameArgs Look = ConsoleNameLook(ZvkConsoleTextColor, false);
    Look.Name = Line.Name;
    Look.Prefix = Line.Prefix;
    // Only a record line passes its place on; other kinds get 0.
    Look.PodiumPlace = Line.Kind == EZvkChatLineKind::Record ? Line.Place : 0;
    // Dark names stand on a light box rather than in an outline on the chip.
    Look.bNoDarkOutline = true;
    Look.bDarkBacking = true;
    auto Chip = hv::MakeWidget<hv::Border>(SZvkColoredName::Make(std::move(Look)));
    Chip->Tag = "ConsoleNameChip";
    Chip->Background = hv::UiBrush::Color(ZvkUiDisplayColor(FZvkUiStyle::GetColor("NameSurface")));
    Chip->Padding = hv::UiMargin{2.0f, 0.0f, 2.0f, 0.0f};
    auto Limit = hv::MakeWidget<hv::SizeBox>(Chip);
    // An upper bound rather than a fixed width, so short names keep a narrow chip.
    Limit->MaxDesiredWidth = LargestChipWidth;
    return Limit;
}

// Only other players' chat is read for colour codes; the game's own lines
// show as written.
std::shared_ptr<hv::Widget> MessageText(const FZvkChatLine& Line)
{
    FZvkColoredNameArgs Look = ConsoleNameLook(Line.TextColor, true);
    Look.Suffix = TextFollowsName(Line) ? Line.Text : ": " + Line.Text;
    Look.bSuffixHasCodes = Look.bSuffixEmoji = Line.Kind == EZvkChatLineKind::Chat && !Line.bNameInText;
    Look.Trailer = Line.Suffix;
    Look.TrailerColor = Line.SuffixColor;
    auto Message = SZvkColoredName::Make(std::move(Look));
    Message->Tag = "ConsoleLineText";
    return Message;
}

std::string PaddedTag(const FZvkChatLine& Line)
{
    std::string Tag = ZvkChatLineLabel(Line);
    // Pads a label to nine bytes but never cuts one: six bytes gain three blanks, ten stay as they
    // are.
    Tag.resize(std::max<size_t>(Tag.size(), 9), ' ');
    return Tag;
}
}

void ZvkConsoleImpl::SScrollback::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context,
                                                   std::vector<hv::ArrangedChild>& Out)
{
    const hv::UiVec Content = ComputeDesiredSize(Context);
    // Rows 900 high in a view of 300 end at offset 600; rows that fit give 0.
    EndOffset = std::max(0.0f, Content.Y - Allotted.Size.Y);
    if (bHoldEnd)
    {
        // Laid out once at the new length, so that the end is known.
        std::vector<hv::ArrangedChild> Scratch;
        ScrollBox::ArrangeChildren(Allotted, Context, Scratch);
        SetScrollOffset(EndOffset);
    }
    // The pass that counts: it places the children at the final offset, while those in Scratch are
    // thrown away.
    ScrollBox::ArrangeChildren(Allotted, Context, Out);
}

hv::Reply ZvkConsoleImpl::SScrollback::OnMouseWheel(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    // Released before the base class scrolls, or the next arrangement would jump back to the end.
    // The OnUserScrolled callback may set the hold again from the offset reached.
    bHoldEnd = false;
    const hv::Reply Answer = ScrollBox::OnMouseWheel(Where, Event);
    OnUserScrolled.Execute(GetScrollOffset());
    return Answer;
}

std::string ZvkConsoleLineTime(int64_t LocalTicksNow, double MonotonicNow, double ArrivalTime)
{
    constexpr int64_t TicksPerSecond = 10'000'000;
    constexpr int64_t SecondsPerDay = 86'400;
    // A line stores only its monotonic arrival, so its age is taken off the local time now. An
    // arrival later than now counts as age 0.
    const auto Age = static_cast<int64_t>(std::llround(std::max(MonotonicNow - ArrivalTime, 0.0) * static_cast<double>(TicksPerSecond)));
    const int64_t Seconds = (LocalTicksNow - Age) / TicksPerSecond;
    // The second remainder keeps the result positive when the age reaches back past tick 0: with 5
    // seconds of local ticks and an age of 20, Seconds is -15, which becomes 86385 and prints
    // 23:59:45.
    const int64_t OfDay = (Seconds % SecondsPerDay + SecondsPerDay) % SecondsPerDay;
    char Text[16];
    std::snprintf(Text, sizeof(Text), "%02d:%02d:%02d", static_cast<int>(OfDay / 3600), static_cast<int>(OfDay / 60 % 60),
                  static_cast<int>(OfDay % 60));
    return Text;
}

std::shared_ptr<hv::Widget> SZvkConsole::MakeRow(const FZvkChatLine& Line, const FRowClock* Clock) const
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // A null Clock leaves the time column out, and the tag moves to the row's start.
    if (Clock)
    {
        auto Time = ConsoleRowText(ZvkConsoleLineTime(Clock->LocalTicks, Clock->Monotonic, Line.Time), ZvkConsoleDimColor);
        Time->Tag = "ConsoleLineTime";
        Row->AddSlot(Wide(Time, TimeWidth));
    }
    Row->AddSlot(Wide(ConsoleRowText(ZvkChatLineLabel(Line), TagColor(Line)), TagWidth));
    auto Message = hv::MakeWidget<hv::HorizontalBox>();
    if (!Line.Name.empty() || !Line.Prefix.empty())
        Message->AddSlot(NameChip(Line)).Align(hv::HAlign::Left, hv::VAlign::Top);
    Message->AddSlot(MessageText(Line)).Fill();
    Row->AddSlot(Message).Fill();
    return Row;
}

void SZvkConsole::RebuildLines()
{
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    // bDirty stays set when this returns early, so lines that arrive while the console is closed
    // are built by the call in Open.
    if (!bDirty || !LinesBox || !Owner || !Owner->IsConsoleOpen())
        return;
    bDirty = false;
    // Read before the rows are cleared, to put a reader who scrolled up back at the same offset
    // below.
    const float Offset = ScrollBox->GetScrollOffset();
    LinesBox->ClearChildren();
    // Remembers how these rows were built; Tick compares it with the setting and rebuilds when
    // they differ.
    bRowsShowTimes = FZvkUiSettings::Get().Current().bConsoleTimestamps;
    // One reading serves all rows, so their times agree with each other however long the loop
    // takes.
    const FRowClock Clock{ZvkLocalDateTimeTicks(), hv::MonotonicSeconds()};
    VisibleLineCount = 0;
    for (const FZvkChatLine& Line : Owner->GetChatLog())
    {
        if (!IsShownLine(Line))
            continue;
        ++VisibleLineCount;
        LinesBox->AddSlot(MakeRow(Line, bRowsShowTimes ? &Clock : nullptr)).Pad({0.0f, 1.44f, 0.0f, 1.44f});
    }
    if (VisibleLineCount == 0)
        LinesBox->AddSlot(ConsoleRowText("Ready. Type help to see available commands.", ZvkConsoleDimColor)).Pad({0.0f, 6.0f, 0.0f, 6.0f});
    ScrollBox->bHoldEnd = bFollowNewest;
    if (!bFollowNewest)
        ScrollBox->SetScrollOffset(Offset);
}

void SZvkConsole::RefreshLines()
{
    bDirty = true;
    RebuildLines();
}

void SZvkConsole::ClearLines()
{
    // The log itself is left alone. The mark rises to the highest Sequence found, whatever the
    // order of the lines, and never falls.
    if (const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn())
        for (const FZvkChatLine& Line : Owner->GetChatLog())
            ClearMark = std::max(ClearMark, Line.Sequence);
    bCleared = true;
    // Comes before the refresh, because RebuildLines would otherwise restore the old offset of a
    // view that had been scrolled up.
    ScrollToEnd();
    RefreshLines();
}

void SZvkConsole::ScrollToEnd()
{
    // Moves nothing yet: the scroll box goes to its end when it is next arranged.
    bFollowNewest = true;
    ScrollBox->bHoldEnd = true;
}

void SZvkConsole::OnUserScrolled(float Offset)
{
    // With the end at 600, an offset of 598 still follows new lines and 597 stops following.
    bFollowNewest = Offset >= ScrollBox->GetEndOffset() - FollowSlack;
    ScrollBox->bHoldEnd = bFollowNewest;
}

void SZvkConsole::ScrollPage(float Direction)
{
    if (!ScrollBox)
        return;
    // A view 400 high pages by 340; one 60 high would page by 51 and gets 80 instead.
    const float Step = std::max(PageShare * ScrollBox->GetLastGeometry().Size.Y, SmallestPage);
    const float End = ScrollBox->GetEndOffset();
    const float Offset = std::clamp(ScrollBox->GetScrollOffset() + Step * Direction, 0.0f, End);
    bFollowNewest = Offset >= End - FollowSlack;
    // Set along with the offset: a hold left on would undo a page up at the next arrangement.
    ScrollBox->bHoldEnd = bFollowNewest;
    ScrollBox->SetScrollOffset(Offset);
}

std::vector<std::string> SZvkConsole::GetPlainLines() const
{
    std::vector<std::string> Lines;
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    if (!Owner)
        return Lines;
    // Uses the same filter as the rows, so cleared or hidden lines are left out here as well.
    for (const FZvkChatLine& Line : Owner->GetChatLog())
        if (IsShownLine(Line))
            Lines.push_back(PaddedTag(Line) + Sender(Line) + (TextFollowsName(Line) ? "" : ": ") + Line.Text + Line.Suffix);
    return Lines;
}
