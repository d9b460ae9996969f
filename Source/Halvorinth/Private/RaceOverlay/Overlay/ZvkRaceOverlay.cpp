/*
 * Assembles the race overlay's widget tree and keeps it in step with the host. Make builds the
 * tree, then the board, then a window layer on top. After that, bound attributes read the host
 * whenever a panel asks, while Step refreshes timed texts, moves the slots that depend on the
 * view, and rebuilds chat and feed rows only when their source differs from what was last seen.
 * Keys and the wheel go to the chat bridge, and focus changes wait for a timer. The host is held
 * weakly and tested before use.
 */
#include "Game/RaceOverlay/Overlay/ZvkRaceOverlay.h"

#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Board/ZvkScoreboard.h"
#include "Game/RaceOverlay/Feeds/ZvkOverlayFeeds.h"
#include "Game/RaceOverlay/Overlay/ZvkOverlayLook.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/RaceOverlay/Widgets/ZvkChatStack.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
// The canvas is laid out in these units and then scaled as a whole to fit the view: at 1920 by
// 1080 each unit becomes 1.2.
constexpr float CanvasWidth = 1600.0f;
constexpr float CanvasHeight = 900.0f;
// The map vote panel ends at this canvas row; the chat stays below it.
constexpr float MapVoteBottomRow = 580.0f;
// With the chat window closed, only this many of the newest rows are built.
constexpr int32_t NoticeLinesShown = 6;
// The panel's width of 560 less its padding of 16 on either side; the three have to change
// together.
constexpr float DownloadBarWidth = 528.0f;
// Slots whose padding follows the view: the root's chat box, the canvas's feed.
constexpr size_t ChatBoxSlot = 1;
// These numbers follow the order of the AddSlot calls in Construct and BuildCanvas. A slot added
// ahead of them would make PlaceBoundSlots pad the wrong widget.
constexpr size_t QuickChatSlot = 2;
constexpr size_t FinishFeedSlot = 0;

using FSelf = std::weak_ptr<const SZvkRaceOverlay>;

// A getter over the overlay and its host, Empty once either is gone. The
// panels ask their getters many times a frame: these look at the overlay
// and its host without taking a share of either, and call Get inline.
template <class T, class FGet>
hv::Attribute<T> Bound(FSelf Self, T Empty, FGet Get)
{
    // Both pointers hold for this call only, so Get must not keep them. The weak handle also keeps
    // the overlay from owning itself through attributes stored in its own children.
    return hv::Attribute<T>::Bind([Peek = hv::WeakPeek<const SZvkRaceOverlay>(std::move(Self)), Empty, Get] {
        const SZvkRaceOverlay* Overlay = Peek.Get();
        IZvkRaceOverlayHost* Host = Overlay ? Overlay->PeekHost() : nullptr;
        return Host ? Get(*Overlay, *Host) : Empty;
    });
}

// Collapsed is the answer both when the rule fails and when the overlay or host is gone, so a
// hidden panel takes up no room in its column.
template <class FRule>
hv::Attribute<hv::Visibility> ShownWhen(FSelf Self, hv::Visibility Shown, FRule Rule)
{
    return Bound<hv::Visibility>(std::move(Self), hv::Visibility::Collapsed,
                                 [Shown, Rule](const SZvkRaceOverlay& O, IZvkRaceOverlayHost& H) { return Rule(O, H) ? Shown : hv::Visibility::Collapsed; });
}

// Get sees only the overlay, yet the host is still required: once it is gone the text turns empty
// instead of showing its last value.
template <class FGet>
hv::Attribute<std::string> TextOf(FSelf Self, FGet Get)
{
    return Bound<std::string>(std::move(Self), std::string(), [Get](const SZvkRaceOverlay& O, IZvkRaceOverlayHost&) { return Get(O); });
}

std::shared_ptr<hv::TextBlock> Text(hv::Attribute<std::string> Words, float Points, bool bBold, const hv::LinearColor& Color, const char* Tag = "")
{
    auto Block = ZvkMakeOverlayText(std::move(Words), Points, bBold, Color);
    Block->Tag = Tag;
    return Block;
}

// Times are compared exactly, which works because SeenFeed is a plain copy of the host's entries
// and not a value computed again.
bool IsSameFinish(const FZvkFinishFeedEntry& A, const FZvkFinishFeedEntry& B)
{
    return A.ArrivalTime == B.ArrivalTime && A.Seconds == B.Seconds && A.Rank == B.Rank && A.bRecord == B.bRecord && A.Name == B.Name &&
           A.Mode == B.Mode && A.Loadout == B.Loadout && A.PreviousSeconds == B.PreviousSeconds;
}

// Height sets the scale unless the view is very narrow: 1920 by 1080 gives 1, while 360 by 1080
// gives 0.75 from the width.
float ViewportScale(hv::UiVec Size) { return std::min(Size.Y / 1080.0f, Size.X / 480.0f); }

