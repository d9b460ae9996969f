/*
 * Holds the process's command-line arguments and answers queries for -Name=value options and bare
 * -Name switches. The setters end in SetArguments(), which replaces the whole list under a mutex
 * and raises a revision number, so a caller that caches an option can tell when to read it again.
 * Queries take the same mutex and hand out copies.
 */
#include "Platform/Public/Services/ZvkCommandLine.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <atomic>
#include <mutex>

namespace hv
{
namespace
{
std::mutex GCommandLineMutex;
std::vector<std::string> GArguments;
std::atomic<uint64_t> GRevision{0};

// "-Name" followed by what the switch carries ("=value" or nothing).
bool MatchSwitch(const std::string& Argument, std::string_view Name, std::string_view& OutRest)
{
    if (Argument.size() < Name.size() + 1 || Argument[0] != '-')
        return false;
    if (!ZvkEqualsIgnoreCase(std::string_view(Argument).substr(1, Name.size()), Name))
        return false;
    // A match may end in the middle of a word: for the name "log", "-logfile" leaves "file" and
    // "-Log=a" leaves "=a". The callers decide by this rest.
    OutRest = std::string_view(Argument).substr(1 + Name.size());
    return true;
}
}

void FZvkCommandLine::Set(int Argc, const char* const* Argv)
{
    std::vector<std::string> Arguments;
    // Index 0 is the program's name and is left out.
    for (int Index = 1; Index < Argc; ++Index)
        Arguments.emplace_back(Argv[Index] ? Argv[Index] : "");
    SetArguments(std::move(Arguments));
}

void FZvkCommandLine::SetArguments(std::vector<std::string> Arguments)
{
    std::lock_guard Guard(GCommandLineMutex);
    GArguments = std::move(Arguments);
    ++GRevision;
}

uint64_t FZvkCommandLine::Revision()
{
    return GRevision.load();
}

// Splits at white space outside double quotes and drops the quotes: -name="a b" -x gives the two
// arguments -name=a b and -x. A quote that is never closed runs to the end of the text.
void FZvkCommandLine::SetFromText(std::string_view Text)
{
    std::vector<std::string> Arguments;
    std::string Current;
    bool bInWord = false;
    bool bQuoted = false;
    for (const char C : Text)
    {
        if (C == '"')
        {
            bQuoted = !bQuoted;
            // A quote starts a word by itself, so an empty pair of quotes yields an empty
            // argument.
            bInWord = true;
            continue;
        }
        if (!bQuoted && (C == ' ' || C == '\t' || C == '\n' || C == '\r'))
        {
            if (bInWord)
                Arguments.push_back(std::move(Current));
            Current.clear();
            bInWord = false;
            continue;
        }
        Current += C;
        bInWord = true;
    }
    if (bInWord)
        Arguments.push_back(std::move(Current));
    SetArguments(std::move(Arguments));
}

std::vector<std::string> FZvkCommandLine::Arguments()
{
    std::lock_guard Guard(GCommandLineMutex);
    return GArguments;
}

// The first argument with a value wins. A bare -Name is passed over, while "-Name=" succeeds with
// an empty value.
bool FZvkCommandLine::Value(std::string_view Name, std::string& OutValue)
{
    std::lock_guard Guard(GCommandLineMutex);
    for (const std::string& Argument : GArguments)
    {
        std::string_view Rest;
        if (MatchSwitch(Argument, Name, Rest) && !Rest.empty() && Rest[0] == '=')
        {
            std::string_view Value = Rest.substr(1);
            // Set() keeps quotes as they arrive, so a surrounding pair is removed here. The size
            // test keeps a lone quote from counting as both ends.
            if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
                Value = Value.substr(1, Value.size() - 2);
            OutValue.assign(Value);
            return true;
        }
    }
    return false;
}

// Finds the bare switch only; -Name=value does not count.
bool FZvkCommandLine::Has(std::string_view Name)
{
    std::lock_guard Guard(GCommandLineMutex);
    for (const std::string& Argument : GArguments)
    {
        std::string_view Rest;
        if (MatchSwitch(Argument, Name, Rest) && Rest.empty())
            return true;
    }
    return false;
}
}  // namespace hv
