#pragma once

#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWindowPawn.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr hv::LinearColor ZvkConsoleTextColor{0.7913f, 0.8070f, 0.8388f, 1.0f};
inline constexpr hv::LinearColor ZvkConsoleDimColor{0.2051f, 0.2384f, 0.3050f, 1.0f};

// A text of the console's font at a size in CSS pixels: the prompt, the
// rows' times, tags and messages, the empty log's line.
std::shared_ptr<hv::TextBlock> ZvkMakeConsoleText(hv::Attribute<std::string> Text, float Pixels, const hv::LinearColor& Color);
// When a line arrived, as "%H:%M:%S" of the local clock: the local time now
// (100-nanosecond ticks) less the line's age on the monotonic clock, so a
// clock changed since does not move it.
std::string ZvkConsoleLineTime(int64_t LocalTicksNow, double MonotonicNow, double ArrivalTime);
// Whether the input line's block cursor shows at that application time: it
// blinks, 0.53 s on and 0.53 s off, only while the interface may move.
bool ZvkConsoleCursorShown(double AppSeconds, bool bMotionEnabled);
inline constexpr hv::LinearColor ZvkConsoleScreenFill{0.001517635f, 0.001821162f, 0.002428216f, 1.0f};

namespace ZvkConsoleImpl
{
// The console's one-line entry: the backquote and the tilde, which open and
// close the console, are never typed.
class STerminalEntry : public hv::EditableText
{
public:
    hv::Reply OnKeyChar(const hv::UiGeometry& Where, const hv::CharEvent& Event) override;
};

// The scrollback, which can hold its end while rows come in.
class SScrollback : public hv::ScrollBox
{
public:
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;
    hv::Reply OnMouseWheel(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    // The offset the player scrolled to.
    hv::Delegate<void(float Offset)> OnUserScrolled;
    // How far down it can scroll, as last arranged.
    float GetEndOffset() const { return EndOffset; }
    bool bHoldEnd = true;

private:
    float EndOffset = 0.0f;
};
}

// The player console's window: a drop-down terminal that slides in from the
// top of the game view, drawn as a desktop window over a dark screen. It
// shows the pawn's log, takes command lines with history and completion and
// hands them to the pawn; it runs nothing itself.
class SZvkConsole : public hv::SingleChildWidget
{
public:
    explicit SZvkConsole(std::weak_ptr<IZvkConsoleWindowPawn> InPawn);
    static std::shared_ptr<SZvkConsole> Make(std::weak_ptr<IZvkConsoleWindowPawn> Pawn);

    // Called by the pawn's console code.
    void Open();
    void BeginClose();
    void RefreshLines();
    void ClearLines();
    void SetHeight(float Fraction);
    std::vector<std::string> GetPlainLines() const;
    void ResetEntry();
    void FocusEntry();

    bool IsClosing() const { return bClosing; }
    float GetShownAmount() const { return ShownAmount; }
    float GetHeightFraction() const { return HeightFraction; }
    const std::vector<std::string>& GetHistory() const { return History; }
    const std::shared_ptr<ZvkConsoleImpl::STerminalEntry>& GetEntry() const { return Entry; }

    // The status bar's texts and the completion row's.
    std::string GetCountText() const;
    std::string GetStateText() const;
    std::string GetCompletionRowText();
    std::string GetHelpLine();

    float GetPixelHeight() const;
    void OnHeightChanged(float Fraction, bool bCommit);
    void CompleteCommand();
    void StepHistory(int32_t Delta);
    void ScrollPage(float Direction);
    bool IsEntryPrivate() const;

    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void Tick(const hv::UiGeometry& Where, double Now, float DeltaSeconds) override;

private:
    void Build();
    std::shared_ptr<hv::Widget> MakeScreen();
    std::shared_ptr<ZvkConsoleImpl::STerminalEntry> MakeEntry();
    void RebuildLines();
    // The clocks a rebuild reads once for all its rows' times.
    struct FRowClock
    {
        int64_t LocalTicks = 0;
        double Monotonic = 0.0;
    };
    // Without a clock the row has no time column.
    std::shared_ptr<hv::Widget> MakeRow(const FZvkChatLine& Line, const FRowClock* Clock) const;
    bool IsShownLine(const FZvkChatLine& Line) const { return !bCleared || Line.Sequence > ClearMark; }
    void OnEntryTextChanged(const std::string& Text);
    void OnEntryCommitted(const std::string& Text, hv::TextCommit How);
    void WriteEntry(const std::string& Text);
    void WriteCompletedLine(const std::string& Line);
    void CompleteArguments(const std::string& Text, bool bHadSlash);
    void StartSlide(float Target);
    void TickSlide(double Now);
    void ScrollToEnd();
    void OnUserScrolled(float Offset);
    std::shared_ptr<IZvkConsoleWindowPawn> LivePawn() const { return Pawn.lock(); }
    bool IsPawnConsoleOpen() const;

    std::weak_ptr<IZvkConsoleWindowPawn> Pawn;
    float HeightFraction = 0.0f;
    float SavedHeightFraction = 0.0f;
    std::string HeightSaveError;
    bool bOpen = false;
    bool bClosing = false;
    float ShownAmount = 0.0f;
    float SlideFrom = 0.0f;
    float SlideTo = 0.0f;
    // Negative until the slide's first frame.
    double SlideStartTime = -1.0;
    bool bSliding = false;

    std::shared_ptr<hv::SizeBox> SlideHost;
    std::shared_ptr<ZvkConsoleImpl::SScrollback> ScrollBox;
    std::shared_ptr<hv::VerticalBox> LinesBox;
    std::shared_ptr<hv::SizeBox> EntryHolder;
    std::shared_ptr<ZvkConsoleImpl::STerminalEntry> Entry;
    int32_t VisibleLineCount = 0;
    bool bFollowNewest = true;
    bool bDirty = true;
    // Whether the rows as built show times: a change of the setting rebuilds them.
    bool bRowsShowTimes = false;

    bool bCleared = false;
    uint64_t ClearMark = 0;

    std::vector<std::string> History;
    int32_t HistoryIndex = 0;
    std::string UnsentLine;
    bool bSettingText = false;
    std::string CompletionText;
    std::string HelpLineSource;
    std::string HelpLine;
};
