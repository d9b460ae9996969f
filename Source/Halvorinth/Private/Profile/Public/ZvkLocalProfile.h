#pragma once

#include "Game/Profile/Public/ZvkFinishedRun.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Profile/Public/ZvkRunHistory.h"
#include "Game/Profile/Public/ZvkRunStore.h"
#include "Game/Profile/Store/ZvkBestSplits.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct FZvkLessIgnoreCase
{
    bool operator()(const std::string& A, const std::string& B) const { return hv::ZvkCompareIgnoreCase(A, B) < 0; }
};

// Ids compared and sorted ignoring ASCII case.
using FZvkNoticeIds = std::set<std::string, FZvkLessIgnoreCase>;

// What a holder of a profile file knows of it since it last read or wrote it.
struct FZvkProfileFileState
{
    // "missing" or the SHA-1 of the bytes; empty before the first read.
    std::string Digest;
    // False when the file could not be read or its damaged copy could not be
    // backed up: every save of it is refused until the next load.
    bool bWritable = true;
    // What a refused save reports.
    std::string Error;
};

// The player's profile on this PC: the preferences in preferences.json,
// loadout.json and appearance.json, the seen notices and the counted hint,
// the run histories and the best splits. Loaded on first use; the
// preferences are saved as one checked group. Game thread only; best splits
// are written on worker threads. The game's race run keeps its runs here.
class FZvkLocalProfile : public IZvkRunStore
{
public:
    // The one store of the process, made and loaded on first use.
    static FZvkLocalProfile& Get();
    // -ZvkProfileDir= when given, else Saved/Profile; always absolute.
    static std::string GetProfileDir();

    explicit FZvkLocalProfile(std::string InProfileDir);

    // Reads every file again; what cannot be read falls back to defaults.
    void Load();
    // Checks, then writes preferences.json, loadout.json and appearance.json
    // as a group; false with the sentence in GetLastError.
    bool Save(const FZvkPreferences& NewPreferences);

    // The sentences of damaged files kept aside since the last call, each
    // copy named once however often the damaged file is loaded.
    std::vector<std::string> TakeDamagedFileNotices();
    std::string TakeRestartHints();
    std::string TakeNotices();
    // True when the id was new and has been added.
    bool MarkNoticeSeen(std::string_view Id);
    bool ConsumeCountedHint();
    // Writes a new profile's files once, silently.
    void WriteMissingFiles();
    // The next Save comes from the settings window's Apply.
    void MarkSaveFromSettingsApply() { bSaveFromSettingsApply = true; }

    const FZvkPreferences& GetPreferences() const { return Preferences; }
    // A number no other state of the preferences, of any profile, has had:
    // what is worked out from them may be kept while it stays the same.
    uint64_t GetPreferencesRevision() const { return PreferencesRevision; }
    // The window the game opened stands for the display preferences in use
    // (not saved here), so that a later save keeps the window the player
    // has instead of the built-in full screen.
    void AdoptOpenedWindow(int32_t Width, int32_t Height, bool bFullscreen)
    {
        Preferences.resolutionWidth = Width;
        Preferences.resolutionHeight = Height;
        Preferences.fullscreen = bFullscreen;
        NotePreferencesChanged();
    }
    const std::string& GetLastError() const override { return LastError; }
    const std::string& GetLastCourse() const { return LastCourse; }
    const std::string& GetProfileFolder() const { return ProfileDir; }
    const FZvkNoticeIds& GetSeenNotices() const { return SeenNotices; }
    int32_t GetRestartHintsLeft() const { return RestartHintsLeft; }
    bool IsLoaded() const { return bLoaded; }

    // Reads a file of the profile folder; true only for a JSON object. A
    // damaged file is backed up and its message added to the last error.
    bool ReadJsonFile(std::string_view FileName, int64_t Limit, std::string& OutDigest, bool& bOutWritable, std::string& OutFileError,
                      std::shared_ptr<hv::FZvkJson>& OutObject);
    // Backs up a file whose JSON parsed but whose content was rejected.
    void QuarantineFile(std::string_view FileName, bool& bOutWritable, std::string& OutFileError);

    // preferences.json.
    static bool ReadPreferencesJson(const hv::FZvkJson& Object, FZvkPreferences& Preferences, bool bLegacyKeyLayout);
    static hv::FZvkJson WritePreferencesJson(const FZvkPreferences& Preferences, std::string_view LastCourse);

    // Brings members into their canonical form, then checks them; false
    // with the one sentence of the first group that fails.
    static bool Validate(FZvkPreferences& Preferences, std::string& OutError);

    // loadout.json. Kept is the object last read, or null.
    static void ReadLoadoutJson(const hv::FZvkJson* Kept, FZvkPreferences& Preferences, bool bKeepDesign);
    static void ReadStrafeHelperDesign(const hv::FZvkJson* Kept, FZvkPreferences& Preferences, bool bKeepDesign);
    static void ReadLoadoutBinds(const hv::FZvkJson* Kept, FZvkPreferences& Preferences);
    static hv::FZvkJson WriteLoadoutJson(const hv::FZvkJson* Kept, const FZvkPreferences& Preferences, int32_t RestartHints,
                                     std::string_view PreferencesCourse, bool bForceQuakeStyle, const FZvkNoticeIds& SeenNotices);

