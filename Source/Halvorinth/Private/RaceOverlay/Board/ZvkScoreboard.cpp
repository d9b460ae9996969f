/*
 * Builds the scoreboard's widget tree once and then keeps it current in two ways. Single texts,
 * tints and visibilities are mostly attributes that read the board model through a weak pointer
 * whenever they are evaluated. Roster, spectator and ranking rows are instead cleared and rebuilt
 * by Sync when the model's revision numbers differ from those last drawn. Control runs the other
 * way through the mouse: buttons and row grounds call the model. Layout feeds back too, since the
 * arranged frame height and the spectator strip's height are handed to the model in Sync. Build
 * must come before Sync, which fills containers that Build creates.
 */
#include "Game/RaceOverlay/Board/ZvkScoreboard.h"

#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Online/Public/ZvkFingerprint.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Overlay/ZvkOverlayLook.h"
#include "Game/RaceOverlay/Public/ZvkNameHit.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using FWeakModel = std::weak_ptr<FZvkBoardModel>;

// A getter over the model, Empty once it is gone.
template <class T>
hv::Attribute<T> On(FWeakModel Weak, T Empty, std::function<T(const FZvkBoardModel&)> Get)
{
    // The weak pointer is locked anew at each read, so a widget may outlive the model and then
    // shows Empty. The lock also keeps the model alive until Get returns.
    return hv::Attribute<T>::Bind([Weak, Empty, Get] {
        const auto Model = Weak.lock();
        return Model ? Get(*Model) : Empty;
    });
}

// A model that is gone counts as not shown. The default state takes no mouse input; callers whose
// content holds something clickable pass SelfHitTestInvisible or Visible instead.
hv::Attribute<hv::Visibility> ShownWhile(FWeakModel Weak, std::function<bool(const FZvkBoardModel&)> Rule,
                                         hv::Visibility Shown = hv::Visibility::HitTestInvisible)
{
    return On<hv::Visibility>(std::move(Weak), hv::Visibility::Collapsed,
                              [Rule, Shown](const FZvkBoardModel& M) { return Rule(M) ? Shown : hv::Visibility::Collapsed; });
}

// Board texts are sized in pixels; the overlay font in points.
std::shared_ptr<hv::TextBlock> BoardText(hv::Attribute<std::string> Text, float Pixels, bool bBold, const hv::LinearColor& Color,
                                         const std::string& Tag = {})
{
    // 0.75 is points per pixel at 96 pixels to the inch: the 56 pixel board title asks for a 42
    // point font.
    auto Block = ZvkMakeOverlayText(std::move(Text), Pixels * 0.75f, bBold, Color);
    Block->Tag = Tag;
    return Block;
}

// A width or height of zero or less leaves that side unset, so the content decides it; callers
// pass -1 for this.
std::shared_ptr<hv::SizeBox> Box(std::shared_ptr<hv::Widget> Content, float Width, float Height, const std::string& Tag = {})
{
    auto Made = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    if (Width > 0.0f)
        Made->WidthOverride = Width;
    if (Height > 0.0f)
        Made->HeightOverride = Height;
    Made->Tag = Tag;
    return Made;
}

// The brush is plain white and the colour sits in the tint. Color is converted for display here,
// so callers pass it unconverted; converting it beforehand would apply the conversion twice.
std::shared_ptr<hv::Border> Tinted(std::shared_ptr<hv::Widget> Content, const hv::LinearColor& Color, hv::UiMargin Padding, float Radius = 0.0f)
{
    auto Panel = hv::MakeWidget<hv::Border>(std::move(Content));
    Panel->Background = Radius > 0.0f ? hv::UiBrush::Rounded({1.0f, 1.0f, 1.0f, 1.0f}, Radius) : hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Panel->BackgroundTint = ZvkUiDisplayColor(Color);
    Panel->Padding = Padding;
    Panel->VerticalAlignment = hv::VAlign::Center;
    return Panel;
}

// Fill and Outline are colour strings such as "#3ce8ff" or "rgba(0,0,0,.5)"; Width is the
// outline's, and the corner radius is fixed at 4.
hv::UiBrush RoundedBrush(const char* Fill, const char* Outline, float Width)
{
    return hv::UiBrush::Rounded(ZvkUiDisplayColor(ZvkFixedColor(Fill)), 4.0f, Width, ZvkUiDisplayColor(ZvkFixedColor(Outline)));
}

// The cap takes no mouse input itself, so in the join prompt a press on it is left to the button
// around it.
std::shared_ptr<hv::Widget> KeyCap(const std::string& Key)
{
    auto Cap = hv::MakeWidget<hv::Border>(BoardText(Key, 15.0f, true, ZvkBoardTextColor()));
    Cap->Background = RoundedBrush("rgba(0,0,0,.35)", "rgba(255,255,255,.3)", 1.0f);
    Cap->Padding = hv::UiMargin(6.0f, 0.0f, 6.0f, 1.0f);
    Cap->VerticalAlignment = hv::VAlign::Center;
    Cap->VisibilityAttr = hv::Visibility::HitTestInvisible;
    return Cap;
}

// Category buttons by state: plain, shown, raced, hovered, hovered raced.
hv::UiBrush CategoryBrush(int32_t State)
{
    // Static, so the colour strings are parsed on the first call and not at each paint. The order
    // is the state number that GetCategoryButtonState returns, and CategoryTextColor switches on
    // the same numbers: change them together.
    static const hv::UiBrush Brushes[] = {
        RoundedBrush("rgba(0,0,0,.5)", "rgba(160,200,230,.16)", 1.0f), RoundedBrush("#e8ecf2", "#e8ecf2", 1.0f),
        RoundedBrush("rgba(0,0,0,.5)", "#3ce8ff", 1.5f),               RoundedBrush("rgba(255,255,255,.12)", "rgba(160,200,230,.4)", 1.0f),
        RoundedBrush("rgba(255,255,255,.12)", "#3ce8ff", 1.5f),
    };
    // A state outside 0 to 4 falls back to the plain brush, as the default case does for the text
    // colour.
    return Brushes[State >= 0 && State <= 4 ? State : 0];
}

// State 1 needs dark text because its brush is nearly white. The two raced states share the accent
// colour, which matches their outline, so hovering changes just the ground behind them.
hv::LinearColor CategoryTextColor(int32_t State)
{
    switch (State)
    {
    case 1:
        return ZvkFixedColor("#061015");
    case 2:
    case 4:
        return ZvkBoardAccentColor();
    case 3:
        return ZvkBoardTextColor();
    default:
        return ZvkBoardMutedColor();
    }
}

// The active look has its own pair of brushes. When inactive, the button borrows states 3 and 0 of
// the category buttons, so it looks like its neighbours.
hv::UiBrush TasBrush(bool bActive, bool bHovered)
{
    static const hv::UiBrush ActiveHovered = RoundedBrush("rgba(60,232,255,.34)", "#3ce8ff", 1.0f);
    static const hv::UiBrush Active = RoundedBrush("rgba(60,232,255,.24)", "rgba(60,232,255,.85)", 1.0f);
    if (bActive)
        return bHovered ? ActiveHovered : Active;
    return CategoryBrush(bHovered ? 3 : 0);
}

// A border that answers the left button with its own action.
class SZvkBoardButton final : public hv::Border
{
public:
    using hv::Border::Border;
    // May be left empty; a left press is then still reported as handled and goes no further.
    std::function<void()> OnLeftDown;