// The panels' rules, over the host their getter already holds: none looks
// it up again.
bool IsViewClear(const IZvkRaceOverlayHost& Live) { return !Live.IsFrontEndOpen() && !Live.IsConsoleOpen(); }

FZvkOverlayVoteReading VotesOf(const IZvkRaceOverlayHost& Live)
{
    // Every reading looks at the clock only for the lobby's votes: without
    // them (every frame of an offline race) the clock is left unread.
    const FZvkLobbyVotes* Votes = Live.GetVotes();
    return {Votes, Live.GetVoteAnswers(), Votes ? Live.Now() : 0.0};
}

bool AreLinesShown(const IZvkRaceOverlayHost& Live)
{
    // An open front end hides the lines, except while the map vote or the demo controls are up.
    const bool bOverFrontEnd = !Live.IsFrontEndOpen() || Live.IsMapVoteVisible() || Live.HasDemoControls();
    // The full chat window shows the rows itself, so the lines give way to it; quick chat has only
    // a field and keeps them.
    return bOverFrontEnd && !Live.IsConsoleOpen() && !(Live.IsChatOpen() && !Live.IsQuickChat());
}
}

// The callback holds a bare this. The bridge is a member, so it does not outlive the overlay it
// calls.
SZvkRaceOverlay::SZvkRaceOverlay() : Bridge([this] { RefreshChat(); }) {}

std::shared_ptr<SZvkRaceOverlay> SZvkRaceOverlay::Make(std::weak_ptr<IZvkRaceOverlayHost> Host, std::shared_ptr<IZvkOverlayChatWindow> ChatWindow,
                                                      std::shared_ptr<IZvkBoardHost> BoardHost)
{
    // Construct has to wait until a shared_ptr owns the object: it calls shared_from_this, which
    // would throw from inside the constructor.
    std::shared_ptr<SZvkRaceOverlay> Made(new SZvkRaceOverlay());
    Made->Construct(std::move(Host), std::move(ChatWindow));
    // Comes after Construct, so that slots added for the board cannot shift the chat slot numbers.
    Made->BuildBoard(std::move(BoardHost));
    // Over everything else of the overlay, the board included.
    Made->WindowLayer = hv::MakeWidget<SZvkWindowLayer>();
    Made->WindowLayer->Tag = "RaceOverlayWindows";
    // The layer covers the whole overlay; in this state it takes no clicks itself but its children
    // still can.
    Made->WindowLayer->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    Made->AddSlot(Made->WindowLayer);
    return Made;
}

void SZvkRaceOverlay::Construct(std::weak_ptr<IZvkRaceOverlayHost> InHost, std::shared_ptr<IZvkOverlayChatWindow> InChatWindow)
{
    Host = std::move(InHost);
    // Made from Host, so Host has to be assigned first. The peek serves the getters that run many
    // times a frame, the weak pointer the code that needs a share.
    HostPeek = hv::WeakPeek<IZvkRaceOverlayHost>(Host);
    ChatWindow = InChatWindow ? std::move(InChatWindow) : std::make_shared<FZvkNullOverlayChatWindow>();
    Tag = "RaceOverlay";
    const FSelf Self = std::static_pointer_cast<const SZvkRaceOverlay>(shared_from_this());
    // Open chat takes the mouse, so that names and rows can be clicked.
    VisibilityAttr = Bound<hv::Visibility>(Self, hv::Visibility::SelfHitTestInvisible, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) {
        return H.IsChatOpen() ? hv::Visibility::Visible : hv::Visibility::SelfHitTestInvisible;
    });

    auto Design = hv::MakeWidget<hv::SizeBox>(BuildCanvas());
    Design->WidthOverride = CanvasWidth;
    Design->HeightOverride = CanvasHeight;
    auto Scale = hv::MakeWidget<hv::ScaleBox>(Design);
    Scale->Stretching = hv::Stretch::ScaleToFit;
    Scale->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    AddSlot(Scale);

    ChatStack = hv::MakeWidget<SZvkChatStack>();
    ChatStack->Tag = "ChatLines";
    ChatStack->LineGap = 0.0f;
    ChatStack->MaxHeight = Bound<float>(Self, -1.0f, [](const SZvkRaceOverlay& O, IZvkRaceOverlayHost&) { return O.ChatLinesHeight(); });
    // The chat is added to the root and not to the canvas, so the canvas scale does not change the
    // size of its text or its width limit.
    ChatBox = hv::MakeWidget<hv::SizeBox>(ChatStack);
    ChatBox->Tag = "ChatBox";
    ChatBox->MaxDesiredWidth = 720.0f;
    ChatBox->VisibilityAttr = ShownWhen(Self, hv::Visibility::SelfHitTestInvisible,
                                        [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) { return AreLinesShown(H); });
    AddSlot(ChatBox).Align(hv::HAlign::Left, hv::VAlign::Bottom);
    AddSlot(BuildQuickChatBox()).Align(hv::HAlign::Left, hv::VAlign::Bottom);
    // Gives the slots a first position before any Step has run. The temporary share lives until
    // the call returns, which is as long as the raw pointer is used.
    PlaceBoundSlots(Host.lock().get());
}

