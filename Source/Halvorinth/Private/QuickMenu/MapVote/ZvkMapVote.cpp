/*
 * Draws the map vote as a grid of cards over a dimmed screen and turns keys and clicks into picks.
 * Refresh reads the vote from a weakly held host and rebuilds the cards only when the vote's
 * signature changes. Counts, clock, status text and the own pick are bound to getters that read
 * the vote again, so they move without a rebuild. Picks go to the host, never straight into the
 * vote state. A static registrar offers the overlay's factory to callers that know only the view
 * interface.
 */
#include "Game/QuickMenu/Public/ZvkMapVote.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"

#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Layout is done in units of this fixed canvas, which a scale box then fits to the screen. On 1920
// x 1080 one unit is 1.2 pixels.
constexpr float CanvasWidth = 1600.0f;
constexpr float CanvasHeight = 900.0f;
constexpr float CardGap = 18.0f;
constexpr float TitleStripHeight = 51.0f;

const char* const Ink = "#eaf4f9";
const char* const Soft = "#97adbb";
const char* const Glow = "#8ce9ee";
const char* const Plate = "#040a12";

hv::LinearColor Css(const char* Text, float Alpha = 1.0f)
{
    // Widgets take colours as the screen shows them.
    hv::LinearColor Color = ZvkUiDisplayColor(ZvkCachedCssColor(Text));
    // Multiplies instead of replacing, so an alpha in the colour text itself still counts.
    Color.A *= Alpha;
    return Color;
}

bool SameIgnoringCase(std::string_view A, std::string_view B)
{
    // The sizes must be compared first, because std::equal reads as many characters from B as A
    // has. Only ASCII letters are folded.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
               return Lower(X) == Lower(Y);
           });
}

std::string Indexed(const char* Prefix, int32_t Index)
{
    return std::string(Prefix) + std::to_string(Index);
}

// The classic faces are not shipped with this build: both roles take the
// interface font in bold.
hv::UiFontSpec VoteFont(float Size)
{
    return ZvkUiWidgetFont(Size, true);
}

std::shared_ptr<hv::TextBlock> Text(hv::Attribute<std::string> Content, float Size, hv::Attribute<hv::LinearColor> Color, std::string Tag = {})
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Content));
    Block->Font = VoteFont(Size);
    Block->ColorAndOpacity = std::move(Color);
    Block->Tag = std::move(Tag);
    return Block;
}

// A plain coloured box: the background is white so that the tint alone decides the colour, and the
// tint may be bound to change live.
std::shared_ptr<hv::Border> Fill(hv::Attribute<hv::LinearColor> Color, std::shared_ptr<hv::Widget> Content, hv::UiMargin Padding = {},
                                 std::string Tag = {})
{
    auto Made = hv::MakeWidget<hv::Border>(std::move(Content));
    Made->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Made->BackgroundTint = std::move(Color);
    Made->Padding = Padding;
    Made->Tag = std::move(Tag);
    return Made;
}

std::shared_ptr<hv::Widget> Badge(const std::string& Label, hv::LinearColor FillColor, hv::LinearColor TextColor, std::string Tag = {})
{
    return Fill(FillColor, Text(Label, 12.0f, TextColor), {8.0f, 3.0f, 8.0f, 3.0f}, std::move(Tag));
}

const char* KeyLabel(int32_t Option)
{
    // Must stay in step with the tables in ZvkVoteKeyIndex: index 9 is the "0" key and index 10
    // the minus.
    static const char* const Labels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-"};
    return Option >= 0 && Option < 11 ? Labels[Option] : nullptr;
}

// The card's button, once it exists, for its hover and press colours.
struct FCardButton
{
    // Weak, because the button owns the frame and the frame's colour binding owns this holder. A
    // strong pointer would close the circle and none of them would ever be freed.
    std::weak_ptr<hv::Button> Button;
    hv::ButtonState State() const
    {
        const auto Live = Button.lock();
        return Live ? Live->GetState() : hv::ButtonState::Normal;
    }
};

FZvkMapVoteMaker& RegisteredMaker()
{
    // A function-local static is ready on the first call, so a registrar may run during static
    // initialisation whatever the order of the source files.
    static FZvkMapVoteMaker Maker = nullptr;
    return Maker;
}

std::shared_ptr<IZvkMapVoteView> MakeMapVote(std::weak_ptr<IZvkMapVoteHost> Host)
{
    return SZvkMapVote::Make(std::move(Host));
}

