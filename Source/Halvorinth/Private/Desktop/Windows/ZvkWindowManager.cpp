/*
 * Keeps one record per window id and moves each window between open, minimized and closed. The
 * frames' callbacks hold a weak manager pointer and an id, and look the record up anew on each
 * call. A window reaches the screen through ShowWindow, at once or when its restoring flight
 * lands, and ShowWindow passes on to FocusWindow, which raises it and makes it active. Shown says
 * the window is wanted on screen, State whether it is there yet. Changes to the list or to a state
 * must raise a revision, because the frames' visibility rests on cached lookups.
 */
#include "Game/Desktop/Public/ZvkWindowManager.h"

#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Core/ZvkWeakPeek.h"

#include <algorithm>
#include <atomic>
#include <cmath>

FZvkWindowManager::FZvkWindowManager(hv::FrameTicker* InTicker)
    : MotionEnabled([] { return ZvkIsUiMotionEnabled(); }), WallClock([] { return hv::MonotonicSeconds(); }),
      DefaultLayer(hv::MakeWidget<SZvkWindowLayer>()), Ticker(InTicker ? InTicker : &hv::FrameTicker::Get())
{
    // The store is chosen on each call, so one given later through SetUiSettings takes effect.
    // Either the user's choice or the system's is enough.
    ReducedMotion = [this]
    {
        FZvkUiSettings& Store = UiSettings ? *UiSettings : FZvkUiSettings::Get();
        return Store.MotionChoices().bReduceMotion || ZvkSystemReducesMotion();
    };
    // Clicks between windows fall through to what lies below.
    DefaultLayer->VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
    NoteRecordsChanged();
    // Flights past their time are ended from here even when Tick is not called, so a restoring
    // window still opens.
    TickerHandle = Ticker->Add(
        [this](float)
        {
            FinishOverdueAnimations();
            return true;
        });
}

FZvkWindowManager::~FZvkWindowManager()
{
    // The callback holds a bare this pointer, so it has to go before the manager does.
    Ticker->Remove(TickerHandle);
}

// The manager has to be owned by a shared_ptr: otherwise weak_from_this gives an empty pointer,
// and the windows' callbacks and attributes find no manager.
std::shared_ptr<FZvkWindowManager> FZvkWindowManager::Make(hv::FrameTicker* InTicker)
{
    return std::make_shared<FZvkWindowManager>(InTicker);
}

// The pointer leads into Records and holds only until a window is opened or removed, so look the
// id up again after a listener or callback has run.
FZvkWindowRecord* FZvkWindowManager::FindWindowRecord(const std::string& Id)
{
    for (FZvkWindowRecord& Record : Records)
        if (Record.Spec.Id == Id)
            return &Record;
    return nullptr;
}

const FZvkWindowRecord* FZvkWindowManager::FindWindowRecord(const std::string& Id) const
{
    for (const FZvkWindowRecord& Record : Records)
        if (Record.Spec.Id == Id)
            return &Record;
    return nullptr;
}

// Searches in full and refills the hint. A miss is stored too, as the index one past the end: with
// 3 records, Index becomes 3.
const FZvkWindowRecord* FZvkWindowManager::FindWindowRecordAgain(const std::string& Id, FZvkWindowRecordHint& Hint) const
{
    const FZvkWindowRecord* Found = FindWindowRecord(Id);
    Hint.Index = Found ? static_cast<size_t>(Found - Records.data()) : Records.size();
    Hint.Revision = RecordsRevision;
    return Found;
}

