/*
 * Works out where windows lie and how large they are, and flies the ghost rectangles between a
 * window and its animation target. Sizes and positions are held against the work area, which
 * shrinks when the task bar is visible, so a change of mode or desktop size clamps the windows
 * anew. StartAnimation adds a flight, Tick moves it along, and FinishAnimation removes it and
 * opens the window if it was being restored. A flight whose frames stop coming is ended by the
 * wall clock instead.
 */
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float TaskbarHeight = 40.0f;
// Used for closing too; a restoring flight takes its time from the spec.
constexpr float MinimizeSeconds = 0.17f;
// A ghost the frames never finished ends this long after its time.
constexpr double OverdueSlack = 0.09;
// A window grows out of its task button already as tall as a caption.
constexpr float CaptionHeight = 30.0f;

float Lerp(float A, float B, float T)
{
    return A + (B - A) * T;
}

// A non-finite coordinate (a damaged or hostile saved value) goes to the edge.
double ClampAxis(double Value, double Size, double Low, double High)
{
    // A window as large as the area or larger starts at the low edge, so its top left corner stays
    // in reach. Otherwise, with size 300 in 0 to 1000, 900 becomes 700 and -50 becomes 0.
    if (Size >= High - Low || !std::isfinite(Value))
        return Low;
    return std::max(std::min(High - Size, Value), Low);
}
}

// In a session without SessionTaskbar, a window that asks for the bar keeps it up while open,
// coming back or in flight. Once it rests minimized it no longer counts.
bool FZvkWindowManager::IsTaskbarVisible() const
{
    if (Mode == EZvkDesktopMode::Desktop || SessionTaskbar)
        return true;
    // Asked several times a frame: the animations are looked through only
    // while there are any.
    const bool bAnimating = !Animations.empty();
    for (const FZvkWindowRecord& Record : Records)
        if (Record.Spec.VisibleInSession && Record.Spec.ShowsTaskbarInSession &&
            (Record.State == EZvkWindowState::Open || Record.Shown || (bAnimating && HasAnimation(Record.Spec.Id))))
            return true;
    return false;
}

FZvkDesktopRect FZvkWindowManager::GetWorkArea() const
{
    const float Reserved = IsTaskbarVisible() ? TaskbarHeight : 0.0f;
    return {0.0f, 0.0f, static_cast<float>(DesktopSize.X), std::max(static_cast<float>(DesktopSize.Y) - Reserved, 0.0f)};
}

FZvkDesktopPoint FZvkWindowManager::ClampToWorkArea(FZvkDesktopPoint Position, FZvkDesktopPoint Size) const
{
    const FZvkDesktopRect Work = GetWorkArea();
    return {ClampAxis(Position.X, Size.X, Work.Left, Work.Right), ClampAxis(Position.Y, Size.Y, Work.Top, Work.Bottom)};
}

// A bound LiveSize replaces the spec's size. An axis of 0 or less means the size is left to the
// content and passes through untouched; others are cut to the work area, so 1200 in a height of
// 1040 becomes 1040.
FZvkDesktopPoint FZvkWindowManager::GetLayoutSize(const FZvkWindowRecord& Record) const
{
    FZvkDesktopPoint Size = Record.Spec.LiveSize.IsBound() ? Record.Spec.LiveSize.Get() : Record.Spec.Size;
    const FZvkDesktopRect Work = GetWorkArea();
    if (Size.X > 0.0)
        Size.X = std::min(Size.X, static_cast<double>(Work.Width()));
    if (Size.Y > 0.0)
        Size.Y = std::min(Size.Y, static_cast<double>(Work.Height()));
    return Size;
}

FZvkDesktopPoint FZvkWindowManager::GetWindowSize(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return {};
    if (Record->Maximized)
    {
        const FZvkDesktopRect Work = GetWorkArea();
        return {Work.Width(), Work.Height()};
    }
    FZvkDesktopPoint Size = GetLayoutSize(*Record);
    if (Record->Widget)
    {
        // Only the axes left open take the widget's desired size, and that is not cut to the work
        // area.
        const hv::UiVec Desired = Record->Widget->GetDesiredSize();
        if (Size.X <= 0.0)
            Size.X = Desired.X;
        if (Size.Y <= 0.0)
            Size.Y = Desired.Y;
    }
    return Size;
}