std::shared_ptr<hv::Widget> SZvkRaceOverlay::BuildCanvas()
{
    const FSelf Self = std::static_pointer_cast<const SZvkRaceOverlay>(shared_from_this());
    Canvas = hv::MakeWidget<hv::Overlay>();
    Canvas->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;

    FinishFeedBox = hv::MakeWidget<hv::VerticalBox>();
    auto Feed = hv::MakeWidget<hv::SizeBox>(FinishFeedBox);
    Feed->Tag = "FinishFeed";
    Feed->VisibilityAttr = ShownWhen(Self, hv::Visibility::SelfHitTestInvisible,
                                     [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) { return IsViewClear(H); });
    // This padding is only the starting value; PlaceBoundSlots writes it anew on every step.
    Canvas->AddSlot(Feed).Align(hv::HAlign::Right, hv::VAlign::Bottom).Pad({0.0f, 0.0f, 40.0f, 102.0f});
    Canvas->AddSlot(BuildDownloadPanel()).Align(hv::HAlign::Center, hv::VAlign::Top).Pad({0.0f, 150.0f, 0.0f, 0.0f});
    Canvas->AddSlot(BuildTopRightColumn()).Align(hv::HAlign::Right, hv::VAlign::Top).Pad({0.0f, 36.0f, 40.0f, 0.0f});
    Canvas->AddSlot(BuildLeftColumn()).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({40.0f, 36.0f, 0.0f, 0.0f});
    return Canvas;
}

std::shared_ptr<hv::Widget> SZvkRaceOverlay::BuildDownloadPanel()
{
    const FSelf Self = std::static_pointer_cast<const SZvkRaceOverlay>(shared_from_this());
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->AddSlot(Text(std::string("DOWNLOADING"), 12.0f, true, ZvkOverlayAccentColor())).Pad({0.0f, 0.0f, 12.0f, 0.0f}).Align(hv::HAlign::Left,
                                                                                                                             hv::VAlign::Center);
    auto Status = Text(Bound<std::string>(Self, std::string(), [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) { return H.GetDownloadStatusText(); }),
                       15.0f, true, ZvkOverlayTextColor(), "MapDownloadLine");
    Status->bEllipsisOnOverflow = true;
    Line->AddSlot(Status).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);

    auto Fill = hv::MakeWidget<hv::SizeBox>(ZvkMakeOverlayPanel(nullptr, ZvkOverlayAccentColor(), 1.0f, {}));
    Fill->Tag = "MapDownloadFill";
    Fill->WidthOverride = Bound<float>(Self, 0.0f, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) {
        // A progress of 0.25 gives 132 units. The clamp keeps a negative value at zero width and a
        // value above 1 inside the track.
        return static_cast<float>(std::clamp(H.GetDownloadProgress(), 0.0, 1.0)) * DownloadBarWidth;
    });
    auto Track = hv::MakeWidget<hv::Overlay>();
    // The track goes in first so that the fill, growing from the left, is drawn over it.
    Track->AddSlot(ZvkMakeOverlayPanel(nullptr, ZvkFixedColor("#1c3440"), 1.0f, {}));
    Track->AddSlot(Fill).Align(hv::HAlign::Left, hv::VAlign::Fill);
    auto Bar = hv::MakeWidget<hv::SizeBox>(Track);
    Bar->HeightOverride = 4.0f;

    auto Rows = hv::MakeWidget<hv::VerticalBox>();
    Rows->AddSlot(Line);
    Rows->AddSlot(Bar).Pad({0.0f, 7.0f, 0.0f, 0.0f});
    auto Panel = hv::MakeWidget<hv::SizeBox>(ZvkMakeOverlayPanel(Rows, ZvkOverlayPanelColor(), 0.9f, {16.0f, 9.0f, 16.0f, 9.0f}));
    Panel->Tag = "MapDownloadPanel";
    Panel->WidthOverride = 560.0f;
    // The console does not hide the download.
    Panel->VisibilityAttr = ShownWhen(Self, hv::Visibility::HitTestInvisible, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) {
        // Negative progress means there is no download; exactly 0 already shows the panel, with an
        // empty bar.
        return !H.IsFrontEndOpen() && H.GetDownloadProgress() >= 0.0;
    });
    return Panel;
}

