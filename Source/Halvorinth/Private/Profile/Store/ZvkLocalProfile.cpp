/*
 * Loads the player's profile from its folder, keeps track of which files may be written again, and
 * hands out the notices that loading produced. Load fills everything from defaults, then
 * loadout.json, preferences.json, the appearance, the run histories and the best splits. Each of
 * the JSON files read here has a state with its digest, a writable flag and an error; a damaged
 * file is set aside, and its flag then tells whether that worked. Messages gather in LastError,
 * while the Take methods return a notice and clear it, so it is shown once.
 */
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include "Game/Profile/Preferences/ZvkAppearanceJson.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace
{
constexpr size_t MostSeenNotices = 64;
constexpr size_t LongestNoticeId = 64;
const char* const CgazNotice = "CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper";

// The whole part of the number, limited to 0 to 3.
int32_t RestartHintsFrom(double Value)
{
    // 2.9 gives 2, -5 gives 0, and 250 is first cut to 100 and then gives 3.
    const double Whole = std::trunc(std::max(std::min(Value, 100.0), 0.0));
    return Whole < 1 ? 0 : Whole > 3 ? 3 : static_cast<int32_t>(Whole);
}

bool RestartAndReloadOnDefaults(const FZvkPreferences& Preferences)
{
    return Preferences.ActionKeys.KeyOf("Restart") == hv::FZvkKey("Z") && Preferences.ActionKeys.KeyOf("Reload") == hv::FZvkKey("R");
}

bool IsValidNoticeId(const std::string& Id)
{
    // Counted in characters, not bytes: 64 letters of two bytes each are 128 bytes and still pass.
    const size_t Length = ZvkCharacterCount(Id);
    return Length >= 1 && Length <= LongestNoticeId;
}
}

FZvkLocalProfile& FZvkLocalProfile::Get()
{
    // Asked some two million times a race: once loaded, the profile is found
    // without passing the static's guard and the load check each time.
    static std::atomic<FZvkLocalProfile*> Loaded{nullptr};
    if (FZvkLocalProfile* Found = Loaded.load(std::memory_order_acquire))
        return *Found;
    static FZvkLocalProfile Profile(GetProfileDir());
    if (!Profile.bLoaded)
        Profile.Load();
    // Published only after Load has finished. The release pairs with the acquire above, so a
    // thread that finds the pointer also sees the fields Load filled in.
    if (Profile.bLoaded)
        Loaded.store(&Profile, std::memory_order_release);
    return Profile;
}

std::string FZvkLocalProfile::GetProfileDir()
{
    return hv::ZvkProfileDir();
}

uint64_t FZvkLocalProfile::NextPreferencesRevision()
{
    // Profiles may be made on any thread; no two states share a number.
    static std::atomic<uint64_t> Last{0};
    // The increment comes before the value is returned, so the first number handed out is 1.
    return ++Last;
}

FZvkLocalProfile::FZvkLocalProfile(std::string InProfileDir) : ProfileDir(std::move(InProfileDir))
{
}

std::string FZvkLocalProfile::PathOf(std::string_view FileName) const
{
    return hv::ZvkJoinPath(ProfileDir, FileName);
}

void FZvkLocalProfile::AppendError(const std::string& Message)
{
    if (!LastError.empty())
        LastError += '\n';
    LastError += Message;
}