FZvkDesktopPoint FZvkWindowManager::GetWindowPosition(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return {};
    if (!Record->Spec.AnchorBottom || Record->Maximized)
        return Record->CurrentPosition;
    // The spec's bottom edge is measured against a height of 1080 and the gap is kept on other
    // desktops. With Y 700 and height 300 the gap is 80; on a desktop 1440 high, a window 350 high
    // lands at 1440 - 80 - 350 = 1010. CurrentPosition.Y plays no part here.
    const double Gap = 1080.0 - (Record->Spec.Position.Y + Record->Spec.Size.Y);
    const double Height = GetWindowSize(Id).Y;
    return {Record->CurrentPosition.X, std::max(static_cast<double>(GetWorkArea().Top), DesktopSize.Y - Gap - Height)};
}

void FZvkWindowManager::SetUiSettings(FZvkUiSettings* Store)
{
    UiSettings = Store;
    if (!UiSettings)
        return;
    // Saved points into this copy, so the copy has to outlive the loop.
    const FZvkUiSettingsData Data = UiSettings->Current();
    for (FZvkWindowRecord& Record : Records)
        if (const FZvkSavedWindowPosition* Saved = ZvkFindWindowPosition(Data, Record.Spec.Id))
            Record.CurrentPosition = ClampToWorkArea({Saved->X, Saved->Y}, GetWindowSize(Record.Spec.Id));
}

void FZvkWindowManager::SaveWindowPosition(const FZvkWindowRecord& Record)
{
    if (!UiSettings)
        return;
    // The whole settings are read and written back with one entry changed, so the other settings
    // are kept.
    FZvkUiSettingsData Copy = UiSettings->Current();
    ZvkSetWindowPosition(Copy, Record.Spec.Id, Record.CurrentPosition.X, Record.CurrentPosition.Y);
    // A failed write keeps the position in memory; the next drag tries again.
    std::string Ignored;
    UiSettings->Save(Copy, Ignored);
}

// The positions in memory are reset even when clearing the store fails; the result and OutError
// report that failure.
bool FZvkWindowManager::ResetWindowPositions(std::string* OutError)
{
    bool bFailed = false;
    if (UiSettings)
    {
        std::string Error;
        if (!UiSettings->ClearWindowPositions(Error))
        {
            bFailed = true;
            if (OutError)
                *OutError = Error;
        }
    }
    for (FZvkWindowRecord& Record : Records)
    {
        // Cleared first, or GetWindowSize would return the whole work area and the clamp would put
        // the window in its corner.
        Record.Maximized = false;
        Record.CurrentPosition = ClampToWorkArea(Record.Spec.Position, GetWindowSize(Record.Spec.Id));
    }
    return !bFailed;
}

void FZvkWindowManager::MoveWindow(const std::string& Id, FZvkDesktopPoint Position, bool bSave)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record || Record->Maximized)
        return;
    Record->CurrentPosition = ClampToWorkArea(Position, GetWindowSize(Id));
    if (bSave)
        SaveWindowPosition(*Record);
}

// Offset counts from the start of the drag, not from the last call: with DragOrigin.X at 100,
// offsets of 5 and then 12 give 105 and 112. The first call fixes the origin, even if it is also
// the last.
void FZvkWindowManager::DragWindow(const std::string& Id, FZvkDesktopPoint Offset, bool bFinished)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return;
    if (!Record->Dragging)
    {
        Record->Dragging = true;
        Record->DragOrigin = Record->CurrentPosition;
    }
    if (bFinished)
        Record->Dragging = false;
    const double X = std::floor(Record->DragOrigin.X + Offset.X + 0.5);
    const double Y = std::max(std::floor(Record->DragOrigin.Y + Offset.Y + 0.5), 0.0);
    if (!Record->Maximized)
        Record->CurrentPosition = ClampToWorkArea({X, Y}, GetWindowSize(Id));
    if (bFinished)
        SaveWindowPosition(*Record);
}

