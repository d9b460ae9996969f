/*
 * Turns a demo's meta into JSON and reads it back under strict checks. FromJson runs three readers
 * in a fixed order over one local FZvkDemoMeta: the common fields come first because the finish
 * check needs their start frame, tick and time, and the last step needs their creation time. A
 * field that is missing, of the wrong type or out of range refuses the whole meta, apart from a
 * few optional keys. ToJson has to write what these readers accept, so a change to one side needs
 * the other looked at too.
 */
#include "Game/Demos/Public/ZvkDemoMeta.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace
{
std::string HashText(uint32_t Hash)
{
    // The zero padding matters, since the reader wants exactly eight digits: 0x1f is written as
    // "0000001f".
    char Text[16];
    std::snprintf(Text, sizeof Text, "%08x", Hash);
    return Text;
}

bool IsLowerHex(std::string_view Text, size_t Length)
{
    if (Text.size() != Length)
        return false;
    for (char C : Text)
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f')))
            return false;
    return true;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte letter such as
// é uses up one character of a limit, not two.
size_t CountCharacters(std::string_view Text)
{
    size_t Count = 0;
    for (unsigned char C : Text)
        if ((C & 0xC0) != 0x80)
            ++Count;
    return Count;
}

// A string of at most Limit characters holding no line break.
std::optional<std::string> OneLine(const hv::FZvkJson& Object, const char* Key, size_t Limit)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_string())
        return std::nullopt;
    std::string Text = Found->get<std::string>();
    if (CountCharacters(Text) > Limit || Text.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return Text;
}

// Takes a number by its value and not its spelling: 3.0 passes as 3, while 3.5 is refused. The
// range is checked before the cast, so Low and High must themselves fit in an int32_t.
std::optional<int32_t> WholeNumber(const hv::FZvkJson& Object, const char* Key, double Low, double High)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_number())
        return std::nullopt;
    const double Value = Found->get<double>();
    if (!std::isfinite(Value) || std::floor(Value) != Value || Value < Low || Value > High)
        return std::nullopt;
    return static_cast<int32_t>(Value);
}

std::optional<bool> Boolean(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_boolean())
        return std::nullopt;
    return Found->get<bool>();
}

// Case is ignored here, and the meta keeps the name as it was spelled, so later comparisons of
// Mode have to ignore case as well.
bool IsStyleName(std::string_view Mode)
{
    for (const char* Style : {"CPM", "LEGACY", "FLUX", "SLICK"})
        if (hv::ZvkEqualsIgnoreCase(Mode, Style))
            return true;
    return false;
}

