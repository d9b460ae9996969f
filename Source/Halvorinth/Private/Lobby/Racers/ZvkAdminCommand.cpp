/*
 * Turns a typed admin line into a call on the lobby interface, or into a text that tells the
 * player why nothing was sent. ZvkHandleAdminCommand takes the first word as the command, checks
 * it against the known names, then against what the context says the server offers, and runs the
 * matching branch. An empty result means the request was handed on, not that the server agreed to
 * it. Claims go through ZvkParseClaimArgs, which has its own quoting rules. Nothing is remembered
 * between calls.
 */
#include "Game/Lobby/Public/Slots/ZvkAdminCommand.h"

#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <vector>

namespace
{
const char* const Usage = "Use /admin login <password>, /admin map <course>, /admin kick <name>, /admin claim <name> <player>, "
                          "/admin release|hide|unhide|ban|unban <name> or /admin logout.";
const char* const ClaimUsage = "Use /admin claim <name> <player>, and all after them to move the previous owner's own times too. "
                               "A name with spaces goes in quotes: /admin claim \"old name\" zr4k.";
constexpr int MostMinutes = 180;

// Compares against a fixed ASCII set, so the locale has no say and a negative char from UTF-8 text
// simply counts as a letter.
bool IsSpace(char Letter) { return Letter == ' ' || Letter == '\t' || Letter == '\n' || Letter == '\r' || Letter == '\f' || Letter == '\v'; }

std::vector<std::string> SplitWords(std::string_view Text)
{
    std::vector<std::string> Words;
    std::string Word;
    for (const char Letter : Text)
    {
        if (IsSpace(Letter))
        {
            if (!Word.empty())
                Words.push_back(std::move(Word));
            // A moved-from string has no promised content, so it is cleared before the next word
            // is built.
            Word.clear();
        }
        else
            Word += Letter;
    }
    if (!Word.empty())
        Words.push_back(std::move(Word));
    return Words;
}

bool IsOneOf(const std::string& Word, std::initializer_list<const char*> Names)
{
    for (const char* Name : Names)
        if (Word == Name)
            return true;
    return false;
}

// "#" and a number: an optional sign, digits and at most one point.
bool IsNumberTag(const std::string& Token)
{
    // "#12", "#-3.5" and "#.5" pass, while "12", "#" and "#1.2.3" fail. The size test also
    // guarantees that Token[1] exists for the sign check.
    if (Token.size() < 2 || Token[0] != '#')
        return false;
    size_t At = 1;
    if (Token[At] == '+' || Token[At] == '-')
        ++At;
    bool bDigit = false;
    bool bPoint = false;
    for (; At < Token.size(); ++At)
    {
        if (Token[At] >= '0' && Token[At] <= '9')
            bDigit = true;
        else if (Token[At] == '.' && !bPoint)
            bPoint = true;
        else
            return false;
    }
    // "#+" and "#." get this far and are refused for want of a digit.
    return bDigit;
}

bool IsShowId(const std::string& Text)
{
    // Exactly 32 lower-case hex digits. Upper-case letters are refused, not folded.
    if (Text.size() != 32)
        return false;
    for (const char Letter : Text)
        if (!((Letter >= '0' && Letter <= '9') || (Letter >= 'a' && Letter <= 'f')))
            return false;
    return true;
}

std::string Unquoted(const std::string& Text)
{
    // The size test keeps a lone quote from serving as both the opening and the closing one.
    // Quotes around nothing but spaces give an empty name, which the caller answers with its usage
    // text.
    if (Text.size() >= 2 && Text.front() == '"' && Text.back() == '"')
        return ZvkTrimSpaces(std::string_view(Text).substr(1, Text.size() - 2));
    return Text;
}
}

// OutArgs is written only on success, so a false result leaves the caller's values as they were.
// For example, "old name" in quotes followed by zr4k all gives Name old name, Player zr4k and bAll
// true.
bool ZvkParseClaimArgs(std::string_view Text, FZvkClaimArgs& OutArgs)
{
    std::vector<std::string> Tokens;
    std::string Token;
    bool bQuoted = false;
    // Kept apart from Token being empty: a pair of quotes with nothing inside still starts a
    // token, which is then refused below instead of vanishing and shifting the other arguments.
    bool bInToken = false;
    const auto Finish = [&] {
        if (bInToken)
            Tokens.push_back(ZvkTrimSpaces(Token));
        Token.clear();
        bInToken = false;
    };
    for (const char Letter : Text)
    {
        if (Letter == '"')
        {
            // Quotes switch the mode anywhere in a word and are not stored, so ab"c d"e is the
            // single token abc de.
            bQuoted = !bQuoted;
            bInToken = true;
        }
        else if (!bQuoted && IsSpace(Letter))
            Finish();
        else
        {
            Token += Letter;
            bInToken = true;
        }
    }
    if (bQuoted)
        return false;
    Finish();
    for (const std::string& Each : Tokens)
        if (Each.empty())
            return false;
    FZvkClaimArgs Args;
    // The last word is the flag only if two tokens come before it, so "bob all" still means a
    // player called all. Quotes are gone by now, so a quoted all in last place counts as the flag
    // too.
    if (Tokens.size() >= 3 && hv::ZvkEqualsIgnoreCase(Tokens.back(), "all"))
    {
        Args.bAll = true;
        Tokens.pop_back();
    }
    // Lets a player name with a number tag go unquoted: bob zr4k #12 becomes bob and "zr4k #12".
    // It has to follow the removal of the flag, or bob zr4k #12 all would still have four tokens
    // here.
    if (Tokens.size() == 3 && IsNumberTag(Tokens[2]))
    {
        Tokens[1] += " " + Tokens[2];
        Tokens.pop_back();
    }
    if (Tokens.size() != 2)
        return false;
    Args.Name = Tokens[0];
    Args.Player = Tokens[1];
    OutArgs = Args;
    return true;
}