// Constructing this object is what registers the overlay; nothing needs to refer to it by name.
const FZvkMapVoteMakerRegistrar GMapVoteMaker(&MakeMapVote);
}

FZvkMapVoteMaker ZvkGetMapVoteMaker()
{
    // Null until a registrar has run. If several run, the last one wins.
    return RegisteredMaker();
}

FZvkMapVoteMakerRegistrar::FZvkMapVoteMakerRegistrar(FZvkMapVoteMaker Maker)
{
    RegisteredMaker() = Maker;
}

// Picks columns, rows and card size for a number of options, so that the cards fit an area of 1440
// x 405 canvas units.
FZvkMapVoteGrid ZvkMapVoteGrid(int32_t Options)
{
    FZvkMapVoteGrid Grid;
    // Zero or negative counts are laid out as one card, which also keeps the column count from
    // being a zero divisor.
    const int32_t N = std::max(Options, 1);
    Grid.Columns = N <= 5 ? N : std::min((N + 1) / 2, 6);
    // Division rounded up: 7 options in 4 columns give (7 + 3) / 4 = 2 rows.
    Grid.Rows = std::max((N + Grid.Columns - 1) / Grid.Columns, 1);
    const float C = float(Grid.Columns);
    const float R = float(Grid.Rows);
    // What is left of the width after the gaps, shared out: five columns give (1440 - 72) / 5 =
    // 273.6.
    const float ByWidth = (1440.0f - CardGap * (C - 1.0f)) / C;
    // The height left for a picture in each row, turned into a 16:9 width. Two rows give ((405 -
    // 18) / 2 - 58) x 1.7778 = 240.9.
    const float ByHeight = ((405.0f - CardGap * (R - 1.0f)) / R - 58.0f) * 1.7777778f;
    // Rounding down keeps a full row within its share of the width; rounding up could push it
    // past.
    Grid.CardWidth = std::floor(std::min({ByWidth, 300.0f, ByHeight}));
    // Nine sixteenths of the width, rounded to the nearest unit: 273 gives 153.6 and so 154.
    Grid.PictureHeight = std::floor(Grid.CardWidth * 0.5625f + 0.5f);
    return Grid;
}

bool ZvkIsRandomVoteOption(std::string_view Option)
{
    return SameIgnoringCase(Option, "random");
}

std::string ZvkVoteCardTitle(const FZvkMapVoteState& Vote, int32_t Option)
{
    // An index outside the options gives an empty title, so callers need not check it first.
    if (Option < 0 || size_t(Option) >= Vote.Options.size())
        return {};
    const std::string& Course = Vote.Options[size_t(Option)];
    return ZvkIsRandomVoteOption(Course) ? std::string("Random Map") : ZvkVoteOptionTitle(Vote, Course);
}

