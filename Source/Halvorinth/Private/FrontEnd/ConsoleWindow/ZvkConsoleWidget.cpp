/*
 * Builds the console's window and runs its height, its slide and its focus. Make creates the
 * widget and then calls Build, which puts the framed screen and the resize edge into one sliding
 * box. Open and BeginClose only set the state and a slide target; Tick moves ShownAmount towards
 * it, and the box's bound transform turns that into an offset. The height is kept as a fraction of
 * the available height, changes live during a drag and is written to the profile on commit.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWidget.h"

#include "Game/Console/Public/ZvkConsoleHeight.h"
#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleInputRules.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleResizeEdge.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiScrollBar.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkScrollBar.h"

#include <algorithm>
#include <cmath>

namespace
{
// Heights before the console is first arranged refer to this.
constexpr float UnarrangedHeight = 1080.0f;
constexpr float SmallestPixelHeight = 160.0f;
// The view keeps this much below a full-height console.
constexpr float ViewMargin = 40.0f;
// Seconds a full slide takes.
constexpr double SlideSeconds = 0.21;
constexpr float RowHeight = 26.88f;

std::shared_ptr<hv::SizeBox> TaggedBox(std::shared_ptr<hv::Widget> Content, std::string Tag)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->Tag = std::move(Tag);
    return Box;
}
}

std::shared_ptr<hv::TextBlock> ZvkMakeConsoleText(hv::Attribute<std::string> Text, float Pixels, const hv::LinearColor& Color)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Font = ZvkToWidgetFont(FZvkUiStyle::ConsoleFont(Pixels));
    Block->ColorAndOpacity = ZvkUiDisplayColor(Color);
    return Block;
}

SZvkConsole::SZvkConsole(std::weak_ptr<IZvkConsoleWindowPawn> InPawn) : Pawn(std::move(InPawn))
{
    Tag = "GameConsole";
    VerticalAlignment = hv::VAlign::Top;
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    // Without a live pawn there is no profile to read, so the default height is used.
    HeightFraction = Owner ? ZvkReadConsoleHeight(Owner->GetProfileDir()) : ZvkDefaultConsoleHeight;
    SavedHeightFraction = HeightFraction;
}

std::shared_ptr<SZvkConsole> SZvkConsole::Make(std::weak_ptr<IZvkConsoleWindowPawn> Pawn)
{
    // Building is a second step because Build calls shared_from_this, which works only once a
    // shared pointer owns the widget. Create consoles through here, or they stay empty.
    auto Made = hv::MakeWidget<SZvkConsole>(std::move(Pawn));
    Made->Build();
    return Made;
}

void SZvkConsole::Build()
{
    // The bindings below are stored in widgets the console owns, so they hold it weakly to avoid a
    // cycle, and each falls back to an empty or zero value once it is gone.
    const std::weak_ptr<SZvkConsole> Self = std::static_pointer_cast<SZvkConsole>(shared_from_this());
    auto Keys = ZvkMakeText(std::string("Tab completes"), 13.0f, false, "Ink");
    Keys->Tag = "ConsoleKeys";
    Keys->ToolTipText = std::string("UP/DOWN history   PGUP/PGDN scroll   END latest   ESC close");
    std::vector<FZvkStatusField> Fields(3);
    Fields[0].Widget = Keys;
    Fields[0].Fill = true;
    Fields[1].Text = hv::Attribute<std::string>::Bind([Self] { const auto Console = Self.lock(); return Console ? Console->GetCountText() : std::string(); });
    Fields[1].Tag = "ConsoleCount";
    Fields[2].Text = hv::Attribute<std::string>::Bind([Self] { const auto Console = Self.lock(); return Console ? Console->GetStateText() : std::string(); });
    Fields[2].Tag = "ConsoleState";

    SZvkWindow::FArguments Window;
    Window.WindowId = "Win.Console";
    Window.Icon = std::string("term");
    Window.Title = std::string("Halvorinth Console");
    Window.CanMove = false;
    Window.ShowMinimize = false;
    Window.ShowMaximize = false;
    Window.StatusFields = std::move(Fields);
    Window.ShowSizeGrip = false;
    Window.OnClose = [Self] {
        if (const auto Console = Self.lock())
            if (const auto Owner = Console->LivePawn())
                Owner->CloseConsole();
    };
    Window.Content = MakeScreen();

    SZvkConsoleResizeEdge::FArguments Edge;
    Edge.Height = hv::Attribute<float>::Bind([Self] { const auto Console = Self.lock(); return Console ? Console->HeightFraction : 0.0f; });
    // The height of the whole console widget, not of the sliding box, so that a dragged fraction
    // and GetPixelHeight refer to the same length.
    Edge.AvailableHeight =
        hv::Attribute<float>::Bind([Self] { const auto Console = Self.lock(); return Console ? Console->GetLastGeometry().Size.Y : 0.0f; });
    Edge.OnHeightChanged = [Self](float Fraction, bool bCommit) {
        if (const auto Console = Self.lock())
            Console->OnHeightChanged(Fraction, bCommit);
    };

    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(SZvkWindow::Make(std::move(Window)));
    Layers->AddSlot(hv::MakeWidget<SZvkConsoleResizeEdge>(std::move(Edge))).Align(hv::HAlign::Fill, hv::VAlign::Bottom);
    SlideHost = TaggedBox(Layers, "ConsoleSlideHost");
    SlideHost->HeightOverride = hv::Attribute<float>::Bind([Self] { const auto Console = Self.lock(); return Console ? Console->GetPixelHeight() : 0.0f; });
    SlideHost->Transform = hv::Attribute<hv::RenderTransform>::Bind([Self] {
        const auto Console = Self.lock();
        hv::RenderTransform Slid;
        // At 800 high and a ShownAmount of 0.25 the box moves up by 600, leaving its lower 200 in
        // view; at 0 it lies wholly above the top, at 1 in place.
        if (Console)
            Slid.Translation = {0.0f, Console->GetPixelHeight() * (Console->ShownAmount - 1.0f)};
        return Slid;
    });
    SetContent(SlideHost);
    // RebuildLines does nothing without this mark, which stays set if the pawn's console isn't
    // open yet.
    bDirty = true;
    RebuildLines();
}

std::shared_ptr<hv::Widget> SZvkConsole::MakeScreen()
{
    const std::weak_ptr<SZvkConsole> Self = std::static_pointer_cast<SZvkConsole>(shared_from_this());
    LinesBox = hv::MakeWidget<hv::VerticalBox>();
    ScrollBox = hv::MakeWidget<ZvkConsoleImpl::SScrollback>();
    ScrollBox->Tag = "ConsoleScrollback";
    ScrollBox->OnUserScrolled = [Self](float Offset) {
        if (const auto Console = Self.lock())
            Console->OnUserScrolled(Offset);
    };
    // Few rows sit at the bottom of the screen, as in a terminal.
    auto Bottomed = hv::MakeWidget<hv::SizeBox>(LinesBox);
    Bottomed->VerticalAlignment = hv::VAlign::Bottom;
    // At least as high as the view, so that a few rows have spare room above them; once the rows
    // need more, the box grows and the view scrolls.
    Bottomed->MinDesiredHeight = hv::Attribute<float>::Bind([Self] { const auto Console = Self.lock(); return Console ? Console->ScrollBox->GetLastGeometry().Size.Y : 0.0f; });
    ScrollBox->AddSlot(Bottomed);
    auto Bar = ZvkMakeSkinnedScrollBar();
    ScrollBox->SetExternalScrollBar(Bar);

    auto Prompt = ZvkMakeConsoleText(std::string("]"), 24.0f, ZvkConsoleTextColor);
    // ResetEntry swaps the entry inside this holder, so the row around it never has to be rebuilt.
    EntryHolder = hv::MakeWidget<hv::SizeBox>(MakeEntry());
    auto InputLine = hv::MakeWidget<hv::HorizontalBox>();
    InputLine->AddSlot(Prompt).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    InputLine->AddSlot(EntryHolder).Fill();
    auto InputRow = TaggedBox(InputLine, "ConsoleInputRow");
    InputRow->HeightOverride = RowHeight;

    auto Completions = ZvkMakeConsoleText(hv::Attribute<std::string>::Bind([Self] { const auto Console = Self.lock(); return Console ? Console->GetCompletionRowText() : std::string(); }),
                                   24.0f, ZvkConsoleDimColor);
    Completions->Tag = "ConsoleCompletions";
    Completions->bClipToBounds = true;
    auto CompletionRow = TaggedBox(Completions, "ConsoleCompletionRow");
    CompletionRow->HeightOverride = RowHeight;

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ScrollBox).Fill();
    Column->AddSlot(InputRow).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    Column->AddSlot(CompletionRow).Pad({0.0f, 2.0f, 0.0f, 0.0f});
    auto BarBox = hv::MakeWidget<hv::SizeBox>(Bar);
    BarBox->WidthOverride = 18.0f;
    auto Screen = hv::MakeWidget<hv::HorizontalBox>();
    Screen->AddSlot(Column).Fill().Pad({14.0f, 8.0f, 14.0f, 6.0f});
    Screen->AddSlot(BarBox);

    SZvkBevelBox::FArguments Crt;
    Crt.Bevel = uint8_t{6};
    Crt.Fill = FZvkFill(ZvkConsoleScreenFill);
    Crt.Content = Screen;
    auto Box = SZvkBevelBox::Make(std::move(Crt));
    Box->Tag = "ConsoleCrt";
    return Box;
}

bool SZvkConsole::IsPawnConsoleOpen() const
{
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    return Owner && Owner->IsConsoleOpen();
}

float SZvkConsole::GetPixelHeight() const
{
    const float Available = GetLastGeometry().Size.Y;
    if (Available <= 0.0f)
        return HeightFraction * UnarrangedHeight;
    // Of 1000 available, a fraction of 0.5 gives 500, 0.1 is raised to 160 and 1.0 is cut to 960.
    // The upper bound wins: of 150 available, 160 is cut to 110. That bound can lie below the
    // lower one, which std::clamp doesn't allow.
    return std::min(std::max(HeightFraction * Available, SmallestPixelHeight), std::max(Available - ViewMargin, 0.0f));
}

void SZvkConsole::StartSlide(float Target)
{
    // Starts from the amount now shown, so a slide reversed halfway turns round without a jump.
    SlideFrom = ShownAmount;
    SlideTo = Target;
    // Timed from the next frame: a closed console is not ticked.
    SlideStartTime = -1.0;
    bSliding = true;
}

void SZvkConsole::TickSlide(double Now)
{
    if (!bSliding)
        return;
    if (SlideStartTime < 0.0)
        SlideStartTime = Now;
    // The time shrinks with the distance: from 0.5 to 1 takes 0.105 seconds.
    const double Duration = std::fabs(SlideTo - SlideFrom) * SlideSeconds;
    // With motion off, or with no distance to cover, the slide ends in this tick; the second test
    // also avoids a division by zero.
    const double Progress = !ZvkIsUiMotionEnabled() || Duration <= 1e-8 ? 1.0 : std::clamp((Now - SlideStartTime) / Duration, 0.0, 1.0);
    const double Left = 1.0 - Progress;
    // Fast at first, then slowing: at half the time 1 - 0.125, or 87.5 % of the way, is done.
    ShownAmount = SlideFrom + (SlideTo - SlideFrom) * static_cast<float>(1.0 - Left * Left * Left);
    if (Progress >= 1.0)
    {
        // BeginClose sets this flag and it holds until the slide has ended, which is later than
        // bOpen turning false.
        bClosing = false;
        bSliding = false;
    }
}

void SZvkConsole::Tick(const hv::UiGeometry&, double Now, float)
{
    TickSlide(Now);
    // The times are built into the rows, so a changed setting needs new rows; a closed console
    // leaves this until it is open.
    if (bOpen && FZvkUiSettings::Get().Current().bConsoleTimestamps != bRowsShowTimes)
        RefreshLines();
    // Focus lost to the game view comes back to the entry on the next frame.
    hv::UiApp* App = GetApp();
    if (App && bOpen && Entry && !App->GetFocusedWidget() && IsPawnConsoleOpen())
        App->SetKeyboardFocus(Entry);
}

void SZvkConsole::OnHeightChanged(float Fraction, bool bCommit)
{
    // Applied on each move of a drag, so the console follows the pointer; the test below keeps
    // uncommitted or unchanged heights off the disk.
    HeightFraction = Fraction;
    if (!bCommit || std::fabs(Fraction - SavedHeightFraction) <= 1e-8f)
        return;
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    if (!Owner)
        return;
    HeightSaveError.clear();
    // On failure the saved fraction keeps its old value, so the next commit tries again, and the
    // error text makes GetStateText report it.
    if (ZvkWriteConsoleHeight(Owner->GetProfileDir(), Fraction, HeightSaveError))
        SavedHeightFraction = Fraction;
}

void SZvkConsole::SetHeight(float Fraction)
{
    // Both values change together, so the new height counts as saved and committing the same
    // fraction later writes nothing.
    HeightFraction = SavedHeightFraction = Fraction;
    HeightSaveError.clear();
}

std::string SZvkConsole::GetCountText() const
{
    // Takes the place of the line count for as long as the entry is masked.
    if (IsEntryPrivate())
        return "PRIVATE INPUT";
    return std::to_string(VisibleLineCount) + " lines" + (bFollowNewest ? "" : " / scrollback");
}

std::string SZvkConsole::GetStateText() const
{
    if (!HeightSaveError.empty())
        return "Height not saved";
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    return Owner && Owner->IsOnline() ? "Online" : "Local";
}

void SZvkConsole::Open()
{
    // On a console that is already open, the slide is left alone and only pending rows and the
    // focus are dealt with, which is why OnEntryCommitted can call this after every line.
    if (!bOpen)
    {
        bOpen = true;
        bClosing = false;
        StartSlide(1.0f);
    }
    RebuildLines();
    FocusEntry();
}

void SZvkConsole::BeginClose()
{
    // Cleared at once rather than at the end of the slide, so Tick stops pulling the focus back
    // and clicks are no longer taken.
    bOpen = false;
    bClosing = true;
    StartSlide(0.0f);
}

void SZvkConsole::FocusEntry()
{
    if (hv::UiApp* App = GetApp(); App && Entry)
        App->SetKeyboardFocus(Entry);
}

hv::Reply SZvkConsole::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent&)
{
    if (!bOpen || !Entry)
        return hv::Reply::Unhandled();
    // A click that gets as far as the console itself puts the focus in the entry, so typing can go
    // on at once.
    return hv::Reply::Handled().SetFocus(Entry);
}