namespace
{
// One count for every manager's revisions: none passes for another's.
uint64_t NextRevision()
{
    static std::atomic<uint64_t> Last{0};
    // fetch_add returns the count before the step, so the first revision is 1 and 0 stays free to
    // mean that nothing was read yet.
    return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}

void FZvkWindowManager::NoteRecordsChanged()
{
    RecordsRevision = NextRevision();
    // A record opened or removed changes what a window's state is found to be.
    StatesRevision = RecordsRevision;
}

// Moves only the states' revision: records keep their index when a window opens or closes, so
// lookup hints stay good while cached open flags are read again.
void FZvkWindowManager::NoteStatesChanged() { StatesRevision = NextRevision(); }

SZvkWindowLayer& FZvkWindowManager::LayerOf(const FZvkWindowRecord& Record) const
{
    return Record.Spec.Layer ? *Record.Spec.Layer : *DefaultLayer;
}

// The callbacks hold a weak pointer because the manager owns the record, the record the frame and
// the frame the callbacks; a shared pointer would close that ring and keep them all alive. They
// hold the id, not the record, whose address can change with Records.
std::shared_ptr<SZvkWindow> FZvkWindowManager::BuildWindowWidget(const FZvkWindowRecord& Record)
{
    const std::weak_ptr<FZvkWindowManager> Weak = weak_from_this();
    const std::string Id = Record.Spec.Id;
    SZvkWindow::FArguments Arguments;
    Arguments.WindowId = Id;
    Arguments.Title = Record.Spec.Title;
    Arguments.Icon = Record.Spec.Icon;
    Arguments.IsActive = hv::Attribute<bool>::Bind(
        [Weak, Id]
        {
            const auto Manager = Weak.lock();
            return Manager && Manager->IsActiveWindow(Id);
        });
    Arguments.CanMove = hv::Attribute<bool>::Bind(
        [Weak, Id]
        {
            const auto Manager = Weak.lock();
            const FZvkWindowRecord* Found = Manager ? Manager->FindWindowRecord(Id) : nullptr;
            // A maximized window cannot be dragged, and an unbound WindowDragEnabled counts as
            // allowed.
            return Found && Found->Spec.CanMove && !Found->Maximized &&
                   (!Manager->WindowDragEnabled.IsBound() || Manager->WindowDragEnabled.Get());
        });
    Arguments.ShowMinimize = Record.Spec.ShowMinimize;
    Arguments.ShowMaximize = Record.Spec.ShowMaximize;
    Arguments.ShowClose = Record.Spec.ShowClose;
    Arguments.ShowSizeGrip = Record.Spec.ShowSizeGrip;
    Arguments.ShowShadow = Record.Spec.ShowShadow;
    Arguments.ShowCaption = Record.Spec.ShowCaption;
    Arguments.PopupLook = Record.Spec.PopupLook;
    Arguments.StatusFields = Record.Spec.StatusFields;
    Arguments.Menus = Record.Spec.Menus;
    Arguments.OnMinimize = [Weak, Id]
    {
        if (const auto Manager = Weak.lock())
            Manager->MinimizeWindow(Id, false);
    };
    Arguments.OnMaximize = [Weak, Id]
    {
        if (const auto Manager = Weak.lock())
            Manager->ToggleMaximize(Id);
    };
    Arguments.OnClose = [Weak, Id]
    {
        if (const auto Manager = Weak.lock())
            Manager->CloseWindow(Id, false, false);
    };
    Arguments.OnActivate = [Weak, Id]
    {
        if (const auto Manager = Weak.lock())
            Manager->FocusWindow(Id);
    };
    Arguments.OnDrag = [Weak, Id](hv::UiVec Offset, bool bFinished)
    {
        if (const auto Manager = Weak.lock())
            Manager->DragWindow(Id, {Offset.X, Offset.Y}, bFinished);
    };
    Arguments.Content = Record.Spec.Content;
    std::shared_ptr<SZvkWindow> Frame = SZvkWindow::Make(std::move(Arguments));
    // Asked in every pass of every frame; most windows are not open, which
    // is kept with the states' revision it was read at: while no window's
    // state moves, a closed window is told without reading its record.
    Frame->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Peek = hv::WeakPeek<FZvkWindowManager>(Weak), Id, Hint = FZvkWindowRecordHint{}, SeenStates = uint64_t{0}, bOpen = false]() mutable
        {
            const FZvkWindowManager* Manager = Peek.Get();
            if (!Manager)
                return hv::Visibility::Collapsed;
            if (const uint64_t States = Manager->GetWindowStatesRevision(); States != SeenStates)
            {
                const FZvkWindowRecord* Found = Manager->FindWindowRecord(Id, Hint);
                bOpen = Found && Found->State == EZvkWindowState::Open;
                SeenStates = States;
            }
            if (!bOpen)
                return hv::Visibility::Collapsed;
            // An open window is still looked up in each pass: its visibility also depends on Mode,
            // and SetMode changes that without raising the states' revision.
            const FZvkWindowRecord* Found = Manager->FindWindowRecord(Id, Hint);
            return Found && Manager->IsWindowVisibleInMode(*Found) ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    return Frame;
}

void FZvkWindowManager::AddToLayer(FZvkWindowRecord& Record, int32_t Z)
{
    const std::weak_ptr<FZvkWindowManager> Weak = weak_from_this();
    const std::string Id = Record.Spec.Id;
    auto Position = hv::Attribute<hv::UiVec>::Bind(
        [Weak, Id]
        {
            const auto Manager = Weak.lock();
            if (!Manager || !Manager->HasWindow(Id))
                return hv::UiVec{};
            const FZvkDesktopPoint At = Manager->GetWindowPosition(Id);
            return hv::UiVec{static_cast<float>(At.X), static_cast<float>(At.Y)};
        });
    auto Size = hv::Attribute<hv::UiVec>::Bind(
        [Weak, Id]
        {
            const auto Manager = Weak.lock();
            const FZvkWindowRecord* Found = Manager ? Manager->FindWindowRecord(Id) : nullptr;
            if (!Found)
                return hv::UiVec{};
            if (Found->Maximized)
            {
                const FZvkDesktopRect Work = Manager->GetWorkArea();
                return hv::UiVec{Work.Width(), Work.Height()};
            }
            const FZvkDesktopPoint Layout = Manager->GetLayoutSize(*Found);
            return hv::UiVec{static_cast<float>(Layout.X), static_cast<float>(Layout.Y)};
        });
    LayerOf(Record).AddWindow(Id, Record.Widget, std::move(Position), std::move(Size), Z);
}

// Builds the body when the window is first shown; ContentBuilt blocks a second build until
// CloseWindow drops the body. Minimizing keeps it.
void FZvkWindowManager::BuildLazyContent(FZvkWindowRecord& Record)
{
    if (Record.Spec.Content || Record.ContentBuilt || !Record.Spec.MakeContent || !Record.Widget)
        return;
    Record.Widget->SetBody(Record.Spec.MakeContent());
    Record.ContentBuilt = true;
}

std::shared_ptr<SZvkWindow> FZvkWindowManager::OpenWindow(const FZvkWindowSpec& Spec, EZvkWindowState InitialState)
{
    if (Spec.Id.empty() || FindWindowRecord(Spec.Id))
        return nullptr;
    Records.emplace_back();
    FZvkWindowRecord& Record = Records.back();
    Record.Spec = Spec;
    // Once the record holds its id: a hint left before then is stale.
    NoteRecordsChanged();
    Record.CurrentPosition = Spec.Position;
    if (UiSettings)
    {
        // The store hands out a copy; the position is read while it lives.
        const FZvkUiSettingsData Settings = UiSettings->Current();
        if (const FZvkSavedWindowPosition* Saved = ZvkFindWindowPosition(Settings, Spec.Id))
            Record.CurrentPosition = {Saved->X, Saved->Y};
    }
    Record.Widget = BuildWindowWidget(Record);
    ++ZCounter;
    AddToLayer(Record, ZCounter);
    // Clamping waits until the widget exists, because GetWindowSize asks it for the axes the spec
    // leaves open.
    Record.CurrentPosition = ClampToWorkArea(Record.CurrentPosition, GetWindowSize(Spec.Id));
    // Held apart from the record, since a listener called by ShowWindow may remove the window
    // before the return.
    const std::shared_ptr<SZvkWindow> Frame = Record.Widget;
    // The new record's first state goes with the revision it brought.
    if (InitialState == EZvkWindowState::Open)
    {
        // ShowWindow ignores a window whose Shown is false, so this comes first. A newly opened
        // window appears without a flight; only RestoreWindow starts a growing one.
        Record.Shown = true;
        BuildLazyContent(Record);
        ShowWindow(Spec.Id);
    }
    else
        Record.State = InitialState;
    BroadcastChanged();
    return Frame;
}

bool FZvkWindowManager::MayAnimate(const FZvkWindowRecord& Record, bool bImmediate) const
{
    return !bImmediate && MotionEnabled && MotionEnabled() && GetAnimationTarget(Record).has_value();
}

// Returns false for an unknown id or when CanClose refuses, a question bForce skips. The record
// stays listed, so the window can be restored later; RemoveWindow is what drops it.
bool FZvkWindowManager::CloseWindow(const std::string& Id, bool bForce, bool bImmediate)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return false;
    if (!bForce && Record->Spec.CanClose && !Record->Spec.CanClose())
        return false;
    // CanClose runs outside code that may open or remove windows, so the earlier pointer may no
    // longer be valid.
    Record = FindWindowRecord(Id);
    if (!Record)
        return false;
    // Both answers must be read before State and Shown change. A window in flight counts as
    // visible, so its ghost goes on from where it is. One resting minimized has Shown false and
    // closes with no flight and no show/hide message.
    const bool bWasVisible = Record->State == EZvkWindowState::Open || HasAnimation(Id);
    const bool bNotify = !bImmediate && (Record->State == EZvkWindowState::Open || Record->Shown);
    if (bWasVisible && MayAnimate(*Record, bImmediate))
        StartAnimation(*Record, false);
    else
        StopAnimation(Id);
    Record->State = EZvkWindowState::Closed;
    Record->Shown = false;
    NoteStatesChanged();
    Record->Attention = false;
    Record->Unread = 0;
    if (ActiveWindowId == Id)
        ActiveWindowId.clear();
    if (Record->Spec.MakeContent && Record->Widget)
    {
        Record->Widget->SetBody(nullptr);
        // Left set, this would make BuildLazyContent skip the next restore, and the window would
        // come back empty.
        Record->ContentBuilt = false;
    }
    OnWindowClosed.Broadcast(Id);
    if (bNotify)
        OnWindowShowHide.Broadcast(Id, false);
    BroadcastChanged();
    return true;
}