void FZvkWindowManager::ToggleMaximize(const std::string& Id)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return;
    // Flipped before the sizes are read, so that the way back clamps with the normal size and not
    // the maximized one.
    Record->Maximized = !Record->Maximized;
    if (Record->Maximized)
    {
        Record->RestorePosition = Record->CurrentPosition;
        const FZvkDesktopRect Work = GetWorkArea();
        Record->CurrentPosition = {Work.Left, Work.Top};
    }
    else
        Record->CurrentPosition = ClampToWorkArea(Record->RestorePosition, GetWindowSize(Id));
    FocusWindow(Id);
}

void FZvkWindowManager::SetDesktopSize(FZvkDesktopPoint Size)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative sizes.
    if (!(Size.X > 0.0 && Size.Y > 0.0) || !std::isfinite(Size.X) || !std::isfinite(Size.Y))
        return;
    if (std::fabs(Size.X - DesktopSize.X) <= 0.01 && std::fabs(Size.Y - DesktopSize.Y) <= 0.01)
        return;
    DesktopSize = Size;
    ClampAllWindows();
}

// Overwrites the position, so a window pushed inward stays there when the desktop grows again.
// Maximized windows need no clamp, as their size is read from the work area.
void FZvkWindowManager::ClampAllWindows()
{
    for (FZvkWindowRecord& Record : Records)
        if (!Record.Maximized)
            Record.CurrentPosition = ClampToWorkArea(Record.CurrentPosition, GetWindowSize(Record.Spec.Id));
}

void FZvkWindowManager::SetMode(EZvkDesktopMode NewMode)
{
    if (NewMode == Mode)
        return;
    // Set before the clamp, because the task bar and with it the work area depend on the mode.
    Mode = NewMode;
    if (const FZvkWindowRecord* Active = FindWindowRecord(ActiveWindowId); Active && !IsVisibleInCurrentMode(Active->Spec))
        ActiveWindowId.clear();
    ClampAllWindows();
    BroadcastChanged();
}

bool FZvkWindowManager::IsWindowVisibleInMode(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    return Record && IsWindowVisibleInMode(*Record);
}

bool FZvkWindowManager::IsWindowVisibleInMode(const FZvkWindowRecord& Record) const
{
    return Record.State == EZvkWindowState::Open && IsVisibleInCurrentMode(Record.Spec);
}

void FZvkWindowManager::SetSessionTaskbar(bool bValue)
{
    if (SessionTaskbar == bValue)
        return;
    SessionTaskbar = bValue;
    BroadcastChanged();
}

std::optional<FZvkDesktopRect> FZvkWindowManager::GetAnimationTarget(const FZvkWindowRecord& Record) const
{
    if (Record.Spec.AnimationTarget == EZvkAnimationTarget::None || !AnimationTargetProvider)
        return std::nullopt;
    return AnimationTargetProvider(Record.Spec.Id, Record.Spec.AnimationTarget);
}

bool FZvkWindowManager::HasAnimation(const std::string& Id) const
{
    return std::any_of(Animations.begin(), Animations.end(), [&](const FZvkWindowAnimation& A) { return A.WindowId == Id; });
}

void FZvkWindowManager::StartAnimation(const FZvkWindowRecord& Record, bool bRestoring)
{
    const std::optional<FZvkDesktopRect> Target = GetAnimationTarget(Record);
    if (!Target)
        return;
    const std::string& Id = Record.Spec.Id;
    const FZvkDesktopPoint At = GetWindowPosition(Id);
    const FZvkDesktopPoint Size = GetWindowSize(Id);
    const FZvkDesktopRect Window{static_cast<float>(At.X), static_cast<float>(At.Y), static_cast<float>(At.X + Size.X),
                                 static_cast<float>(At.Y + Size.Y)};
    FZvkWindowAnimation Made;
    Made.WindowId = Id;
    Made.Restoring = bRestoring;
    Made.From = bRestoring ? *Target : Window;
    Made.To = bRestoring ? Window : *Target;
    // An interrupted flight turns around where it is.
    const auto Running = std::find_if(Animations.begin(), Animations.end(), [&](const FZvkWindowAnimation& A) { return A.WindowId == Id; });
    if (Running != Animations.end())
    {
        // Current is the ghost's last unrounded rectangle, so the turn shows no jump. The old
        // flight is erased, which keeps one flight per window.
        Made.From = Running->Current;
        Animations.erase(Running);
    }
    Made.Current = Made.From;
    Made.Duration = bRestoring ? Record.Spec.RestoreDuration : MinimizeSeconds;
    Made.StartTime = WallClock ? WallClock() : 0.0;
    Animations.push_back(std::move(Made));
}