int32_t ZvkVoteKeyIndex(std::string_view Key)
{
    static const char* const Digits[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Zero", "Hyphen"};
    static const char* const Pad[] = {"NumPadOne", "NumPadTwo",   "NumPadThree", "NumPadFour", "NumPadFive", "NumPadSix",
                                      "NumPadSeven", "NumPadEight", "NumPadNine",  "NumPadZero", "Subtract"};
    // The number row and the keypad share one index, so both name the same card. The index says
    // nothing about how many cards the vote has.
    for (int32_t Index = 0; Index < 11; ++Index)
        if (Key == Digits[Index] || Key == Pad[Index])
            return Index;
    return -1;
}

SZvkMapVote::SZvkMapVote(std::weak_ptr<IZvkMapVoteHost> InHost) : Host(std::move(InHost))
{
    Tag = "MapVote";
}

std::shared_ptr<SZvkMapVote> SZvkMapVote::Make(std::weak_ptr<IZvkMapVoteHost> Host)
{
    auto Made = hv::MakeWidget<SZvkMapVote>(std::move(Host));
    // A separate step because Construct calls shared_from_this, which works only once a shared
    // pointer owns the widget. Create the overlay through Make for that reason.
    Made->Construct();
    return Made;
}

void SZvkMapVote::Construct()
{
    // Must exist before the Refresh at the end of Construct, which fills or empties it.
    ContentBox = hv::MakeWidget<hv::SizeBox>();
    auto Canvas = ZvkSizedBox(ContentBox, CanvasWidth, CanvasHeight);
    auto Scale = hv::MakeWidget<hv::ScaleBox>(Canvas);
    Scale->Stretching = hv::Stretch::ScaleToFit;
    // The dim is a layer of its own: a border's tint would fade the cards too.
    auto Layers = hv::MakeWidget<hv::Overlay>();
    // Lies outside the scale box, so the dim is not tied to the canvas's 16:9 shape.
    Layers->AddSlot(Fill(Css("#03080e", 0.74f), nullptr, {}, "MapVoteBackdrop"));
    Layers->AddSlot(Scale);
    SetContent(Layers);
    // Weak, since the binding is stored in the widget itself and a strong pointer would keep the
    // overlay alive for good.
    const std::weak_ptr<SZvkMapVote> Self = std::static_pointer_cast<SZvkMapVote>(shared_from_this());
    VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Live = Self.lock();
        return Live && Live->bShown ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    Refresh();
}

// The pointer is borrowed from the host. Callers read it afresh for each question and never store
// it, because the host may go or change its vote in between.
const FZvkMapVoteState* SZvkMapVote::ReadVote() const
{
    const auto Live = Host.lock();
    return Live ? Live->GetMapVote() : nullptr;
}

// Brings the card tree in line with the vote. It can be called as often as wished: with an
// unchanged signature it builds nothing.
void SZvkMapVote::Refresh()
{
    const FZvkMapVoteState* Vote = ReadVote();
    if (!Vote || Vote->Phase != 2 || Vote->Options.empty())
    {
        bShown = false;
        ContentBox->SetContent(nullptr);
        // Without this, the same vote coming back would match the old signature and leave the
        // emptied box empty.
        Signature.clear();
        return;
    }
    bShown = true;
    std::string Options;
    for (const std::string& Option : Vote->Options)
        Options += (Options.empty() ? "" : ",") + Option;
    // The signature holds what decides the set of cards, for example "8|2|hv_a,hv_b|" followed by
    // the winner and the next map. Counts and the own pick are left out because bindings follow
    // them. Titles are left out as well, so a new title alone shows at the next rebuild.
    const std::string Made = std::to_string(Vote->Id) + "|" + std::to_string(Vote->Phase) + "|" + Options + "|" + std::to_string(Vote->Winner) + "|" + Vote->Next;
    if (SameIgnoringCase(Made, Signature))
        return;
    Signature = Made;
    ContentBox->SetContent(BuildBody(*Vote));
    ++BuildCount;
}

std::string SZvkMapVote::GetStatusText() const
{
    const FZvkMapVoteState* Vote = ReadVote();
    if (!Vote)
        return {};
    // A negative or out-of-range pick counts as no pick and falls through to the hint.
    if (Vote->MyPick >= 0 && size_t(Vote->MyPick) < Vote->Options.size())
        return "Your vote: " + ZvkVoteCardTitle(*Vote, Vote->MyPick) + ". You can change it.";
    return "Click a card or press its number. You can change your vote.";
}

std::string SZvkMapVote::GetClockText() const
{
    const FZvkMapVoteState* Vote = ReadVote();
    const auto Live = Host.lock();
    if (!Vote || !Live)
        return "0";
    // Rounded up, so 0.2 s still shows 1 and a vote that can still be joined does not read 0.
    return std::to_string(static_cast<long long>(std::ceil(Vote->SecondsLeftAt(Live->Now()))));
}

hv::LinearColor SZvkMapVote::GetClockColor() const
{
    const FZvkMapVoteState* Vote = ReadVote();
    const auto Live = Host.lock();
    // Uses the unrounded time, which agrees with the rounded text: 5.01 s shows a calm 6 and 5.0 s
    // a warm 5.
    if (Vote && Live && Vote->SecondsLeftAt(Live->Now()) <= 5.0)
        return Css("#ffb84d");
    return Css(Glow);
}

int32_t SZvkMapVote::GetCount(int32_t Option) const
{
    const FZvkMapVoteState* Vote = ReadVote();
    // The list of counts may be shorter than the options; a card without an entry shows zero.
    if (!Vote || Option < 0 || size_t(Option) >= Vote->Votes.size())
        return 0;
    return Vote->Votes[size_t(Option)];
}

bool SZvkMapVote::IsOwnPick(int32_t Option) const
{
    const FZvkMapVoteState* Vote = ReadVote();
    return Vote && Vote->MyPick == Option;
}

// Keys are tried in a fixed order: Escape, the chat bindings, then the cards. A digit bound to
// chat therefore opens chat and picks nothing.
hv::Reply SZvkMapVote::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    const auto Live = Host.lock();
    if (!Live)
        return hv::Reply::Unhandled();
    if (Event.Key == "Escape")
    {
        Live->OpenQuickMenu();
        return hv::Reply::Handled();
    }
    if (const std::optional<std::string> Action = Live->FindActionForKey(Event.Key); Action && (*Action == "Chat" || *Action == "QuickChat"))
    {
        Live->OpenChat(*Action == "QuickChat");
        return hv::Reply::Handled();
    }
    // Not compared with the number of options: "Nine" in a vote of three still reaches the host as
    // 8.
    const int32_t Card = ZvkVoteKeyIndex(Event.Key);
    if (Card < 0)
        return hv::Reply::Unhandled();
    // A held key picks once.
    if (!Event.bRepeat)
        Live->PickOption(Card);
    // Repeats of a held card key are swallowed too, so they do not travel on to other widgets.
    return hv::Reply::Handled();
}

