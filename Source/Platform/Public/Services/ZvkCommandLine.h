#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// The program's arguments, handed over once at start-up. Switches are given
// with one leading dash: "-ZvkNoBoot" or "-ZvkProfileDir=/some/folder".
// Names compare ignoring the case of ASCII letters. A value wrapped in double
// quotes ("-Name=\"a b\"") loses the quotes.
class FZvkCommandLine
{
public:
    // Replaces the stored arguments; argv[0] (the program) is skipped.
    static void Set(int Argc, const char* const* Argv);
    static void SetArguments(std::vector<std::string> Arguments);
    // Splits one command-line text at blanks; a double-quoted stretch
    // (also inside a word, as in -Name="a b") keeps its blanks and loses its
    // quotes.
    static void SetFromText(std::string_view Text);
    static std::vector<std::string> Arguments();
    // Grows with every change of the arguments, for readers that keep what
    // they looked up.
    static uint64_t Revision();

    // The value of "-Name=value"; the first occurrence wins.
    static bool Value(std::string_view Name, std::string& OutValue);

    // True when "-Name" is given on its own.
    static bool Has(std::string_view Name);
};
}  // namespace hv
