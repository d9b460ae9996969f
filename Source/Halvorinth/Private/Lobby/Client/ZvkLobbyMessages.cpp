/*
 * Turns lobby JSON into checked structs and builds and checks the texts used in the identity
 * proof. Finishes and record announcements share ReadRunFields, and both are parsed into a local
 * that is moved out only on success, so the caller's struct is untouched on failure. Server
 * addresses go through ParseEndpoint, which takes four octets and a port in one strict spelling.
 */
#include "Game/Lobby/Public/ZvkLobbyMessages.h"

#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"

#include <array>
#include <cmath>

namespace
{
// Takes 0.1 to 86400 seconds, which is a full day. OutSeconds is written before the range test, so
// it may hold a bad value when the result is false.
bool RunSeconds(const hv::FZvkJson& Message, const char* Key, double& OutSeconds)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_number())
        return false;
    OutSeconds = Found->get<double>();
    return std::isfinite(OutSeconds) && OutSeconds >= 0.1 && OutSeconds <= 86400.0;
}

// Returns 0 for a missing or unusable rank. A fraction is cut off, so 3.7 becomes 3; the range is
// tested before the cast, so the value fits in int32_t.
int32_t RankField(const hv::FZvkJson& Message, const char* Key)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_number())
        return 0;
    const double Value = Found->get<double>();
    return std::isfinite(Value) && Value >= 1.0 && Value <= 1'000'000.0 ? static_cast<int32_t>(Value) : 0;
}

bool FlagField(const hv::FZvkJson& Message, const char* Key)
{
    const auto Found = Message.find(Key);
    return Found != Message.end() && Found->is_boolean() && Found->get<bool>();
}

// Player, course, mode, seconds and loadout, shared by finishes and records.
bool ReadRunFields(const hv::FZvkJson& Message, std::string& Player, std::string& Course, std::string& Mode, double& Seconds,
                   std::string& Loadout)
{
    const std::string* RawPlayer = ZvkJsonString(Message, "player");
    const std::string* RawCourse = ZvkJsonString(Message, "course");
    const std::string* RawMode = ZvkJsonString(Message, "mode");
    if (RawPlayer == nullptr || RawCourse == nullptr || RawMode == nullptr || !RunSeconds(Message, "seconds", Seconds) ||
        !ZvkJsonGetLoadout(Message, Loadout))
        return false;
    // An empty result means the mode is not known, and the whole run is refused.
    Mode = ZvkCanonicalMode(*RawMode);
    if (Mode.empty())
        return false;
    Player = ZvkPlainName(*RawPlayer);
    Course = ZvkSanitizeText(*RawCourse, 32);
    return true;
}

// One decimal number from 0 to Max without leading zeros; advances At.
bool ReadDecimal(std::string_view Text, size_t& At, uint32_t Max, uint32_t& OutValue)
{
    const size_t Start = At;
    uint64_t Value = 0;
    // Reads five digits at most, so Value cannot overflow. A sixth digit is left at At, where the
    // caller finds no separator or end and refuses the text.
    while (At < Text.size() && Text[At] >= '0' && Text[At] <= '9' && At - Start < 5)
        Value = Value * 10 + static_cast<uint64_t>(Text[At++] - '0');
    const size_t Digits = At - Start;
    // "0" passes but "07" does not, so each number has one spelling only.
    if (Digits == 0 || (Digits > 1 && Text[Start] == '0') || Value > Max)
        return false;
    OutValue = static_cast<uint32_t>(Value);
    return true;
}

bool ParseEndpoint(std::string_view Text, std::array<uint32_t, 4>& OutOctets)
{
    // The shortest form has four one-digit octets, three dots, a colon and a one-digit port: 4 + 3
    // + 1 + 1 = 9. The longest is 15 + 1 + 5 = 21.
    if (Text.size() < 9 || Text.size() > 21)
        return false;
    size_t At = 0;
    for (size_t Index = 0; Index < 4; ++Index)
    {
        if (!ReadDecimal(Text, At, 255, OutOctets[Index]))
            return false;
        const char Separator = Index < 3 ? '.' : ':';
        if (At >= Text.size() || Text[At] != Separator)
            return false;
        ++At;
    }
    uint32_t Port = 0;
    // Port 0 is refused, and so is any text after the port.
    return ReadDecimal(Text, At, 65535, Port) && Port >= 1 && At == Text.size();
}
}

// Returns a pointer into Message, valid only while that value lives unchanged. Null means missing
// or not a string; an empty string is returned as such.
const std::string* ZvkJsonString(const hv::FZvkJson& Message, const char* Key)
{
    const auto Found = Message.find(Key);
    return Found != Message.end() && Found->is_string() ? &Found->get_ref<const std::string&>() : nullptr;
}

