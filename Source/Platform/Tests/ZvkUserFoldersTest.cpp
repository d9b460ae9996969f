/*
 * Checks which folder is chosen for user settings from XDG_DATA_HOME and HOME, by setting both for
 * each case and restoring them afterwards.
 */
#include "Platform/Public/Services/ZvkUserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Sets or clears an environment variable for one test and restores it.
class FZvkScopedEnvironment
{
public:
    FZvkScopedEnvironment(const char* InName, const char* Value) : Name(InName)
    {
        // The old value is copied into a string, since the pointer from getenv may no longer hold
        // after setenv. An unset variable leaves Previous empty and is unset again later, not set
        // to "".
        if (const char* Old = std::getenv(Name))
            Previous = Old;
        Value ? setenv(Name, Value, 1) : unsetenv(Name);
    }
    ~FZvkScopedEnvironment() { Previous ? setenv(Name, Previous->c_str(), 1) : unsetenv(Name); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* Name;
    std::optional<std::string> Previous;
};
}

TEST(ZvkUserFoldersTest, DataHomeWinsOverHomeAndARelativeOneIsIgnored)
{
    struct FCase
    {
        const char* DataHome;
        const char* Home;
        const char* Expected;
    };
    // The third case has a HOME with a slash at its end, which must not be doubled in the result.
    // With neither variable the answer is an empty string.
    const FCase Cases[] = {
        {"/data/home", "/home/racer", "/data/home"},
        {nullptr, "/home/racer", "/home/racer/.local/share"},
        {"relative/data", "/home/racer/", "/home/racer/.local/share"},
        {nullptr, nullptr, ""},
    };
    for (const FCase& Case : Cases)
    {
        FZvkScopedEnvironment DataHome("XDG_DATA_HOME", Case.DataHome);
        FZvkScopedEnvironment Home("HOME", Case.Home);
        EXPECT_EQ(hv::ZvkUserSettingsDir(), Case.Expected) << (Case.DataHome ? Case.DataHome : "(none)");
    }
}
