/*
 * Turns single runs into JSON rows and back, and holds the rules a run must meet: its time range,
 * identifier, date and splits. Reading is strict about the members that identify a run and lenient
 * about extras, so bad splits are dropped while the row survives. The history file a row came from
 * settles some of its fields and is remembered in the row, which lets a later rewrite put it back
 * in the same file. Splits from a file and from a fresh run pass through the same check. A
 * separate function reduces a list of rows to one per racer.
 */
#include "Game/Profile/Public/ZvkRunHistory.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{
constexpr double ShortestRun = 0.000001;
// One week in seconds: 7 * 86400.
constexpr double LongestRun = 604800.0;
// A split may lie this far after the finish: the two are rounded apart.
constexpr double SplitSlack = 0.0005;
constexpr size_t LongestPlayer = 192;
constexpr size_t LongestRecordedAt = 40;
const char* const PreviousBest = "Previous best";

bool IsHexDigit(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
}

bool AllDigits(std::string_view Text)
{
    // True for empty text, so callers check the length themselves.
    return std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// Z, or an offset +hh, +hhmm or +hh:mm (or -).
bool IsTimeZone(std::string_view Zone)
{
    if (Zone == "Z")
        return true;
    if (Zone.size() < 3 || (Zone[0] != '+' && Zone[0] != '-'))
        return false;
    std::string Digits(Zone.substr(1));
    // "+05:30" becomes "0530" and is read as 5 hours and 30 minutes; "+24" has the right form but
    // fails the hour range.
    if (Digits.size() == 5 && Digits[2] == ':')
        Digits.erase(2, 1);
    // Must stay ahead of std::stoi, which throws on text that is not a number.
    if ((Digits.size() != 2 && Digits.size() != 4) || !AllDigits(Digits))
        return false;
    const int Hours = std::stoi(Digits.substr(0, 2));
    const int Minutes = Digits.size() == 4 ? std::stoi(Digits.substr(2)) : 0;
    return Hours <= 23 && Minutes <= 59;
}

// Null stands for a checkpoint without a time; anything else but a
// positive number makes the list unusable.
bool ReadSplits(const hv::FZvkJson& Object, double Seconds, std::vector<double>& OutSplits)
{
    const hv::FZvkJson* Member = ZvkMember(Object, "splits");
    if (!Member || !Member->is_array() || Member->size() > ZvkMostRunSplits)
        return false;
    std::vector<double> Splits;
    Splits.reserve(Member->size());
    for (const hv::FZvkJson& Split : *Member)
    {
        // Within the program -1 means no time. A negative number in the file is refused, so only
        // null can produce it.
        if (Split.is_null())
            Splits.push_back(-1.0);
        else if (Split.is_number() && Split.get<double>() > 0)
            Splits.push_back(Split.get<double>());
        else
            return false;
    }
    return ZvkValidateSplits(Splits, Seconds, OutSplits);
}

}

const char* ZvkRunHistoryFileName(EZvkRunHistoryFile File)
{
    switch (File)
    {
    case EZvkRunHistoryFile::LoadoutTimes:
        return "loadout_times.json";
    case EZvkRunHistoryFile::DownloadTimes:
        return "download_times.json";
    case EZvkRunHistoryFile::SegmentedTimes:
        return "segmented_times.json";
    case EZvkRunHistoryFile::Times:
        // Leaves the switch for the return below, which also answers for a value outside the
        // enumeration.
        break;
    }
    return "times.json";
}

EZvkRunHistoryFile ZvkRunHistoryFileOf(const FZvkRunRecord& Row)
{
    // The order decides: a segmented run goes to its own file whatever its course or loadout.
    // Next, a course with a built-in map is split by whether a loadout is set. All others,
    // including courses the catalogue does not find, count as downloads and stay there even with a
    // loadout.
    if (Row.bSegmented)
        return EZvkRunHistoryFile::SegmentedTimes;
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(Row.course);
    if (Course && !Course->BuiltInMapPath.empty())
        return Row.loadout.empty() ? EZvkRunHistoryFile::Times : EZvkRunHistoryFile::LoadoutTimes;
    return EZvkRunHistoryFile::DownloadTimes;
}

bool ZvkIsRunSeconds(double Seconds)
{
    // The finite test keeps out NaN and infinity, and the lower bound keeps out zero and negative
    // times.
    return std::isfinite(Seconds) && Seconds >= ShortestRun && Seconds <= LongestRun;
}

