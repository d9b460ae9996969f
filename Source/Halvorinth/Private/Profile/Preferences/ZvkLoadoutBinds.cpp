// Reading loadout.json's console part: aliases, variables and the key table,
// each dropped whole when the checks reject it.

#include "Game/Profile/Preferences/ZvkLoadoutJson.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/Binds/ZvkScriptLists.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// Bounds the passes in ReadAliases. A chain of aliases that loses one name per pass could
// otherwise need a pass for each of them.
constexpr int MostAliasRounds = 8;

// An action, the console command it stands for and the key it gets in a file that does not have it
// yet.
struct FToolBind
{
    const char* Action;
    const char* Command;
    const char* DefaultKey;
};

constexpr FToolBind ToolBinds[] = {
    {"TasSlow", "tas_slowmo", "F7"},
    {"TasPause", "tas_pause", "F8"},
    {"TasStep", "+tas_step", "F9"},
    {"TasRewind", "+tas_rewind", "F10"},
};

// The type of the inner member is not looked at here.
bool HasMember(const hv::FZvkJson& Object, const char* Key, const char* Inner)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    return Member && Member->is_object() && ZvkMember(*Member, Inner);
}

// Aliases may run aliases: read again with the names accepted so far until
// the set of names settles.
FZvkNameSet ReadAliases(const hv::FZvkJson& Array, FZvkPreferences& Preferences)
{
    // Starts from the name of every well-formed pair, in lower case, so an alias can use one that
    // stands later in the list.
    FZvkNameSet Names;
    for (const hv::FZvkJson& Element : Array)
        if (Element.is_array() && Element.size() == 2 && Element[0].is_string())
            Names.insert(hv::ZvkLowerAscii(Element[0].get<std::string>()));
    for (int Round = 0; Round < MostAliasRounds; ++Round)
    {
        Preferences.aliases = ZvkReadNameValueList(Array, Names);
        FZvkNameSet Accepted = ZvkMakeNameValueMap(Preferences.aliases);
        // Sizes stand in for comparing the sets. With a, b and c, a pass that drops c gives 2
        // against 3 and runs again; if a and b then hold, 2 against 2 ends the loop.
        const bool bSettled = Accepted.size() == Names.size();
        Names = std::move(Accepted);
        if (bSettled)
            break;
    }
    return Names;
}

// A file from before the BFG key: give it "weapon 9" on Nine when that is free.
void AddBfgBind(const hv::FZvkJson& Object, FZvkPreferences& Preferences)
{
    // Nothing is added when the file already has an entry for the action or some key already runs
    // the command.
    if (HasMember(Object, "q3Keys", "Q3Bfg") || ZvkFindBindByCommand(Preferences.keyTable, "weapon 9"))
        return;
    const hv::FZvkKey Nine("Nine");
    if (!Preferences.FindCommandBind(Nine) && Preferences.keyTable.size() < ZvkMostKeyBinds)
    {
        Preferences.keyTable.push_back({Nine, "weapon 9"});
        return;
    }
    // Nine is taken or the table is full. The rebuild runs on a copy and only the key of this one
    // action is taken from it, so the other binds stay as read.
    FZvkPreferences Rebuilt = Preferences;
    Rebuilt.RebuildBinds();
    Preferences.q3Keys.Set("Q3Bfg", Rebuilt.q3Keys.KeyOf("Q3Bfg"));
}

// A file from before the tool-assisted actions: bind them to their keys.
void AddToolBinds(const hv::FZvkJson& Object, FZvkPreferences& Preferences)
{
    // TasSlow stands for all four actions: a file that has it is taken to know the others too.
    if (HasMember(Object, "keys", "TasSlow"))
        return;
    std::vector<const char*> Unplaced;
    for (const FToolBind& Tool : ToolBinds)
    {
        if (ZvkFindBindByCommand(Preferences.keyTable, Tool.Command))
            continue;
        const hv::FZvkKey Key(Tool.DefaultKey);
        // Binds added earlier in this loop count as well. With one place left and none of the
        // commands bound, TasSlow takes it and the other three go to Unplaced.
        if (!Preferences.FindCommandBind(Key) && Preferences.keyTable.size() < ZvkMostKeyBinds)
            Preferences.keyTable.push_back({Key, Tool.Command});
        else
            Unplaced.push_back(Tool.Action);
    }
    if (Unplaced.empty())
        return;
    // One rebuild on a copy serves all the unplaced actions.
    FZvkPreferences Rebuilt = Preferences;
    Rebuilt.RebuildBinds();
    for (const char* Action : Unplaced)
        Preferences.ActionKeys.Set(Action, Rebuilt.ActionKeys.KeyOf(Action));
}
}

// The order matters: variables and the key table are both read against the accepted alias names,
// so aliases come first. Old aliases and variables are cleared even when there is no object to
// read.
void FZvkLocalProfile::ReadLoadoutBinds(const hv::FZvkJson* Kept, FZvkPreferences& Preferences)
{
    Preferences.aliases.clear();
    Preferences.vars.clear();
    const hv::FZvkJson Empty = hv::FZvkJson::object();
    const hv::FZvkJson& Object = Kept && Kept->is_object() ? *Kept : Empty;

    FZvkNameSet AliasNames;
    if (const hv::FZvkJson* Aliases = ZvkMember(Object, "aliases"); Aliases && Aliases->is_array())
        AliasNames = ReadAliases(*Aliases, Preferences);
    if (const hv::FZvkJson* Vars = ZvkMember(Object, "vars"); Vars && Vars->is_array())
        Preferences.vars = ZvkReadNameValueList(*Vars, AliasNames);
    // Aliases and variables fall together. The names are cleared too, so that the key table below
    // is not read against aliases that are gone.
    if (std::string Ignored; !Preferences.ValidateAliasesAndVars(Ignored))
    {
        Preferences.aliases.clear();
        Preferences.vars.clear();
        AliasNames.clear();
    }

    // Taken after aliases and variables are settled and before the key table is touched, so
    // falling back loses the table and keeps the other two.
    const FZvkPreferences Fallback = Preferences;
    if (const hv::FZvkJson* Table = ZvkMember(Object, "keyTable"); Table && Table->is_array())
    {
        Preferences.keyTable = ZvkParseKeyTable(*Table, AliasNames);
        Preferences.UseKeyTable = true;
        AddBfgBind(Object, Preferences);
        AddToolBinds(Object, Preferences);
    }
    else
        Preferences.UseKeyTable = false;
    Preferences.SyncQuakeBinds(Preferences);

    // A key table that leaves the value failing the checks is dropped whole.
    FZvkPreferences Checked = Preferences;
    // Validation gets a copy, so whatever it changes in its argument does not reach Preferences.
    if (std::string Ignored; !Validate(Checked, Ignored))
    {
        Preferences = Fallback;
        Preferences.UseKeyTable = false;
        Preferences.SyncQuakeBinds(Preferences);
    }
}
