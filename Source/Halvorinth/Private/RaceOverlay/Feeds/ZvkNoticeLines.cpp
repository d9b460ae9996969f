/*
 * Builds one chat line as a layered widget: coloured text in a row of minimum height, on a painted
 * strip, inside a border that fades, inside an overlay that can collapse. Content and stripe are
 * settled at build time. Tint and visibility are asked for again through getters, which combine
 * the clock, the line's arrival time and bWindowMode.
 */
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/RaceOverlay/Feeds/ZvkOverlayFeeds.h"
#include "Game/RaceOverlay/Public/ZvkPaintBox.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <cstdio>
#include <limits>

namespace
{
// Must agree with the 12 s at which ZvkChatNoticeFade reaches 0: a shorter life would cut the fade
// off, a longer one would keep an invisible line in the layout.
constexpr double NoticeLife = 12.0;
constexpr hv::LinearColor Frame{0.0f, 0.0f, 0.0f, 0.5f};

std::shared_ptr<hv::Widget> LineText(const FZvkChatLine& Line, bool bRecord)
{
    FZvkColoredNameArgs Look;
    Look.Prefix = Line.Prefix;
    Look.Name = Line.Name;
    // When the text already contains the name, it follows without the colon that otherwise parts
    // the two.
    Look.Suffix = Line.bNameInText ? Line.Text : ": " + Line.Text;
    Look.Trailer = Line.Suffix;
    Look.TrailerColor = Line.SuffixColor;
    // Codes and emoji are enabled only for a chat message whose text is apart from the name;
    // records, notices and lines with the name in their text get neither.
    Look.bSuffixHasCodes = Look.bSuffixEmoji = Line.Kind == EZvkChatLineKind::Chat && !Line.bNameInText;
    Look.Font = ZvkUiWidgetFont(16.0f, false);
    Look.NameFont = ZvkUiWidgetFont(16.0f, true);
    Look.ColorAndOpacity = FZvkUiStyle::GetColor("NameInk");
    Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    Look.bNoDarkOutline = true;
    Look.WrapTextAt = 640.0f;
    Look.OverflowPolicy = EZvkTextOverflow::Clip;
    Look.PodiumPlace = bRecord && Line.Place >= 1 && Line.Place <= 3 ? Line.Place : 0;
    auto Box = hv::MakeWidget<hv::SizeBox>(SZvkColoredName::Make(std::move(Look)));
    Box->MaxDesiredWidth = 700.0f;
    return Box;
}
}

std::shared_ptr<hv::Widget> ZvkBuildNoticeLine(const FZvkChatLine& Line, int32_t LogIndex, int32_t Position, const FZvkOverlayClock& Clock,
                                               std::function<bool()> bWindowMode)
{
    const bool bRecord = Line.Kind == EZvkChatLineKind::Record;
    const FZvkNameTone& Tone = ZvkGetCurrentNameTone();
    // Stripes alternate by place among the shown lines, not by log index: positions 0 and 2 take
    // Base, 1 and 3 take Stripe.
    const hv::LinearColor Strip = Position % 2 == 1 ? Tone.Stripe : Tone.Base;

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(LineText(Line, bRecord)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Height = hv::MakeWidget<hv::SizeBox>(Row);
    Height->MinDesiredHeight = 21.6f;
    Height->VerticalAlignment = hv::VAlign::Center;

    auto Paint = hv::MakeWidget<SZvkPaintBox>(Height);
    Paint->TopColor = Strip;
    Paint->BottomColor = Strip;
    std::vector<FZvkEdgeBand> Edges = {{0, false, 1, Frame}, {1, false, 1, Frame}, {2, false, 1, Frame}, {3, false, 1, Frame}};
    if (bRecord)
        Edges.push_back({3, true, 3, {1.0f, 1.0f, 1.0f, 1.0f}});
    Paint->Edges = std::move(Edges);
    Paint->Padding = hv::UiMargin(10.0f, 3.0f, 10.0f, 3.0f);

    const double Arrived = Line.Time;
    auto Fader = hv::MakeWidget<hv::Border>(Paint);
    // bWindowMode is called on each evaluation, so it must hold a callable; an empty std::function
    // would throw here.
    Fader->Tint = hv::Attribute<hv::LinearColor>::Bind([Clock, Arrived, bWindowMode] {
        return hv::LinearColor{1.0f, 1.0f, 1.0f, bWindowMode() ? 1.0f : ZvkChatNoticeFade(Clock() - Arrived)};
    });

    auto Notice = hv::MakeWidget<hv::Overlay>();
    Notice->AddSlot(Fader);
    if (bRecord)
    {
        // This box has no child and paints nothing itself; it gives the record's 3-unit edge a
        // tagged widget of its own.
        auto Edge = hv::MakeWidget<hv::SizeBox>();
        Edge->WidthOverride = 3.0f;
        Edge->Tag = "ChatRecordEdge";
        Notice->AddSlot(Edge).Align(hv::HAlign::Left, hv::VAlign::Fill);
    }
    char Tag[40];
    std::snprintf(Tag, sizeof Tag, "ChatNotice_%d", LogIndex);
    Notice->Tag = Tag;
    Notice->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Clock, Arrived, bWindowMode] {
        const double Age = Clock() - Arrived;
        // A gone source reads as an endless age.
        if (Age == std::numeric_limits<double>::infinity() || (!bWindowMode() && Age >= NoticeLife))
            return hv::Visibility::Collapsed;
        return hv::Visibility::HitTestInvisible;
    });
    return Notice;
}