void FZvkWindowManager::StopAnimation(const std::string& Id)
{
    std::erase_if(Animations, [&](const FZvkWindowAnimation& A) { return A.WindowId == Id; });
}

void FZvkWindowManager::Tick(float DeltaSeconds)
{
    const float Delta = std::max(DeltaSeconds, 0.0f);
    Clock += Delta;
    // Runs backwards because FinishAnimation erases the entry and its listeners may change the
    // list further; the index is checked again for that reason.
    for (size_t Index = Animations.size(); Index-- > 0;)
    {
        if (Index >= Animations.size())
            continue;
        FZvkWindowAnimation& Flight = Animations[Index];
        Flight.Elapsed += Delta;
        const float T = Flight.Duration > 0.0f ? std::min(static_cast<float>(Flight.Elapsed / Flight.Duration), 1.0f) : 1.0f;
        const float P = std::max(T, 0.0f);
        // Restoring starts fast and slows down, the other way starts slowly and speeds up: halfway
        // through, P = 0.5 gives 0.875 and 0.125.
        Flight.Eased = Flight.Restoring ? 1.0f - (1.0f - P) * (1.0f - P) * (1.0f - P) : P * P * P;
        InterpolateGhostRect(Flight.From, Flight.To, Flight.Eased, Flight.Restoring, &Flight.Current);
        if (T >= 1.0f)
            FinishAnimation(Index);
    }
    FinishOverdueAnimations();
}

void FZvkWindowManager::FinishOverdueAnimations()
{
    if (Animations.empty() || !WallClock)
        return;
    const double Now = WallClock();
    // A flight of 0.17 seconds is ended once 0.26 seconds have passed on the wall clock.
    for (size_t Index = Animations.size(); Index-- > 0;)
        if (Index < Animations.size() && Now - Animations[Index].StartTime >= Animations[Index].Duration + OverdueSlack)
            FinishAnimation(Index);
}

void FZvkWindowManager::FinishAnimation(size_t Index)
{
    if (Index >= Animations.size())
        return;
    const std::string Id = Animations[Index].WindowId;
    const bool bRestoring = Animations[Index].Restoring;
    // Erased before ShowWindow, so listeners called from there no longer find a flight for this
    // window. The id was copied out because it goes with the entry.
    Animations.erase(Animations.begin() + static_cast<std::ptrdiff_t>(Index));
    if (bRestoring)
        ShowWindow(Id);
    BroadcastChanged();
}

FZvkDesktopRect FZvkWindowManager::InterpolateGhostRect(const FZvkDesktopRect& From, const FZvkDesktopRect& To, float Eased,
                                                        bool bRestoring, FZvkDesktopRect* OutUnrounded)
{
    float Height = Lerp(From.Height(), To.Height(), Eased);
    // Keeps a growing ghost at least 30 high, or as high as the window if that is less: at Eased
    // 0, a button 20 high gives 30.
    if (bRestoring)
        Height = std::max(Height, std::min(To.Height(), CaptionHeight));
    const float Left = Lerp(From.Left, To.Left, Eased);
    const float Top = Lerp(From.Top, To.Top, Eased);
    const float Width = Lerp(From.Width(), To.Width(), Eased);
    if (OutUnrounded)
        *OutUnrounded = {Left, Top, Lerp(From.Right, To.Right, Eased), Top + Height};
    // Width and height are rounded on their own and added to the rounded corner, so the size does
    // not flicker as the corner moves: Left 10.4 and Width 100.4 give 10 and 110.
    const float L = std::floor(Left + 0.5f);
    const float T = std::floor(Top + 0.5f);
    return {L, T, L + std::floor(Width + 0.5f), T + std::floor(Height + 0.5f)};
}