// State turns Minimized at once, so the real window is hidden while its ghost flies. Unlike
// closing, this keeps the body, the attention mark and the unread count.
void FZvkWindowManager::MinimizeWindow(const std::string& Id, bool bImmediate)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return;
    const bool bWasVisible = Record->State == EZvkWindowState::Open || HasAnimation(Id);
    const bool bNotify = !bImmediate && (Record->State == EZvkWindowState::Open || Record->Shown);
    Record->State = EZvkWindowState::Minimized;
    Record->Shown = false;
    NoteStatesChanged();
    if (ActiveWindowId == Id)
        ActiveWindowId.clear();
    OnWindowMinimized.Broadcast(Id);
    if (bNotify)
        OnWindowShowHide.Broadcast(Id, false);
    // A listener may have removed it.
    if ((Record = FindWindowRecord(Id)) != nullptr)
    {
        if (bWasVisible && MayAnimate(*Record, bImmediate))
            StartAnimation(*Record, false);
        else
            StopAnimation(Id);
    }
    BroadcastChanged();
}

// Brings back a minimized or closed window. With a flight, State stays as it was until
// FinishAnimation calls ShowWindow; without one, ShowWindow runs here. IsWindowRestoring is true
// in between.
void FZvkWindowManager::RestoreWindow(const std::string& Id, bool bImmediate)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return;
    if (Record->State == EZvkWindowState::Open && !HasAnimation(Id))
    {
        FocusWindow(Id);
        return;
    }
    // Shown is already true when a restore is asked for again during the flight, so listeners hear
    // of it once.
    if (!bImmediate && !Record->Shown)
    {
        Record->Shown = true;
        NoteStatesChanged();
        OnWindowShowHide.Broadcast(Id, true);
        if ((Record = FindWindowRecord(Id)) == nullptr)
            return;
    }
    else
    {
        Record->Shown = true;
        NoteStatesChanged();
    }
    // The body has to be there before the flight starts, as the flight's end rectangle comes from
    // the window's size.
    BuildLazyContent(*Record);
    if (MayAnimate(*Record, bImmediate))
        StartAnimation(*Record, true);
    else
    {
        StopAnimation(Id);
        ShowWindow(Id);
    }
    BroadcastChanged();
}

