/*
 * Holds the limits and tests applied to console commands, as free functions that decide from their
 * arguments and the command lookup. Only the chat limiter changes anything, and its history
 * belongs to the caller.
 */
#include "Game/Console/Public/ZvkConsoleDispatch.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

double ZvkCommandCooldown(std::string_view WordIn, EZvkCommandSource Source, bool bOnline)
{
    // The order sets the outcome: screenshot waits even when typed, other typed commands never
    // wait, and the server class is tested before the online rename rule.
    const std::string Word = hv::ZvkLowerAscii(WordIn);
    if (Word == "screenshot")
        return 1.0;
    if (Source == EZvkCommandSource::Typed)
        return 0.0;
    if (ZvkClassifyCommand(Word) == EZvkCommandClass::Server)
        return 5.0;
    if (Word == "name" && bOnline)
        return 10.0;
    return 0.0;
}

int32_t ZvkMaxCommandLength(std::string_view Word)
{
    if (hv::ZvkEqualsIgnoreCase(Word, "admin"))
        return 320;
    if (hv::ZvkEqualsIgnoreCase(Word, "bind"))
        return 300;
    for (const char* Long : {"alias", "set", "seta", "sets", "setu"})
        if (hv::ZvkEqualsIgnoreCase(Word, Long))
            return 1100;
    return 240;
}

bool ZvkRunsWithPendingPreferences(const FZvkConsoleWordLookup& Lookup)
{
    // Only a plain command is asked for its bRunsBesidePending flag. Settings, Q3 and foreign
    // names, and unknown words all return true.
    if (Lookup.Q3Cvar || Lookup.ForeignName || !Lookup.Command || Lookup.Command->bSetting)
        return true;
    return Lookup.Command->bRunsBesidePending;
}

bool ZvkTryTakeChatSlot(std::vector<double>& InOutTimes, double Now)
{
    // Allows 3 messages in under 5 seconds and 12 in under 60. With times 10, 11 and 12, a try at
    // 13 is refused, while one at 15 passes because the first is then exactly 5 old. A refused try
    // is not recorded, so retrying doesn't lengthen the wait.
    std::erase_if(InOutTimes, [Now](double Time) { return Now - Time >= 60.0; });
    int32_t Recent = 0;
    for (double Time : InOutTimes)
        if (Now - Time < 5.0)
            ++Recent;
    if (Recent >= 3 || InOutTimes.size() >= 12)
        return false;
    InOutTimes.push_back(Now);
    return true;
}

bool ZvkIsDefaultPlayerName(std::string_view Name)
{
    return hv::ZvkEqualsIgnoreCase(ZvkTrimConsole(ZvkStripNameCodes(Name)), "Runner");
}

bool ZvkIsPlainNumber(std::string_view Text)
{
    size_t At = 0;
    if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
        ++At;
    // At least one digit is needed: "+.5" and "5." pass, while "", "-", "." and "1e3" fail.
    bool bDigit = false;
    bool bPoint = false;
    for (; At < Text.size(); ++At)
    {
        const char C = Text[At];
        if (C >= '0' && C <= '9')
            bDigit = true;
        else if (C == '.' && !bPoint)
            bPoint = true;
        else
            return false;
    }
    return bDigit;
}

std::string ZvkSettingChangedBy(std::string_view RuleWord, std::string_view Rest)
{
    const std::string Word = hv::ZvkLowerAscii(RuleWord);
    if (Word != "set" && Word != "toggle" && Word != "cvar_reset")
        return {};
    const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    if (Args.empty())
        return {};
    // Only the first argument names the target. The result is the table row's name rather than the
    // typed word.
    const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(ZvkDropCommandSlash(Args[0]));
    if (Lookup.Command && Lookup.Command->bSetting)
        return Lookup.Command->Name;
    return {};
}
