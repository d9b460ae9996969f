// Saving the profile: preferences.json, loadout.json and appearance.json as
// one checked group. Every file is prepared (locked, written beside its
// target) before any is replaced; a file that does not change is left alone.

#include "Game/Profile/Preferences/ZvkAppearanceJson.h"
#include "Game/Profile/Preferences/ZvkLoadoutJson.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <utility>
#include <vector>

namespace
{
// What the group replaced before a later file failed.
std::string SavedFilesSentence(bool bAppearance, bool bLoadout)
{
    // Each sentence starts with a space because it is appended to the error already in LastError.
    if (bAppearance && bLoadout)
        return " Only the appearance and the loadout were saved.";
    if (bAppearance)
        return " Only the appearance was saved.";
    if (bLoadout)
        return " Only the loadout was saved.";
    return {};
}

// Letter case counts: an alias or a bind that changed only its case is a
// change and must reach the file.
bool SameJsonText(const hv::FZvkJson& A, const hv::FZvkJson& B)
{
    // If either object cannot be serialized they count as different, so the caller goes on to
    // write.
    std::string TextA, TextB;
    return hv::ZvkSerializeJson(A, TextA) && hv::ZvkSerializeJson(B, TextB) && TextA == TextB;
}
}

bool FZvkLocalProfile::AppearanceChanged(const FZvkPreferences& Candidate) const
{
    // Compares with what was last taken from or written for appearance.json, not with Preferences.
    // A suit colour or character that differs only in letter case is no change here.
    return !(Candidate.circuitPalette == SavedAppearance.CircuitPalette) || !(Candidate.androidPalette == SavedAppearance.AndroidPalette) ||
           !hv::ZvkEqualsIgnoreCase(Candidate.suitColor, SavedAppearance.SuitColor) ||
           !Candidate.ActiveSurfaceColors.Equals(SavedAppearance.SurfaceColors) ||
           !hv::ZvkEqualsIgnoreCase(Candidate.character, SavedAppearance.Character);
}

std::string FZvkLocalProfile::ChooseSaveCourse(const FZvkPreferences& Candidate) const
{
    // Falls back in steps: the candidate's course if it has a built-in map file, then the last
    // saved one under the same condition, then a fixed course. The result is therefore never
    // empty.
    const std::string Course = ZvkNormalizeCourseId(Candidate.lastCourse);
    if (!Course.empty() && ZvkHasBuiltInMapFile(Course))
        return Course;
    return ZvkHasBuiltInMapFile(LastCourse) ? LastCourse : "hv_vector";
}

// Runs as soon as appearance.json is replaced, before the other files are committed. Should one of
// those fail, memory still agrees with the new file and the next Save does not see the appearance
// as changed. Only these fields move into Preferences; the rest wait for the last commit.
void FZvkLocalProfile::TakeAppearance(const FZvkPreferences& Candidate, std::shared_ptr<hv::FZvkJson> Object)
{
    AppearanceJson = std::move(Object);
    Preferences.suitColor = Candidate.suitColor;
    Preferences.circuitPalette = Candidate.circuitPalette;
    Preferences.androidPalette = Candidate.androidPalette;
    Preferences.ActiveSurfaceColors = Candidate.ActiveSurfaceColors;
    Preferences.character = Candidate.character;
    // Values are matched by position, so the order here must follow the struct's members.
    SavedAppearance = {Candidate.suitColor, Candidate.character, Candidate.circuitPalette, Candidate.androidPalette,
                       Candidate.ActiveSurfaceColors};
    NotePreferencesChanged();
}