// Accepts the 8-4-4-4-12 form of a GUID, but not the one made of zeros only. The output is lower
// case so that equal identifiers are equal as text; on failure it is left alone.
bool ZvkParseRunIdentifier(std::string_view Text, std::string& OutLower)
{
    if (Text.size() != 36)
        return false;
    bool bAnyNonZero = false;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        const char C = Text[Index];
        if (Index == 8 || Index == 13 || Index == 18 || Index == 23)
        {
            if (C != '-')
                return false;
            continue;
        }
        if (!IsHexDigit(C))
            return false;
        bAnyNonZero |= C != '0';
    }
    if (!bAnyNonZero)
        return false;
    OutLower = hv::ZvkLowerAscii(Text);
    return true;
}

bool ZvkIsIso8601Date(std::string_view Text)
{
    constexpr size_t DateLength = 10;
    constexpr size_t HoursAndMinutesLength = 16;
    hv::FZvkDateTime Ignored;
    // A date alone is checked as midnight of that day.
    if (Text.size() == DateLength)
        return hv::FZvkDateTime::ParseIso8601(std::string(Text) + "T00:00:00", Ignored);
    if (Text.size() < HoursAndMinutesLength || Text[DateLength] != 'T')
        return false;
    // The search starts behind the T, as the hyphens within the date would otherwise pass for a
    // zone.
    const size_t ZoneAt = Text.find_first_of("Z+-", DateLength + 1);
    if (ZoneAt != std::string_view::npos && !IsTimeZone(Text.substr(ZoneAt)))
        return false;
    std::string DateTime(Text.substr(0, ZoneAt));
    // Adds the seconds the parser is given: "T12:30+02:00" after a date loses its zone, leaves 16
    // characters and ends in "T12:30:00".
    if (DateTime.size() == HoursAndMinutesLength)
        DateTime += ":00";
    return hv::FZvkDateTime::ParseIso8601(DateTime, Ignored);
}

std::string ZvkReadRunLoadout(const hv::FZvkJson& Object)
{
    const std::string* Loadout = ZvkStringMember(Object, "loadout");
    // One to eight capital letters are accepted. Anything else, including a missing member,
    // becomes "?" so that the row is kept and stays distinct from one without a loadout.
    if (!Loadout || Loadout->empty() || Loadout->size() > 8 ||
        !std::all_of(Loadout->begin(), Loadout->end(), [](char C) { return C >= 'A' && C <= 'Z'; }))
        return "?";
    return *Loadout;
}

// False refuses the row and may leave OutRow partly filled, so the caller must discard it.
bool ZvkReadRunRecord(const hv::FZvkJson& Object, FZvkRunRecord& OutRow, EZvkRunHistoryFile File)
{
    OutRow = FZvkRunRecord();
    const std::string* Id = ZvkStringMember(Object, "id");
    const std::string* Course = ZvkStringMember(Object, "course");
    const std::string* Mode = ZvkStringMember(Object, "mode");
    const std::string* Player = ZvkStringMember(Object, "player");
    const std::string* RecordedAt = ZvkStringMember(Object, "recordedAt");
    const hv::FZvkJson* ImportedBest = ZvkMember(Object, "importedBest");
    if (!Id || !Course || !Mode || !Player || !RecordedAt || !ImportedBest || !ImportedBest->is_boolean())
        return false;
    if (!ZvkParseRunIdentifier(*Id, OutRow.id) || ZvkCharacterCount(*RecordedAt) > LongestRecordedAt || !ZvkIsIso8601Date(*RecordedAt))
        return false;
    if (!ZvkReadUint32(Object, "mapHash", OutRow.mapHash) || !ZvkReadUint32(Object, "rulesHash", OutRow.rulesHash) ||
        !ZvkFiniteNumber(Object, "seconds", OutRow.seconds) || !ZvkIsRunSeconds(OutRow.seconds))
        return false;

    const bool bDownloadable = File == EZvkRunHistoryFile::DownloadTimes || File == EZvkRunHistoryFile::SegmentedTimes;
    OutRow.course = ZvkNormalizeCourseId(*Course);
    // Rows in these two files may name a course that the normalizer does not know. The id is then
    // kept as written, provided its form is valid, instead of losing the run.
    if (OutRow.course.empty() && bDownloadable && ZvkIsValidCourseId(*Course))
        OutRow.course = *Course;
    OutRow.mode = ZvkCanonicalMode(*Mode);
    if (OutRow.course.empty() || OutRow.mode.empty() || ZvkCharacterCount(*Player) > LongestPlayer)
        return false;

    OutRow.importedBest = ImportedBest->get<bool>();
    // An imported best gets the fixed name whatever the file says.
    OutRow.player = OutRow.importedBest ? PreviousBest : ZvkPlainName(*Player);
    OutRow.recordedAt = *RecordedAt;
    // Comes from the file, not from a member of the row; ZvkWriteRunRecord does not write it
    // either.
    OutRow.bSegmented = File == EZvkRunHistoryFile::SegmentedTimes;
    if (const hv::FZvkJson* Online = ZvkMember(Object, "online"); Online && Online->is_boolean())
        OutRow.online = Online->get<bool>();
    OutRow.SpeedStats = ZvkReadRunSpeedStats(Object, OutRow.seconds, EZvkSpeedKeys::Camel);
    if (!ReadSplits(Object, OutRow.seconds, OutRow.splits))
        OutRow.splits.clear();
    // Rows of the loadout file always get a loadout, "?" at worst. Download and segmented rows get
    // one only if the member exists, and in the plain times file the member is ignored.
    if (File == EZvkRunHistoryFile::LoadoutTimes || (bDownloadable && ZvkMember(Object, "loadout")))
        OutRow.loadout = ZvkReadRunLoadout(Object);
    OutRow.HistoryFile = File;
    return true;
}