std::shared_ptr<hv::Widget> SZvkMapVote::BuildBody(const FZvkMapVoteState& Vote)
{
    // The bindings below live inside the overlay's own tree, so they hold it weakly and fall back
    // to plain values once it is gone.
    const std::weak_ptr<SZvkMapVote> Self = std::static_pointer_cast<SZvkMapVote>(shared_from_this());
    auto Body = hv::MakeWidget<hv::VerticalBox>();

    auto Titles = hv::MakeWidget<hv::VerticalBox>();
    Titles->AddSlot(Text(std::string("VOTE FOR THE NEXT MAP"), 38.0f, Css(Ink), "MapVoteHeader"));
    Titles->AddSlot(Text(hv::Attribute<std::string>::Bind([Self] {
                             const auto Live = Self.lock();
                             return Live ? Live->GetStatusText() : std::string();
                         }),
                         17.0f, Css(Soft), "MapVoteNote"))
        .Pad({0.0f, 8.0f, 0.0f, 0.0f});
    auto Clock = hv::MakeWidget<hv::VerticalBox>();
    Clock->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    Clock->AddSlot(Text(hv::Attribute<std::string>::Bind([Self] {
                            const auto Live = Self.lock();
                            return Live ? Live->GetClockText() : std::string("0");
                        }),
                        60.0f, hv::Attribute<hv::LinearColor>::Bind([Self] {
                            const auto Live = Self.lock();
                            return Live ? Live->GetClockColor() : Css(Glow);
                        }),
                        "MapVoteClock"))
        .Align(hv::HAlign::Right, hv::VAlign::Top);
    Clock->AddSlot(Text(std::string("SECONDS LEFT"), 12.0f, Css(Soft))).Align(hv::HAlign::Right, hv::VAlign::Top);
    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    Header->AddSlot(Titles).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Header->AddSlot(Clock).Align(hv::HAlign::Right, hv::VAlign::Center);
    Body->AddSlot(ZvkSizedBox(Header, -1.0f, 101.0f)).Pad({80.0f, 36.0f, 80.0f, 0.0f});

    const int32_t N = int32_t(Vote.Options.size());
    const FZvkMapVoteGrid Grid = ZvkMapVoteGrid(N);
    auto Cards = hv::MakeWidget<hv::VerticalBox>();
    Cards->Tag = "MapVoteGrid";
    // Each pass makes one row. With 7 options in 4 columns, the first holds cards 0 to 3 and the
    // second 4 to 6, centred under it.
    for (int32_t First = 0; First < N; First += Grid.Columns)
    {
        auto Row = hv::MakeWidget<hv::HorizontalBox>();
        // Only cards after the first carry a gap on their left, so four cards of 240 make a row of
        // exactly 1014.
        for (int32_t Option = First; Option < std::min(First + Grid.Columns, N); ++Option)
            Row->AddSlot(BuildCard(Vote, Option, Grid.CardWidth, Grid.PictureHeight)).Pad({Option == First ? 0.0f : CardGap, 0.0f, 0.0f, 0.0f});
        Cards->AddSlot(Row).Align(hv::HAlign::Center, hv::VAlign::Top).Pad({0.0f, First == 0 ? 0.0f : CardGap, 0.0f, 0.0f});
    }
    Body->AddSlot(Cards).Align(hv::HAlign::Center, hv::VAlign::Top).Pad({0.0f, 24.0f, 0.0f, 0.0f});
    // An empty box that takes up the spare height and so keeps the footer at the bottom.
    Body->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    auto Footer = Text(std::string("CLICK A CARD OR PRESS ITS KEY   \xC2\xB7   ESC MENU   \xC2\xB7   ENTER CHAT"), 13.0f, Css(Soft), "MapVoteFooter");
    Footer->VisibilityAttr = hv::Visibility::HitTestInvisible;
    Body->AddSlot(Footer).Align(hv::HAlign::Center, hv::VAlign::Top).Pad({0.0f, 0.0f, 0.0f, 30.0f});
    return Body;
}

