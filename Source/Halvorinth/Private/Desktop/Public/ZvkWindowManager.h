#pragma once

// Sections, in order:
//   Window states and desktop geometry
//   Windows and their ghosts
//   The window manager
//     Construction
//     Life cycle
//     Queries
//     Setters
//     Placement
//     Modes
//     Ghosts
//     Clock, shell hooks and events
//     Private: building windows
//     Private: state
//   Sorting in place

#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Desktop/Public/ZvkWindowRecordHint.h"
#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FZvkUiSettings;
class SZvkWindowLayer;
namespace hv
{
class FrameTicker;
}

// --- Window states and desktop geometry ---

enum class EZvkWindowState : uint8_t
{
    Closed = 0,
    Open = 1,
    Minimized = 2,
};

enum class EZvkTaskbarPresence : uint8_t
{
    Never = 0,
    // While open, minimized, shown or flying.
    WhileOpen = 1,
    Always = 2,
};

// Where the minimize and restore ghost flies.
enum class EZvkAnimationTarget : uint8_t
{
    TaskButton = 0,
    StartButton = 1,
    None = 2,
};

// Desktop: the full desktop while the front end is open; Session: only the
// windows meant for play, the taskbar hidden unless wanted.
enum class EZvkDesktopMode : uint8_t
{
    Desktop = 0,
    Session = 1,
};

// Desktop units, origin top-left, y down.
struct FZvkDesktopPoint
{
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const FZvkDesktopPoint&, const FZvkDesktopPoint&) = default;
};

struct FZvkDesktopRect
{
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    friend bool operator==(const FZvkDesktopRect&, const FZvkDesktopRect&) = default;
};

// --- Windows and their ghosts ---

// What a feature hands the manager to get a window.
struct FZvkWindowSpec
{
    // "Win." and a word; a spec without one is refused.
    std::string Id;
    hv::Attribute<std::string> Title;
    std::string Icon = "logo";
    // On a 1920 x 1080 desktop until the shell reports its size.
    FZvkDesktopPoint Position{100.0, 100.0};
    // A component of 0 or less: the frame's desired size.
    FZvkDesktopPoint Size{640.0, 480.0};
    std::shared_ptr<hv::Widget> Content;
    // Built the first time the window shows, dropped when it closes; only
    // without Content.
    std::function<std::shared_ptr<hv::Widget>()> MakeContent;
    std::vector<FZvkStatusField> StatusFields;
    // The menu bar's menus, left to right; none: no menu bar.
    std::vector<FZvkWindowMenu> Menus;
    bool ShowSizeGrip = true;
    bool ShowMinimize = true;
    bool ShowMaximize = true;
    bool ShowClose = true;
    bool CanMove = true;
    bool ShowShadow = true;
    bool ShowCaption = true;
    bool PopupLook = false;
    EZvkTaskbarPresence TaskbarPresence = EZvkTaskbarPresence::WhileOpen;
    // Lower first.
    int32_t TaskbarOrder = 0;
    // Title when never set.
    std::optional<hv::Attribute<std::string>> TaskbarTitle;
    // Shown when bound or not empty.
    hv::Attribute<std::string> TaskbarHint;
    // Icon when empty.
    std::string TaskbarIcon;
    bool VisibleOnDesktop = true;
    bool VisibleInSession = false;
    bool ShowsTaskbarInSession = false;
    // Keeps the gap below it that it has on a 1080-high desktop.
    bool AnchorBottom = false;
    EZvkAnimationTarget AnimationTarget = EZvkAnimationTarget::TaskButton;
    float RestoreDuration = 0.21f;
    // Asked before an unforced close; false keeps the window open.
    std::function<bool()> CanClose;
    // Null: the manager's own layer.
    std::shared_ptr<SZvkWindowLayer> Layer;
    // When bound, replaces Size.
    hv::Attribute<FZvkDesktopPoint> LiveSize;
};

