// The text writeconfig saves: the game's own cfg of the binds, aliases and
// variables.

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <string>

namespace
{
// Nothing that could carry a secret, nor a quote that would end the
// line's own quotes early.
bool MayBeWritten(const std::string& Line, const std::string& Text, const FZvkNameSet& KnownNames)
{
    // The text is checked twice, once inside its whole line and once as commands of its own, and
    // both must pass.
    return Text.find('"') == std::string::npos && ZvkCheckKeptLine(Line, KnownNames) == ZvkSecrecyNone &&
           ZvkCheckKeptCommands(Text, KnownNames) == ZvkSecrecyNone;
}

void AddLine(std::vector<std::string>& Lines, const char* Word, const std::string& Name, const std::string& Text,
             const FZvkNameSet& KnownNames, int32_t& Skipped)
{
    // The name is written without quotes and the text within them, as in: alias go "spectate 0".
    const std::string Line = std::string(Word) + " " + Name + " \"" + Text + "\"";
    if (MayBeWritten(Line, Text, KnownNames))
        Lines.push_back(Line);
    else
        ++Skipped;
}
}

std::string ZvkWriteConfig(const FZvkPreferences& Preferences, const std::vector<FZvkNameValue>& SessionVariables,
                           std::string_view Stamp, int32_t& OutSkipped)
{
    OutSkipped = 0;
    // The alias names go along with every check, so the checks can take the player's own words
    // into account.
    const FZvkNameSet KnownNames = ZvkMakeNameValueMap(Preferences.aliases);
    std::vector<std::string> Lines = {
        std::string(ZvkWriteconfigHeader) + " " + std::string(Stamp),
        "// Your binds, aliases and variables; your settings live in your profile. exec <name> runs it.",
        "// Never written: a name, a password, a private message.",
    };
    for (const FZvkNameValue& Alias : Preferences.aliases)
        AddLine(Lines, "alias", Alias.Name, Alias.Value, KnownNames, OutSkipped);
    // Stored variables are written with seta and those of the session with set, which keeps the
    // two kinds apart in the file.
    for (const FZvkNameValue& Variable : Preferences.vars)
        AddLine(Lines, "seta", Variable.Name, Variable.Value, KnownNames, OutSkipped);
    for (const FZvkNameValue& Variable : SessionVariables)
        AddLine(Lines, "set", Variable.Name, Variable.Value, KnownNames, OutSkipped);
    // Must stand before the bind lines: run after them, it would clear the binds the file has just
    // made.
    Lines.push_back("unbindall");
    for (const FZvkCommandBind& Bind : Preferences.keyTable)
    {
        const std::string KeyName = hv::ZvkLowerAscii(ZvkKeyName(Bind.Key));
        // A key name goes out unquoted, so a space, semicolon or quote in it would break the bind
        // line. Such a bind is counted as skipped.
        if (KeyName.find_first_of(" ;\"") != std::string::npos)
        {
            ++OutSkipped;
            continue;
        }
        AddLine(Lines, "bind", KeyName, Bind.Command, KnownNames, OutSkipped);
    }

    std::string Text;
    // Each line, the last one included, ends with a carriage return and a line feed.
    for (const std::string& Line : Lines)
        Text += Line + "\r\n";
    return Text;
}