// True only when OutObject holds a parsed file. A missing file gives false without a message and
// leaves bOutWritable as the caller set it, so it can still be created. An unreadable file is
// marked not writable.
bool FZvkLocalProfile::ReadJsonFile(std::string_view FileName, int64_t Limit, std::string& OutDigest, bool& bOutWritable,
                                    std::string& OutFileError, std::shared_ptr<hv::FZvkJson>& OutObject)
{
    const std::string Path = PathOf(FileName);
    std::vector<uint8_t> Bytes;
    std::string Message;
    if (ZvkReadProfileFile(Path, Limit, Bytes, OutDigest, Message))
    {
        if (OutDigest == ZvkMissingFileDigest)
            return false;
        auto Object = std::make_shared<hv::FZvkJson>();
        if (ZvkParseProfileJson(Bytes, *Object))
        {
            OutObject = std::move(Object);
            return true;
        }
        // A file that was read but does not parse becomes writable only if it could be set aside;
        // otherwise the flag turns false and the message is also kept as the file's error.
        bOutWritable = ZvkQuarantineMalformedFile(Path, Message);
        if (bOutWritable)
            NoteKeptAside(Message);
    }
    else
        bOutWritable = false;
    if (!bOutWritable)
        OutFileError = Message;
    AppendError(Message);
    return false;
}

// Also used for files that parse but whose contents were refused. The digest is left alone, so the
// file still counts as having been there. The message reaches LastError whether or not setting
// aside worked.
void FZvkLocalProfile::QuarantineFile(std::string_view FileName, bool& bOutWritable, std::string& OutFileError)
{
    std::string Message;
    bOutWritable = ZvkQuarantineMalformedFile(PathOf(FileName), Message);
    if (bOutWritable)
        NoteKeptAside(Message);
    else
        OutFileError = Message;
    AppendError(Message);
}

// Null means there is nothing to use, and State tells why. A file that cannot be read is noted in
// State.Error alone, without touching LastError; a malformed one goes through QuarantineFile,
// which does report it.
std::shared_ptr<hv::FZvkJson> FZvkLocalProfile::ReadQuietFile(const char* FileName, int64_t Limit, FZvkProfileFileState& State)
{
    State = {};
    const std::string Path = PathOf(FileName);
    std::vector<uint8_t> Bytes;
    std::string Message;
    if (!ZvkReadProfileFile(Path, Limit, Bytes, State.Digest, Message))
    {
        State.bWritable = false;
        State.Error = Message;
        return nullptr;
    }
    if (State.Digest == ZvkMissingFileDigest)
        return nullptr;
    auto Object = std::make_shared<hv::FZvkJson>();
    if (ZvkParseProfileJson(Bytes, *Object))
        return Object;
    QuarantineFile(FileName, State.bWritable, State.Error);
    return nullptr;
}

void FZvkLocalProfile::ReadLoadoutState(const hv::FZvkJson& Loadout, bool& bOutLegacyKeyLayout)
{
    double Number = 0;
    // Without a keyLayout of 2 or more the flag stays as the caller set it, and Load sets it to
    // true.
    if (ZvkFiniteNumber(Loadout, "keyLayout", Number) && Number >= 2)
        bOutLegacyKeyLayout = false;
    if (ZvkFiniteNumber(Loadout, "restartHints", Number))
        RestartHintsLeft = RestartHintsFrom(Number);
    if (const hv::FZvkJson* Seen = ZvkMember(Loadout, "seenNotices"); Seen && Seen->is_array())
        for (const hv::FZvkJson& Id : *Seen)
        {
            // The limit is on notices kept, not entries read: invalid ids and repeats do not use
            // up a place.
            if (SeenNotices.size() >= MostSeenNotices)
                break;
            if (Id.is_string() && IsValidNoticeId(Id.get_ref<const std::string&>()))
                SeenNotices.insert(Id.get<std::string>());
        }
}

