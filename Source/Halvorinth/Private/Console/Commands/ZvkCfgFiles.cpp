/*
 * Finds, checks, reads and takes apart the cfg files in a profile's cfg folder. A typed name is
 * checked and resolved to a path, the path is checked against the file on disk for the intended
 * use, and the file is then read under a size limit, decoded and split into commands with their
 * line numbers. Failing steps leave a reply for the player. The rest are questions about the
 * resulting text: which aliases it defines, whether it presses keys, whether writeconfig made it.
 */
#include "Game/Console/Public/ZvkCfgFiles.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <filesystem>

namespace
{
constexpr size_t MostNameCharacters = 64;
constexpr size_t WriteconfigProbeCharacters = 256;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

constexpr const char* IdentityNames[] = {
    "name",           "model",           "headmodel",       "team_model", "team_headmodel", "color",
    "color1",         "color2",          "sex",             "snd",        "saber1",         "saber2",
    "char_color_red", "char_color_green", "char_color_blue", "suit",       "character",
};

bool IsFileNameCharacter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '.' || C == '-';
}

bool LiesUnder(const std::string& Path, const std::string& Folder)
{
    const std::filesystem::path Child = std::filesystem::path(Path).lexically_normal();
    const std::filesystem::path Parent = std::filesystem::path(Folder).lexically_normal();
    const std::filesystem::path Relative = Child.lexically_relative(Parent);
    return !Relative.empty() && *Relative.begin() != ".." && *Relative.begin() != "." && !Relative.is_absolute();
}

std::string DecodeUtf16(const std::vector<uint8_t>& Bytes, bool bBigEndian)
{
    std::u16string Units;
    Units.reserve(Bytes.size() / 2);
    // Takes two bytes at a time, so an odd last byte is dropped. Little-endian 41 00 becomes
    // 0x0041, the letter A.
    for (size_t At = 0; At + 1 < Bytes.size(); At += 2)
    {
        const uint16_t High = bBigEndian ? Bytes[At] : Bytes[At + 1];
        const uint16_t Low = bBigEndian ? Bytes[At + 1] : Bytes[At];
        Units.push_back(static_cast<char16_t>((High << 8) | Low));
    }
    return ZvkUtf16ToUtf8(Units);
}

std::string_view WithoutByteOrderMark(std::string_view Text)
{
    if (Text.starts_with(ByteOrderMark))
        Text.remove_prefix(ByteOrderMark.size());
    return Text;
}

// CR, LF and CR LF each end one line, which keeps line numbers right for files from any system.
// Text after the last break is a line too, even when empty: "a" plus a newline gives two lines.
std::vector<std::string> SplitLines(std::string_view Text)
{
    std::vector<std::string> Lines;
    std::string Line;
    for (size_t At = 0; At < Text.size(); ++At)
    {
        const char C = Text[At];
        if (C == '\r' || C == '\n')
        {
            Lines.push_back(std::move(Line));
            // A moved-from string has no specified content, so it is cleared before it collects
            // the next line.
            Line.clear();
            if (C == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n')
                ++At;
            continue;
        }
        Line += C;
    }
    Lines.push_back(std::move(Line));
    return Lines;
}
}

// The byte-order mark decides the encoding and stays in the text as U+FEFF;
// without one the text is UTF-8.
std::string ZvkDecodeCfgText(const std::vector<uint8_t>& Bytes)
{
    if (Bytes.size() >= 2 && Bytes[0] == 0xFF && Bytes[1] == 0xFE)
        return DecodeUtf16(Bytes, false);
    if (Bytes.size() >= 2 && Bytes[0] == 0xFE && Bytes[1] == 0xFF)
        return DecodeUtf16(Bytes, true);
    return std::string(Bytes.begin(), Bytes.end());
}

std::string ZvkGetCfgDir(const std::string& ProfileDir)
{
    return hv::ZvkJoinPath(ProfileDir, "cfg");
}

