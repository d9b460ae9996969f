// A replacement that fails after earlier files of the group were replaced.
// The rename that replaces a profile file is made to fail for one chosen
// target: this test binary's own rename stands in front of the C library's
// and forwards every other call.

#include "ZvkProfileStoreFixture.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace
{
std::string FailingRenameTarget;

// Arms the failure for the lifetime of the object.
class FZvkFailingRename
{
public:
    explicit FZvkFailingRename(std::string Target) { FailingRenameTarget = std::move(Target); }
    ~FZvkFailingRename() { FailingRenameTarget.clear(); }
    FZvkFailingRename(const FZvkFailingRename&) = delete;
    FZvkFailingRename& operator=(const FZvkFailingRename&) = delete;
};

std::string CouldNotReplace(const std::string& Path)
{
    return "Could not replace " + Path + " atomically. Existing data is unchanged; check folder permissions or file locks.";
}
}

extern "C" int rename(const char* From, const char* To) noexcept
{
    if (!FailingRenameTarget.empty() && FailingRenameTarget == To)
    {
        errno = EIO;
        return -1;
    }
    return renameat(AT_FDCWD, From, AT_FDCWD, To);
}

TEST_F(FZvkProfileStoreTest, TheMessageNamesExactlyTheFilesThatWereSaved)
{
    struct FCase
    {
        const char* FailingFile;
        bool bAppearance;
        bool bLoadout;
        const char* Saved;
    };
    const FCase Cases[] = {
        {"preferences.json", true, true, " Only the appearance and the loadout were saved."},
        {"preferences.json", false, true, " Only the loadout was saved."},
        {"preferences.json", true, false, " Only the appearance was saved."},
        {"preferences.json", false, false, ""},
        {"loadout.json", true, true, " Only the appearance was saved."},
        {"loadout.json", false, true, ""},
    };
    for (const FCase& Case : Cases)
    {
        const std::string What = std::string(Case.FailingFile) + (Case.bAppearance ? " +appearance" : "") + (Case.bLoadout ? " +loadout" : "");
        FZvkLocalProfile Profile(Store.GetProfileFolder());
        Profile.Load();
        Profile.WriteMissingFiles();
        const std::string Preferences = Read("preferences.json");
        const std::string Loadout = Read("loadout.json");

        FZvkPreferences Value = Profile.GetPreferences();
        Value.fov = Value.fov == 100 ? 101 : 100;
        if (Case.bAppearance)
            Value.suitColor = Value.suitColor == "fff" ? "0ff" : "fff";
        if (Case.bLoadout)
            Value.showFPS = !Value.showFPS;
        {
            FZvkFailingRename Failing(PathOf(Case.FailingFile));
            EXPECT_FALSE(Profile.Save(Value)) << What;
        }
        EXPECT_EQ(Profile.GetLastError(), CouldNotReplace(PathOf(Case.FailingFile)) + Case.Saved) << What;
        EXPECT_EQ(Read("preferences.json"), Preferences) << What;
        if (Case.bAppearance)
        {
            EXPECT_EQ(ReadJson("appearance.json")["suitColor"], Value.suitColor) << What;
        }
        if (Case.bLoadout && std::string(Case.FailingFile) == "preferences.json")
        {
            EXPECT_EQ(ReadJson("loadout.json")["showFPS"], Value.showFPS) << What;
        }
        else
        {
            EXPECT_EQ(Read("loadout.json"), Loadout) << What;
        }
        EXPECT_TRUE(NamesWith(".tmp-").empty()) << What;

        // What was saved is what the store now holds: the next save of the
        // same value finds nothing changed but preferences.json.
        ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
        EXPECT_TRUE(Reloaded().GetPreferences().SameSettings(Profile.GetPreferences())) << What;
    }
}