// Minimizes the active window, raises another open one and restores the rest. While a window is
// flying in, State is not Open yet, so a click restores it again instead of minimizing it.
void FZvkWindowManager::OnTaskButtonClicked(const std::string& Id)
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record)
        return;
    if (Record->State == EZvkWindowState::Open)
    {
        if (IsActiveWindow(Id))
            MinimizeWindow(Id, false);
        else
            FocusWindow(Id);
        return;
    }
    RestoreWindow(Id, false);
}

// Does nothing while Shown is false, so a restore called off by a close or minimize cannot bring
// the window up.
void FZvkWindowManager::ShowWindow(const std::string& Id)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record || !Record->Shown)
        return;
    Record->State = EZvkWindowState::Open;
    NoteStatesChanged();
    // The work area may have changed since the last clamp: SetSessionTaskbar, for one, can take 40
    // units off its height without moving windows.
    Record->CurrentPosition = ClampToWorkArea(Record->CurrentPosition, GetWindowSize(Id));
    FocusWindow(Id);
    OnWindowShown.Broadcast(Id);
    BroadcastChanged();
}

// Works only on an open window. Each call hands out a fresh Z above those given before, even when
// the window is already active.
void FZvkWindowManager::FocusWindow(const std::string& Id)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record || Record->State != EZvkWindowState::Open)
        return;
    ++ZCounter;
    LayerOf(*Record).SetWindowZ(Id, ZCounter);
    // Read before the fields are reset below. Focusing the active window again still sends
    // OnWindowFocused, but the general change message goes out only if something differs.
    const bool bChanged = Id != ActiveWindowId || Record->Attention || Record->Unread != 0;
    ActiveWindowId = Id;
    Record->Attention = false;
    Record->Unread = 0;
    OnWindowFocused.Broadcast(Id);
    if (bChanged)
        BroadcastChanged();
}

