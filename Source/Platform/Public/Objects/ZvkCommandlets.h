#pragma once

#include "Platform/Public/Objects/ZvkObject.h"

#include <string>
#include <string_view>
#include <vector>

// A commandlet: a tool the game program runs instead of its game loop when
// started as `halvorinth -run=Name ...`. It gets every argument after the
// program's name and gives the process exit code.
using FZvkCommandletMain = int (*)(const std::vector<std::string>& Arguments);

namespace hv
{
// A commandlet as a class of the registry: a class derived from this one
// runs as the commandlet of its own name (with or without "Commandlet" at
// the end, ignoring case), made afresh for each run. Registered as the
// engine's "Commandlet", never saved.
class Commandlet : public Object
{
    HV_CLASS(Commandlet, Object)

public:
    // The process exit code. This base has no work of its own and says so.
    virtual int Main(const std::vector<std::string>& Arguments);
};
}

// Registers a commandlet from a static object of the module that has it.
struct FZvkCommandletRegistrar
{
    FZvkCommandletRegistrar(const char* Name, FZvkCommandletMain Main);
};

// The "-run=" value of the arguments; false when none is given.
bool ZvkCommandletName(const std::vector<std::string>& Arguments, std::string& OutName);

// Runs the named commandlet (its name with or without "Commandlet" at the
// end, ignoring case). False with a sentence when no such commandlet exists.
bool ZvkRunCommandlet(const std::string& Name, const std::vector<std::string>& Arguments, int& OutExitCode, std::string& OutError);

// The value of "Name=value" or "-Name=value" among the arguments, the first
// that names it, ignoring case; a value in double quotes loses them.
bool ZvkCommandletValue(const std::vector<std::string>& Arguments, std::string_view Name, std::string& OutValue);
// "-Name" given as a switch on its own.
bool ZvkCommandletSwitch(const std::vector<std::string>& Arguments, std::string_view Name);
