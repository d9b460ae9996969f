#pragma once

#include "Game/Console/Public/ZvkAliases.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Cfg files: console scripts in the profile's cfg folder. The game's own are
// written by writeconfig and known by their first line; any other is taken
// as another Quake-engine game's file, whose lines are sorted before they
// run so that whatever cannot or must not apply here is reported instead.

inline constexpr int64_t ZvkMostCfgBytes = 65536;
// Lines that one typed or bound exec runs, the files it runs included: a
// file that execs itself on many lines would otherwise run for hours.
inline constexpr int32_t ZvkMostCfgLinesPerExec = 16384;
inline constexpr const char* ZvkWriteconfigHeader = "// Halvorinth config (writeconfig)";

std::string ZvkGetCfgDir(const std::string& ProfileDir);
// Extension is ".cfg" for cfg files; console dumps and screenshots use the
// same rules with their own. The name loses the extension once, is checked,
// and gets it back in OutCheckedName.
bool ZvkCheckCfgFileName(std::string_view Name, std::string_view Extension, std::string& OutCheckedName, std::string& OutReply);
bool ZvkResolveCfgPath(const std::string& ProfileDir, std::string_view Name, std::string& OutPath, std::string& OutCheckedName,
                       std::string& OutReply);
// Path stays in the profile, links followed, and is a plain file or absent;
// to write, it is no link either. False with the sentence in OutReply.
bool ZvkCheckCfgFileUse(const std::string& ProfileDir, const std::string& Path, hv::EZvkFileUse Use, std::string& OutReply);
// Names without ".cfg", sorted.
std::vector<std::string> ZvkListCfgFiles(const std::string& ProfileDir);
// At most 64 KB; UTF-16 with a byte-order mark becomes UTF-8, any other
// text is taken as UTF-8.
std::string ZvkDecodeCfgText(const std::vector<uint8_t>& Bytes);
bool ZvkReadCfgFile(const std::string& Path, std::string& OutText, std::string& OutReply);

struct FZvkCfgCommand
{
    std::string Text;
    // 1-based; every line of the file counts, empty and comment lines too.
    int32_t Line = 0;

    friend bool operator==(const FZvkCfgCommand&, const FZvkCfgCommand&) = default;
};

std::vector<FZvkCfgCommand> ZvkSplitCfgCommands(std::string_view Text);
// The file begins with writeconfig's header line.
bool ZvkIsWriteconfigText(std::string_view Text);
// The lower-cased names the file's alias lines define.
FZvkNameSet ZvkCfgAliasNames(const std::vector<FZvkCfgCommand>& Commands);

enum class EZvkCfgLineClass : uint8_t
{
    Run = 0,
    // Counted as applied, not run.
    AlreadySo = 1,
    NotUsed = 2,
    Refused = 3,
    // Identity settings: the player types them.
    LeftToYou = 4,
    // May hold a password or a private message: never named.
    Secret = 5,
};

enum class EZvkCfgNameKind : uint8_t
{
    Listed = 0,
    // Counted among other games' prefixed names.
    OtherPrefix = 1,
    // Only the line number is kept.
    LineOnly = 2,
};

struct FZvkCfgLineResult
{
    EZvkCfgLineClass Class = EZvkCfgLineClass::Run;
    // A sentence fragment.
    std::string Reason;
    std::string Name;
    EZvkCfgNameKind NameKind = EZvkCfgNameKind::LineOnly;
};

// KnownNames: the alias and variable names known now, the file's own
// aliases included.
FZvkCfgLineResult ZvkClassifyCfgLine(std::string_view Command, bool bImported, const FZvkNameSet& KnownNames);
// The argument text of a bind line.
FZvkCfgLineResult ZvkClassifyCfgBind(std::string_view ArgumentText, const FZvkNameSet& KnownNames);

struct FZvkCfgImportGroup
{
    EZvkCfgLineClass Class = EZvkCfgLineClass::NotUsed;
    std::string Reason;
    std::vector<std::string> Names;
    std::vector<std::string> OtherPrefixNames;
    std::vector<int32_t> Lines;
    int32_t Count = 0;
};

// The record of one executed cfg file, shared by its queued commands.
struct FZvkCfgImport
{
    // As checked, with ".cfg".
    std::string FileName;
    // Not the game's own and not autoexec.
    bool bImported = false;
    bool bVerbose = false;
    bool bForeign = false;
    bool bUnbindallMet = false;
    bool bBindsTouched = false;
    bool bGlobalCfg = false;
    bool bSensitivity = false;
    int32_t Applied = 0;
    // "key=command", lower case, each once.
    std::vector<std::string> DangerousKeys;
    std::vector<FZvkCfgImportGroup> Groups;
    FZvkNameSet AliasNames;
    // Shared with the exec that ran this file and the files this one runs;
    // below zero once the spent budget was reported.
    std::shared_ptr<int32_t> LinesLeft;
    std::vector<std::string> KeylessBefore;
    std::string VideoModeBefore;

    // A sorted-out line joins the group of its class and reason.
    void AddResult(const FZvkCfgLineResult& Result, int32_t Line);
    void AddDangerousKey(std::string_view KeyWord, std::string_view CommandName);
    // The lines to print, each within 106 characters.
    std::vector<std::string> BuildSummary(const std::vector<std::string>& KeylessActions, bool bVideoChanged) const;
};

// The cfg text of the binds, aliases and variables; lines that could carry
// a secret or would not read back are left out and counted in OutSkipped.
std::string ZvkWriteConfig(const FZvkPreferences& Preferences, const std::vector<FZvkNameValue>& SessionVariables,
                           std::string_view Stamp, int32_t& OutSkipped);

// A name that only the player sets: name, model, colours and the like.
bool ZvkIsIdentityName(std::string_view Name);
// +x or -x with a letter x, weapon, weapnext, weapprev or centerview.
bool ZvkIsKeyActionWord(std::string_view Word);
// Some command of the text, split at ';', begins with a key-action word.
bool ZvkScriptPressesKeys(std::string_view Text);
// More than 106 characters: the first 105 and "…".
std::string ZvkCutLine(std::string_view Text);
int32_t ZvkFindNameIndex(const std::vector<FZvkNameValue>& List, std::string_view Name);