    // Buttons other than the left are reported unhandled, so a widget further out can still answer
    // them.
    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        if (Event.Button != "LeftMouseButton")
            return hv::Reply::Unhandled();
        if (OnLeftDown)
            OnLeftDown();
        return hv::Reply::Handled();
    }
};

// A roster row's or chip's ground: a left click picks its racer, a double
// click joins when Enter would; other buttons go on to the name around it.
class SZvkRosterRowBackground final : public hv::Border
{
public:
    using hv::Border::Border;
    std::weak_ptr<FZvkBoardModel> Model;
    // The full id, not the shortened one used in widget tags, because the model matches picks by
    // it.
    std::string RacerId;

    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        // Holding the locked pointer for the whole call keeps the model alive while it acts on the
        // pick.
        const auto M = Model.lock();
        if (Event.Button != "LeftMouseButton" || !M)
            return hv::Reply::Unhandled();
        M->PickRacer(RacerId);
        return hv::Reply::Handled();
    }
    // Picks first, then joins if two things hold: the model now has this racer as its pick, and
    // the join prompt has text. That is the same text test that shows the prompt, so a double
    // click joins just when the prompt would be offered. Otherwise the event is left unhandled,
    // though the pick stays.
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        const auto M = Model.lock();
        if (Event.Button != "LeftMouseButton" || !M)
            return hv::Reply::Unhandled();
        M->PickRacer(RacerId);
        if (!ZvkSameRacerId(M->PickedRacerId, RacerId) || M->GetJoinPromptText().empty())
            return hv::Reply::Unhandled();
        M->JoinSelectedRacer();
        return hv::Reply::Handled();
    }
};

// Makes the clickable ground of a roster row or spectator chip. It sets no padding, so callers put
// any inset inside Content. A Radius of 0 gives square corners.
std::shared_ptr<hv::Widget> RowBackground(std::weak_ptr<FZvkBoardModel> Model, const std::string& RacerId, std::shared_ptr<hv::Widget> Content,
                                          const hv::LinearColor& Color, float Radius)
{
    auto Ground = hv::MakeWidget<SZvkRosterRowBackground>(std::move(Content));
    Ground->Model = Model;
    Ground->RacerId = RacerId;
    Ground->Background = Radius > 0.0f ? hv::UiBrush::Rounded({1.0f, 1.0f, 1.0f, 1.0f}, Radius) : hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Ground->VerticalAlignment = hv::VAlign::Center;
    // The tint getter is stored in the widget it asks about, so it must hold that widget weakly. A
    // strong pointer would be a cycle, and the rows dropped at each rebuild would not be freed.
    const std::weak_ptr<SZvkRosterRowBackground> Held = Ground;
    // Both colours are converted once here, so the getter just chooses between them.
    const hv::LinearColor Shown = ZvkUiDisplayColor(Color);
    const hv::LinearColor Hovered = ZvkUiDisplayColor(ZvkFixedColor("rgba(255,255,255,.1)"));
    // The hover colour needs mouse mode as well as the pointer being over the row; outside mouse
    // mode, or with the model gone, the row keeps its own colour.
    Ground->BackgroundTint = hv::Attribute<hv::LinearColor>::Bind([Model, Held, Shown, Hovered] {
        const auto M = Model.lock();
        const auto B = Held.lock();
        return M && B && M->bMouseMode && B->IsHovered() ? Hovered : Shown;
    });
    return Ground;
}

// A roster tooltip, read when it opens: the time on the server moves.
hv::Attribute<std::string> IdentityLine(const FWeakModel& Weak, const std::string& RacerId)
{
    // The id is copied into the getter, because the roster entry it came from may have been
    // replaced by the time the tooltip is read.
    return On<std::string>(Weak, {}, [RacerId](const FZvkBoardModel& M) { return M.GetRacerIdentityLine(RacerId); });
}

std::string PlaceText(int32_t Place)
{
    const char* Suffix = "th";
    // 11, 12 and 13 take "th" in every hundred, so the last two digits are tested before the last
    // one. 111 gives 11 and stays "111th"; 21 passes the test, ends in 1 and becomes "21st".
    if (Place % 100 < 11 || Place % 100 > 13)
    {
        if (Place % 10 == 1)
            Suffix = "st";
        else if (Place % 10 == 2)
            Suffix = "nd";
        else if (Place % 10 == 3)
            Suffix = "rd";
    }
    return std::to_string(Place) + Suffix;
}

// The first three places get a colour of their own; RebuildRankRows sets the same three in bold.
hv::LinearColor PlaceColor(int32_t Place)
{
    switch (Place)
    {
    case 1:
        return ZvkBoardGoldColor();
    case 2:
        return ZvkFixedColor("#c9d2dc");
    case 3:
        return ZvkFixedColor("#e39a5b");
    default:
        return ZvkBoardMutedColor();
    }
}

// Keeps at most the first 32 bytes, for widget tags; a shorter id comes back whole. Picking and
// comparing racers use the full id.
std::string IdTail(const std::string& Id) { return Id.substr(0, 32); }

// Changes ASCII letters alone, so the bytes of multi-byte UTF-8 characters pass through untouched.
// It works on its own copy of the text.
std::string Upper(std::string Text)
{
    for (char& C : Text)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    return Text;
}

// The text shown in place of the ranking rows. While browsing, it tells records still on their way
// from a message and from a board that is truly empty; otherwise it goes by the raced board and
// has no loading state.
std::string RankingsEmptyText(const FZvkBoardModel& M)
{
    const IZvkBoardHost& Host = M.GetHost();
    const std::string Course = ZvkCourseDisplayName(Host.GetCourseId());
    char Buffer[512];
    if (M.bBrowsing)
    {
        const FZvkBrowsedBoard Shown = M.GetShownBoard();
        const FZvkBoardRecords* Entry = M.FindBrowsedRecords();
        // No entry means nothing is held yet for the browsed board. The message is tested next, so
        // it wins over whatever the total says.
        if (!Entry)
            return "Loading\xE2\x80\xA6";
        if (!Entry->Message.empty())
            return Entry->Message;
        // A negative total is taken as not known yet. Rows can also exist while this text is up,
        // because RebuildRankRows shows none when one row of the page cannot be read; saying "No
        // finishes" would then be untrue. What remains is a total of 0 or more with no rows.
        if (Entry->Total < 0 || M.GetBoardRowCount() >= 1)
            return "Loading\xE2\x80\xA6";
        // snprintf stops at 511 bytes plus the terminator, so a very long course name is cut short
        // and cannot overrun the buffer.
        std::snprintf(Buffer, sizeof Buffer, "No %s%s finishes on %s yet.", Shown.bSegmented ? "TAS " : "",
                      ZvkBoardDisplayName(Shown.Style, Shown.Weapons, Shown.ModFlags).c_str(), Course.c_str());
        return Buffer;
    }
    if (Host.GetRacedBoard().bSegmented)
        std::snprintf(Buffer, sizeof Buffer, "No TAS finishes on %s yet.\nRestore a saved state during a run to make it a TAS run.", Course.c_str());
    else
        std::snprintf(Buffer, sizeof Buffer, "No finishes on %s yet.\nFinish a run to put your name here.", Course.c_str());
    return Buffer;
}
}