struct FZvkWindowRecord
{
    FZvkWindowSpec Spec;
    std::shared_ptr<SZvkWindow> Widget;
    EZvkWindowState State = EZvkWindowState::Closed;
    // Meant to be on screen; with a state other than Open the window is
    // restoring (its ghost flies).
    bool Shown = false;
    FZvkDesktopPoint CurrentPosition;
    bool Maximized = false;
    FZvkDesktopPoint RestorePosition;
    bool Attention = false;
    int32_t Unread = 0;
    FZvkDesktopPoint DragOrigin;
    bool Dragging = false;
    bool ContentBuilt = false;
};

// One running ghost between a window and its target.
struct FZvkWindowAnimation
{
    std::string WindowId;
    // From the target to the window.
    bool Restoring = false;
    FZvkDesktopRect From;
    FZvkDesktopRect To;
    // At the last tick, unrounded.
    FZvkDesktopRect Current;
    float Duration = 0.17f;
    double Elapsed = 0.0;
    // Wall clock at the start.
    double StartTime = 0.0;
    float Eased = 0.0f;
};

// --- The window manager ---

// The single owner of every desktop window: what is open, minimized or
// closed, which one is active, how they stack and where they sit. Widgets
// ask it through bindings that hold it weakly, and redraw on OnChanged.
class FZvkWindowManager : public std::enable_shared_from_this<FZvkWindowManager>
{
public:
    // --- Construction ---
    // Ticker: the frame ticker finishing overdue ghosts in frames the
    // shell does not tick (the process's own when null).
    explicit FZvkWindowManager(hv::FrameTicker* Ticker = nullptr);
    ~FZvkWindowManager();
    FZvkWindowManager(const FZvkWindowManager&) = delete;
    FZvkWindowManager& operator=(const FZvkWindowManager&) = delete;

    static std::shared_ptr<FZvkWindowManager> Make(hv::FrameTicker* Ticker = nullptr);

    // --- Life cycle ---
    std::shared_ptr<SZvkWindow> OpenWindow(const FZvkWindowSpec& Spec, EZvkWindowState InitialState);
    bool CloseWindow(const std::string& Id, bool bForce, bool bImmediate);
    void MinimizeWindow(const std::string& Id, bool bImmediate);
    void RestoreWindow(const std::string& Id, bool bImmediate);
    void OnTaskButtonClicked(const std::string& Id);
    void ShowWindow(const std::string& Id);
    void FocusWindow(const std::string& Id);
    bool RemoveWindow(const std::string& Id);
    bool SetWindowLayer(const std::string& Id, const std::shared_ptr<SZvkWindowLayer>& Layer);

    // --- Queries ---
    bool HasWindow(const std::string& Id) const;
    EZvkWindowState GetWindowState(const std::string& Id) const;
    bool IsActiveWindow(const std::string& Id) const;
    bool IsWindowRestoring(const std::string& Id) const;
    std::shared_ptr<SZvkWindow> GetWindow(const std::string& Id) const;
    // Valid until the next open or remove.
    FZvkWindowRecord* FindWindowRecord(const std::string& Id);
    const FZvkWindowRecord* FindWindowRecord(const std::string& Id) const;
    // The same through a hint left for Id, for a getter that asks after one
    // window every frame: while no record was opened or removed since, in
    // any manager, it answers without comparing ids.
    const FZvkWindowRecord* FindWindowRecord(const std::string& Id, FZvkWindowRecordHint& Hint) const
    {
        if (Hint.Revision == RecordsRevision)
            return Hint.Index < Records.size() ? &Records[Hint.Index] : nullptr;
        return FindWindowRecordAgain(Id, Hint);
    }
    // Moves whenever a window is opened, removed, shown, restored, minimized
    // or closed, and with nothing else: one who follows the windows' states
    // and finds it where it left it has nothing to follow. Unique in the
    // process, as RecordsRevision is.
    uint64_t GetWindowStatesRevision() const { return StatesRevision; }
    std::vector<std::string> GetWindowIds() const;
    // Lowest first.
    std::vector<std::string> GetWindowZOrder() const;
    std::vector<std::string> GetTaskbarWindows() const;
    int32_t GetWindowUnread(const std::string& Id) const;
    bool IsAttentionLit(const std::string& Id) const;
    // The active window when it is open; empty for none.
    std::string GetActiveOpenWindow() const;

