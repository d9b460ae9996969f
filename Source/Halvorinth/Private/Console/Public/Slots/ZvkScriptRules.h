#pragma once

#include "Game/Profile/Public/Binds/ZvkScriptLists.h"

#include <string>
#include <string_view>

// The console's rules for what the profile may keep of its scripts: the
// names and texts of aliases and variables, and the commands of key binds.
// They need every word the console knows, so the profile asks through this
// slot, which the console fills before anything runs.
class IZvkScriptRules
{
public:
    virtual ~IZvkScriptRules() = default;

    // The name rules of an alias or a variable; false with the reason.
    virtual bool CheckName(std::string_view Name, std::string& OutReason) const = 0;
    // The text rules of an alias or a variable's value, on the trimmed text;
    // the alias names count as commands. False with the reason.
    virtual bool CheckText(std::string_view Text, const FZvkNameSet& AliasNames, std::string& OutReason) const = 0;
    // Every command of a bind's text (split at ';') is one the game has or
    // an alias, and none may hold a password or a private message.
    virtual bool MayKeepCommands(std::string_view Text, const FZvkNameSet& AliasNames) const = 0;
};

// Keeps nothing: without the console's words no script can be judged.
class FZvkNullScriptRules final : public IZvkScriptRules
{
public:
    bool CheckName(std::string_view, std::string& OutReason) const override
    {
        OutReason = "Scripts cannot be kept without the console.";
        return false;
    }
    bool CheckText(std::string_view, const FZvkNameSet&, std::string& OutReason) const override
    {
        OutReason = "Scripts cannot be kept without the console.";
        return false;
    }
    bool MayKeepCommands(std::string_view, const FZvkNameSet&) const override { return false; }
};

// The rules the console registered; the null rules until it does.
const IZvkScriptRules& ZvkGetScriptRules();

struct FZvkScriptRulesRegistrar
{
    explicit FZvkScriptRulesRegistrar(const IZvkScriptRules& Rules);
};