void SZvkBoardStage::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    // Leaving early keeps the previous Placement, which Sync goes on using. Any slot after the
    // first is not arranged at all.
    if (Slots.empty() || !IsArranged(Slots.front()))
        return;
    // The length of the transform's (A, B) pair is its scale even under rotation: (1.5, 0) gives
    // 1.5, and (0, 2) gives 2.
    const float Dpi = std::hypot(Allotted.ToScreen.A, Allotted.ToScreen.B);
    // Kept in a member because Sync later passes the height on to the model.
    Placement = ZvkBoardStageLayout(Allotted.Size, Dpi, TopInset.Get());
    // The child gets its size unscaled, with the scale put in the transform, so widths inside the
    // board stay in its own units. A width of 1240 at scale 0.5 covers 620 units of the parent.
    hv::UiGeometry Frame{{Placement.Width, Placement.Height},
                         Allotted.ToScreen.Then(hv::UiAffine::Translation({Placement.Left, Placement.Top})).Then(hv::UiAffine::Scaling(Placement.Scale))};
    Out.push_back({Slots.front().Child, Frame});
}

// The model is set before Build, because Build and its helpers take their weak pointers from it.
// With a null model, getters would give their empty values for good, and Sync would do nothing.
std::shared_ptr<SZvkScoreboard> SZvkScoreboard::Make(std::shared_ptr<FZvkBoardModel> Model)
{
    std::shared_ptr<SZvkScoreboard> Made(new SZvkScoreboard());
    Made->Model = std::move(Model);
    Made->Build();
    return Made;
}

// Stacks the board's sections in the order they are added. The row containers are left empty here;
// the first Sync that sees a new revision fills them.
void SZvkScoreboard::Build()
{
    const FWeakModel Weak = Model;
    Tag = "BoardStage";
    VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.bShown; }, hv::Visibility::SelfHitTestInvisible);

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    auto Title = BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetBoardTitle(); }), 56.0f, true,
                           ZvkBoardTextColor(), "BoardTitle");
    auto TitleBox = Box(Title, -1.0f, 56.0f);
    TitleBox->HorizontalAlignment = hv::HAlign::Center;
    TitleBox->VerticalAlignment = hv::VAlign::Center;
    Column->AddSlot(TitleBox).Pad({0.0f, 0.0f, 0.0f, 14.0f});
    Column->AddSlot(BuildInfo());
    auto Roster = Box(BuildRoster(), -1.0f, -1.0f);
    Roster->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.HasServerRoster(); }, hv::Visibility::SelfHitTestInvisible);
    Column->AddSlot(Roster);
    Column->AddSlot(BuildJoinPrompt());
    SpectatorStrip = hv::MakeWidget<hv::HorizontalBox>();
    SpectatorStrip->Tag = "BoardSpectators";
    auto Spectators = Box(Tinted(SpectatorStrip, ZvkBoardPanelColor(), {12.0f, 6.0f, 12.0f, 6.0f}, 8.0f), -1.0f, -1.0f);
    Spectators->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.HasServerRoster(); }, hv::Visibility::SelfHitTestInvisible);
    // Kept so that Sync can measure the strip's height for the model.
    SpectatorsBox = Spectators;
    Column->AddSlot(Spectators).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    Column->AddSlot(BuildSpeedPanel());
    Column->AddSlot(BuildRankingsHead());
    // The one section with a fill share: it gets the height the others leave, so the rankings
    // shrink or grow as the sections above appear and collapse.
    Column->AddSlot(BuildRankings()).Fill(1.0f);

    // 1240 is the roster's width: its seven columns add up to 1224, plus 8 of panel padding on
    // each side. A wider column needs a wider frame.
    auto Frame = Box(Column, 1240.0f, -1.0f, "Scoreboard");
    Frame->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    AddSlot(Frame);
}

std::shared_ptr<hv::Widget> SZvkScoreboard::BuildInfo()
{
    const FWeakModel Weak = Model;
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    auto Map = hv::MakeWidget<hv::HorizontalBox>();
    Map->Tag = "BoardInfoMap";
    Map->AddSlot(BoardText(std::string("Map: "), 26.0f, true, ZvkBoardTextColor())).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Name = BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return ZvkCourseDisplayName(M.GetHost().GetCourseId()); }), 26.0f,
                          true, ZvkBoardAccentColor(), "BoardMapName");
    Name->bEllipsisOnOverflow = true;
    auto NameBox = Box(Name, -1.0f, -1.0f);
    // Caps what a long course name may ask for; past 560 it ends in an ellipsis instead of pushing
    // the stars, player count and server line along.
    NameBox->MaxDesiredWidth = 560.0f;
    NameBox->bClipToBounds = true;
    Map->AddSlot(NameBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto StarRow = hv::MakeWidget<hv::HorizontalBox>();
    // Filled and empty stars are two text blocks because each block is given a single colour.
    StarRow->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetFilledStarsText(); }), 22.0f, false,
                               ZvkBoardGoldColor(), "BoardStarsFilled"));
    StarRow->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetEmptyStarsText(); }), 22.0f, false,
                               ZvkFixedColor("#6b7686"), "BoardStarsEmpty"));
    auto Stars = Box(StarRow, -1.0f, -1.0f, "BoardInfoStars");
    // A negative star count hides the stars; 0 still shows them.
    Stars->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.GetMapStars() >= 0; });
    Map->AddSlot(Stars).Pad({12.0f, 2.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(Map).Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Players = hv::MakeWidget<hv::HorizontalBox>();
    Players->Tag = "BoardInfoPlayers";
    Players->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.HasServerRoster(); });
    Players->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetRosterCountText(); }), 26.0f, true,
                               ZvkBoardAccentColor(), "BoardPlayerCount"));
    Players->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetPlayersSuffix(); }), 26.0f, true,
                               ZvkBoardTextColor(), "BoardPlayersSuffix"));
    Line->AddSlot(Players).Pad({20.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    // An empty box with the fill share works as a spring, pushing the server line to the right
    // edge.
    Line->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    auto Server = BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetBoardServerLine(); }), 26.0f, true,
                            ZvkBoardTextColor(), "BoardServerLine");
    Server->bEllipsisOnOverflow = true;
    auto ServerBox = Box(Server, -1.0f, -1.0f, "BoardInfoServer");
    ServerBox->MaxDesiredWidth = 560.0f;
    Line->AddSlot(ServerBox).Align(hv::HAlign::Right, hv::VAlign::Center);
    auto Info = Box(Line, -1.0f, 37.0f, "BoardInfo");
    Info->Padding = hv::UiMargin(6.0f, 0.0f, 6.0f, 6.0f);
    return Info;
}