// Everything is checked and prepared on a copy first, so a refusal before the first replacement
// leaves files and Preferences as they were. Once replacements start, a failure keeps those
// already made and names them in LastError.
bool FZvkLocalProfile::Save(const FZvkPreferences& NewPreferences)
{
    // Taken and cleared before any return, so a failed save does not pass the flag on to the next
    // one.
    const bool bFromSettingsApply = std::exchange(bSaveFromSettingsApply, false);
    if (!bLoaded)
        Load();
    LastError.clear();
    if (!PreferencesState.bWritable)
    {
        LastError = PreferencesState.Error;
        return false;
    }

    FZvkPreferences Candidate = NewPreferences;
    if (!Validate(Candidate, LastError))
        return false;
    Candidate.SyncQuakeBinds(Preferences);
    // The bind sync may have altered the candidate after the first check.
    if (!Validate(Candidate, LastError))
        return false;

    // Must come before AppearanceChanged, which compares the palettes as well as the active
    // colours.
    Candidate.CurrentPalette().Current = Candidate.ActiveSurfaceColors;
    const bool bAppearanceChanged = AppearanceChanged(Candidate);
    // An unwritable appearance.json blocks the save only if the appearance would have to be
    // written.
    if (bAppearanceChanged && !AppearanceState.bWritable)
    {
        AppendError(AppearanceState.Error);
        return false;
    }

    const bool bKeepsHints =
        Candidate.ActionKeys.KeyOf("Restart") == hv::FZvkKey("Z") && Candidate.ActionKeys.KeyOf("Reload") == hv::FZvkKey("R");
    // Moving either key off its place drops the remaining hints to 0, and moving it back does not
    // restore them once that save succeeded.
    const int32_t HintsKept = bKeepsHints ? RestartHintsLeft : 0;
    const std::string NewLastCourse = ChooseSaveCourse(Candidate);
    auto NewLoadout = std::make_shared<hv::FZvkJson>(
        WriteLoadoutJson(LoadoutJson.get(), Candidate, HintsKept, NewLastCourse, bFromSettingsApply, SeenNotices));

    bool bLoadoutChanged = false;
    // A writable file is rewritten if none was held or its text differs. An unwritable one is
    // skipped while the loadout values are equal and refuses the save otherwise.
    if (LoadoutState.bWritable)
        bLoadoutChanged = !LoadoutJson || !SameJsonText(*LoadoutJson, *NewLoadout);
    else if (!ZvkLoadoutValuesEqual(Candidate, Preferences))
    {
        AppendError(LoadoutState.Error);
        return false;
    }

    // Locks in the order preferences, loadout, appearance; replacements in
    // the order appearance, loadout, preferences.
    FZvkAtomicJsonWriter PreferencesWriter;
    FZvkAtomicJsonWriter LoadoutWriter;
    // From here an early return is enough to undo the preparation: the writers' destructors delete
    // their temporaries and release their locks.
    if (!PreferencesWriter.Write(PathOf("preferences.json"), WritePreferencesJson(Candidate, NewLastCourse), ZvkPreferencesFileLimit,
                                 PreferencesState.Digest, LastError))
        return false;
    if (bLoadoutChanged && !LoadoutWriter.Write(PathOf("loadout.json"), *NewLoadout, ZvkLoadoutFileLimit, LoadoutState.Digest, LastError))
        return false;

    bool bAppearanceSaved = false;
    if (bAppearanceChanged)
    {
        auto Appearance = std::make_shared<hv::FZvkJson>(ZvkMakeAppearanceJson(AppearanceJson.get(), Candidate));
        // Prepared and replaced in one call, after the other two are ready. If it fails, nothing
        // has been replaced yet.
        if (!ZvkWriteProfileJson(PathOf("appearance.json"), *Appearance, ZvkAppearanceFileLimit, AppearanceState.Digest, LastError))
            return false;
        TakeAppearance(Candidate, std::move(Appearance));
        bAppearanceSaved = true;
    }
    if (bLoadoutChanged)
    {
        if (!LoadoutWriter.Commit(LoadoutState.Digest, LastError))
        {
            LastError += SavedFilesSentence(bAppearanceSaved, false);
            return false;
        }
        // Taken right after its commit, so that if preferences.json fails next, a later Save
        // compares with what is really on disk.
        LoadoutJson = NewLoadout;
    }
    if (!PreferencesWriter.Commit(PreferencesState.Digest, LastError))
    {
        LastError += SavedFilesSentence(bAppearanceSaved, bLoadoutChanged);
        return false;
    }
    // Preferences, hint count and last course change only once the whole group is on disk.
    Preferences = std::move(Candidate);
    NotePreferencesChanged();
    RestartHintsLeft = HintsKept;
    LastCourse = NewLastCourse;
    return true;
}