std::shared_ptr<hv::Widget> SZvkRaceOverlay::BuildTopRightColumn()
{
    const FSelf Self = std::static_pointer_cast<const SZvkRaceOverlay>(shared_from_this());
    auto Fps = Text(TextOf(Self, [](const SZvkRaceOverlay& O) { return O.GetFpsText(); }), 14.0f, true, ZvkOverlayAccentColor(), "FPSCounter");
    Fps->VisibilityAttr = ShownWhen(Self, hv::Visibility::HitTestInvisible, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) { return H.ShowsFrameRate(); });
    auto ClockText = Text(TextOf(Self, [](const SZvkRaceOverlay& O) { return ZvkFormatClock(O.GetMapClockSeconds()); }), 18.0f, true,
                          ZvkOverlayTextColor(), "MapClockTime");
    // Replaces the fixed colour that Text has set, so that the clock can change colour with the
    // time left to show. The fallback is the same main text colour.
    ClockText->ColorAndOpacity = Bound<hv::LinearColor>(Self, ZvkUiDisplayColor(ZvkOverlayTextColor()), [](const SZvkRaceOverlay& O, IZvkRaceOverlayHost&) {
        return ZvkUiDisplayColor(ZvkMapClockColor(O.GetMapClockSeconds()));
    });
    auto Clock = hv::MakeWidget<hv::SizeBox>(ClockText);
    Clock->Tag = "MapClock";
    Clock->VisibilityAttr =
        ShownWhen(Self, hv::Visibility::HitTestInvisible, [](const SZvkRaceOverlay& O, IZvkRaceOverlayHost&) { return O.GetMapClockSeconds() >= 0.0; });
    auto StatusRows = hv::MakeWidget<hv::VerticalBox>();
    StatusRows->AddSlot(Fps).Align(hv::HAlign::Right, hv::VAlign::Fill);
    StatusRows->AddSlot(Clock).Align(hv::HAlign::Right, hv::VAlign::Fill);
    auto StatusWidth = hv::MakeWidget<hv::SizeBox>(StatusRows);
    // Keeps the panel from shrinking below 96 units when the frame rate or clock text is short.
    StatusWidth->MinDesiredWidth = 96.0f;
    auto Status = ZvkMakeOverlayPanel(StatusWidth, ZvkOverlayPanelColor(), 0.7f, {12.0f, 7.0f, 12.0f, 7.0f});
    Status->Tag = "RaceStatus";
    Status->VisibilityAttr = ShownWhen(Self, hv::Visibility::HitTestInvisible, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) {
        // Hides the frame when neither of its rows would show, which would otherwise leave an
        // empty box. A new row needs its own condition here too.
        return IsViewClear(H) && (H.ShowsFrameRate() || ZvkMapClockSeconds(VotesOf(H)) >= 0.0);
    });

    auto Graph = hv::MakeWidget<SZvkLagometer>();
    Graph->Tag = "LagometerGraph";
    Graph->VisibilityAttr = hv::Visibility::HitTestInvisible;
    std::weak_ptr<IZvkRaceOverlayHost> WeakHost = Host;
    // The graph takes plain functions instead of attributes, so these lock the host for
    // themselves; they hold it weakly, as the graph must not keep it alive.
    Graph->Stats = [WeakHost]() -> const FZvkLagometerSamples* {
        const auto Live = WeakHost.lock();
        return Live ? Live->GetNetStats() : nullptr;
    };
    Graph->Clock = [WeakHost] {
        const auto Live = WeakHost.lock();
        return Live ? Live->Now() : 0.0;
    };
    auto Readout = Text(TextOf(Self, [](const SZvkRaceOverlay& O) { return O.GetNetReadoutText(); }), 11.0f, true, ZvkOverlayAccentColor(),
                        "LagometerText");
    Readout->Justification = hv::TextJustify::Right;
    auto LagRows = hv::MakeWidget<hv::VerticalBox>();
    LagRows->AddSlot(Graph);
    LagRows->AddSlot(Readout).Pad({0.0f, 5.0f, 0.0f, 0.0f}).Align(hv::HAlign::Right, hv::VAlign::Fill);
    auto Lagometer = ZvkMakeOverlayPanel(LagRows, ZvkOverlayPanelColor(), 0.7f, {8.0f, 7.0f, 8.0f, 7.0f});
    Lagometer->Tag = "Lagometer";
    Lagometer->VisibilityAttr = ShownWhen(Self, hv::Visibility::HitTestInvisible, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) {
        // Null stats, as when offline, collapse the graph and its readout together.
        return IsViewClear(H) && H.GetNetStats() != nullptr;
    });

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Status).Align(hv::HAlign::Right, hv::VAlign::Fill);
    Column->AddSlot(Lagometer).Pad({0.0f, 6.0f, 0.0f, 0.0f}).Align(hv::HAlign::Right, hv::VAlign::Fill);
    return Column;
}