void FZvkLocalProfile::LoadAppearance()
{
    AppearanceJson = ReadQuietFile("appearance.json", ZvkAppearanceFileLimit, AppearanceState);
    if (AppearanceJson)
    {
        Preferences.ActiveSurfaceColors = ZvkReadSurfaceColors(*AppearanceJson);
        if (const std::string* Character = ZvkStringMember(*AppearanceJson, "character"))
            Preferences.character = ZvkCanonicalCharacterId(*Character);
        if (const std::string* SuitColor = ZvkStringMember(*AppearanceJson, "suitColor"))
            Preferences.suitColor = ZvkResolveNameColorSetting(*SuitColor);
    }

    Preferences.circuitPalette = {};
    Preferences.androidPalette = {};
    // The file's single set of surface colours goes into the current palette first, as the value
    // to keep if the palettes read below do not replace it. Afterwards ActiveSurfaceColors is
    // copied back from the palette, so the two agree.
    Preferences.CurrentPalette().Current = Preferences.ActiveSurfaceColors;
    if (AppearanceJson)
    {
        ZvkReadSuitPalette(*AppearanceJson, "circuitPalette", Preferences.circuitPalette);
        ZvkReadSuitPalette(*AppearanceJson, "androidPalette", Preferences.androidPalette);
        Preferences.ActiveSurfaceColors = Preferences.CurrentPalette().Current;
    }
    // Taken last, so it holds the colours as they are after the palettes have been read.
    SavedAppearance = {Preferences.suitColor, Preferences.character, Preferences.circuitPalette, Preferences.androidPalette,
                       Preferences.ActiveSurfaceColors};
}

void FZvkLocalProfile::Load()
{
    ZvkRemoveStaleProfileTemporaries(ProfileDir);
    Preferences = FZvkPreferences::MakeDefault();
    LastCourse = "hv_vector";
    LastError.clear();
    PreferencesState = {};
    LoadoutJson.reset();
    RestartHintsLeft = 0;
    SeenNotices.clear();
    bool bLegacyKeyLayout = true;

    LoadoutJson = ReadQuietFile("loadout.json", ZvkLoadoutFileLimit, LoadoutState);
    // A loadout can parse and still be useless. It is then dropped and loading goes on without it,
    // but its digest stays, so the profile is not taken for a fresh one below.
    if (LoadoutJson &&
        ZvkHoldsOnlyMistypedValues(*LoadoutJson, WriteLoadoutJson(nullptr, FZvkPreferences::MakeDefault(), 0, "hv_vector", false, {})))
    {
        QuarantineFile("loadout.json", LoadoutState.bWritable, LoadoutState.Error);
        LoadoutJson.reset();
    }
    if (LoadoutJson)
        ReadLoadoutState(*LoadoutJson, bLegacyKeyLayout);

    bool bFromPreferencesFile = false;
    FZvkPreferences::FMovedKeys Moved;
    std::shared_ptr<hv::FZvkJson> PreferencesJson;
    if (ReadJsonFile("preferences.json", ZvkPreferencesFileLimit, PreferencesState.Digest, PreferencesState.bWritable,
                     PreferencesState.Error, PreferencesJson))
    {
        // Everything is read into a candidate, so a refused file leaves Preferences at the
        // defaults and not half filled.
        FZvkPreferences Candidate = FZvkPreferences::MakeDefault();
        bool bAccepted = ReadPreferencesJson(*PreferencesJson, Candidate, bLegacyKeyLayout);
        if (bAccepted)
        {
            const std::string Course = ZvkNormalizeCourseId(Candidate.lastCourse);
            LastCourse = !Course.empty() && ZvkHasBuiltInMapFile(Course) ? Course : "hv_vector";
            // Moved remembers which keys changed; the hint and the restart count below depend on
            // it.
            if (bLegacyKeyLayout)
                Moved = Candidate.MigrateOldDefaultKeys();
            ReadLoadoutJson(LoadoutJson.get(), Candidate, false);
            // Keys are repaired before Validate sees them. The loadout's binds are read only after
            // the candidate has been accepted.
            Candidate.RepairActionKeys();
            std::string Ignored;
            bAccepted = Validate(Candidate, Ignored);
        }
        if (bAccepted)
        {
            ReadLoadoutBinds(LoadoutJson.get(), Candidate);
            Preferences = std::move(Candidate);
            bFromPreferencesFile = true;
        }
        else
            QuarantineFile("preferences.json", PreferencesState.bWritable, PreferencesState.Error);
    }

    // Both files must be missing. A damaged file that was read and set aside keeps its own digest,
    // so that player is not treated as new.
    const bool bFreshProfile = PreferencesState.Digest == ZvkMissingFileDigest && LoadoutState.Digest == ZvkMissingFileDigest;
    StartupNotice.clear();
    if (!bFromPreferencesFile)
    {
        // Without usable preferences the loadout is applied straight onto the defaults.
        ReadLoadoutJson(LoadoutJson.get(), Preferences, bFreshProfile);
        Preferences.RepairActionKeys();
        ReadLoadoutBinds(LoadoutJson.get(), Preferences);
    }
    if (bFreshProfile && Preferences.strafeHelperDesign == 6)
        StartupNotice = CgazNotice;
    if (std::string Notice = ZvkNewKeysHint(Preferences, Moved.bRestart, Moved.bWeapons); !Notice.empty())
        KeyChangeNotice = std::move(Notice);
    if ((Moved.bRestart || Moved.bWeapons) && Preferences.ActionKeys.KeyOf("Reload") == hv::FZvkKey("R"))
        RestartHintsLeft = 3;
    // This overrides both the count from loadout.json and the 3 set just above: with Restart moved
    // off Z, a stored 2 becomes 0.
    if (!RestartAndReloadOnDefaults(Preferences))
        RestartHintsLeft = 0;

    LoadAppearance();
    LoadRunHistories();
    // Must follow LoadRunHistories, since it looks for the journal's run in RunHistory and may
    // remove that row.
    ResolveFilingJournal();
    OpenBestSplits();
    bLoaded = true;
    NotePreferencesChanged();

    // The save writes keyLayout 2, so the next load no longer migrates.
    if (bLegacyKeyLayout && bFromPreferencesFile && PreferencesState.bWritable)
        SaveSilently();
}