// Builds the panel's fixed parts: the header, the container for rows, and the line about racers
// outside the visible window.
std::shared_ptr<hv::Widget> SZvkScoreboard::BuildRoster()
{
    const FWeakModel Weak = Model;
    auto Panel = hv::MakeWidget<hv::VerticalBox>();
    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    // RebuildRoster repeats these widths and this order for its cells, so change both together or
    // the headings no longer stand over their columns. The sum is 1224.
    const std::pair<const char*, float> Columns[] = {{"ping", 84.0f}, {"name", 256.0f}, {"map", 256.0f}, {"style", 172.0f}, {"best", 148.0f},
                                                     {"start speed", 152.0f}, {"top speed", 156.0f}};
    for (const auto& [Text, Width] : Columns)
    {
        auto Cell = Box(BoardText(std::string(Text), 20.0f, false, ZvkBoardSkyColor()), Width, -1.0f);
        Cell->Padding = hv::UiMargin(12.0f, 0.0f, 12.0f, 0.0f);
        Cell->VerticalAlignment = hv::VAlign::Center;
        Header->AddSlot(Cell);
    }
    auto HeaderBox = Tinted(Box(Header, -1.0f, 30.0f), ZvkFixedColor("rgba(12,20,32,.88)"), {});
    HeaderBox->Tag = "RacerHeader";
    Panel->AddSlot(HeaderBox);
    RosterRows = hv::MakeWidget<hv::VerticalBox>();
    Panel->AddSlot(RosterRows);
    // The counts are members that RebuildRoster sets, not model data, so this line changes with
    // the rows. The model serves just as the check for an empty text.
    auto More = BoardText(On<std::string>(Weak, {}, [this](const FZvkBoardModel&) { return ZvkRosterMoreText(RosterRacerCount, RosterFirstVisible); }),
                          18.0f, false, ZvkBoardMutedColor(), "BoardRacersMoreText");
    auto MoreBox = Box(More, -1.0f, 24.0f, "BoardRacersMore");
    MoreBox->HorizontalAlignment = hv::HAlign::Center;
    MoreBox->VerticalAlignment = hv::VAlign::Bottom;
    // Shown from one racer more than ZvkRosterRows; an exactly full list leaves it collapsed.
    MoreBox->VisibilityAttr = ShownWhile(Weak, [this](const FZvkBoardModel&) { return RosterRacerCount > ZvkRosterRows; });
    Panel->AddSlot(MoreBox);
    auto Framed = Tinted(Panel, ZvkBoardPanelColor(), {8.0f, 6.0f, 8.0f, 6.0f}, 8.0f);
    Framed->Tag = "BoardRacers";
    return Framed;
}

// Puts the prompt together from the model's numbered parts so that each can have its own look.
// Parts 0, 2, 3 and 4 are texts, and the drawn key stands between 0 and 2.
std::shared_ptr<hv::Widget> SZvkScoreboard::BuildJoinPrompt()
{
    const FWeakModel Weak = Model;
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetJoinPromptPart(0); }), 22.0f, false,
                            ZvkBoardTextColor()))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(KeyCap("Enter")).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetJoinPromptPart(2); }), 22.0f, false,
                            ZvkBoardTextColor()))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    // Part 3 is the one that has name codes removed, and it is bold in the accent colour.
    Line->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return ZvkStripNameCodes(M.GetJoinPromptPart(3)); }), 22.0f,
                            true, ZvkBoardAccentColor()))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetJoinPromptPart(4); }), 22.0f, false,
                            ZvkBoardTextColor()))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Button = hv::MakeWidget<SZvkBoardButton>(Line);
    // The action is stored in a widget, so it holds the model weakly; a click after the model is
    // gone does nothing.
    Button->OnLeftDown = [Weak] {
        if (const auto M = Weak.lock())
            M->JoinSelectedRacer();
    };
    Button->HorizontalAlignment = hv::HAlign::Center;
    auto Prompt = Box(Button, -1.0f, 49.0f, "BoardJoinPrompt");
    // The whole prompt as one text, unlike the separate parts drawn on the line.
    Prompt->ToolTipText = On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetJoinPromptText(); });
    // Visible, because the prompt must take clicks. It collapses when the model has no prompt
    // text, the same test the double click on a row makes.
    Prompt->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return !M.GetJoinPromptText().empty(); }, hv::Visibility::Visible);
    return Prompt;
}

// One line with the all-time fastest speed and its holder. The outer box follows the same rule as
// the line inside, so without an award the panel and the gap above it go too.
std::shared_ptr<hv::Widget> SZvkScoreboard::BuildSpeedPanel()
{
    const FWeakModel Weak = Model;
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->Tag = "BoardSpeedAllTime";
    Line->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.HasBoardSpeedAward(); });
    Line->AddSlot(BoardText(std::string("All-time fastest: "), 21.0f, false, ZvkBoardSkyColor())).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetSpeedLineValue(); }), 21.0f, true,
                            ZvkBoardTextColor(), "BoardSpeedValue"))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    // The holder's name does not go through BoardText, so that helper's work is repeated here: 21
    // pixels times 0.75 is 15.75 points, and the colour is converted for display. The name is also
    // not passed through ZvkStripNameCodes, as the roster names are.
    FZvkColoredNameArgs Holder;
    Holder.Name = On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetSpeedAwardHolder(); });
    Holder.Prefix = std::string(" (");
    Holder.Suffix = std::string(")");
    Holder.Font = ZvkOverlayFont(21.0f * 0.75f, false);
    Holder.ColorAndOpacity = ZvkUiDisplayColor(ZvkBoardTextColor());
    Holder.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.7f};
    Holder.ShadowOffset = {0.0f, 1.0f};
    Holder.OverflowPolicy = EZvkTextOverflow::Ellipsis;
    auto HolderBox = Box(SZvkColoredName::Make(std::move(Holder)), -1.0f, -1.0f, "BoardSpeedHolder");
    HolderBox->MaxDesiredWidth = 300.0f;
    HolderBox->bClipToBounds = true;
    Line->AddSlot(HolderBox).Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(Line).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Centred = Box(Row, -1.0f, 34.0f);
    Centred->HorizontalAlignment = hv::HAlign::Center;
    Centred->VerticalAlignment = hv::VAlign::Center;
    auto Panel = Tinted(Centred, ZvkBoardPanelColor(), {14.0f, 0.0f, 14.0f, 0.0f}, 8.0f);
    Panel->Tag = "BoardSpeedPanel";
    auto Outer = Box(Panel, -1.0f, -1.0f, "BoardSpeedLine");
    Outer->Padding = hv::UiMargin(0.0f, 6.0f, 0.0f, 0.0f);
    Outer->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.HasBoardSpeedAward(); }, hv::Visibility::SelfHitTestInvisible);
    return Outer;
}

// Key goes into the widget tags alone, Target is what the model is asked about and told on a
// press, and Label is the text drawn. They can differ: "RLPG" is labelled "RL PG".
std::shared_ptr<hv::Widget> SZvkScoreboard::MakeCategoryButton(const std::string& Key, const FZvkCategoryTarget& Target, const std::string& Label)
{
    const FWeakModel Weak = Model;
    // The button is made empty and gets its content later, because the text's colour getter needs
    // a pointer to the button.
    auto Button = hv::MakeWidget<SZvkBoardButton>();
    const std::weak_ptr<SZvkBoardButton> Held = Button;
    // Text and ground both ask this one function, so they agree on the state. The button is held
    // weakly, since the attributes that keep this function belong to the button or its content.
    // Without a model the state is 0, plain.
    const auto State = [Weak, Held, Target] {
        const auto M = Weak.lock();
        const auto B = Held.lock();
        return M ? M->GetCategoryButtonState(Target, B && B->IsHovered()) : 0;
    };
    auto Text = BoardText(Label, 14.0f, true, ZvkBoardMutedColor(), "BoardCatText_" + Key);
    Text->ColorAndOpacity = hv::Attribute<hv::LinearColor>::Bind([State] { return ZvkUiDisplayColor(CategoryTextColor(State())); });
    Button->SetContent(Text);
    Button->Padding = hv::UiMargin(9.0f, 0.0f, 9.0f, 0.0f);
    Button->Background = hv::Attribute<hv::UiBrush>::Bind([State] { return CategoryBrush(State()); });
    // White with a varying alpha, so the model can fade the button as a whole without touching its
    // state colours.
    Button->Tint = On<hv::LinearColor>(Weak, {1.0f, 1.0f, 1.0f, 1.0f}, [Target](const FZvkBoardModel& M) {
        return hv::LinearColor{1.0f, 1.0f, 1.0f, M.GetCategoryButtonOpacity(Target)};
    });
    // Outside mouse mode the button stays drawn but takes no clicks.
    Button->VisibilityAttr = On<hv::Visibility>(Weak, hv::Visibility::HitTestInvisible, [](const FZvkBoardModel& M) {
        return M.bMouseMode ? hv::Visibility::Visible : hv::Visibility::HitTestInvisible;
    });
    Button->ToolTipText = On<std::string>(Weak, {}, [Target](const FZvkBoardModel& M) { return M.GetCategoryButtonTip(Target); });
    Button->OnLeftDown = [Weak, Target] {
        if (const auto M = Weak.lock())
            M->OnCategoryButtonDown(Target);
    };
    return Box(Button, -1.0f, 26.0f, "BoardCat_" + Key);
}

