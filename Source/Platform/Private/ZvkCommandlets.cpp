/*
 * Finds a commandlet by name and runs it. Main functions that FZvkCommandletRegistrar objects put
 * into a map are tried first, then constructible classes derived from Commandlet in the class
 * registry. Both are matched through RegistryKey(), so letter case and a trailing "commandlet"
 * make no difference. The remaining functions read options from an argument list, among them the
 * run option that names the commandlet.
 */
#include "Platform/Public/Objects/ZvkCommandlets.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>

#include <map>

namespace
{
// Keys are lower-case names without the "commandlet" suffix.
std::map<std::string, FZvkCommandletMain>& Registry()
{
    // Built on first use, so static registrars can fill the map in whatever order they are
    // constructed.
    static std::map<std::string, FZvkCommandletMain> Commandlets;
    return Commandlets;
}

std::string RegistryKey(std::string_view Name)
{
    std::string Key = hv::ZvkLowerAscii(Name);
    constexpr std::string_view Suffix = "commandlet";
    // "CookCommandlet" becomes "cook". The strict size test leaves a name that is just
    // "commandlet" whole, where cutting would make an empty key.
    if (Key.size() > Suffix.size() && Key.ends_with(Suffix))
        Key.resize(Key.size() - Suffix.size());
    return Key;
}

// The registry's commandlet class of that key, or null.
const hv::ClassInfo* FindCommandletClass(const std::string& Key)
{
    std::string Error;
    // Brings in records queued since the last call. Classes are registered even when an error is
    // reported, so the search goes on either way.
    hv::ClassRegistry::Get().ProcessRecords(Error);
    // The base class is ruled out by name because IsChildOf() counts a class as its own child.
    for (const hv::ClassInfo* Class : hv::ClassRegistry::Get().GetClasses())
        if (Class != hv::Commandlet::StaticClass() && Class->IsChildOf(hv::Commandlet::StaticClass()) && Class->CanConstruct() &&
            RegistryKey(Class->GetName()) == Key)
            return Class;
    return nullptr;
}

std::string_view WithoutDash(std::string_view Argument)
{
    return !Argument.empty() && Argument.front() == '-' ? Argument.substr(1) : Argument;
}
}

FZvkCommandletRegistrar::FZvkCommandletRegistrar(const char* Name, FZvkCommandletMain Main)
{
    // A later registration under the same key replaces the earlier one.
    Registry()[RegistryKey(Name)] = Main;
}

// Accepts Name=value with or without a leading dash, whereas ZvkCommandletSwitch() insists on the
// dash. The first match wins.
bool ZvkCommandletValue(const std::vector<std::string>& Arguments, std::string_view Name, std::string& OutValue)
{
    for (const std::string& Argument : Arguments)
    {
        const std::string_view Item = WithoutDash(Argument);
        const size_t Equals = Item.find('=');
        if (Equals == std::string_view::npos || !hv::ZvkEqualsIgnoreCase(Item.substr(0, Equals), Name))
            continue;
        std::string_view Value = Item.substr(Equals + 1);
        if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
            Value = Value.substr(1, Value.size() - 2);
        OutValue = Value;
        return true;
    }
    return false;
}

bool ZvkCommandletSwitch(const std::vector<std::string>& Arguments, std::string_view Name)
{
    for (const std::string& Argument : Arguments)
        if (Argument.size() > 1 && Argument.front() == '-' && hv::ZvkEqualsIgnoreCase(std::string_view(Argument).substr(1), Name))
            return true;
    return false;
}

// An empty run option counts as no name, though OutName has been overwritten by then.
bool ZvkCommandletName(const std::vector<std::string>& Arguments, std::string& OutName)
{
    return ZvkCommandletValue(Arguments, "run", OutName) && !OutName.empty();
}

namespace hv
{
// Reached when a derived class does not override it; the exit code 1 reports failure.
int Commandlet::Main(const std::vector<std::string>&)
{
    std::fprintf(stderr, "The commandlet %s has no work of its own.\n", GetClass()->GetName().c_str());
    return 1;
}
}

// The result tells whether a commandlet was found, not whether it succeeded. Its own outcome is in
// OutExitCode, which stays untouched when there is none.
bool ZvkRunCommandlet(const std::string& Name, const std::vector<std::string>& Arguments, int& OutExitCode, std::string& OutError)
{
    const std::string Key = RegistryKey(Name);
    if (const auto Found = Registry().find(Key); Found != Registry().end())
    {
        OutExitCode = Found->second(Arguments);
        return true;
    }
    const hv::ClassInfo* Class = FindCommandletClass(Key);
    std::unique_ptr<hv::Object> Made = Class ? Class->Construct(nullptr, Class->GetName()) : nullptr;
    // A dynamic_cast of null gives null, so a missing class and a failed construction end in the
    // same error.
    auto* Run = dynamic_cast<hv::Commandlet*>(Made.get());
    if (!Run)
    {
        OutError = "There is no commandlet named '" + Name + "'.";
        return false;
    }
    OutExitCode = Run->Main(Arguments);
    return true;
}