    // Run histories. A rejected file is backed up and adds no rows.
    void ReadRunHistory(std::string_view FileName, EZvkRunHistoryFile File);
    // The object of one file: the rows that it keeps, in history order.
    static hv::FZvkJson WriteRunHistory(const std::vector<FZvkRunRecord>& Rows, EZvkRunHistoryFile File);
    // True when the run is in the history and its file written (or it was
    // there already); false with the sentence in GetLastError.
    bool AddCompletedRun(const FZvkFinishedRun& Run) override;
    // Best times over every map hash (and every rules hash, or one); -1 when none.
    float GetBestSeconds(std::string_view Course, std::string_view Mode, std::string_view Loadout) const override;
    float GetBestSecondsForRules(std::string_view Course, std::string_view Mode, uint32_t RulesHash, std::string_view Loadout) const;
    // Copies of one board's rows, fastest first, equal times in history order.
    std::vector<FZvkRunRecord> GetBoardRuns(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                                            std::string_view Loadout, bool bSegmented) const;
    std::vector<FZvkRunRecord> GetBoardRunsByOrigin(bool bOnline, std::string_view Course, std::string_view Mode, uint32_t MapHash,
                                                    uint32_t RulesHash, std::string_view Loadout, bool bSegmented) const override;
    const std::vector<FZvkRunRecord>& GetRunHistory() const { return RunHistory; }

    // Best splits: index 0 offline (best_splits.json), 1 online.
    void OpenBestSplits();
    bool RecordBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash, std::string_view Loadout,
                          int32_t CheckpointIndex, double Seconds, bool bOnline) override;
    // Merges a whole list of split times into the board.
    bool GetBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash, std::string_view Loadout,
                       const std::vector<double>& Splits, bool bOnline) override;
    std::vector<double> FindBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                                       std::string_view Loadout, bool bOnline) const override;
    // Waits up to 5 seconds for each store; true when both wrote everything.
    bool WaitForBestSplitWrites() override;
    const std::shared_ptr<FZvkBestSplits>& GetBestSplitStore(bool bOnline) const { return BestSplits[bOnline ? 1 : 0]; }

private:
    struct FSavedAppearance
    {
        std::string SuitColor = "auto";
        std::string Character = "relay";
        FZvkSuitPalette CircuitPalette;
        FZvkSuitPalette AndroidPalette;
        FZvkSurfaceColors SurfaceColors;
    };

    static uint64_t NextPreferencesRevision();
    void NotePreferencesChanged() { PreferencesRevision = NextPreferencesRevision(); }
    void AppendError(const std::string& Message);
    void NoteKeptAside(const std::string& Message);
    std::string PathOf(std::string_view FileName) const;
    // Reads a file whose read failure is only kept as the file's error.
    std::shared_ptr<hv::FZvkJson> ReadQuietFile(const char* FileName, int64_t Limit, FZvkProfileFileState& State);
    void ReadLoadoutState(const hv::FZvkJson& Loadout, bool& bOutLegacyKeyLayout);
    void LoadAppearance();
    // Save, keeping the last error as it was.
    void SaveSilently();
    bool AppearanceChanged(const FZvkPreferences& Candidate) const;
    std::string ChooseSaveCourse(const FZvkPreferences& Candidate) const;
    void TakeAppearance(const FZvkPreferences& Candidate, std::shared_ptr<hv::FZvkJson> Object);
    void LoadRunHistories();
    // A personal best's filing the game did not live through, taken as done
    // or put back (see ZvkFilingJournal.h).
    void ResolveFilingJournal();
    FZvkProfileFileState& RunHistoryState(EZvkRunHistoryFile File) { return RunHistoryStates[static_cast<size_t>(File)]; }
    // The store and the normalised board; null when either is unusable.
    FZvkBestSplits* BestSplitStoreFor(FZvkBoard& InOutBoard, bool bOnline) const;

    FZvkNoticeIds SeenNotices;
    std::string StartupNotice;
    FZvkPreferences Preferences;
    uint64_t PreferencesRevision = NextPreferencesRevision();
    std::vector<FZvkRunRecord> RunHistory;
    std::string LastError;
    bool bLoaded = false;
    std::string ProfileDir;
    FZvkProfileFileState PreferencesState;
    FZvkProfileFileState RunHistoryStates[ZvkRunHistoryFileCount];
    std::string LastCourse = "hv_vector";
    FZvkProfileFileState AppearanceState;
    FSavedAppearance SavedAppearance;
    std::shared_ptr<hv::FZvkJson> AppearanceJson;
    FZvkProfileFileState LoadoutState;
    std::shared_ptr<hv::FZvkJson> LoadoutJson;
    bool bSaveFromSettingsApply = false;
    std::string KeyChangeNotice;
    int32_t RestartHintsLeft = 0;
    std::shared_ptr<FZvkBestSplits> BestSplits[2];
    std::vector<std::string> DamagedFileNotices;
    std::set<std::string> KeptAsideReported;
};