bool ZvkParseFinishMessage(const hv::FZvkJson& Message, FZvkFinishInfo& OutFinish)
{
    FZvkFinishInfo Finish;
    if (!ReadRunFields(Message, Finish.Player, Finish.Course, Finish.Mode, Finish.Seconds, Finish.Loadout))
        return false;
    Finish.Identity = ZvkParseIdentityInfo(Message);
    // Goes through a local because RunSeconds may write a value it then rejects; Finish.Previous
    // must stay -1.0 in that case.
    double Previous = -1.0;
    if (RunSeconds(Message, "previous", Previous))
        Finish.Previous = Previous;
    Finish.bPersonalBest = FlagField(Message, "pb");
    Finish.bRecord = FlagField(Message, "record");
    Finish.Rank = RankField(Message, "rank");
    Finish.Ranked = RankField(Message, "ranked");
    OutFinish = std::move(Finish);
    return true;
}

// Stricter than the finish parser about "previous": null or missing leaves -1.0, but a wrong type
// or range refuses the whole announcement.
bool ZvkParseRecordAnnouncement(const hv::FZvkJson& Record, FZvkRecordAnnouncement& OutRecord)
{
    FZvkRecordAnnouncement Parsed;
    if (!ReadRunFields(Record, Parsed.Player, Parsed.Course, Parsed.Mode, Parsed.Seconds, Parsed.Loadout))
        return false;
    Parsed.Identity = ZvkParseIdentityInfo(Record);
    const auto Previous = Record.find("previous");
    if (Previous != Record.end() && !Previous->is_null())
    {
        if (!Previous->is_number())
            return false;
        const double Value = Previous->get<double>();
        // The old record cannot be faster than the new one. With seconds 61.5, a previous of 60.0
        // is refused and 61.5 is accepted.
        if (!std::isfinite(Value) || Value < Parsed.Seconds || Value > 86400.0)
            return false;
        Parsed.Previous = Value;
    }
    if (const std::string* PreviousPlayer = ZvkJsonString(Record, "previous_player"))
        Parsed.PreviousPlayer = ZvkPlainName(*PreviousPlayer);
    OutRecord = std::move(Parsed);
    return true;
}

// Tries the keys in order and returns the first usable text, or an empty string. An unusable
// "identity" does not end the search, so "key" is tried next.
std::string ZvkParseIdentityInfo(const hv::FZvkJson& Message)
{
    for (const char* Key : {"identity", "key", "fingerprint"})
    {
        const auto Found = Message.find(Key);
        if (Found == Message.end() || Found->is_null() || Found->is_object() || Found->is_array())
            continue;
        // Numbers and booleans are taken in their JSON spelling, so 42 becomes "42".
        const std::string Text = Found->is_string() ? Found->get<std::string>() : Found->dump();
        bool bPrintable = !Text.empty() && Text.size() <= 128;
        for (const char Letter : Text)
            bPrintable = bPrintable && Letter >= 33 && Letter <= 126;
        // Only codes 33 to 126 pass, which rules out spaces, control characters and everything
        // beyond ASCII.
        if (bPrintable)
            return Text;
    }
    return {};
}

// The signature covers these exact bytes, so the order of the lines, their labels and the final
// newline are all part of the proof.
std::string ZvkMakeIdentityProofText(std::string_view ServerId, std::string_view Address, std::string_view Nonce,
                                     std::string_view PublicKeyHex)
{
    std::string Text = "halvorinth-identity-v1";
    Text.append("\nserver=").append(ServerId);
    Text.append("\naddr=").append(Address);
    Text.append("\nnonce=").append(Nonce);
    Text.append("\nkey=").append(PublicKeyHex);
    Text += '\n';
    return Text;
}

bool ZvkIsValidServerAddress(std::string_view Text)
{
    std::array<uint32_t, 4> Octets{};
    return ParseEndpoint(Text, Octets);
}

// Beyond loopback this accepts the private ranges, link-local and the shared range under 100,
// whose second octet runs from 64 to 127. Under 172 only second octets 16 to 31 count. A text that
// is not a valid endpoint is not local.
bool ZvkIsLocalServerAddress(std::string_view Text)
{
    std::array<uint32_t, 4> Octets{};
    if (!ParseEndpoint(Text, Octets))
        return false;
    const uint32_t A = Octets[0];
    const uint32_t B = Octets[1];
    return A == 10 || A == 127 || (A == 100 && B >= 64 && B <= 127) || (A == 169 && B == 254) || (A == 172 && B >= 16 && B <= 31) ||
           (A == 192 && B == 168);
}