// Steps 1 to 14 of the reader: the fields every version carries.
bool ReadCommonFields(const hv::FZvkJson& Object, int32_t FrameCount, FZvkDemoMeta& Meta)
{
    const auto Id = OneLine(Object, "id", 32);
    if (!Id || !ZvkIsDemoId(*Id))
        return false;
    const auto Course = OneLine(Object, "course", 96);
    if (!Course || !ZvkIsValidCourseId(*Course))
        return false;
    const auto Mode = OneLine(Object, "mode", 8);
    if (!Mode || !IsStyleName(*Mode))
        return false;
    const auto Loadout = OneLine(Object, "loadout", 16);
    if (!Loadout || ZvkLoadoutId(*Loadout) < 0)
        return false;
    const auto MapHash = OneLine(Object, "mapHash", 8);
    const auto RulesHash = OneLine(Object, "rulesHash", 8);
    if (!MapHash || !RulesHash || !IsLowerHex(*MapHash, 8) || !IsLowerHex(*RulesHash, 8))
        return false;
    const auto Seconds = Object.find("seconds");
    if (Seconds == Object.end() || !Seconds->is_number())
        return false;
    Meta.Seconds = Seconds->get<double>();
    if (!std::isfinite(Meta.Seconds) || Meta.Seconds < 0.0001 || Meta.Seconds > 86400.0)
        return false;
    const auto TickMs = WholeNumber(Object, "tickMs", 1, 100);
    if (!TickMs)
        return false;
    const auto StartFrame = WholeNumber(Object, "startFrame", 0, FrameCount - 1);
    // The lead-in before the start may last 5000 ms and one tick more. At 8 ms a tick, frame 626
    // passes (5008 ms) and 627 does not. The product is taken in 64 bits because a large start
    // frame could overflow 32.
    if (!StartFrame || int64_t(*StartFrame) * *TickMs > *TickMs + 5000)
        return false;
    const auto Player = OneLine(Object, "player", 192);
    const auto Character = OneLine(Object, "character", 64);
    const auto Color = OneLine(Object, "color", 16);
    const auto CreatedAt = OneLine(Object, "createdAt", 64);
    const auto Gun = WholeNumber(Object, "gun", -1, 11);
    if (!Player || !Character || !Color || !CreatedAt || !Gun)
        return false;
    const auto Q3Weapons = Boolean(Object, "q3Weapons");
    const auto Eligible = Boolean(Object, "eligible");
    const auto PersonalBest = Boolean(Object, "personalBest");
    const auto Record = Boolean(Object, "record");
    if (!Q3Weapons || !Eligible || !PersonalBest || !Record)
        return false;
    Meta.Id = *Id;
    Meta.Course = *Course;
    Meta.Mode = *Mode;
    Meta.Loadout = *Loadout;
    // std::stoul cannot throw here: both texts were checked to be eight hex digits, which also fit
    // in 32 bits.
    Meta.MapHash = static_cast<uint32_t>(std::stoul(*MapHash, nullptr, 16));
    Meta.RulesHash = static_cast<uint32_t>(std::stoul(*RulesHash, nullptr, 16));
    Meta.TickMs = *TickMs;
    Meta.StartFrame = *StartFrame;
    Meta.Player = *Player;
    Meta.Character = *Character;
    Meta.Color = *Color;
    Meta.CreatedAt = *CreatedAt;
    Meta.Gun = *Gun;
    Meta.bQ3Weapons = *Q3Weapons;
    Meta.bEligible = *Eligible;
    Meta.bPersonalBest = *PersonalBest;
    Meta.bRecord = *Record;
    return true;
}

// Steps 15 and 16: where the run finished and that its time agrees.
bool ReadFinish(const hv::FZvkJson& Object, int32_t FrameCount, uint32_t Version, FZvkDemoMeta& Meta)
{
    // From version 2 on the finish frame is a required key; before that the last frame is taken as
    // the finish.
    if (Version >= 2)
    {
        const auto Finish = WholeNumber(Object, "finishFrame", Meta.StartFrame + 1, FrameCount - 1);
        if (!Finish)
            return false;
        Meta.FinishFrame = *Finish;
    }
    else
        Meta.FinishFrame = FrameCount - 1;
    // Needed for the older versions, whose finish was not range-checked against the start: a demo
    // with a single frame is refused here.
    if (Meta.FinishFrame <= Meta.StartFrame)
        return false;
    const double Tick = Meta.TickMs;
    // The tail after the finish may last 4000 ms and one tick more, which at 8 ms a tick is 501
    // frames.
    if ((FrameCount - 1.0 - Meta.FinishFrame) * Tick > Tick + 4000.0)
        return false;
    const double Timed = (Meta.FinishFrame - Meta.StartFrame) * Tick * 0.001;
    // The stated time must match the frames between start and finish to within two ticks and a
    // millisecond. At 8 ms a tick, frames 250 to 1500 make 10.000 s, and a stated time may differ
    // from that by about 0.017 s.
    return std::fabs(Meta.Seconds - Timed) <= Tick * 0.002 + 0.001;
}