// The line above the rankings: title and page text, then the browsing buttons. The buttons are
// added left to right in call order.
std::shared_ptr<hv::Widget> SZvkScoreboard::BuildRankingsHead()
{
    const FWeakModel Weak = Model;
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->AddSlot(Box(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetRankingsTitle(); }), 24.0f, true,
                                ZvkBoardTextColor()),
                      -1.0f, -1.0f, "BoardRankingsLabel"))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    auto TitleLine = BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetBoardTitleLine(); }), 20.0f, false,
                               ZvkBoardMutedColor());
    TitleLine->bEllipsisOnOverflow = true;
    auto TitleBox = Box(TitleLine, -1.0f, -1.0f, "BoardRankingsMap");
    TitleBox->MaxDesiredWidth = 470.0f;
    TitleBox->bClipToBounds = true;
    Line->AddSlot(TitleBox).Pad({10.0f, 3.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    Line->AddSlot(Box(BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetBoardPageText(); }), 19.0f, false,
                                ZvkBoardMutedColor()),
                      -1.0f, -1.0f, "BoardPageText"))
        .Pad({0.0f, 2.0f, 14.0f, 0.0f})
        .Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Categories = hv::MakeWidget<hv::HorizontalBox>();
    Categories->Tag = "BoardCategories";
    Categories->ToolTipText = On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetBrowseTip(); });
    Categories->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    // Left is the gap before the button: 0 for the first, 5 between neighbours, and 18 to set the
    // second group apart.
    const auto Add = [&](std::shared_ptr<hv::Widget> Button, float Left) { Categories->AddSlot(std::move(Button)).Pad({Left, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center); };
    // The style's code serves as tag and as target; just the label goes through the display names.
    for (const char* Style : {"CPM", "LEGACY", "FLUX", "SLICK"})
        Add(MakeCategoryButton(Style, {EZvkCategoryKind::Style, Style}, ZvkReplaceStyleNamesForDisplay(Style)), std::string(Style) == "CPM" ? 0.0f : 5.0f);

    // Built by hand instead of through MakeCategoryButton, because it has no category target: its
    // state comes from IsTasBoardShown and its press goes to OnTasButtonDown.
    auto Tas = hv::MakeWidget<SZvkBoardButton>();
    const std::weak_ptr<SZvkBoardButton> HeldTas = Tas;
    // Mouse mode is tested here because no model state is asked for the hover. The category
    // buttons pass their hover to GetCategoryButtonState instead.
    const auto TasHovered = [Weak, HeldTas] {
        const auto M = Weak.lock();
        const auto B = HeldTas.lock();
        return M && M->bMouseMode && B && B->IsHovered();
    };
    auto TasText = BoardText(std::string("TAS"), 14.0f, true, ZvkBoardMutedColor(), "BoardCatText_TAS");
    // The shown state is tested before the hover, so the text keeps its active colour under the
    // pointer; the ground still changes, as TasBrush has a hovered active brush.
    TasText->ColorAndOpacity = hv::Attribute<hv::LinearColor>::Bind([Weak, TasHovered] {
        const auto M = Weak.lock();
        if (M && M->IsTasBoardShown())
            return ZvkUiDisplayColor(ZvkFixedColor("#bff6ff"));
        return ZvkUiDisplayColor(TasHovered() ? ZvkBoardTextColor() : ZvkBoardMutedColor());
    });
    Tas->SetContent(TasText);
    Tas->Padding = hv::UiMargin(9.0f, 0.0f, 9.0f, 0.0f);
    Tas->Background = hv::Attribute<hv::UiBrush>::Bind([Weak, TasHovered] {
        const auto M = Weak.lock();
        return TasBrush(M && M->IsTasBoardShown(), TasHovered());
    });
    Tas->VisibilityAttr = On<hv::Visibility>(Weak, hv::Visibility::HitTestInvisible, [](const FZvkBoardModel& M) {
        return M.bMouseMode ? hv::Visibility::Visible : hv::Visibility::HitTestInvisible;
    });
    Tas->ToolTipText = std::string("TAS records: runs that used save and restore (B)");
    Tas->OnLeftDown = [Weak] {
        if (const auto M = Weak.lock())
            M->OnTasButtonDown();
    };
    Add(Box(Tas, -1.0f, 26.0f, "BoardCat_TAS"), 5.0f);
    // "Plain" is the weapons kind with an empty value. HS and FJ also pass an empty value, but
    // they are kinds of their own, so the kind tells these three apart.
    Add(MakeCategoryButton("Plain", {EZvkCategoryKind::Weapons, ""}, "Plain"), 18.0f);
    Add(MakeCategoryButton("HS", {EZvkCategoryKind::Haste, ""}, "HS"), 5.0f);
    Add(MakeCategoryButton("RL", {EZvkCategoryKind::Weapons, "RL"}, "RL"), 5.0f);
    Add(MakeCategoryButton("PG", {EZvkCategoryKind::Weapons, "PG"}, "PG"), 5.0f);
    Add(MakeCategoryButton("RLPG", {EZvkCategoryKind::Weapons, "RLPG"}, "RL PG"), 5.0f);
    Add(MakeCategoryButton("FJ", {EZvkCategoryKind::ForceJump, ""}, "FJ"), 5.0f);
    Line->AddSlot(Categories).Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Head = Box(Box(Line, -1.0f, 32.0f), -1.0f, -1.0f, "BoardRankingsHead");
    Head->Padding = hv::UiMargin(6.0f, 14.0f, 6.0f, 6.0f);
    Head->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    return Head;
}