int32_t ZvkChatInputLimit(std::string_view Typed)
{
    // The command must end after six letters or be followed by a space, so "/administrator" keeps
    // the limit of 240. Typed[6] is read only when the text is longer than six.
    const bool bAdmin = hv::ZvkStartsWithIgnoreCase(Typed, "/admin") && (Typed.size() == 6 || IsSpace(Typed[6]));
    return bAdmin ? 320 : 240;
}

std::string ZvkHandleAdminCommand(std::string_view Text, const FZvkAdminContext& Context, IZvkLobbyAdmin& Lobby)
{
    const std::string Trimmed = ZvkTrimSpaces(Text);
    const std::vector<std::string> Words = SplitWords(Trimmed);
    const std::string Command = Words.empty() ? std::string() : hv::ZvkLowerAscii(Words[0]);
    // Cut from the trimmed text, not joined from Words, so that the case and inner spacing of
    // passwords and names survive.
    const std::string Rest = Words.empty() ? std::string() : ZvkTrimSpaces(std::string_view(Trimmed).substr(Words[0].size()));
    const bool bIdentityCommand = IsOneOf(Command, {"claim", "release", "hide", "unhide", "ban", "unban"});
    // Comes before the server checks, so a mistyped command gets the usage text even when offline.
    if (!bIdentityCommand && !IsOneOf(Command, {"login", "logout", "map", "time", "cancelvote", "kick", "present_stop"}))
        return Usage;
    if (!Context.bOnline)
        return "Admin commands work on a server: join one first.";
    if (!Context.bOffersAdmin)
        return "This server has no admin controls.";
    if (bIdentityCommand && !Context.bOffersIdentity)
        return "This server keeps no player identities, so it has no name claims, hides or bans.";
    if (Command == "login")
    {
        if (Rest.empty())
            return "Use /admin login <password>.";
        return Lobby.AdminLogin(Rest) ? std::string() : "That password is too long.";
    }
    if (Command == "logout" || Command == "cancelvote")
    {
        if (Words.size() != 1)
            return Command == "logout" ? "Use /admin logout." : "Use /admin cancelvote.";
        Command == "logout" ? Lobby.AdminLogout() : Lobby.AdminCancelVote();
        return {};
    }
    if (Command == "map")
    {
        if (Rest.empty())
            return "Use /admin map <course>, by its name or id.";
        // The resolver is optional. A course it can't resolve is passed on as typed.
        const std::string Resolved = Context.ResolveCourseId != nullptr ? Context.ResolveCourseId(Rest) : std::string();
        Lobby.AdminMap(Resolved.empty() ? Rest : Resolved);
        return {};
    }
    if (Command == "time")
    {
        const std::string Minutes = Words.size() == 2 ? Words[1] : std::string();
        // At most three digits, so std::stoi can neither overflow nor throw. "+5", "1.5" and
        // "0180" are refused; "007" gives 7.
        bool bDigits = !Minutes.empty() && Minutes.size() <= 3;
        for (const char Letter : Minutes)
            bDigits = bDigits && Letter >= '0' && Letter <= '9';
        // Zero stands for unreadable input and falls to the range check below, sharing its
        // message.
        const int Value = bDigits ? std::stoi(Minutes) : 0;
        if (Value < 1 || Value > MostMinutes)
            return "Use /admin time <minutes>, 1 to " + std::to_string(MostMinutes) + ".";
        Lobby.AdminTime(Value);
        return {};
    }
    if (Command == "kick")
    {
        if (Rest.empty())
            return "Use /admin kick <name>.";
        Lobby.AdminKick(Rest);
        return {};
    }
    if (Command == "present_stop")
    {
        if (!Context.bIdentified || !Context.bOffersPresenting || !IsShowId(Rest))
            return "Use /admin present_stop <show id> on an updated server; demo_watch lists IDs.";
        Lobby.AdminStopPresentation(Rest);
        return {};
    }
    if (Command == "claim")
    {
        FZvkClaimArgs Args;
        if (!ZvkParseClaimArgs(Rest, Args))
            return ClaimUsage;
        return Lobby.AdminClaim(Args.Name, Args.Player, Args.bAll) ? std::string() : "Those names are too long.";
    }
    // The whole rest is one name, so spaces need no quotes here, unlike in a claim.
    const std::string Name = Unquoted(Rest);
    if (Name.empty())
        return "Use /admin " + Command + " <name>.";
    // Claim has already returned, so the final branch is reached by ban and unban alone. A new
    // identity command needs its own branch, or it would be handled as an unban.
    if (Command == "release")
        Lobby.AdminRelease(Name);
    else if (Command == "hide" || Command == "unhide")
        Lobby.AdminHide(Name, Command == "hide");
    else
        Lobby.AdminBan(Name, Command == "ban");
    return {};
}