bool ZvkCheckCfgFileName(std::string_view NameIn, std::string_view Extension, std::string& OutCheckedName, std::string& OutReply)
{
    OutCheckedName.clear();
    OutReply.clear();
    std::string Name = ZvkTrimConsole(NameIn);
    // The extension is taken off in any case and put back as given, so "auto" and "auto.CFG" both
    // become "auto.cfg". A bare ".cfg" leaves nothing and is refused below.
    if (!Extension.empty() && Name.size() >= Extension.size() &&
        hv::ZvkEqualsIgnoreCase(std::string_view(Name).substr(Name.size() - Extension.size()), Extension))
        Name.resize(Name.size() - Extension.size());
    if (Name.empty() || ZvkConsoleTextLength(Name) > MostNameCharacters)
    {
        OutReply = "A file name takes 1 to 64 letters, digits, _ . or -.";
        return false;
    }
    // front() and back() need the empty name to be ruled out above. Dots are allowed inside a
    // name, but not doubled or at either end.
    if (!std::all_of(Name.begin(), Name.end(), IsFileNameCharacter) || Name.find("..") != std::string::npos || Name.front() == '.' ||
        Name.back() == '.')
    {
        OutReply = "A file name takes letters, digits, _ . and - only: no folders, drives or spaces.";
        return false;
    }
    // Windows treats names such as CON as devices even with an extension, so the name is tested
    // before the extension is added.
    if (hv::ZvkIsWindowsDeviceName(Name))
    {
        OutReply = "That name belongs to a Windows device. Choose another.";
        return false;
    }
    OutCheckedName = Name + std::string(Extension);
    return true;
}

bool ZvkResolveCfgPath(const std::string& ProfileDir, std::string_view Name, std::string& OutPath, std::string& OutCheckedName,
                       std::string& OutReply)
{
    OutPath.clear();
    if (!ZvkCheckCfgFileName(Name, ".cfg", OutCheckedName, OutReply))
        return false;
    const std::string Folder = ZvkGetCfgDir(ProfileDir);
    const std::string Path = hv::ZvkJoinPath(Folder, OutCheckedName);
    // Repeats the folder rule on the finished path, independent of the character rules above.
    // OutPath is filled only after this, so it stays empty on every failure.
    if (!LiesUnder(Path, Folder))
    {
        OutCheckedName.clear();
        OutReply = "That name cannot be used.";
        return false;
    }
    OutPath = Path;
    return true;
}

// Asks about the file on disk, which the text comparison in ZvkResolveCfgPath cannot do. Use only
// picks the wording of the refusal here, besides being passed on.
bool ZvkCheckCfgFileUse(const std::string& ProfileDir, const std::string& Path, hv::EZvkFileUse Use, std::string& OutReply)
{
    if (hv::ZvkIsSafeFileInside(ProfileDir, Path, Use))
        return true;
    OutReply = Use == hv::EZvkFileUse::Read ? "That cfg is no plain file inside your profile: it was not run."
                                        : "That cfg is a link or no plain file inside your profile: nothing was written.";
    return false;
}

std::vector<std::string> ZvkListCfgFiles(const std::string& ProfileDir)
{
    std::vector<std::string> Files;
    std::vector<std::string> Names;
    // A folder that cannot be listed gives an empty list, not an error.
    if (!hv::ZvkListFiles(ZvkGetCfgDir(ProfileDir), ".cfg", Files))
        return Names;
    for (const std::string& File : Files)
        if (File.size() > 4 && hv::ZvkEqualsIgnoreCase(std::string_view(File).substr(File.size() - 4), ".cfg"))
            Names.push_back(File.substr(0, File.size() - 4));
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        const int Order = hv::ZvkCompareIgnoreCase(A, B);
        // Names that differ only in case are ordered by their bytes, so the list comes out the
        // same each time.
        return Order != 0 ? Order < 0 : A < B;
    });
    return Names;
}

bool ZvkReadCfgFile(const std::string& Path, std::string& OutText, std::string& OutReply)
{
    OutText.clear();
    OutReply.clear();
    const int64_t Size = hv::ZvkFileSize(Path);
    if (Size < 0)
    {
        OutReply = "No cfg by that name in your profile's cfg folder: cfglist lists them.";
        return false;
    }
    // Answers early without reading. The limit is passed to the read as well, because the file may
    // grow or vanish between the two calls; hence the same replies below.
    if (Size > ZvkMostCfgBytes)
    {
        OutReply = "That cfg is larger than 64 KB: it was not run.";
        return false;
    }
    std::vector<uint8_t> Bytes;
    switch (hv::ZvkReadFile(Path, ZvkMostCfgBytes, Bytes))
    {
    case hv::EZvkFileRead::Read:
        OutText = ZvkDecodeCfgText(Bytes);
        return true;
    case hv::EZvkFileRead::TooLarge:
        OutReply = "That cfg is larger than 64 KB: it was not run.";
        return false;
    case hv::EZvkFileRead::Missing:
        OutReply = "No cfg by that name in your profile's cfg folder: cfglist lists them.";
        return false;
    default:
        OutReply = "That cfg could not be read.";
        return false;
    }
}