    // --- Setters ---
    // OnChanged only when the value changes.
    void SetWindowAttention(const std::string& Id, bool bAttention);
    void SetWindowUnread(const std::string& Id, int32_t Count);
    void SetWindowPlacement(const std::string& Id, int32_t Order);

    // --- Placement ---
    FZvkDesktopRect GetWorkArea() const;
    bool IsTaskbarVisible() const;
    FZvkDesktopPoint GetWindowPosition(const std::string& Id) const;
    FZvkDesktopPoint GetWindowSize(const std::string& Id) const;
    FZvkDesktopPoint GetLayoutSize(const FZvkWindowRecord& Record) const;
    void MoveWindow(const std::string& Id, FZvkDesktopPoint Position, bool bSave);
    void DragWindow(const std::string& Id, FZvkDesktopPoint Offset, bool bFinished);
    void ToggleMaximize(const std::string& Id);
    void SaveWindowPosition(const FZvkWindowRecord& Record);
    bool ResetWindowPositions(std::string* OutError = nullptr);
    void SetUiSettings(FZvkUiSettings* Store);
    void SetDesktopSize(FZvkDesktopPoint Size);
    FZvkDesktopPoint GetDesktopSize() const { return DesktopSize; }
    void ClampAllWindows();
    FZvkDesktopPoint ClampToWorkArea(FZvkDesktopPoint Position, FZvkDesktopPoint Size) const;

    // --- Modes ---
    void SetMode(EZvkDesktopMode NewMode);
    EZvkDesktopMode GetMode() const { return Mode; }
    bool IsWindowVisibleInMode(const std::string& Id) const;
    bool IsWindowVisibleInMode(const FZvkWindowRecord& Record) const;
    void SetSessionTaskbar(bool bValue);

    // --- Ghosts ---
    std::optional<FZvkDesktopRect> GetAnimationTarget(const FZvkWindowRecord& Record) const;
    void StartAnimation(const FZvkWindowRecord& Record, bool bRestoring);
    void StopAnimation(const std::string& Id);
    void Tick(float DeltaSeconds);
    void FinishOverdueAnimations();
    void FinishAnimation(size_t Index);
    bool HasAnimation(const std::string& Id) const;
    static FZvkDesktopRect InterpolateGhostRect(const FZvkDesktopRect& From, const FZvkDesktopRect& To, float Eased, bool bRestoring,
                                                FZvkDesktopRect* OutUnrounded = nullptr);

    // --- Clock, shell hooks and events ---
    double GetClock() const { return Clock; }
    int32_t GetZCounter() const { return ZCounter; }

    // When set and false, no window can be dragged.
    hv::Attribute<bool> WindowDragEnabled;
    // The ghost's target in desktop space; the shell answers.
    std::function<std::optional<FZvkDesktopRect>(const std::string& Id, EZvkAnimationTarget Target)> AnimationTargetProvider;
    // Whether windows may fly; the process's motion rule unless replaced.
    std::function<bool()> MotionEnabled;
    // Whether reduced motion is asked for (attention stays lit).
    std::function<bool()> ReducedMotion;
    // Seconds on the wall clock, for ghosts overdue in frames without ticks.
    std::function<double()> WallClock;

    hv::MulticastUiDelegate<const std::string&> OnWindowShown;
    hv::MulticastUiDelegate<const std::string&> OnWindowMinimized;
    hv::MulticastUiDelegate<const std::string&> OnWindowClosed;
    hv::MulticastUiDelegate<const std::string&> OnWindowFocused;
    hv::MulticastUiDelegate<const std::string&, bool> OnWindowShowHide;
    hv::MulticastUiDelegate<> OnChanged;