// Drops the record for good. CanClose is not asked and OnWindowClosed is not sent; listeners get
// only the general change message.
bool FZvkWindowManager::RemoveWindow(const std::string& Id)
{
    const auto Found = std::find_if(Records.begin(), Records.end(), [&](const FZvkWindowRecord& R) { return R.Spec.Id == Id; });
    if (Found == Records.end())
        return false;
    StopAnimation(Id);
    if (!Found->Spec.Layer || Found->Spec.Layer == DefaultLayer)
        DefaultLayer->RemoveWindow(Id);
    Records.erase(Found);
    NoteRecordsChanged();
    if (ActiveWindowId == Id)
        ActiveWindowId.clear();
    BroadcastChanged();
    return true;
}

bool FZvkWindowManager::SetWindowLayer(const std::string& Id, const std::shared_ptr<SZvkWindowLayer>& Layer)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record || !Record->Widget)
        return false;
    // Null stands for the default layer, so DefaultLayer itself is turned into null before the
    // comparison.
    const std::shared_ptr<SZvkWindowLayer> Stored = Layer == DefaultLayer ? nullptr : Layer;
    if (Stored == Record->Spec.Layer)
        return true;
    SZvkWindowLayer& Old = LayerOf(*Record);
    int32_t Z = 0;
    if (Old.HasWindow(Id))
        Z = Old.GetWindowZ(Id);
    else
        Z = ++ZCounter;
    // Spec.Layer may be all that keeps the old layer alive, so the layer is used for the last time
    // before that pointer is replaced. The window takes its Z along and keeps its height among the
    // others.
    Old.RemoveWindow(Id);
    Record->Spec.Layer = Stored;
    AddToLayer(*Record, Z);
    return true;
}

bool FZvkWindowManager::HasWindow(const std::string& Id) const
{
    return FindWindowRecord(Id) != nullptr;
}

EZvkWindowState FZvkWindowManager::GetWindowState(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    return Record ? Record->State : EZvkWindowState::Closed;
}

bool FZvkWindowManager::IsActiveWindow(const std::string& Id) const
{
    return !Id.empty() && Id == ActiveWindowId && GetWindowState(Id) == EZvkWindowState::Open;
}

bool FZvkWindowManager::IsWindowRestoring(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    return Record && Record->Shown && Record->State != EZvkWindowState::Open;
}

std::shared_ptr<SZvkWindow> FZvkWindowManager::GetWindow(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    return Record ? Record->Widget : nullptr;
}

