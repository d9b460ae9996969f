/*
 * Turns a list of pieces into text widgets and builds them anew only when the list's signature
 * changes. ZvkMakeSegmentRow completes the look, builds once and returns the holder; the holder's
 * Tick then registers a timer, and each run of it calls ZvkRefreshSegmentRow. The holder owns the
 * state, while the state and the timer's callback point back weakly, so no cycle keeps a dropped
 * row alive.
 */
#include "Game/MainMenu/Public/ZvkSegmentRows.h"

#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Rows/ZvkSegmentLine.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

namespace
{
constexpr float SegmentPixels = 14.0f;
constexpr float SegmentSpacing = 8.0f;
constexpr double PollSeconds = 0.1;

constexpr char BoldMarker = '\x02';
constexpr char MutedMarker = '\x03';
constexpr char PlainMarker = '\x04';

// Polls its row while it lives; the poll starts with the first frame that
// paints it, when it knows its application.
class SZvkSegmentRowHolder final : public hv::SizeBox
{
public:
    explicit SZvkSegmentRowHolder(std::shared_ptr<FZvkSegmentRowState> InRow) : Row(std::move(InRow)) {}

    void Tick(const hv::UiGeometry&, double, float) override
    {
        hv::UiApp* App = GetApp();
        // Tick comes again with later frames; without the comparison each of them would add
        // another timer.
        if (!App || App == PolledBy)
            return;
        PolledBy = App;
        App->RegisterActiveTimer(shared_from_this(), PollSeconds, [Polled = std::weak_ptr<FZvkSegmentRowState>(Row)](double) {
            if (const std::shared_ptr<FZvkSegmentRowState> Live = Polled.lock())
                ZvkRefreshSegmentRow(*Live);
            return true;
        });
    }

private:
    std::shared_ptr<FZvkSegmentRowState> Row;
    hv::UiApp* PolledBy = nullptr;
};

std::shared_ptr<hv::TextBlock> MakeSegmentText(const FZvkTextSegment& Segment, const FZvkSegmentRowLook& Look)
{
    auto Text = hv::MakeWidget<hv::TextBlock>(ZvkSegmentDisplayText(Segment.Text));
    Text->Font = Look.Font(Segment.bBold);
    // Bold is asked before muted, as in ZvkSegmentSignature. In another order, a piece with both
    // flags could lose one and need another colour while its signature stayed the same.
    const std::function<hv::LinearColor()>& Color = Segment.bBold ? Look.BoldColor : Segment.bMuted ? Look.MutedColor : Look.PlainColor;
    ZvkBindTextColor(*Text, Color);
    Text->bEllipsisOnOverflow = true;
    return Text;
}

std::shared_ptr<hv::Widget> BuildLine(const std::vector<FZvkTextSegment>& Segments, const FZvkSegmentRowLook& Look, const std::string& Tag)
{
    auto Line = hv::MakeWidget<SZvkSegmentLine>();
    for (size_t Index = 0; Index < Segments.size(); ++Index)
    {
        std::shared_ptr<hv::TextBlock> Text = MakeSegmentText(Segments[Index], Look);
        Text->Tag = ZvkMakeIndexedName(Tag, static_cast<int32_t>(Index));
        hv::PanelSlot& Slot = Line->AddSlot(std::move(Text));
        Slot.VerticalAlignment = hv::VAlign::Center;
        if (Index > 0)
            Slot.Padding = hv::UiMargin(SegmentSpacing, 0.0f, 0.0f, 0.0f);
        // A single piece is first and last, so it gets no gap and the whole width. When the pieces
        // before it use up the row, the last one's share is 0.
        if (Index + 1 == Segments.size())
            Slot.Fill(1.0f);
    }
    return Line;
}
}

FZvkSegmentRowLook ZvkDefaultSegmentRowLook()
{
    FZvkSegmentRowLook Look;
    Look.Font = [](bool bBold) { return ZvkUiWidgetFont(SegmentPixels, bBold); };
    Look.BoldColor = [] { return hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}; };
    Look.MutedColor = [] { return FZvkUiStyle::GetColor("Muted"); };
    Look.PlainColor = [] { return FZvkUiStyle::GetColor("ReadoutText"); };
    return Look;
}

std::string ZvkSegmentDisplayText(const std::string& Text)
{
    std::string Shown;
    Shown.reserve(Text.size());
    const std::vector<size_t> Starts = hv::CodePointStarts(Text);
    // The last entry of Starts marks the end of the text, not a character. Adding 1 on the left
    // keeps the comparison right even for an empty list, where size() - 1 would wrap round.
    for (size_t Each = 0; Each + 1 < Starts.size(); ++Each)
    {
        // Tests go by code point, not by byte: U+25B6 is E2 96 B6, and its middle byte alone would
        // fall in the dropped range 0x7F to 0x9F.
        const char32_t Code = hv::CodePointAt(Text, Starts[Each]);
        if (Code == U'\t' || Code == U'\n' || Code == U'\r')
            Shown += ' ';
        else if (Code >= 0x20 && (Code < 0x7F || Code > 0x9F))
            hv::AppendUtf8(Shown, Code);
    }
    return Shown;
}

std::string ZvkSegmentSignature(const std::vector<FZvkTextSegment>& Segments)
{
    std::string Signature;
    for (const FZvkTextSegment& Each : Segments)
    {
        Signature += ZvkSegmentDisplayText(Each.Text);
        Signature += Each.bBold ? BoldMarker : Each.bMuted ? MutedMarker : PlainMarker;
    }
    return Signature;
}

bool ZvkRefreshSegmentRow(FZvkSegmentRowState& Row)
{
    const std::vector<FZvkTextSegment> Segments = Row.Getter ? Row.Getter() : std::vector<FZvkTextSegment>{};
    std::string Signature = ZvkSegmentSignature(Segments);
    // On a match the old signature stays along with the old texts, so "PB" turning into "pb" keeps
    // showing "PB".
    if (Row.Signature && hv::ZvkEqualsIgnoreCase(Signature, *Row.Signature))
        return false;
    if (!Row.Signature)
        Row.Signature = std::make_shared<std::string>();
    *Row.Signature = std::move(Signature);
    if (const std::shared_ptr<hv::SizeBox> Holder = Row.Holder.lock())
        Holder->SetContent(BuildLine(Segments, Row.Look, Holder->Tag));
    return true;
}

std::shared_ptr<hv::SizeBox> ZvkMakeSegmentRow(FZvkSegmentGetter Getter, const std::string& Tag, FZvkSegmentRowLook Look)
{
    // What the caller left out comes from the kit's look.
    const FZvkSegmentRowLook Default = ZvkDefaultSegmentRowLook();
    for (auto Part : {&FZvkSegmentRowLook::BoldColor, &FZvkSegmentRowLook::MutedColor, &FZvkSegmentRowLook::PlainColor})
        if (!(Look.*Part))
            Look.*Part = Default.*Part;
    if (!Look.Font)
        Look.Font = Default.Font;
    auto Row = std::make_shared<FZvkSegmentRowState>();
    Row->Getter = std::move(Getter);
    Row->Look = std::move(Look);
    auto Holder = hv::MakeWidget<SZvkSegmentRowHolder>(Row);
    // Tag and Row->Holder must be set before the first refresh. It names the texts after the tag
    // and reaches the box through Row->Holder; without that it would store the signature, build
    // nothing, and later polls would see no change.
    Holder->Tag = Tag;
    Holder->VerticalAlignment = hv::VAlign::Center;
    Row->Holder = Holder;
    ZvkRefreshSegmentRow(*Row);
    return Holder;
}
