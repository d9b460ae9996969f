/*
 * Holds the save points of all boards as one JSON object, read from a practice file and written
 * back to it. Open comes first: it sets the path, the content and the digest that Write passes on,
 * and a failed read turns writing off. Changes stay in memory until Write. Points are checked when
 * they are looked up, not when the file is opened.
 */
#include "Game/Pawn/Practice/ZvkPracticeStore.h"

#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Text/ZvkNumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace
{
constexpr int64_t PracticeFileLimit = 1048576;
constexpr double FarthestOrigin = 10000000.0;
constexpr double SteepestPitch = 90.0;
constexpr double WidestYaw = 360.0;

// The limit itself is allowed: a pitch of -90 passes and 90.5 fails. The range is tested before
// the narrowing to float, and Out is untouched on failure.
bool ReadNumber(const hv::FZvkJson& Value, double Limit, float& Out)
{
    if (!Value.is_number())
        return false;
    const double Number = Value.get<double>();
    if (!std::isfinite(Number) || std::fabs(Number) > Limit)
        return false;
    Out = static_cast<float>(Number);
    return true;
}
}

std::string ZvkPracticeBoardKey(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                                const std::string& Loadout)
{
    return Course + "|" + Mode + "|" + hv::ZvkFormatHex8(MapHash) + "|" + hv::ZvkFormatHex8(RulesHash) + "|" + Loadout;
}

bool ZvkReadPracticePoint(const hv::FZvkJson& Value, FZvkPracticePoint& OutPoint)
{
    if (!Value.is_object())
        return false;
    const auto Origin = Value.find("origin");
    const auto Pitch = Value.find("pitch");
    const auto Yaw = Value.find("yaw");
    if (Origin == Value.end() || Pitch == Value.end() || Yaw == Value.end() || !Origin->is_array() || Origin->size() != 3)
        return false;
    // Filled on the side, so that a bad yaw after a good origin leaves OutPoint as it was.
    FZvkPracticePoint Point;
    for (size_t Axis = 0; Axis < 3; ++Axis)
        if (!ReadNumber((*Origin)[Axis], FarthestOrigin, Point.Origin[Axis]))
            return false;
    if (!ReadNumber(*Pitch, SteepestPitch, Point.Pitch) || !ReadNumber(*Yaw, WidestYaw, Point.Yaw))
        return false;
    OutPoint = Point;
    return true;
}

hv::FZvkJson ZvkPracticePointJson(const FZvkPracticePoint& Point)
{
    return hv::FZvkJson{{"origin", {Point.Origin[0], Point.Origin[1], Point.Origin[2]}}, {"pitch", Point.Pitch}, {"yaw", Point.Yaw}};
}

std::string ZvkPracticeFileName(const std::string& Fingerprint)
{
    const bool bNamesFile = !Fingerprint.empty() && Fingerprint.size() <= 64 &&
                            std::all_of(Fingerprint.begin(), Fingerprint.end(), [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) || C == '-'; });
    return "practice-" + (bNamesFile ? Fingerprint : std::string("local")) + ".json";
}

bool ZvkIsLocalPracticeFile(const std::string& Path)
{
    // The slash is part of the match: "old-practice-local.json" is not the local file, and neither
    // is the bare name without a folder.
    const std::string Local = "/" + ZvkPracticeFileName({});
    return Path.size() >= Local.size() && Path.compare(Path.size() - Local.size(), Local.size(), Local) == 0;
}

bool FZvkPracticeStore::Open(const std::string& InPath)
{
    Path = InPath;
    Root = hv::FZvkJson::object();
    Digest = ZvkMissingFileDigest;
    bWritable = true;
    // Stays true when the read fails, so an unreadable file still counts as being there.
    bExisted = true;
    std::shared_ptr<hv::FZvkJson> Object;
    bool bMalformed = false;
    std::string Error;
    if (ZvkReadProfileJson(Path, PracticeFileLimit, Object, Digest, bMalformed, Error) && !bMalformed)
    {
        // A read that succeeds with the missing digest means there is no file yet: the store
        // starts empty and may be written.
        bExisted = Digest != ZvkMissingFileDigest;
        if (Object)
            Root = *Object;
        return true;
    }
    bWritable = false;
    return false;
}

hv::FZvkJson& FZvkPracticeStore::FindOrAddBoard(const std::string& Key)
{
    // A missing key yields null here, so new boards and entries of the wrong type both get the
    // defaults.
    hv::FZvkJson& Entry = Root[Key];
    if (!Entry.is_object())
        Entry = hv::FZvkJson{{"revision", 0}, {"dirty", false}, {"point", nullptr}};
    return Entry;
}

void FZvkPracticeStore::SetPoint(const std::string& Key, const FZvkPracticePoint* Point)
{
    hv::FZvkJson& Entry = FindOrAddBoard(Key);
    Entry["point"] = Point ? ZvkPracticePointJson(*Point) : hv::FZvkJson(nullptr);
    // Set for a removal too, so that SyncPracticePoint sends the null point.
    Entry["dirty"] = true;
}

// Looking up an unknown board adds its entry. A null, malformed or out of range point counts as
// none.
bool FZvkPracticeStore::FindPoint(const std::string& Key, FZvkPracticePoint& OutPoint)
{
    const hv::FZvkJson& Entry = FindOrAddBoard(Key);
    const auto Point = Entry.find("point");
    return Point != Entry.end() && ZvkReadPracticePoint(*Point, OutPoint);
}

bool FZvkPracticeStore::Write(std::string& OutError)
{
    if (!bWritable)
    {
        OutError = "The practice file could not be read, so it is not written over.";
        return false;
    }
    return ZvkWriteProfileJson(Path, Root, PracticeFileLimit, Digest, OutError);
}
