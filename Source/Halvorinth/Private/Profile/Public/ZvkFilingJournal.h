#pragma once

#include <string>

// A personal best is filed into several files: the board's replay and its
// appearance, a row of the run history, then the demo with its upload
// entry. Before the first of them moves, "filing-journal.json" in the
// profile folder names them; it goes once the last is in place. A journal
// found at start belongs to a filing the game did not live through: its
// last file (the demo, or the history row when no demo goes with it) on
// disk means the filing happened and the journal simply goes; otherwise
// the history row and the replay with its appearance are put back as they
// were, so that the board, the replay and the demo tell one best. The
// profile does this when it loads.
inline constexpr const char* ZvkFilingJournalName = "filing-journal.json";

struct FZvkBestFiling
{
    // The id of the history row the filing adds.
    std::string RunId;
    // The board's replay, in the profile folder's "replays".
    std::string ReplayPath;
    // The demo filed with the best; both empty when none is.
    std::string DemoId;
    std::string DemoPath;
};

// Writes the journal in one rename, noting the replay in place now so that
// it can be put back. False with a sentence: nothing of the filing may move.
bool ZvkOpenFilingJournal(const std::string& ProfileDir, const FZvkBestFiling& Filing, std::string& OutError);

// The history row is on file: a filing without a demo is whole.
void ZvkFilingJournalAfterHistory(const std::string& ProfileDir);

// The save of that demo ended, whether it was filed or not.
void ZvkFilingJournalAfterDemo(const std::string& ProfileDir, const std::string& DemoId);

// The filing was refused; what it moved it has put back itself.
void ZvkDropFilingJournal(const std::string& ProfileDir);
