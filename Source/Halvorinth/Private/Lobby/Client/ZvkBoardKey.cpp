/*
 * Converts board keys between JSON messages and FZvkBoardKey, checking what comes in and bringing
 * mode names to canonical form on both paths. ZvkReadBoardKey builds a key with the help of the
 * two field readers, while ZvkSetBoardFields and ZvkMakeBoardJson write one out and differ in how
 * they show an empty loadout. The two tests at the end look for letter pairs in a loadout
 * regardless of case.
 */
#include "Game/Lobby/Public/ZvkBoardKey.h"

#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

// Takes whole numbers in either JSON form: 5 and 5.0 both give 5, while 5.5, -1 and 4294967296 are
// refused. OutNumber is left alone on failure.
bool ZvkJsonGetUint32(const hv::FZvkJson& Message, const char* Key, uint32_t& OutNumber)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end() || !Found->is_number())
        return false;
    if (Found->is_number_unsigned())
    {
        const uint64_t Value = Found->get<uint64_t>();
        if (Value > 4294967295ull)
            return false;
        OutNumber = static_cast<uint32_t>(Value);
        return true;
    }
    const double Value = Found->get<double>();
    // The range must be proved before the cast, because converting a NaN or out-of-range double to
    // uint32_t is undefined.
    if (!std::isfinite(Value) || Value < 0.0 || Value > 4294967295.0 || std::floor(Value) != Value)
        return false;
    OutNumber = static_cast<uint32_t>(Value);
    return true;
}

// Missing or null counts as success with an empty loadout; a string that is present must be 1 to 8
// letters A-Z, so "" fails.
bool ZvkJsonGetLoadout(const hv::FZvkJson& Message, std::string& OutLoadout)
{
    OutLoadout.clear();
    const auto Found = Message.find("loadout");
    if (Found == Message.end() || Found->is_null())
        return true;
    if (!Found->is_string())
        return false;
    const std::string& Text = Found->get_ref<const std::string&>();
    if (Text.empty() || Text.size() > 8)
        return false;
    for (const char Letter : Text)
        if (Letter < 'A' || Letter > 'Z')
            return false;
    OutLoadout = Text;
    return true;
}

void ZvkSetBoardFields(hv::FZvkJson& Request, const FZvkBoardKey& Board)
{
    Request["course"] = Board.Course;
    Request["mode"] = ZvkCanonicalMode(Board.Mode);
    Request["map_hash"] = Board.MapHash;
    Request["rules_hash"] = Board.RulesHash;
    if (!Board.Loadout.empty())
        Request["loadout"] = Board.Loadout;
}

hv::FZvkJson ZvkMakeBoardJson(const FZvkBoardKey& Board)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["course"] = Board.Course;
    Object["mode"] = ZvkCanonicalMode(Board.Mode);
    Object["map_hash"] = Board.MapHash;
    Object["rules_hash"] = Board.RulesHash;
    std::string Canonical;
    // Null is written when there is no loadout or no canonical form of it, so the member is
    // present either way.
    if (!Board.Loadout.empty() && ZvkCanonicalLoadout(Board.Loadout, Canonical) && !Canonical.empty())
        Object["loadout"] = Canonical;
    else
        Object["loadout"] = nullptr;
    return Object;
}

bool ZvkReadBoardKey(const hv::FZvkJson& Message, FZvkBoardKey& OutBoard)
{
    const auto Course = Message.find("course");
    const auto Mode = Message.find("mode");
    if (Course == Message.end() || !Course->is_string() || Mode == Message.end() || !Mode->is_string())
        return false;
    // Filled locally and moved out at the end, so a refused message leaves the caller's key
    // untouched.
    FZvkBoardKey Board;
    Board.Course = Course->get<std::string>();
    Board.Mode = ZvkCanonicalMode(Mode->get<std::string>());
    if (Board.Course.empty() || Board.Course.size() > 64 || Board.Mode.empty() ||
        !ZvkJsonGetUint32(Message, "map_hash", Board.MapHash) || !ZvkJsonGetUint32(Message, "rules_hash", Board.RulesHash) ||
        !ZvkJsonGetLoadout(Message, Board.Loadout))
        return false;
    OutBoard = std::move(Board);
    return true;
}

bool ZvkLoadoutUsesForceJump(const std::string& Loadout) { return hv::ZvkLowerAscii(Loadout).find("fj") != std::string::npos; }

// Counts only as the last two letters, unlike the test above: "FJHS" passes both, "HSFJ" passes
// only the other.
bool ZvkLoadoutUsesHaste(const std::string& Loadout)
{
    const std::string Lower = hv::ZvkLowerAscii(Loadout);
    return Lower.size() >= 2 && Lower.compare(Lower.size() - 2, 2, "hs") == 0;
}
