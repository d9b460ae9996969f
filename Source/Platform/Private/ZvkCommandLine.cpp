#include "ZvkCommandLine.h"

#include "ZvkAsciiText.h"

#include <mutex>

namespace
{
std::mutex GCommandLineMutex;
std::vector<std::string> GArguments;

// "-Name" followed by what the switch carries ("=value" or nothing).
bool MatchSwitch(const std::string& Argument, std::string_view Name, std::string_view& OutRest)
{
    if (Argument.size() < Name.size() + 1 || Argument[0] != '-')
        return false;
    if (!ZvkEqualsIgnoreCase(std::string_view(Argument).substr(1, Name.size()), Name))
        return false;
    OutRest = std::string_view(Argument).substr(1 + Name.size());
    return true;
}
}

void FZvkCommandLine::Set(int Argc, const char* const* Argv)
{
    std::vector<std::string> Arguments;
    for (int Index = 1; Index < Argc; ++Index)
        Arguments.emplace_back(Argv[Index] ? Argv[Index] : "");
    SetArguments(std::move(Arguments));
}

void FZvkCommandLine::SetArguments(std::vector<std::string> Arguments)
{
    std::lock_guard Guard(GCommandLineMutex);
    GArguments = std::move(Arguments);
}

bool FZvkCommandLine::Value(std::string_view Name, std::string& OutValue)
{
    std::lock_guard Guard(GCommandLineMutex);
    for (const std::string& Argument : GArguments)
    {
        std::string_view Rest;
        if (MatchSwitch(Argument, Name, Rest) && !Rest.empty() && Rest[0] == '=')
        {
            OutValue.assign(Rest.substr(1));
            return true;
        }
    }
    return false;
}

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