std::shared_ptr<hv::Widget> SZvkRaceOverlay::BuildLeftColumn()
{
    const FSelf Self = std::static_pointer_cast<const SZvkRaceOverlay>(shared_from_this());
    // Takes a plain function of a vote reading, so every vote label differs only in its formatter
    // and gets the same empty text when the host is gone.
    const auto VoteText = [Self](std::string (*Get)(const FZvkOverlayVoteReading&)) {
        return TextOf(Self, [Get](const SZvkRaceOverlay& O) { return Get(O.ReadVotes()); });
    };
    // Left empty here and not bound: RefreshChat fills it from the chat log.
    ServerNoticesBox = hv::MakeWidget<hv::VerticalBox>();
    ServerNoticesBox->Tag = "ServerNotifications";

    auto Target = Text(VoteText(ZvkNextMapText), 14.0f, true, ZvkOverlayAccentColor(), "MapChangeTarget");
    Target->bEllipsisOnOverflow = true;
    auto Countdown = hv::MakeWidget<hv::VerticalBox>();
    Countdown->AddSlot(Target);
    Countdown->AddSlot(Text(VoteText(ZvkMapChangeCountdownText), 14.0f, false, ZvkOverlayMutedColor(), "MapChangeSeconds")).Pad({0.0f, 2.0f, 0.0f, 0.0f});
    auto CountdownPanel = ZvkMakeOverlayPanel(Countdown, ZvkOverlayPanelColor(), 0.84f, {12.0f, 7.0f, 12.0f, 7.0f});
    CountdownPanel->Tag = "MapChangeCountdown";
    CountdownPanel->VisibilityAttr = ShownWhen(Self, hv::Visibility::HitTestInvisible, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) {
        return ZvkIsMapChangeCountdownShown(VotesOf(H));
    });

    auto Question = Text(VoteText(ZvkVoteQuestionText), 16.0f, true, ZvkOverlayTextColor(), "CallVoteQuestion");
    Question->bAutoWrapText = true;
    auto Vote = hv::MakeWidget<hv::VerticalBox>();
    Vote->AddSlot(Text(VoteText(ZvkVoteTimerText), 13.0f, true, ZvkOverlayAccentColor(), "CallVoteTimer"));
    Vote->AddSlot(Question).Pad({0.0f, 3.0f, 0.0f, 0.0f});
    Vote->AddSlot(Text(VoteText(ZvkVoteTallyText), 14.0f, true, ZvkOverlayTextColor(), "CallVoteTally")).Pad({0.0f, 5.0f, 0.0f, 0.0f});
    Vote->AddSlot(Text(VoteText(ZvkVoteHintText), 13.0f, true, ZvkOverlayMutedColor(), "CallVoteHint")).Pad({0.0f, 3.0f, 0.0f, 0.0f});
    auto VotePanel = ZvkMakeOverlayPanel(Vote, ZvkOverlayPanelColor(), 0.87f, {14.0f, 9.0f, 14.0f, 9.0f});
    VotePanel->Tag = "CallVotePanel";
    VotePanel->VisibilityAttr = ShownWhen(Self, hv::Visibility::HitTestInvisible, [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) {
        return ZvkIsCallVoteShown(VotesOf(H));
    });

    auto Rows = hv::MakeWidget<hv::VerticalBox>();
    Rows->AddSlot(ServerNoticesBox);
    Rows->AddSlot(CountdownPanel);
    Rows->AddSlot(VotePanel).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    auto Column = hv::MakeWidget<hv::SizeBox>(Rows);
    Column->Tag = "ServerPrintColumn";
    Column->WidthOverride = 440.0f;
    Column->VisibilityAttr = ShownWhen(Self, hv::Visibility::SelfHitTestInvisible,
                                       [](const SZvkRaceOverlay&, IZvkRaceOverlayHost& H) { return IsViewClear(H); });
    return Column;
}

FZvkOverlayVoteReading SZvkRaceOverlay::ReadVotes() const
{
    const IZvkRaceOverlayHost* const Live = PeekHost();
    // Without a host this is a reading with no votes in it, which the formatters receive like any
    // other.
    return Live ? VotesOf(*Live) : FZvkOverlayVoteReading{};
}

double SZvkRaceOverlay::GetMapClockSeconds() const { return ZvkMapClockSeconds(ReadVotes()); }

bool SZvkRaceOverlay::AreChatLinesShown() const
{
    const IZvkRaceOverlayHost* const Live = PeekHost();
    return Live && AreLinesShown(*Live);
}