std::vector<std::string> FZvkWindowManager::GetWindowIds() const
{
    std::vector<std::string> Ids;
    Ids.reserve(Records.size());
    for (const FZvkWindowRecord& Record : Records)
        Ids.push_back(Record.Spec.Id);
    return Ids;
}

std::vector<std::string> FZvkWindowManager::GetWindowZOrder() const
{
    std::vector<std::pair<int32_t, const std::string*>> Pairs;
    Pairs.reserve(Records.size());
    for (const FZvkWindowRecord& Record : Records)
        Pairs.emplace_back(LayerOf(Record).GetWindowZ(Record.Spec.Id), &Record.Spec.Id);
    ZvkStableSortInPlace(Pairs, [](const auto& Pair) { return Pair.first; });
    std::vector<std::string> Ids;
    Ids.reserve(Pairs.size());
    for (const auto& Pair : Pairs)
        Ids.push_back(*Pair.second);
    return Ids;
}

bool FZvkWindowManager::IsVisibleInCurrentMode(const FZvkWindowSpec& Spec) const
{
    return Mode == EZvkDesktopMode::Session ? Spec.VisibleInSession : Spec.VisibleOnDesktop;
}

std::vector<std::string> FZvkWindowManager::GetTaskbarWindows() const
{
    std::vector<std::pair<int32_t, const std::string*>> Listed;
    for (const FZvkWindowRecord& Record : Records)
    {
        if (!IsVisibleInCurrentMode(Record.Spec))
            continue;
        const EZvkTaskbarPresence Presence = Record.Spec.TaskbarPresence;
        // WhileOpen also lists minimized windows, as only Closed is ruled out, and a closed window
        // stays listed until its ghost has landed. Any other presence value keeps the window out.
        const bool bListed = Presence == EZvkTaskbarPresence::Always ||
                             (Presence == EZvkTaskbarPresence::WhileOpen &&
                              (Record.State != EZvkWindowState::Closed || Record.Shown || HasAnimation(Record.Spec.Id)));
        if (bListed)
            Listed.emplace_back(Record.Spec.TaskbarOrder, &Record.Spec.Id);
    }
    ZvkStableSortInPlace(Listed, [](const auto& Pair) { return Pair.first; });
    std::vector<std::string> Ids;
    Ids.reserve(Listed.size());
    for (const auto& Pair : Listed)
        Ids.push_back(*Pair.second);
    return Ids;
}

int32_t FZvkWindowManager::GetWindowUnread(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    return Record ? Record->Unread : 0;
}

bool FZvkWindowManager::IsAttentionLit(const std::string& Id) const
{
    const FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record || !Record->Attention)
        return false;
    if (ReducedMotion && ReducedMotion())
        return true;
    const double Seconds = std::max(Clock, 0.0);
    // Off for the first half of each second and on for the second half: a Clock of 3.2 gives
    // false, 3.7 gives true. The windows share Clock, so their marks blink together.
    return Seconds - std::floor(Seconds) >= 0.5;
}

std::string FZvkWindowManager::GetActiveOpenWindow() const
{
    return IsActiveWindow(ActiveWindowId) ? ActiveWindowId : std::string();
}

void FZvkWindowManager::SetWindowAttention(const std::string& Id, bool bAttention)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record || Record->Attention == bAttention)
        return;
    Record->Attention = bAttention;
    BroadcastChanged();
}

void FZvkWindowManager::SetWindowUnread(const std::string& Id, int32_t Count)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    // A negative count is stored as 0, so -3 on a window with nothing unread sends no message.
    const int32_t Stored = std::max(Count, 0);
    if (!Record || Record->Unread == Stored)
        return;
    Record->Unread = Stored;
    BroadcastChanged();
}

// Changes only the window's order in the task bar; its position on the desktop is set by
// MoveWindow.
void FZvkWindowManager::SetWindowPlacement(const std::string& Id, int32_t Order)
{
    FZvkWindowRecord* Record = FindWindowRecord(Id);
    if (!Record || Record->Spec.TaskbarOrder == Order)
        return;
    Record->Spec.TaskbarOrder = Order;
    BroadcastChanged();
}