// Steps 17 to 20: the optional keys and the creation time.
bool ReadOptionalFields(const hv::FZvkJson& Object, uint32_t Version, FZvkDemoMeta& Meta)
{
    if (Object.contains("ownerHash"))
    {
        const auto Owner = OneLine(Object, "ownerHash", 64);
        if (!Owner || !IsLowerHex(*Owner, 64))
            return false;
        Meta.OwnerHash = *Owner;
    }
    // A meta without a category counts as not segmented, which is why ToJson writes the key for
    // segmented runs alone.
    Meta.bSegmented = false;
    if (Object.contains("category"))
    {
        const auto Category = OneLine(Object, "category", 16);
        if (!Category || !(hv::ZvkEqualsIgnoreCase(*Category, "normal") || hv::ZvkEqualsIgnoreCase(*Category, "segmented")))
            return false;
        Meta.bSegmented = hv::ZvkEqualsIgnoreCase(*Category, "segmented");
    }
    // Version 3 is taken for segmented runs only, so a version 3 meta must name its category.
    if (Version == 3 && !Meta.bSegmented)
        return false;
    // The parsed time is used as a check only; the meta keeps the text as it came.
    hv::FZvkDateTime Created;
    if (!hv::FZvkDateTime::ParseIso8601(Meta.CreatedAt, Created))
        return false;
    const auto Finish = Object.find("finish");
    // A missing or odd "finish" does not refuse the demo: the colours then stay at their defaults.
    // This key holds surface colours and has nothing to do with "finishFrame".
    Meta.SurfaceColors = Finish != Object.end() && Finish->is_object() ? ZvkReadSurfaceColors(*Finish) : FZvkSurfaceColors{};
    return true;
}
}

bool ZvkIsDemoId(std::string_view Text)
{
    return IsLowerHex(Text, 32);
}

int64_t ZvkWholeMilliseconds(double Seconds)
{
    // Rounds to the nearest millisecond, halves upwards: 12.3456 s gives 12346.
    return static_cast<int64_t>(std::floor(Seconds * 1000.0 + 0.5));
}

hv::FZvkJson FZvkDemoMeta::ToJson() const
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["id"] = Id;
    Object["course"] = Course;
    Object["mode"] = Mode;
    Object["loadout"] = Loadout;
    Object["mapHash"] = HashText(MapHash);
    Object["rulesHash"] = HashText(RulesHash);
    Object["seconds"] = Seconds;
    Object["tickMs"] = TickMs;
    Object["finishFrame"] = FinishFrame;
    // An empty hash must be left out, not written as an empty text, because the reader refuses an
    // "ownerHash" that is not 64 hex digits.
    if (!OwnerHash.empty())
        Object["ownerHash"] = OwnerHash;
    Object["startFrame"] = StartFrame;
    Object["player"] = Player;
    Object["character"] = Character;
    Object["color"] = Color;
    Object["createdAt"] = CreatedAt;
    Object["gun"] = Gun;
    Object["q3Weapons"] = bQ3Weapons;
    Object["eligible"] = bEligible;
    Object["personalBest"] = bPersonalBest;
    Object["record"] = bRecord;
    if (bSegmented)
        Object["category"] = "segmented";
    hv::FZvkJson Finish = hv::FZvkJson::object();
    ZvkWriteSurfaceColors(Finish, SurfaceColors);
    Object["finish"] = Finish;
    return Object;
}

std::string ZvkDemoMetaText(const FZvkDemoMeta& Meta)
{
    // Texts that are not valid UTF-8 are mended rather than thrown over.
    return Meta.ToJson().dump(-1, ' ', false, hv::FZvkJson::error_handler_t::replace);
}

bool FZvkDemoMeta::FromJson(std::span<const uint8_t> Bytes, int32_t FrameCount, uint32_t Version, FZvkDemoMeta& OutMeta)
{
    std::string_view Text(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    // One closing zero byte is allowed after the JSON and dropped before parsing; a second one
    // would stay in the text.
    if (!Text.empty() && Text.back() == '\0')
        Text.remove_suffix(1);
    hv::FZvkJson Object;
    if (FrameCount < 1 || !hv::ZvkParseJson(Text, Object) || !Object.is_object())
        return false;
    // Filled apart from OutMeta, so that a refused meta leaves the caller's untouched.
    FZvkDemoMeta Meta;
    if (!ReadCommonFields(Object, FrameCount, Meta) || !ReadFinish(Object, FrameCount, Version, Meta) ||
        !ReadOptionalFields(Object, Version, Meta))
        return false;
    OutMeta = std::move(Meta);
    return true;
}