// Gives the room left for chat lines between the bottom area and the top limit. At 1920 by 1080
// with chat closed and no map vote that is 1080 - 134 - 24 = 922.
float SZvkRaceOverlay::ChatLinesHeight() const
{
    IZvkRaceOverlayHost* const Live = PeekHost();
    const hv::UiVec Size = GetLastGeometry().Size;
    // Before the first layout the view has no size; -1 is then returned, the same value the
    // binding falls back to without a host.
    if (!Live || Size.X <= 0.0f || Size.Y <= 0.0f)
        return -1.0f;
    float Top = 24.0f;
    if (Live->IsMapVoteVisible())
    {
        // Repeats the canvas's scale and centring to find the vote panel's lower edge in view
        // units. At 1600 by 1200 the scale is 1 and the canvas starts 150 down, so the lines stay
        // below 730.
        const float S = std::min(Size.X / CanvasWidth, Size.Y / CanvasHeight);
        Top = (Size.Y - CanvasHeight * S) / 2.0f + MapVoteBottomRow * S;
    }
    // The 36 is the difference between the two chat paddings in PlaceBoundSlots, 52 and 16, and
    // has to follow them if they change.
    const float Extra = Live->IsChatOpen() && Live->IsQuickChat() ? 36.0f : 0.0f;
    // A low view with the map vote up can leave less than nothing, so the result stops at 0 and
    // never turns into the -1 that means no size.
    return std::max(0.0f, Size.Y - (118.0f * ViewportScale(Size) + 16.0f) - Extra - Top);
}

bool SZvkRaceOverlay::IsChatHidden() const { return !AreChatLinesShown(); }

// Writes the whole padding of three slots on each call, so a change made to them elsewhere lasts
// only until the next step.
void SZvkRaceOverlay::PlaceBoundSlots(const IZvkRaceOverlayHost* Live)
{
    const hv::UiVec Size = GetLastGeometry().Size;
    // Scale 1 stands in until the first layout has given the view a size.
    const float K = Size.X > 0.0f && Size.Y > 0.0f ? ViewportScale(Size) : 1.0f;
    const bool bQuick = Live && Live->IsChatOpen() && Live->IsQuickChat();
    // Above the quick chat field while it is open.
    GetSlot(ChatBoxSlot).Padding = {24.0f, 0.0f, 0.0f, 118.0f * K + (bQuick ? 52.0f : 16.0f)};
    GetSlot(QuickChatSlot).Padding = {24.0f, 0.0f, 0.0f, 118.0f * K + 16.0f};
    // Speedometer layout 2 raises the feed from 102 to 156 canvas units above the bottom.
    const bool bLowFeed = Live && Live->GetSpeedometerLayout() == 2;
    Canvas->GetSlot(FinishFeedSlot).Padding = {0.0f, 0.0f, 40.0f, bLowFeed ? 156.0f : 102.0f};
}

void SZvkRaceOverlay::Step(double Now, float DeltaSeconds)
{
    // This share holds the host through the whole step: the steps below go
    // by it instead of taking a share each.
    const auto Live = Host.lock();
    // A step without elapsed time is left out of the average, as it would divide by zero.
    if (DeltaSeconds > 0.0f)
    {
        const double Rate = 1.0 / DeltaSeconds;
        // The first sample is taken whole, later ones count for a tenth: at 60, a single frame at
        // 30 moves the value to 57.
        SmoothedFps = SmoothedFps > 0.0 ? SmoothedFps * 0.9 + Rate * 0.1 : Rate;
    }
    // Only the text waits for the preference and the quarter second. The average above goes on
    // while the counter is hidden, so it is current when the counter is switched on.
    if (Live && Live->ShowsFrameRate() && Now >= NextFpsUpdate)
    {
        // A rate that is not finite is shown as 0 instead of being printed as inf or nan.
        const double Shown = std::isfinite(SmoothedFps) ? std::max(SmoothedFps, 0.0) : 0.0;
        char Text[32];
        std::snprintf(Text, sizeof Text, "%.0f FPS", Shown);
        FpsText = Text;
        NextFpsUpdate = Now + 0.25;
    }
    if (Now >= NextNetUpdate)
    {
        // Cleared as well as filled here, so an old readout goes within a quarter second of the
        // stats or the host going away.
        NetReadoutText = Live && Live->GetNetStats() ? Live->GetNetReadout() : std::string();
        NextNetUpdate = Now + 0.25;
    }
    PlaceBoundSlots(Live.get());
    if (Live)
        FollowSources(*Live);
    // Called even without a host, with null, so the board's step has to cope with that;
    // FollowSources is not called then.
    StepBoard(Live.get());
}

void SZvkRaceOverlay::FollowSources(IZvkRaceOverlayHost& Live)
{
    const std::vector<FZvkChatLine>& Log = Live.GetChatLog();
    // The newest sequence is compared besides the size, because a log that drops an old line for
    // each new one keeps its length.
    const uint64_t Newest = Log.empty() ? 0 : Log.back().Sequence;
    SyncChatWindowsOf(Live);
    const bool bChatOpen = Live.IsChatOpen();
    const bool bQuick = Live.IsQuickChat();
    // The open and quick flags count as changes too: they decide whether the rows belong to the
    // chat window or to the lines.
    if (Log.size() != SeenLogSize || Newest != SeenLogSequence || bChatOpen != bSeenChatOpen || bQuick != bSeenQuickChat)
        RefreshChat();
    // Five rows at most: the whole list is compared, since a new finish
    // leaves its length as it was once it is full.
    const std::vector<FZvkFinishFeedEntry>& Feed = Live.GetFinishFeed();
    if (!std::equal(Feed.begin(), Feed.end(), SeenFeed.begin(), SeenFeed.end(), IsSameFinish))
        AddFinishFeedEntry();
}