// Builds one card from the inside out: picture layers, title strip, frame, then the button around
// them. The title, the random look and the download badge are fixed at build time, while the
// count, own pick and hover colours are bound.
std::shared_ptr<hv::Widget> SZvkMapVote::BuildCard(const FZvkMapVoteState& Vote, int32_t Option, float Width, float PictureHeight)
{
    const std::weak_ptr<SZvkMapVote> Self = std::static_pointer_cast<SZvkMapVote>(shared_from_this());
    const std::string& Course = Vote.Options[size_t(Option)];
    const bool bRandom = ZvkIsRandomVoteOption(Course);
    const std::string Title = ZvkVoteCardTitle(Vote, Option);
    // Shared by the hover and frame bindings. It stays empty until the end of the function, and
    // reports the normal state until then.
    auto Held = std::make_shared<FCardButton>();

    auto Picture = hv::MakeWidget<hv::Overlay>();
    // No course pictures ship with this build: every course shows its title
    // on the framed placeholder.
    if (bRandom)
    {
        // The mark follows the picture's height but never drops below 32: a height of 169 gives
        // 74.4, and 65 would give only 28.6.
        auto Mark = Text(std::string("?"), std::max(PictureHeight * 0.44f, 32.0f), Css(Glow));
        Mark->ShadowOffset = {0.0f, 3.0f};
        Mark->ShadowColor = {0.0f, 0.0f, 0.0f, 0.6f};
        auto Random = Fill(Css("#0e2230"), Mark, {0.0f, 22.0f, 0.0f, 0.0f}, Indexed("MapVoteRandom_", Option));
        Picture->AddSlot(Random);
        Random->HorizontalAlignment = hv::HAlign::Center;
        Random->VerticalAlignment = hv::VAlign::Center;
    }
    else
    {
        // Text size follows the card: 300 wide is held to 24, 225 gives 20.5, and 115 is raised to
        // 15.
        auto Name = Text(Title, std::clamp(Width / 11.0f, 15.0f, 24.0f), Css(Soft), Indexed("MapVotePlaceholder_", Option));
        Name->bAutoWrapText = true;
        Name->Justification = hv::TextJustify::Center;
        auto Inner = Fill(Css("#101e2b"), Name, {10.0f, 10.0f, 10.0f, 10.0f});
        Inner->HorizontalAlignment = hv::HAlign::Center;
        Inner->VerticalAlignment = hv::VAlign::Center;
        Picture->AddSlot(Fill(Css("#101e2b"), nullptr));
        // The one-unit padding lets the tint show around the inner box, which draws a thin outline
        // 10 units in from the edge.
        Picture->AddSlot(Fill(Css(Glow, 0.22f), Inner, {1.0f, 1.0f, 1.0f, 1.0f})).Pad({10.0f, 10.0f, 10.0f, 10.0f});
    }
    // Added before the badges, so the hover tint covers the picture but not them.
    auto Hover = Fill(hv::Attribute<hv::LinearColor>::Bind([Held] {
                          switch (Held->State())
                          {
                          case hv::ButtonState::Pressed: return Css(Glow, 0.22f);
                          case hv::ButtonState::Hovered: return Css(Glow, 0.10f);
                          default: return hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
                          }
                      }),
                      nullptr, {}, Indexed("MapVoteHover_", Option));
    Hover->VisibilityAttr = hv::Visibility::HitTestInvisible;
    Picture->AddSlot(Hover);
    // Cards from the twelfth on have no label and get no key badge; they can still be clicked.
    if (const char* Key = KeyLabel(Option))
        Picture->AddSlot(Badge(Key, Css(Plate, 0.88f), Css(Ink), Indexed("MapVoteKey_", Option)))
            .Align(hv::HAlign::Left, hv::VAlign::Top)
            .Pad({8.0f, 8.0f, 8.0f, 8.0f});
    auto CountText = Text(hv::Attribute<std::string>::Bind([Self, Option] {
                              const auto Live = Self.lock();
                              const int32_t Count = Live ? Live->GetCount(Option) : 0;
                              return std::to_string(Count) + (Count == 1 ? " VOTE" : " VOTES");
                          }),
                          12.0f, hv::Attribute<hv::LinearColor>::Bind([Self, Option] {
                              const auto Live = Self.lock();
                              // Uses the same test as the badge's fill below, so dark text appears
                              // only on the bright fill. Change the two together.
                              return Live && Live->GetCount(Option) > 0 ? Css("#08141e") : Css(Soft);
                          }));
    Picture->AddSlot(Fill(hv::Attribute<hv::LinearColor>::Bind([Self, Option] {
                              const auto Live = Self.lock();
                              return Live && Live->GetCount(Option) > 0 ? Css(Glow) : Css(Plate, 0.88f);
                          }),
                          CountText, {8.0f, 3.0f, 8.0f, 3.0f}, Indexed("MapVoteCount_", Option)))
        .Align(hv::HAlign::Right, hv::VAlign::Top)
        .Pad({8.0f, 8.0f, 8.0f, 8.0f});
    // Built for every card and collapsed when it is not the own pick, so a changed vote needs no
    // rebuild.
    auto Mine = hv::MakeWidget<hv::SizeBox>(Badge("YOUR VOTE", Css(Glow), Css("#08141e")));
    Mine->Tag = Indexed("MapVoteMine_", Option);
    Mine->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self, Option] {
        const auto Live = Self.lock();
        return Live && Live->IsOwnPick(Option) ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    });
    Picture->AddSlot(Mine).Align(hv::HAlign::Left, hv::VAlign::Bottom).Pad({8.0f, 8.0f, 8.0f, 8.0f});
    const auto Live = Host.lock();
    // Asked once per build, so the badge stays as it is until the cards are built again.
    if (!bRandom && Live && Live->NeedsCourseDownload(Course))
        Picture->AddSlot(Badge("DOWNLOAD", Css(Plate, 0.88f), Css(Glow), Indexed("MapVoteDownload_", Option)))
            .Align(hv::HAlign::Right, hv::VAlign::Bottom)
            .Pad({8.0f, 8.0f, 8.0f, 8.0f});

    auto TitleText = Text(Title, 18.0f, Css(Ink), Indexed("MapVoteTitle_", Option));
    TitleText->bEllipsisOnOverflow = true;
    auto Strip = Fill(Css("#0c1622", 0.97f), TitleText, {14.0f, 0.0f, 14.0f, 0.0f});
    Strip->VerticalAlignment = hv::VAlign::Center;
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ZvkSizedBox(Picture, -1.0f, PictureHeight));
    Column->AddSlot(ZvkSizedBox(Strip, -1.0f, TitleStripHeight));

    auto Frame = Fill(hv::Attribute<hv::LinearColor>::Bind([Self, Held, Option] {
                          const auto Live = Self.lock();
                          // The own pick comes first, so hovering over the chosen card does not
                          // dim its frame.
                          if (Live && Live->IsOwnPick(Option))
                              return Css(Glow);
                          switch (Held->State())
                          {
                          case hv::ButtonState::Pressed: return Css(Glow);
                          case hv::ButtonState::Hovered: return Css("#62a0aa");
                          default: return Css("#1e2e3c");
                          }
                      }),
                      Column, {3.0f, 3.0f, 3.0f, 3.0f}, Indexed("MapVoteFrame_", Option));
    auto Button = hv::MakeWidget<hv::Button>(Frame);
    Button->Tag = Indexed("MapVoteCard_", Option);
    Button->HorizontalAlignment = hv::HAlign::Fill;
    Button->VerticalAlignment = hv::VAlign::Fill;
    hv::ButtonStyle Style;
    Style.Normal = Style.Disabled = hv::UiBrush::NoDrawing();
    Style.Hovered = hv::UiBrush::Color(Css(Glow, 0.16f));
    Style.Pressed = hv::UiBrush::Color(Css(Glow, 0.28f));
    // Equal padding in both states keeps the card from shifting while it is pressed.
    Style.NormalPadding = Style.PressedPadding = {};
    Button->Style = Style;
    // A click goes to the host's PickOption just as a key does, and does nothing once the host is
    // gone.
    const std::weak_ptr<IZvkMapVoteHost> Weak = Host;
    Button->OnClicked = [Weak, Option] {
        if (const auto Target = Weak.lock())
            Target->PickOption(Option);
    };
    // Possible only now: the button needs the finished frame as its content, and the frame's
    // colour binding needs the button.
    Held->Button = Button;
    return ZvkSizedBox(Button, Width, -1.0f);
}
