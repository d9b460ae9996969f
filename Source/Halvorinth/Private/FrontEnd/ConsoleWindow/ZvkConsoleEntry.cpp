/*
 * Runs the console's input line: it builds the text field, walks the history, hands entered lines
 * to the pawn and maps the console's keys to actions. Edits by the player reach
 * OnEntryTextChanged, which ends history browsing, while text set by code goes through WriteEntry,
 * whose flag makes that handler return at once. A commit, a history step and Escape replace the
 * field with a new one through ResetEntry, so text, history position and focus have to be put back
 * after that call, not before it.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWidget.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleInputRules.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t LongestHistory = 64;
constexpr double CursorBlinkSeconds = 1.06;
}

bool ZvkConsoleCursorShown(double AppSeconds, bool bMotionEnabled)
{
    // Shown in the first half of every period: at 2.0 seconds the remainder is 0.94, past the half
    // at 0.53, so the cursor is hidden. Without motion it stays on.
    return !bMotionEnabled || std::fmod(std::max(AppSeconds, 0.0), CursorBlinkSeconds) < CursorBlinkSeconds / 2.0;
}

hv::Reply ZvkConsoleImpl::STerminalEntry::OnKeyChar(const hv::UiGeometry& Where, const hv::CharEvent& Event)
{
    // Reported as handled without reaching EditableText, so neither typed character enters the
    // line.
    if (Event.Utf8 == "`" || Event.Utf8 == "~")
        return hv::Reply::Handled();
    return EditableText::OnKeyChar(Where, Event);
}

std::shared_ptr<ZvkConsoleImpl::STerminalEntry> SZvkConsole::MakeEntry()
{
    // The callbacks hold the console weakly: it owns the entry, and a strong pointer stored in the
    // entry would keep both alive for good.
    const std::weak_ptr<SZvkConsole> Self = std::static_pointer_cast<SZvkConsole>(shared_from_this());
    auto Made = hv::MakeWidget<ZvkConsoleImpl::STerminalEntry>();
    Made->Tag = "ConsoleEntry";
    Made->Font = ZvkToWidgetFont(FZvkUiStyle::ConsoleFont(24.0f));
    Made->TextColor = ZvkUiDisplayColor(ZvkConsoleTextColor);
    Made->CaretColor = ZvkUiDisplayColor(ZvkConsoleTextColor);
    Made->BlockCaret = {12.0f, 21.0f};
    // No cursor over a selection.
    const std::weak_ptr<ZvkConsoleImpl::STerminalEntry> Shown = Made;
    Made->CaretShown = [Shown](double Now) {
        const auto Text = Shown.lock();
        return Text && !Text->GetEditState().HasSelection() && ZvkConsoleCursorShown(Now, ZvkIsUiMotionEnabled());
    };
    Made->bSelectAllOnFocus = false;
    Made->MaxLength = ZvkConsoleLineLimit;
    Made->OnTextChanged = [Self](const std::string& Text) {
        if (const auto Console = Self.lock())
            Console->OnEntryTextChanged(Text);
    };
    Made->OnTextCommitted = [Self](const std::string& Text, hv::TextCommit How) {
        if (const auto Console = Self.lock())
            Console->OnEntryCommitted(Text, How);
    };
    Entry = Made;
    return Made;
}

bool SZvkConsole::IsEntryPrivate() const
{
    return Entry && ZvkIsPrivateConsoleInput(Entry->GetText());
}

void SZvkConsole::WriteEntry(const std::string& Text)
{
    bSettingText = true;
    Entry->SetText(Text);
    // Masking is set here too, because the change handler that otherwise does it is shut out by
    // the flag.
    Entry->bIsPassword = IsEntryPrivate();
    bSettingText = false;
}

void SZvkConsole::OnEntryTextChanged(const std::string& Text)
{
    if (bSettingText)
        return;
    // One past the last stored line stands for the line being typed, so an edit ends browsing and
    // makes the text a new line.
    HistoryIndex = static_cast<int32_t>(History.size());
    UnsentLine.clear();
    CompletionText.clear();
    // A paste of several lines becomes one line.
    if (const std::string Clean = ZvkSanitizeConsoleLine(Text); Clean != Text)
        WriteEntry(Clean);
    Entry->bIsPassword = IsEntryPrivate();
}

void SZvkConsole::ResetEntry()
{
    // With bOpen cleared, the next Open starts a slide instead of only giving the entry the focus.
    if (!IsPawnConsoleOpen())
        bOpen = false;
    UnsentLine.clear();
    HistoryIndex = static_cast<int32_t>(History.size());
    CompletionText.clear();
    // Read before the swap, since the new entry starts without the focus the old one may have
    // held.
    const bool bHadFocus = Entry && Entry->HasKeyboardFocus();
    if (Entry)
    {
        // The old entry must not commit what it held as it loses the focus.
        Entry->OnTextCommitted.Unbind();
        Entry->SetText({});
    }
    EntryHolder->SetContent(MakeEntry());
    if (hv::UiApp* App = GetApp(); App && bHadFocus)
        App->SetKeyboardFocus(Entry);
}

void SZvkConsole::StepHistory(int32_t Delta)
{
    if (!Entry || History.empty())
        return;
    const int32_t Count = static_cast<int32_t>(History.size());
    std::string Keep = UnsentLine;
    // The typed line is saved only on leaving the unsent position, and only if the history would
    // take it; a line with a secret is dropped rather than brought back.
    if (HistoryIndex == Count)
        Keep = ZvkIsHistoryLine(Entry->GetText()) ? Entry->GetText() : std::string();
    // With three stored lines, 3 is the unsent line: Up goes to 2, and Down from there returns to
    // 3 and shows Keep again.
    const int32_t Index = std::clamp(HistoryIndex + Delta, 0, Count);
    const std::string Shown = ZvkSanitizeConsoleLine(Index == Count ? Keep : History[static_cast<size_t>(Index)]);
    ResetEntry();
    WriteEntry(Shown);
    // Set after ResetEntry, which clears the unsent line and moves the index back to the end.
    UnsentLine = std::move(Keep);
    HistoryIndex = Index;
    FocusEntry();
}

void SZvkConsole::OnEntryCommitted(const std::string& Text, hv::TextCommit How)
{
    const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn();
    // A commit for another reason than Enter neither submits nor clears the line.
    if (How != hv::TextCommit::OnEnter || !Owner)
        return;
    const std::string Line = ZvkTrimConsole(ZvkSanitizeConsoleLine(Text));
    // Only the newest stored line is compared, ignoring case: entering a, A, b, a stores a, b, a.
    if (!Line.empty() && ZvkIsHistoryLine(Line) && (History.empty() || !hv::ZvkEqualsIgnoreCase(History.back(), Line)))
    {
        History.push_back(Line);
        if (History.size() > LongestHistory)
            History.erase(History.begin());
    }
    // Runs after the push, so that HistoryIndex lands past the new line, and before the
    // submission, so that the line's own effects meet an empty entry.
    ResetEntry();
    ScrollToEnd();
    if (!Line.empty())
        Owner->SubmitConsoleInput(Line);
    // The line may have closed the console, or the pawn with it.
    if (IsPawnConsoleOpen())
        Open();
}

hv::Reply SZvkConsole::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    const hv::UiApp* App = GetApp();
    const std::shared_ptr<hv::Widget> Focused = App ? App->GetFocusedWidget() : nullptr;
    // The focused resize edge keeps its keys, apart from Escape, which still closes the console.
    if (Focused && Focused->Tag == "ConsoleResizeEdge" && Event.Key != "Escape")
        return hv::Reply::Unhandled();
    const std::string& Key = Event.Key;
    if (Key == "Escape")
    {
        ResetEntry();
        if (const std::shared_ptr<IZvkConsoleWindowPawn> Owner = LivePawn())
            Owner->CloseConsole();
    }
    else if (Key == "Tab")
        CompleteCommand();
    else if (Key == "Up")
        StepHistory(-1);
    else if (Key == "Down")
        StepHistory(1);
    else if (Key == "PageUp")
        ScrollPage(-1.0f);
    else if (Key == "PageDown")
        ScrollPage(1.0f);
    else if (Key == "End")
        ScrollToEnd();
    else
        return hv::Reply::Unhandled();
    return hv::Reply::Handled();
}