void SZvkRaceOverlay::RefreshChat()
{
    const auto Live = Host.lock();
    if (!Live || !ChatStack)
        return;
    const std::vector<FZvkChatLine>& Log = Live->GetChatLog();
    // What is seen gets recorded before any row is built, also on the path that returns early for
    // the window. FollowSources would otherwise find a difference and rebuild on every step.
    SeenLogSize = Log.size();
    SeenLogSequence = Log.empty() ? 0 : Log.back().Sequence;
    bSeenChatOpen = Live->IsChatOpen();
    bSeenQuickChat = Live->IsQuickChat();

    std::weak_ptr<IZvkRaceOverlayHost> WeakHost = Host;
    const FZvkOverlayClock Clock = HostClock();
    if (ServerNoticesBox)
        ZvkRebuildServerNotices(*ServerNoticesBox, Log, Clock);

    // Holds indices into Log, not lines, so Log and Rows have to come from the same moment.
    const std::vector<size_t> Rows = FZvkOverlayChatBridge::GatherChatRows(*Live);
    Bridge.FollowAnchor(*Live, Rows);
    // Cleared before the window test, so that opening the window also removes the lines built for
    // the closed chat.
    ChatStack->ClearChildren();
    const bool bWindowOpen = bSeenChatOpen && !bSeenQuickChat;
    if (bWindowOpen)
    {
        ChatWindow->RebuildRows();
        return;
    }
    // Asks the host when called instead of capturing bWindowOpen, so a line that outlives a change
    // of mode still gets the current answer.
    const std::function<bool()> WindowMode = [WeakHost] {
        const auto Source = WeakHost.lock();
        return Source && Source->IsChatOpen() && !Source->IsQuickChat();
    };
    // With nine rows First is 3 and rows 3 to 8 are shown; with six or fewer all of them are.
    const size_t First = Rows.size() > NoticeLinesShown ? Rows.size() - NoticeLinesShown : 0;
    for (size_t Row = First; Row < Rows.size(); ++Row)
        ChatStack->AddSlot(ZvkBuildNoticeLine(Log[Rows[Row]], static_cast<int32_t>(Rows[Row]), static_cast<int32_t>(Row - First), Clock, WindowMode));
}

// Rebuilds the whole feed, not just one entry. SeenFeed is copied first, so the next step finds
// nothing new.
void SZvkRaceOverlay::AddFinishFeedEntry()
{
    const auto Live = Host.lock();
    if (!Live || !FinishFeedBox)
        return;
    const std::vector<FZvkFinishFeedEntry>& Feed = Live->GetFinishFeed();
    SeenFeed = Feed;
    ZvkRebuildFinishFeed(*FinishFeedBox, Feed, HostClock());
}

FZvkOverlayClock SZvkRaceOverlay::HostClock() const
{
    // The rows' getters ask it several times a frame: they peek at the host
    // and the overlay as the overlay's other getters do. Infinity once the
    // host is gone.
    const FSelf Self = std::static_pointer_cast<const SZvkRaceOverlay>(shared_from_this());
    return [HostSeen = hv::WeakPeek<IZvkRaceOverlayHost>(Host), OverlaySeen = hv::WeakPeek<const SZvkRaceOverlay>(Self)] {
        const IZvkRaceOverlayHost* Source = HostSeen.Get();
        if (!Source)
            return std::numeric_limits<double>::infinity();
        // The overlay may go before its host; the time then comes straight from the host, without
        // the per-frame value.
        const SZvkRaceOverlay* Overlay = OverlaySeen.Get();
        return Overlay ? Overlay->FrameClock(*Source) : Source->Now();
    };
}

double SZvkRaceOverlay::FrameClock(const IZvkRaceOverlayHost& Source) const
{
    const hv::UiApp* App = GetApp();
    // Outside a frame there is no frame number to hold a value for, so the host is asked each
    // time.
    if (!App || !App->IsInFrame())
        return Source.Now();
    // One reading serves all rows of a frame, which keeps their fades and timers in agreement. The
    // app is compared too, since another app could be at the same frame number.
    if (ClockApp != App || ClockFrame != App->GetFrameNumber())
    {
        ClockApp = App;
        ClockFrame = App->GetFrameNumber();
        ClockSeconds = Source.Now();
    }
    return ClockSeconds;
}

std::shared_ptr<hv::Widget> SZvkRaceOverlay::TargetEntry() const
{
    const auto Live = Host.lock();
    // Which entry gets the focus depends on the mode at the moment of the call, so delayed callers
    // ask again instead of keeping the widget.
    return Live ? ChatWindow->GetEntry(Live->IsQuickChat()) : nullptr;
}

