#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's arguments, handed over once at start-up. Switches are given
// with one leading dash: "-ZvkNoBoot" or "-ZvkProfileDir=/some/folder".
// Names compare ignoring the case of ASCII letters.
class FZvkCommandLine
{
public:
    // Replaces the stored arguments; argv[0] (the program) is skipped.
    static void Set(int Argc, const char* const* Argv);
    static void SetArguments(std::vector<std::string> Arguments);

    // The value of "-Name=value"; the first occurrence wins.
    static bool Value(std::string_view Name, std::string& OutValue);

    // True when "-Name" is given on its own.
    static bool Has(std::string_view Name);
};