// Holds the ranking rows and the empty text in one panel. Both visibilities read bRankRowsShown in
// opposite senses, so while the model lives exactly one of them is up.
std::shared_ptr<hv::Widget> SZvkScoreboard::BuildRankings()
{
    const FWeakModel Weak = Model;
    LeaderRows = hv::MakeWidget<hv::HorizontalBox>();
    LeaderRows->Tag = "LeaderRows";
    auto Inner = hv::MakeWidget<hv::VerticalBox>();
    auto RowsBox = Box(LeaderRows, -1.0f, -1.0f);
    RowsBox->Padding = hv::UiMargin(8.0f, 6.0f, 8.0f, 6.0f);
    RowsBox->VisibilityAttr = ShownWhile(Weak, [this](const FZvkBoardModel&) { return bRankRowsShown; }, hv::Visibility::SelfHitTestInvisible);
    Inner->AddSlot(RowsBox);
    // A getter, so the text can go from "Loading" to a message or a "No finishes" line without the
    // rows being rebuilt.
    auto Empty = BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return RankingsEmptyText(M); }), 23.0f, false,
                           ZvkBoardMutedColor(), "BoardEmpty");
    auto EmptyBox = Box(Empty, -1.0f, -1.0f);
    EmptyBox->Padding = hv::UiMargin(14.0f, 26.0f, 14.0f, 26.0f);
    EmptyBox->HorizontalAlignment = hv::HAlign::Center;
    EmptyBox->VisibilityAttr = ShownWhile(Weak, [this](const FZvkBoardModel&) { return !bRankRowsShown; });
    Inner->AddSlot(EmptyBox);
    auto Panel = Tinted(Inner, ZvkBoardPanelColor(), {}, 8.0f);
    // Undoes the centring that Tinted sets, so a short page starts at the top of the panel.
    Panel->VerticalAlignment = hv::VAlign::Top;
    Panel->Tag = "BoardRankings";
    auto Outer = hv::MakeWidget<hv::VerticalBox>();
    Outer->AddSlot(Panel).Fill(1.0f);
    Outer->AddSlot(BuildHints());
    Outer->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    return Outer;
}

