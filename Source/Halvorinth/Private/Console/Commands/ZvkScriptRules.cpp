/*
 * Connects script checks to whoever needs them through one registered IZvkScriptRules pointer. The
 * registrar at the bottom of the anonymous namespace sets it during static initialization, and
 * ZvkGetScriptRules reads it on each call.
 */
#include "Game/Console/Public/Slots/ZvkScriptRules.h"

#include "Game/Console/Public/ZvkAliases.h"
#include "Game/Console/Public/ZvkCommandSources.h"

namespace
{
const IZvkScriptRules*& RegisteredRules()
{
    // Held inside a function so that it is ready for a registrar in any source file, whatever
    // order static objects are built in.
    static const IZvkScriptRules* Rules = nullptr;
    return Rules;
}

class FConsoleScriptRules final : public IZvkScriptRules
{
public:
    bool CheckName(std::string_view Name, std::string& OutReason) const override { return ZvkCheckScriptName(Name, OutReason); }
    bool CheckText(std::string_view Text, const FZvkNameSet& AliasNames, std::string& OutReason) const override
    {
        return ZvkCheckScriptText(Text, AliasNames, OutReason);
    }
    bool MayKeepCommands(std::string_view Text, const FZvkNameSet& AliasNames) const override
    {
        return ZvkCheckKeptCommands(Text, AliasNames) == ZvkSecrecyNone;
    }
};

const FConsoleScriptRules ConsoleRules;
const FZvkScriptRulesRegistrar GConsoleRules(ConsoleRules);
}

const IZvkScriptRules& ZvkGetScriptRules()
{
    static const FZvkNullScriptRules NullRules;
    const IZvkScriptRules* Rules = RegisteredRules();
    // Before any registration callers get the null rules, so the reference is always valid.
    return Rules ? *Rules : NullRules;
}

FZvkScriptRulesRegistrar::FZvkScriptRulesRegistrar(const IZvkScriptRules& Rules)
{
    // Only the address is kept: the rules must outlive their use, and a later registrar replaces
    // an earlier one.
    RegisteredRules() = &Rules;
}