std::vector<FZvkCfgCommand> ZvkSplitCfgCommands(std::string_view Text)
{
    std::vector<FZvkCfgCommand> Commands;
    const std::vector<std::string> Lines = SplitLines(Text);
    for (size_t Index = 0; Index < Lines.size(); ++Index)
    {
        // Only the first line can carry the mark. Left in place, it would become part of the first
        // command's name.
        const std::string_view Line = Index == 0 ? WithoutByteOrderMark(Lines[Index]) : std::string_view(Lines[Index]);
        for (std::string& Command : ZvkSplitCommands(Line, false))
            Commands.push_back({std::move(Command), static_cast<int32_t>(Index + 1)});
    }
    return Commands;
}

bool ZvkIsWriteconfigText(std::string_view Text)
{
    // Only the first 256 characters are looked at, so the header must begin and end within them.
    // Rest is a view into Start, which therefore has to be a named variable that outlives it.
    const std::string Start = ZvkConsoleTextLeft(Text, WriteconfigProbeCharacters);
    std::string_view Rest = WithoutByteOrderMark(Start);
    while (!Rest.empty() && ZvkIsConsoleSpace(Rest.front()))
        Rest.remove_prefix(1);
    return Rest.starts_with(ZvkWriteconfigHeader);
}

// Collects the names in lower case, and only from alias commands with both a name and a script
// whose name passes ZvkCheckScriptName. The set has the form that ZvkCheckScriptText takes.
FZvkNameSet ZvkCfgAliasNames(const std::vector<FZvkCfgCommand>& Commands)
{
    FZvkNameSet Names;
    std::string Reason;
    for (const FZvkCfgCommand& Command : Commands)
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command.Text, Word, Rest);
        if (Word != "alias")
            continue;
        const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
        if (Args.size() >= 2 && ZvkCheckScriptName(Args[0], Reason))
            Names.insert(hv::ZvkLowerAscii(Args[0]));
    }
    return Names;
}

bool ZvkIsIdentityName(std::string_view Name)
{
    return std::any_of(std::begin(IdentityNames), std::end(IdentityNames),
                       [&](const char* Identity) { return hv::ZvkEqualsIgnoreCase(Name, Identity); });
}

bool ZvkIsKeyActionWord(std::string_view Word)
{
    // The sign needs a letter after it: "+moveup" is a key action, while "+1" and a lone "-" are
    // not.
    if (Word.size() >= 2 && (Word[0] == '+' || Word[0] == '-'))
    {
        const char Next = hv::ZvkLowerAsciiChar(Word[1]);
        if (Next >= 'a' && Next <= 'z')
            return true;
    }
    for (const char* Action : {"weapon", "weapnext", "weapprev", "centerview"})
        if (hv::ZvkEqualsIgnoreCase(Word, Action))
            return true;
    return false;
}

bool ZvkScriptPressesKeys(std::string_view Text)
{
    // One such command anywhere in the text is enough. Key names given as arguments, as in a bind,
    // do not count.
    for (const std::string& Command : ZvkSplitCommands(Text, false))
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command, Word, Rest);
        if (ZvkIsKeyActionWord(Word))
            return true;
    }
    return false;
}

std::string ZvkCutLine(std::string_view Text)
{
    if (ZvkConsoleTextLength(Text) <= ZvkConsoleLineWidth)
        return std::string(Text);
    // One character is kept free for the ellipsis, so a cut line has exactly the full width in
    // characters, though more in bytes.
    return ZvkConsoleTextLeft(Text, ZvkConsoleLineWidth - 1) + "\u2026";
}

// Case is ignored and the first match wins; -1 means the name is not in the list.
int32_t ZvkFindNameIndex(const std::vector<FZvkNameValue>& List, std::string_view Name)
{
    for (size_t Index = 0; Index < List.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(List[Index].Name, Name))
            return static_cast<int32_t>(Index);
    return -1;
}