// Each hint group shows by a rule of the model, so the line offers just the keys that rule allows
// at the moment.
std::shared_ptr<hv::Widget> SZvkScoreboard::BuildHints()
{
    const FWeakModel Weak = Model;
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->Tag = "BoardHint";
    const auto Hint = [](const std::string& Text) { return BoardText(Text, 18.0f, false, ZvkBoardMutedColor()); };
    // Adds the new group to the line itself, so the order of the calls is the order on screen. The
    // group is returned for its keys and texts to be added.
    const auto Group = [&](const char* Tag, std::function<bool(const FZvkBoardModel&)> Rule) {
        auto Made = hv::MakeWidget<hv::HorizontalBox>();
        Made->Tag = Tag;
        Made->VisibilityAttr = ShownWhile(Weak, std::move(Rule));
        Line->AddSlot(Made).Pad({0.0f, 0.0f, 22.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
        return Made;
    };
    const auto Centred = [](hv::HorizontalBox& In, std::shared_ptr<hv::Widget> Child) { In.AddSlot(std::move(Child)).Align(hv::HAlign::Left, hv::VAlign::Center); };
    auto Pick = Group("BoardHintPick", [](const FZvkBoardModel& M) { return M.IsPickHintVisible(); });
    Centred(*Pick, KeyCap("\xE2\x86\x91"));
    Centred(*Pick, KeyCap("\xE2\x86\x93"));
    Centred(*Pick, Hint(" pick a player"));
    auto Pages = Group("BoardHintPages", [](const FZvkBoardModel& M) { return M.IsPagesHintVisible(); });
    Centred(*Pages, KeyCap("PgUp"));
    Centred(*Pages, KeyCap("PgDn"));
    Centred(*Pages, Hint(" pages"));
    // Placed inside the pages group, not beside it, so it needs both rules to hold: it disappears
    // with the pages hint even when its own rule is true.
    auto Home = hv::MakeWidget<hv::HorizontalBox>();
    Home->Tag = "BoardHintHome";
    Home->VisibilityAttr = ShownWhile(Weak, [](const FZvkBoardModel& M) { return M.IsHomeHintVisible(); });
    Centred(*Home, Hint(" \xC2\xB7 "));
    Centred(*Home, KeyCap("Home"));
    Centred(*Home, Hint(" my rank"));
    Centred(*Pages, Home);
    auto B = Group("BoardHintB", [](const FZvkBoardModel& M) { return M.IsCategoryHintVisible(); });
    Centred(*B, KeyCap("B"));
    Centred(*B, BoardText(On<std::string>(Weak, {}, [](const FZvkBoardModel& M) { return M.GetBoardCategoryHint(); }), 18.0f, false,
                          ZvkBoardMutedColor(), "BoardHintBText"));
    auto Outer = Box(Box(Line, -1.0f, 22.0f), -1.0f, -1.0f);
    Outer->Padding = hv::UiMargin(6.0f, 8.0f, 6.0f, 0.0f);
    return Outer;
}

// Measurements go to the model first, and rebuilding follows. In this order, a change that
// KeepPageOnResize makes to the rankings revision is drawn in the same call.
void SZvkScoreboard::Sync()
{
    if (!Model)
        return;
    // The height is 0 until the stage has been arranged; the model then keeps the value it has.
    if (Placement.Height > 0.0f)
        Model->FrameHeight = Placement.Height;
    Model->SpectatorsHeight = SpectatorsBox ? SpectatorsBox->GetDesiredSize().Y : 0.0f;
    if (Model->bShown)
        Model->KeepPageOnResize();
    // Compared for inequality, not order, so any new value of the revision causes one rebuild.
    // This happens even while the board is hidden.
    if (Model->RosterRevision != SeenRoster)
        RebuildRoster();
    if (Model->RankingsRevision != SeenRankings)
        RebuildRankRows();
}

// Draws the visible window of racers and all spectators from the host's current roster. Widgets
// are made anew each time, so nothing outside may keep hold of an old row.
void SZvkScoreboard::RebuildRoster()
{
    // Noted before the early return below, so a host without a roster does not cause another
    // rebuild at every Sync.
    SeenRoster = Model->RosterRevision;
    RosterRows->ClearChildren();
    SpectatorStrip->ClearChildren();
    // Reset ahead of the early return, so the line about further racers disappears with the rows.
    RosterRacerCount = RosterFirstVisible = 0;
    IZvkBoardHost& Host = Model->GetHost();
    if (!Host.HasServerRoster())
        return;
    // A reference into the host, and the layout's results are positions in it, so the roster must
    // not change until this method returns.
    const std::vector<FZvkLobbyPlayer>& Players = Host.GetRoster();
    std::vector<FZvkRosterEntry> Entries;
    Entries.reserve(Players.size());
    // One entry for each player in the same order, so that a position in the layout is also a
    // position in Players.
    for (const FZvkLobbyPlayer& P : Players)
        Entries.push_back({P.Id, P.Name, P.Fingerprint, P.bSpectating, Host.PresentsShow(P.Id)});
    const FZvkRosterLayout Layout = ZvkLayOutRoster(Entries, Model->PickedRacerId);
    // An empty PickedId drops the model's pick before the rows below compare themselves with it,
    // and before the join prompt reads it again.
    if (Layout.PickedId.empty())
        Model->PickedRacerId.clear();
    RosterRacerCount = static_cast<int32_t>(Layout.Racers.size());
    RosterFirstVisible = Layout.FirstVisible;
    const std::string OwnId = Host.GetOwnRosterId();
    const std::string Course = Host.GetCourseId();
    const FWeakModel Weak = Model;
    // One's own ping is the client's own measure once it has one.
    const int32_t OwnPing = Host.GetOwnPingMs();
    // A negative own ping means there is no measure, and the roster's value is used. With 23
    // measured and 40 in the roster, one's own row shows 23; with -1 it shows 40.
    const auto PingOf = [&](const FZvkLobbyPlayer& P) { return OwnPing >= 0 && ZvkSameRacerId(P.Id, OwnId) ? OwnPing : P.PingMs; };
    // The layout gives a positive ordinal where a number is to be added: an ordinal of 2 makes the
    // name "Name (2)". With 0 the name stands alone.
    const auto NameFor = [&](int32_t Index) {
        std::string Text = ZvkStripNameCodes(Players[static_cast<size_t>(Index)].Name);
        if (Layout.Ordinals[static_cast<size_t>(Index)] > 0)
            Text += " (" + std::to_string(Layout.Ordinals[static_cast<size_t>(Index)]) + ")";
        return Text;
    };
    // Wraps a row so that it knows whose name it carries. One's own row passes neither fingerprint
    // nor name.
    const auto Hit = [&](int32_t Index, std::shared_ptr<hv::Widget> Content) {
        const FZvkLobbyPlayer& P = Players[static_cast<size_t>(Index)];
        const bool bLocal = ZvkSameRacerId(P.Id, OwnId);
        // A name borne by two or more players cannot tell which is meant, so it is held back; the
        // fingerprint is still passed.
        const bool bUnique = Layout.NameCounts[static_cast<size_t>(Index)] < 2;
        return MakeNameHit(Weak, bLocal ? std::string() : P.Fingerprint, bLocal || !bUnique ? std::string() : P.Name, std::move(Content));
    };
    // At counts racers in layout order and covers just the visible window: from 3 with 8 visible,
    // it runs 3 to 10.
    for (int32_t At = Layout.FirstVisible; At < Layout.FirstVisible + Layout.VisibleCount; ++At)
    {
        // Turns the place among the racers into the place in the roster; Ordinals and NameCounts
        // are read with the latter.
        const int32_t Index = Layout.Racers[static_cast<size_t>(At)];
        const FZvkLobbyPlayer& P = Players[static_cast<size_t>(Index)];
        const std::string T = IdTail(P.Id);
        // The test for an empty pick keeps a player with an empty id from showing as picked when
        // nobody is.
        const bool bPicked = ZvkSameRacerId(P.Id, Model->PickedRacerId) && !Model->PickedRacerId.empty();
        const bool bLocal = ZvkSameRacerId(P.Id, OwnId);
        auto Cells = hv::MakeWidget<hv::HorizontalBox>();
        // Adds a cell to the right of those before it, so the calls below must keep the header's
        // order and widths. The padding lies inside the width: the 84 wide ping column leaves 60
        // for its text.
        const auto Cell = [&](std::shared_ptr<hv::Widget> Content, float Width, hv::HAlign Align, const std::string& Prefix) {
            auto Made = Box(std::move(Content), Width, -1.0f, Prefix + T);
            Made->Padding = hv::UiMargin(12.0f, 0.0f, 12.0f, 0.0f);
            Made->HorizontalAlignment = Align;
            Made->VerticalAlignment = hv::VAlign::Center;
            Cells->AddSlot(Made);
        };
        const int32_t Ping = PingOf(P);
        Cell(BoardText(Ping < 0 ? std::string("-") : std::to_string(Ping), 19.8f, false, ZvkBoardPingColor(Ping)), 84.0f,
             hv::HAlign::Right, "RacerPing_");
        auto Name = BoardText(NameFor(Index), 19.8f, false, ZvkBoardTextColor());
        Name->bEllipsisOnOverflow = true;
        Cell(Name, 256.0f, hv::HAlign::Left, "RacerName_");
        const bool bPresents = Host.PresentsShow(P.Id);
        // An empty course is read as the course the host is on, so such a racer shows this map's
        // name and is not marked as elsewhere.
        const std::string Where = ZvkCourseDisplayName(P.Course.empty() ? Course : P.Course);
        const bool bElsewhere = !P.Course.empty() && !hv::ZvkEqualsIgnoreCase(P.Course, Course);
        auto MapText = bPresents ? BoardText("\xE2\x96\xB6 presenting a demo \xC2\xB7 " + Where, 19.8f, false, ZvkBoardPinkColor())
                                 : BoardText(Where, 19.8f, false, bElsewhere ? ZvkBoardGoldColor() : ZvkBoardTextColor());
        MapText->bEllipsisOnOverflow = true;
        Cell(MapText, 256.0f, hv::HAlign::Left, "RacerStatus_");
        const std::string Style = P.Mode.empty() ? std::string("-") : ZvkReplaceStyleNamesForDisplay(P.Mode);
        std::string StyleText = Style;
        // Each modifier follows the style in capitals after a space, so a chip key "rl" adds "
        // RL".
        for (const std::string& Chip : ZvkModifierChipKeys(P.Loadout))
            StyleText += " " + Upper(Chip);
        Cell(BoardText(StyleText, 19.8f, false, P.Mode.empty() ? ZvkBoardMutedColor() : ZvkBoardStyleColor(P.Mode)), 172.0f, hv::HAlign::Left,
             "RacerStyle_");
        // Left blank while the player presents a demo, and for a best of 0 or less, which counts
        // as no time.
        Cell(BoardText(!bPresents && P.BestSeconds > 0.0 ? ZvkFormatBoardTime(P.BestSeconds) : std::string(), 19.8f, false, ZvkBoardTextColor()),
             148.0f, hv::HAlign::Right, "RacerBest_");
        std::string Start;
        std::string Top;
        Model->GetRacerSpeeds(P, Layout.NameCounts[static_cast<size_t>(Index)], Start, Top);
        Cell(BoardText(Start, 19.8f, false, ZvkBoardTextColor()), 152.0f, hv::HAlign::Right, "RacerStart_");
        Cell(BoardText(Top, 19.8f, false, ZvkBoardTextColor()), 156.0f, hv::HAlign::Right, "RacerTop_");
        // Being picked wins over being one's own row, and that wins over the stripes. The stripe
        // goes by the place in the whole list, so a racer keeps its shade when the window moves.
        const hv::LinearColor Back = bPicked ? ZvkBoardPickedRowColor()
                                     : bLocal ? ZvkBoardOwnRowColor()
                                     : (At % 2) ? ZvkBoardOddRowColor()
                                                : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
        // The order of nesting matters: the ground inside takes left clicks, and other buttons
        // pass outward to the name hit around the row.
        auto Row = Box(RowBackground(Weak, P.Id, Cells, Back, 0.0f), -1.0f, 34.0f, "RacerRow_" + T);
        Row->ToolTipText = IdentityLine(Weak, P.Id);
        RosterRows->AddSlot(Hit(Index, Row));
    }
    if (Layout.Racers.empty())
    {
        auto Nobody = Box(BoardText(std::string("Nobody is racing right now"), 19.8f, false, ZvkBoardMutedColor()), -1.0f, 34.0f, "RosterNobodyRacing");
        // 96 is the ping column's 84 plus the 12 of cell padding, so the text starts where the
        // names do.
        Nobody->Padding = hv::UiMargin(96.0f, 0.0f, 0.0f, 0.0f);
        Nobody->VerticalAlignment = hv::VAlign::Center;
        RosterRows->AddSlot(Nobody);
    }
    // The label is added again at each rebuild, since clearing the strip removed it too.
    SpectatorStrip->AddSlot(BoardText(std::string("Spectators"), 20.0f, false, ZvkBoardSkyColor())).Align(hv::HAlign::Left, hv::VAlign::Center);
    if (Layout.Spectators.empty())
        SpectatorStrip->AddSlot(Box(BoardText(std::string("nobody"), 20.0f, false, ZvkBoardMutedColor()), -1.0f, -1.0f, "SpectatorsEmpty"))
            .Pad({8.0f, 0.0f, 0.0f, 0.0f})
            .Align(hv::HAlign::Left, hv::VAlign::Center);
    for (const int32_t Index : Layout.Spectators)
    {
        const FZvkLobbyPlayer& Q = Players[static_cast<size_t>(Index)];
        const std::string T = IdTail(Q.Id);
        const bool bPicked = ZvkSameRacerId(Q.Id, Model->PickedRacerId) && !Model->PickedRacerId.empty();
        auto Chip = hv::MakeWidget<hv::HorizontalBox>();
        Chip->AddSlot(BoardText(NameFor(Index), 21.0f, false, ZvkBoardTextColor())).Align(hv::HAlign::Left, hv::VAlign::Center);
        const int32_t Ping = PingOf(Q);
        Chip->AddSlot(Box(BoardText(Ping < 0 ? std::string("-") : std::to_string(Ping), 17.0f, false, ZvkBoardPingColor(Ping)), -1.0f,
                          -1.0f, "SpectatorPing_" + T))
            .Pad({6.0f, 2.0f, 0.0f, 0.0f})
            .Align(hv::HAlign::Left, hv::VAlign::Center);
        // The same order of precedence as in the racer rows, without stripes.
        const hv::LinearColor Back = bPicked                          ? ZvkBoardPickedRowColor()
                                     : ZvkSameRacerId(Q.Id, OwnId) ? ZvkBoardOwnRowColor()
                                                                      : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
        // The inset lies inside the ground, so the side margins of the chip are clickable and
        // tinted as well.
        auto Chip6 = Box(Chip, -1.0f, -1.0f);
        Chip6->Padding = hv::UiMargin(6.0f, 0.0f, 6.0f, 0.0f);
        auto Framed = Box(RowBackground(Weak, Q.Id, Chip6, Back, 4.0f), -1.0f, 25.0f, "SpectatorChip_" + T);
        Framed->ToolTipText = IdentityLine(Weak, Q.Id);
        SpectatorStrip->AddSlot(Hit(Index, Framed)).Pad({8.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    }
}

// Draws one page of the board in two columns. bRankRowsShown is set to true after every row of the
// page has been read; each earlier return leaves the empty text up.
void SZvkScoreboard::RebuildRankRows()
{
    SeenRankings = Model->RankingsRevision;
    LeaderRows->ClearChildren();
    bRankRowsShown = false;
    FZvkBoardModel& M = *Model;
    // Two columns share a page, so 10 rows per column make 20 per page. The lower bound of 1 keeps
    // a page from being empty before RowsPerColumn has a useful value.
    const int32_t PerPage = std::max(1, 2 * M.RowsPerColumn);
    // The corrected page is written back to the model, so a board that got shorter does not leave
    // it past the end. std::clamp needs its bounds in order, so this relies on a page count of at
    // least 1.
    M.BoardPage = std::clamp(M.BoardPage, 0, M.GetBoardPageCount() - 1);
    const int32_t First = M.BoardPage * PerPage;
    // The last page may be short: with 45 rows and 20 per page, page 2 starts at 40 and has 5.
    // With no rows at all the count is 0.
    const int32_t Count = std::min(M.GetBoardRowCount() - First, PerPage);
    if (Count < 1)
        return;
    // All rows are read before any widget is made, so one that is missing leaves the panel with
    // its text and not with half a page.
    std::vector<FZvkShownBoardRow> Rows(static_cast<size_t>(Count));
    for (int32_t Index = 0; Index < Count; ++Index)
        if (!M.GetBoardRow(First + Index, Rows[static_cast<size_t>(Index)]))
            return;
    bRankRowsShown = true;
    const int32_t Own = M.GetOwnRowIndex();
    // Rounded up, so the left column takes the odd row: 5 rows are split into 3 and 2.
    const int32_t Half = (Count + 1) / 2;
    const FWeakModel Weak = Model;
    for (int32_t Column = 0; Column < 2; ++Column)
    {
        auto Lines = hv::MakeWidget<hv::VerticalBox>();
        Lines->Tag = "BoardRankCol" + std::to_string(Column);
        // The second test ends a shorter right column. With 5 rows and a half of 3, column 1 draws
        // page rows 3 and 4 and stops at 5.
        for (int32_t J = 0; J < Half && J + Column * Half < Count; ++J)
        {
            // Index counts over the whole board, as the own row index and the tags do, while Rows
            // starts at 0 on each page. The place shown is the row's own Rank, not this index.
            const int32_t Index = First + J + Column * Half;
            const FZvkShownBoardRow& Row = Rows[static_cast<size_t>(J + Column * Half)];
            const int32_t Place = Row.Rank;
            // Striped by the row within its column, so that rows side by side have the same shade.
            const hv::LinearColor Back = Index == Own ? ZvkBoardOwnRowColor() : (J % 2) ? ZvkBoardOddRowColor() : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
            auto Cells = hv::MakeWidget<hv::HorizontalBox>();
            Cells->AddSlot(Box(BoardText(PlaceText(Place), 18.9f, Place <= 3, PlaceColor(Place)), 76.0f, -1.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
            Cells->AddSlot(Box(BoardText(ZvkFormatBoardTime(Row.Seconds), 18.9f, false, ZvkBoardTextColor(), "RankTime_" + std::to_string(Index + 1)),
                               128.0f, -1.0f))
                .Align(hv::HAlign::Left, hv::VAlign::Center);
            // The name takes what is left of the 600 wide column: less 24 of padding, 76 for the
            // place and 128 for the time, that is 372. Longer names end in an ellipsis.
            auto Name = BoardText(ZvkStripNameCodes(Row.Player), 18.9f, false, ZvkBoardTextColor(), "RankName_" + std::to_string(Index + 1));
            Name->bEllipsisOnOverflow = true;
            Cells->AddSlot(Name).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
            auto Line = Box(Tinted(Cells, Back, {12.0f, 0.0f, 12.0f, 0.0f}), -1.0f, 26.0f, "RankPlace_" + std::to_string(Index + 1));
            // A fixed text made at the rebuild, unlike the roster's tooltips, which are read when
            // needed.
            Line->ToolTipText = ZvkRankRowTip(Row, M.GetHost().GetRacedBoard().Style);
            const bool bOwnRow = Index == Own;
            // A row's own fingerprint names its racer even when they are not here.
            const std::string Print = !bOwnRow && ZvkIsFingerprint(Row.IdentityKey) ? Row.IdentityKey : std::string();
            Lines->AddSlot(MakeNameHit(Weak, Print, bOwnRow ? std::string() : Row.Player, Line));
        }
        // Two columns of 600 with a gap of 8 make 1208; the 8 of padding on each side brings that
        // to 1224, inside the frame's 1240.
        LeaderRows->AddSlot(Box(Lines, 600.0f, -1.0f)).Pad({Column == 1 ? 8.0f : 0.0f, 0.0f, 0.0f, 0.0f});
    }
}

// Hands over a way to find the host instead of the host itself, so a hit that outlives the model
// gets null. The pointer returned is raw and the lock ends with the call, so it is meant to be
// used at once and not stored.
std::shared_ptr<SZvkNameHit> SZvkScoreboard::MakeNameHit(std::weak_ptr<FZvkBoardModel> Weak, const std::string& Fingerprint, const std::string& Name,
                                                         std::shared_ptr<hv::Widget> Content)
{
    return ZvkMakeNameHit(
        [Weak]() -> IZvkNameHitHost*
        {
            const auto M = Weak.lock();
            return M ? &M->GetHost() : nullptr;
        },
        Fingerprint, Name, std::move(Content));
}