hv::FZvkJson ZvkWriteRunRecord(const FZvkRunRecord& Row)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["id"] = Row.id;
    Object["course"] = Row.course;
    Object["mode"] = Row.mode;
    Object["player"] = Row.player;
    Object["recordedAt"] = Row.recordedAt;
    Object["mapHash"] = Row.mapHash;
    Object["rulesHash"] = Row.rulesHash;
    Object["seconds"] = ZvkNumberJson(Row.seconds);
    ZvkWriteRunSpeedStats(Object, Row.SpeedStats, Row.seconds, EZvkSpeedKeys::Camel);
    Object["importedBest"] = Row.importedBest;
    // Written the same for every row and not looked at by ZvkReadRunRecord.
    Object["verified"] = false;
    if (!Row.splits.empty())
    {
        hv::FZvkJson Splits = hv::FZvkJson::array();
        // Reverses ReadSplits: -1 goes back to null, so each time keeps its checkpoint's position
        // in the list.
        for (double Split : Row.splits)
            Splits.push_back(Split >= 0 ? ZvkNumberJson(Split) : hv::FZvkJson(nullptr));
        Object["splits"] = std::move(Splits);
    }
    if (!Row.loadout.empty())
        Object["loadout"] = Row.loadout;
    if (Row.online)
        Object["online"] = true;
    return Object;
}

bool ZvkValidateSplits(const std::vector<double>& Splits, double Seconds, std::vector<double>& OutSplits)
{
    // Cleared before Splits is read, so the two must not be the same vector. It stays empty on
    // failure.
    OutSplits.clear();
    if (Splits.size() > ZvkMostRunSplits || !std::isfinite(Seconds) || Seconds <= 0)
        return false;
    for (double Split : Splits)
        if (!std::isfinite(Split) || Split == 0 || Split > Seconds + SplitSlack)
            return false;
    OutSplits.reserve(Splits.size());
    // With a finish of 10, a split of 10.0004 is within the slack and is stored as 10, while
    // 10.001 has already failed the whole list.
    for (double Split : Splits)
        OutSplits.push_back(Split < 0 ? -1.0 : std::min(Split, Seconds));
    return true;
}

std::vector<FZvkRunRecord> ZvkBestRunPerRacer(const std::vector<FZvkRunRecord>& Rows)
{
    // Maps a racer to a position in Kept, not to a row, so a faster run can take over that racer's
    // place.
    std::unordered_map<std::string, size_t> Fastest;
    std::vector<size_t> Kept;
    for (size_t Index = 0; Index < Rows.size(); ++Index)
    {
        const FZvkRunRecord& Row = Rows[Index];
        // The prefixes keep a player's name from matching someone else's identity key. Both parts
        // ignore letter case.
        const std::string Key = Row.IdentityKey.empty() ? "name:" + hv::ZvkLowerAscii(ZvkPlainName(Row.player))
                                                        : "id:" + hv::ZvkLowerAscii(Row.IdentityKey);
        const auto [Found, bNew] = Fastest.emplace(Key, Kept.size());
        if (bNew)
            Kept.push_back(Index);
        else if (Rows[Kept[Found->second]].seconds > Row.seconds)
            Kept[Found->second] = Index;
    }
    // std::sort may reorder equals, so the row index settles ties and the result is the same each
    // time.
    std::sort(Kept.begin(), Kept.end(), [&](size_t A, size_t B) { return Rows[A].seconds != Rows[B].seconds ? Rows[A].seconds < Rows[B].seconds : A < B; });
    std::vector<FZvkRunRecord> Best;
    Best.reserve(Kept.size());
    for (size_t Index : Kept)
        Best.push_back(Rows[Index]);
    return Best;
}