// Saves the preferences in memory and then restores LastError, so this save neither adds a message
// nor clears an earlier one. The caller is not told whether it worked.
void FZvkLocalProfile::SaveSilently()
{
    const std::string Kept = LastError;
    const FZvkPreferences Current = Preferences;
    Save(Current);
    LastError = Kept;
}

void FZvkLocalProfile::NoteKeptAside(const std::string& Message)
{
    // The insert succeeds only for a message not seen before, so loading again does not repeat a
    // notice already given.
    if (KeptAsideReported.insert(Message).second)
        DamagedFileNotices.push_back(Message);
}

std::vector<std::string> FZvkLocalProfile::TakeDamagedFileNotices()
{
    return std::exchange(DamagedFileNotices, {});
}

// Returns StartupNotice, the strafe helper text; the counted restart hints go through
// ConsumeCountedHint.
std::string FZvkLocalProfile::TakeRestartHints()
{
    return std::exchange(StartupNotice, {});
}

std::string FZvkLocalProfile::TakeNotices()
{
    return std::exchange(KeyChangeNotice, {});
}

// True only the first time a valid id is marked.
bool FZvkLocalProfile::MarkNoticeSeen(std::string_view Id)
{
    if (!bLoaded)
        Load();
    const std::string Notice(Id);
    if (!IsValidNoticeId(Notice) || SeenNotices.contains(Notice))
        return false;
    SeenNotices.insert(Notice);
    // If either file is not writable, the notice is remembered in memory only.
    if (PreferencesState.bWritable && LoadoutState.bWritable)
        SaveSilently();
    return true;
}

// With a count of 3, three calls return true and the fourth false. Nothing is saved here.
bool FZvkLocalProfile::ConsumeCountedHint()
{
    if (RestartHintsLeft == 0)
        return false;
    --RestartHintsLeft;
    return true;
}

void FZvkLocalProfile::WriteMissingFiles()
{
    // One existing file is enough to stop this.
    if (PreferencesState.Digest == ZvkMissingFileDigest && LoadoutState.Digest == ZvkMissingFileDigest && PreferencesState.bWritable)
        SaveSilently();
}