    std::shared_ptr<SZvkWindowLayer> DefaultLayer;
    std::vector<FZvkWindowAnimation> Animations;
    std::string ActiveWindowId;
    std::string SessionWindowId;

private:
    // --- Private: building windows ---
    std::shared_ptr<SZvkWindow> BuildWindowWidget(const FZvkWindowRecord& Record);
    void AddToLayer(FZvkWindowRecord& Record, int32_t Z);
    void BuildLazyContent(FZvkWindowRecord& Record);
    SZvkWindowLayer& LayerOf(const FZvkWindowRecord& Record) const;
    bool MayAnimate(const FZvkWindowRecord& Record, bool bImmediate) const;
    bool IsVisibleInCurrentMode(const FZvkWindowSpec& Spec) const;
    void BroadcastChanged() { OnChanged.Broadcast(); }

    const FZvkWindowRecord* FindWindowRecordAgain(const std::string& Id, FZvkWindowRecordHint& Hint) const;
    // After every change to which records there are and where they lie.
    void NoteRecordsChanged();
    // After every change to a record's State or Shown.
    void NoteStatesChanged();

    // --- Private: state ---
    std::vector<FZvkWindowRecord> Records;
    // Unique to one state of one manager's records in the whole process,
    // so that a hint left with another manager never passes for this one's.
    uint64_t RecordsRevision = 0;
    uint64_t StatesRevision = 0;
    int32_t ZCounter = 10;
    EZvkDesktopMode Mode = EZvkDesktopMode::Desktop;
    bool SessionTaskbar = false;
    FZvkDesktopPoint DesktopSize{1920.0, 1080.0};
    FZvkUiSettings* UiSettings = nullptr;
    double Clock = 0.0;
    hv::FrameTicker* Ticker = nullptr;
    uint64_t TickerHandle = 0;
};

// --- Sorting in place ---

// Stable sort of Items by Key, ascending, without a buffer: pairs first,
// then runs of 2, 4, 8 ... merged in place by binary search and rotation.
template <class T, class FKey>
void ZvkStableSortInPlace(std::vector<T>& Items, FKey Key)
{
    const auto Less = [&](const T& A, const T& B) { return Key(A) < Key(B); };
    const size_t Count = Items.size();
    for (size_t I = 0; I + 1 < Count; I += 2)
        if (Less(Items[I + 1], Items[I]))
            std::swap(Items[I], Items[I + 1]);
    // Merges [First, Middle) and [Middle, Last), both sorted, in place.
    const auto Merge = [&](auto& Self, size_t First, size_t Middle, size_t Last) -> void
    {
        if (First >= Middle || Middle >= Last)
            return;
        if (Middle - First == 1 && Last - Middle == 1)
        {
            if (Less(Items[Middle], Items[First]))
                std::swap(Items[First], Items[Middle]);
            return;
        }
        size_t Cut1 = 0, Cut2 = 0;
        if (Middle - First > Last - Middle)
        {
            Cut1 = First + (Middle - First) / 2;
            Cut2 = static_cast<size_t>(std::lower_bound(Items.begin() + Middle, Items.begin() + Last, Items[Cut1], Less) - Items.begin());
        }
        else
        {
            Cut2 = Middle + (Last - Middle) / 2;
            Cut1 = static_cast<size_t>(std::upper_bound(Items.begin() + First, Items.begin() + Middle, Items[Cut2], Less) - Items.begin());
        }
        std::rotate(Items.begin() + Cut1, Items.begin() + Middle, Items.begin() + Cut2);
        const size_t NewMiddle = Cut1 + (Cut2 - Middle);
        Self(Self, First, Cut1, NewMiddle);
        Self(Self, NewMiddle, Cut2, Last);
    };
    for (size_t Width = 2; Width < Count; Width *= 2)
        for (size_t First = 0; First + Width < Count; First += 2 * Width)
            Merge(Merge, First, First + Width, std::min(First + 2 * Width, Count));
}