// Puts Apply off to a zero-delay timer of the app. Without an app Apply is dropped and never runs.
// The weak pointer lets the overlay go while a timer is waiting, and Apply is then skipped.
void SZvkRaceOverlay::NextFrame(std::function<void(SZvkRaceOverlay&)> Apply)
{
    hv::UiApp* App = GetApp();
    if (!App)
        return;
    const std::weak_ptr<SZvkRaceOverlay> Self = std::static_pointer_cast<SZvkRaceOverlay>(shared_from_this());
    App->RegisterActiveTimer(shared_from_this(), 0.0, [Self, Apply](double) {
        if (const auto Overlay = Self.lock())
            Apply(*Overlay);
        return false;
    });
}

void SZvkRaceOverlay::FocusChatEntry()
{
    // The scroll is reset and the windows are brought up to date before the rows are rebuilt, so
    // RefreshChat works from the newest position.
    Bridge.ResetScroll();
    SyncChatWindows();
    FocusNextFrame();
    RefreshChat();
}

void SZvkRaceOverlay::FocusNextFrame()
{
    // The chat may close or change mode before the timer runs, so its state and its entry are
    // looked up then, not now.
    NextFrame([](SZvkRaceOverlay& Overlay) {
        const auto Live = Overlay.Host.lock();
        const std::shared_ptr<hv::Widget> Entry = Overlay.TargetEntry();
        if (Live && Live->IsChatOpen() && Entry && Overlay.GetApp())
            Overlay.GetApp()->SetKeyboardFocus(Entry, hv::FocusCause::SetDirectly);
    });
}

hv::Reply SZvkRaceOverlay::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    const auto Live = Host.lock();
    const std::shared_ptr<hv::Widget> Entry = TargetEntry();
    if (!Live || !Live->IsChatOpen() || !Entry)
        return hv::Reply::Unhandled();
    if (ChatWindow->IsPopupOpen())
    {
        // A click inside the popup is left for the popup to handle. One outside closes it and goes
        // on to the entry as an ordinary click.
        if (ChatWindow->PopupContains(Event.ScreenPosition.X, Event.ScreenPosition.Y))
            return hv::Reply::Unhandled();
        ChatWindow->ClosePopup();
    }
    // Keeps typing possible after a click on the overlay's empty area, since the focus goes back
    // to the entry.
    return hv::Reply::Handled().SetFocus(Entry);
}

void SZvkRaceOverlay::OnFocusPathChanged(bool bOnPath, hv::FocusCause)
{
    const auto Live = Host.lock();
    hv::UiApp* App = GetApp();
    // Only a loss of focus while chat is open matters. An open popup may hold the focus, and the
    // pending flag stops a second timer from being queued.
    if (bOnPath || !Live || !App || !Live->IsChatOpen() || ChatWindow->IsPopupOpen() || bRefocusPending)
        return;
    const std::shared_ptr<hv::Widget> Now = App->GetFocusedWidget();
    // Focus is taken back only when nobody has it or the overlay itself does; another widget that
    // received it keeps it.
    if (Now && Now.get() != static_cast<hv::Widget*>(this))
        return;
    // Set only after the app was found above: without an app NextFrame would drop the callback,
    // and the flag would stay set and block later refocusing.
    bRefocusPending = true;
    NextFrame([](SZvkRaceOverlay& Overlay) {
        // Cleared ahead of the tests, so that a callback that finds the chat closed still allows
        // the next one.
        Overlay.bRefocusPending = false;
        const auto Source = Overlay.Host.lock();
        const std::shared_ptr<hv::Widget> Entry = Overlay.TargetEntry();
        if (Source && Source->IsChatOpen() && Entry && !Overlay.ChatWindow->IsPopupOpen() && Overlay.GetApp())
            Overlay.GetApp()->SetKeyboardFocus(Entry, hv::FocusCause::SetDirectly);
    });
}

void SZvkRaceOverlay::ScrollChatLog(int32_t Lines)
{
    if (const auto Live = Host.lock())
        Bridge.ScrollChatLog(*Live, Lines);
}

hv::Reply SZvkRaceOverlay::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    const auto Live = Host.lock();
    // The key is consumed only if the bridge used it; otherwise it goes on to the focused entry as
    // usual. Without a host nothing is consumed.
    return Live && Bridge.HandleKey(*Live, *ChatWindow, Event) ? hv::Reply::Handled() : hv::Reply::Unhandled();
}

hv::Reply SZvkRaceOverlay::OnMouseWheel(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    const auto Live = Host.lock();
    // The same rule as for keys: a wheel turn that the bridge does not use stays free for other
    // widgets.
    return Live && Bridge.HandleWheel(*Live, *ChatWindow, Event.WheelDelta) ? hv::Reply::Handled() : hv::Reply::Unhandled();
}
