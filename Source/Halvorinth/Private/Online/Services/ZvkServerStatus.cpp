/*
 * Turns one line of JSON from a game server into a server row, and answers questions about that
 * row's courses. ZvkReadServerStatus checks the reply's kind and protocol first, then has
 * ReadStatusKeys fill a fresh row, which replaces the caller's row only when nothing was refused.
 * Bad input is handled in two ways: a broken main key refuses the whole reply, while a bad entry
 * in the course lists is left out. The finders and GetCourseTitle then look courses up in the
 * lists read here, ignoring case.
 */
#include "Game/Online/Services/ZvkServerStatus.h"

#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <optional>
#include <set>

namespace
{
constexpr const char* Unreadable = "Sent a status this version cannot read";
// Unlike the caps below, this one refuses the reply: 257 players make it unreadable, while of 65
// good maps the first 64 are kept.
constexpr size_t MaxPlayers = 256;
constexpr size_t MaxCourses = 4608;
constexpr size_t MaxTitles = 4608;
constexpr size_t MaxMaps = 64;
constexpr size_t MaxPackages = 4096;

// Cut to Max characters, control and direction marks made spaces, trimmed.
std::string CleanTrimmed(const std::string& Text, int Max) { return ZvkTrimSpaces(ZvkSanitizeText(Text, Max)); }

const hv::FZvkJson* Member(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    // Points into Object, so the result must not outlive the parsed reply.
    return Found == Object.end() ? nullptr : &*Found;
}

const std::string* StringMember(const hv::FZvkJson& Object, const char* Key)
{
    const hv::FZvkJson* Value = Member(Object, Key);
    // A member of another type counts as absent, so callers need only one null check.
    return Value && Value->is_string() ? &Value->get_ref<const std::string&>() : nullptr;
}

// A finite number from Low to High, or none.
std::optional<double> NumberIn(const hv::FZvkJson& Value, double Low, double High)
{
    if (!Value.is_number())
        return std::nullopt;
    const double Number = Value.get<double>();
    // NaN would pass both range comparisons, so it needs the test of its own.
    if (!std::isfinite(Number) || Number < Low || Number > High)
        return std::nullopt;
    return Number;
}

// An optional number member: absent is fine, out of range fails.
bool ReadOptionalCount(const hv::FZvkJson& Object, const char* Key, double High, int32_t& Out)
{
    const hv::FZvkJson* Value = Member(Object, Key);
    if (!Value)
        return true;
    const std::optional<double> Number = NumberIn(*Value, 0.0, High);
    if (!Number)
        return false;
    // The fraction is cut off, so 3.9 is stored as 3. High must fit an int32_t; the largest passed
    // here is 1,000,000,000.
    Out = static_cast<int32_t>(*Number);
    return true;
}

// False refuses the whole reply, not just this player: ReadStatusKeys gives up at the first entry
// that fails.
bool ReadPlayer(const hv::FZvkJson& Entry, FZvkServerPlayer& Out)
{
    const std::string* Name = Entry.is_object() ? StringMember(Entry, "name") : nullptr;
    if (!Name)
        return false;
    Out.Name = ZvkStripNameCodes(*Name);
    // The test comes after the codes are stripped, so a name made of nothing but codes also gets
    // the stand-by name.
    if (Out.Name.empty())
        Out.Name = "Runner";
    const hv::FZvkJson* Mode = Member(Entry, "mode");
    // Absent and null both leave Mode empty. Any other type than a string fails the player.
    if (Mode && !Mode->is_null())
    {
        if (!Mode->is_string())
            return false;
        Out.Mode = ZvkCanonicalMode(Mode->get_ref<const std::string&>());
    }
    const hv::FZvkJson* Best = Member(Entry, "best");
    if (Best && !Best->is_null())
    {
        // Accepts a tenth of a second up to 24 hours. A best of 0 is refused; a player without one
        // must send null or leave the key out, which keeps -1.
        const std::optional<double> Seconds = NumberIn(*Best, 0.1, 86'400.0);
        if (!Seconds)
            return false;
        Out.Best = *Seconds;
    }
    const hv::FZvkJson* Connected = Member(Entry, "connected");
    // More lenient than the keys above: a value that is not a number is ignored and leaves 0, but
    // a number out of range still fails.
    if (Connected && Connected->is_number())
    {
        const std::optional<double> Value = NumberIn(*Connected, 0.0, 1'000'000'000.0);
        if (!Value)
            return false;
        Out.Connected = static_cast<int32_t>(*Value);
    }
    // A loadout this version cannot read keeps the player, without its race.
    std::string Loadout;
    // Must come after mode and best are read, since it takes both back to their "none" values.
    if (!ZvkJsonGetLoadout(Entry, Loadout))
    {
        Out.Mode.clear();
        Out.Best = -1.0;
    }
    Out.Loadout = Loadout;
    return true;
}

bool ReadVote(const hv::FZvkJson& Vote, FZvkServerStatus& Row)
{
    // A null vote is valid and leaves the row's vote fields at their defaults.
    if (Vote.is_null())
        return true;
    const std::string* Course = Vote.is_object() ? StringMember(Vote, "course") : nullptr;
    if (!Course)
        return false;
    Row.VoteCourse = ZvkSanitizeText(*Course, 32);
    // Each count may be missing and then stays 0. The first one out of range stops the chain and
    // refuses the reply.
    return ReadOptionalCount(Vote, "yes", 4096, Row.VoteYes) && ReadOptionalCount(Vote, "no", 4096, Row.VoteNo) &&
           ReadOptionalCount(Vote, "required", 4096, Row.VotesRequired) &&
           ReadOptionalCount(Vote, "seconds_left", 3600, Row.VoteSecondsLeft);
}

// Nothing in here can refuse the reply: a list of the wrong type is passed over, and so is each
// entry that cannot be used.
void ReadCourseLists(const hv::FZvkJson& Status, FZvkServerStatus& Row)
{
    if (const hv::FZvkJson* Courses = Member(Status, "courses"); Courses && Courses->is_array())
        for (const hv::FZvkJson& Entry : *Courses)
            if (Entry.is_string() && Row.Courses.size() < MaxCourses)
                Row.Courses.push_back(ZvkSanitizeText(Entry.get_ref<const std::string&>(), 64));
    if (const hv::FZvkJson* Titles = Member(Status, "titles"); Titles && Titles->is_object())
        for (const auto& [Id, Title] : Titles->items())
        {
            if (Row.Titles.size() >= MaxTitles)
                break;
            if (!ZvkIsValidCourseId(Id) || !Title.is_string())
                continue;
            // A title with nothing left after cleaning is not stored, so GetCourseTitle goes on to
            // its next source. Ids that differ only in case share one place in the map, and
            // emplace keeps the first.
            std::string Clean = CleanTrimmed(Title.get_ref<const std::string&>(), 40);
            if (!Clean.empty())
                Row.Titles.emplace(Id, std::move(Clean));
        }
    if (const hv::FZvkJson* Maps = Member(Status, "maps"); Maps && Maps->is_array())
        for (const hv::FZvkJson& Entry : *Maps)
        {
            FZvkCourseDescriptor Course;
            // The size test comes first, so entries past the cap are not parsed at all. An id
            // already in the list is dropped, whatever its case.
            if (Row.Maps.size() < MaxMaps && Entry.is_object() && ZvkReadCourseJson(Entry, Course) && !Row.FindCourse(Course.Id))
                Row.Maps.push_back(std::move(Course));
        }
    if (const hv::FZvkJson* Packages = Member(Status, "packages"); Packages && Packages->is_array())
        for (const hv::FZvkJson& Entry : *Packages)
        {
            FZvkPackageDescriptor Package;
            // Maps must be filled before this runs: a package whose id is already listed as a map
            // is dropped, so one id is never found in both lists.
            if (Row.Packages.size() < MaxPackages && Entry.is_object() && ZvkParsePackageDescriptor(Entry, Package) &&
                !Row.FindPackage(Package.Id) && !Row.FindCourse(Package.Id))
                Row.Packages.push_back(std::move(Package));
        }
}

// The table's keys into a fresh row; false when one breaks its rule.
bool ReadStatusKeys(const hv::FZvkJson& Status, FZvkServerStatus& Row)
{
    const std::string* Name = StringMember(Status, "name");
    const std::string* Course = StringMember(Status, "course");
    const std::string* Mode = StringMember(Status, "mode");
    const hv::FZvkJson* Players = Member(Status, "players");
    // These four keys are the only required ones. An empty players array is fine.
    if (!Name || !Course || !Mode || !Players || !Players->is_array() || Players->size() > MaxPlayers)
        return false;
    Row.Name = CleanTrimmed(*Name, 40);
    if (Row.Name.empty())
        Row.Name = "Halvorinth lobby";
    Row.Course = ZvkSanitizeText(*Course, 32);
    Row.Mode = ZvkCanonicalMode(*Mode);
    // The server's own mode must be one ZvkCanonicalMode gives a name for; a player's mode may
    // come out empty.
    if (Row.Mode.empty())
        return false;
    for (const hv::FZvkJson& Entry : *Players)
    {
        FZvkServerPlayer Player;
        if (!ReadPlayer(Entry, Player))
            return false;
        Row.Players.push_back(std::move(Player));
    }
    if (const std::string* Motd = StringMember(Status, "motd"))
        Row.Motd = CleanTrimmed(*Motd, 160);
    // Only these two codes are taken, in either case and stored as sent. Any other country leaves
    // the field empty without refusing the reply.
    if (const std::string* Country = StringMember(Status, "country");
        Country && (hv::ZvkEqualsIgnoreCase(*Country, "DE") || hv::ZvkEqualsIgnoreCase(*Country, "US")))
        Row.Country = *Country;
    if (const hv::FZvkJson* Sessions = Member(Status, "map_sessions"); Sessions && Sessions->is_boolean())
        Row.bMapSessions = Sessions->get<bool>();
    if (!ReadOptionalCount(Status, "max_players", 4096, Row.MaxPlayers) ||
        !ReadOptionalCount(Status, "records", 10'000'000, Row.Records) ||
        !ReadOptionalCount(Status, "uptime", 1'000'000'000, Row.Uptime))
        return false;
    ReadCourseLists(Status, Row);
    // A count that is not a number or lies outside 0 to 65,536 becomes 0 here, where the counts
    // above would refuse the reply.
    if (const hv::FZvkJson* Count = Member(Status, "course_count"))
        Row.CourseCount = static_cast<int32_t>(NumberIn(*Count, 0.0, 65'536.0).value_or(0.0));
    if (const hv::FZvkJson* Vote = Member(Status, "vote"); Vote && !ReadVote(*Vote, Row))
        return false;
    return true;
}

// Touches nothing but the state and its text, so a row that had answered before keeps its earlier
// details.
void Refuse(FZvkServerStatus& Row, EZvkServerState State, std::string Text)
{
    Row.State = State;
    Row.StateText = std::move(Text);
}
}

bool FZvkIgnoreCaseLess::operator()(const std::string& A, const std::string& B) const
{
    // Ids that differ only in case are equal to the map, so Titles finds "HV_One" under "hv_one".
    return hv::ZvkLowerAscii(A) < hv::ZvkLowerAscii(B);
}

bool ZvkReadServerStatus(const std::string& Line, FZvkServerStatus& Row)
{
    hv::FZvkJson Reply;
    hv::ZvkParseJson(Line, Reply);
    // The outcome of parsing is judged here: a reply that is no object, or has no type string, is
    // unreadable.
    const std::string* Type = Reply.is_object() ? StringMember(Reply, "type") : nullptr;
    if (!Type)
    {
        Refuse(Row, EZvkServerState::Unreadable, Unreadable);
        return false;
    }
    if (hv::ZvkEqualsIgnoreCase(*Type, "error"))
    {
        const std::string* Message = StringMember(Reply, "message");
        const std::string Text = Message ? *Message : std::string();
        // Finding the words at position 0 means the message starts with them; the same words
        // further in do not count.
        const bool bOlder = hv::ZvkLowerAscii(Text).rfind("expected protocol", 0) == 0;
        Refuse(Row, EZvkServerState::Unreadable,
               bOlder ? "An older lobby that cannot show its details" : ZvkSanitizeText(Text, 120));
        return false;
    }
    const hv::FZvkJson* Protocol = Member(Reply, "protocol");
    if (*Type != "status" || !Protocol || !Protocol->is_number())
    {
        Refuse(Row, EZvkServerState::Unreadable, Unreadable);
        return false;
    }
    const double Version = Protocol->get<double>();
    // Checked before the other keys, so a server of another protocol gets its own state even if
    // its keys would not read. Version 2 asks for a newer game, 0.5 is reported as older.
    if (Version != 1.0)
    {
        Refuse(Row, EZvkServerState::OtherProtocol,
               Version > 1.0 ? "Needs a newer version of Halvorinth" : "Runs an older version of Halvorinth");
        return false;
    }
    // Starting from an empty row keeps old players, votes or titles from surviving into the new
    // answer. Only the four fields copied here do not come from the reply and must be carried
    // over.
    FZvkServerStatus Fresh;
    Fresh.Host = Row.Host;
    Fresh.Port = Row.Port;
    Fresh.Ping = Row.Ping;
    Fresh.bQueued = Row.bQueued;
    if (!ReadStatusKeys(Reply, Fresh))
    {
        Refuse(Row, EZvkServerState::Unreadable, Unreadable);
        return false;
    }
    // An id that ZvkNormalizeCourseId would change by more than case does not count as being on
    // this PC, even if the course it leads to is there.
    Fresh.bCourseOnThisPc = !Fresh.Course.empty() &&
                            hv::ZvkEqualsIgnoreCase(ZvkNormalizeCourseId(Fresh.Course), Fresh.Course) &&
                            ZvkIsCourseAvailable(Fresh.Course);
    // Needs the lists of maps and packages, so it can only be worked out after ReadStatusKeys. It
    // is never true together with bCourseOnThisPc.
    Fresh.bCourseDownloadable =
        !Fresh.bCourseOnThisPc && (Fresh.FindCourse(Fresh.Course) || Fresh.FindPackage(Fresh.Course));
    Fresh.State = EZvkServerState::Answered;
    Row = std::move(Fresh);
    return true;
}

// The pointer leads into Maps and is good only until that list changes or the row is replaced.
// Null when the server sent no such map.
const FZvkCourseDescriptor* FZvkServerStatus::FindCourse(const std::string& CourseId) const
{
    for (const FZvkCourseDescriptor& Course : Maps)
        if (hv::ZvkEqualsIgnoreCase(Course.Id, CourseId))
            return &Course;
    return nullptr;
}

const FZvkPackageDescriptor* FZvkServerStatus::FindPackage(const std::string& CourseId) const
{
    for (const FZvkPackageDescriptor& Package : Packages)
        if (hv::ZvkEqualsIgnoreCase(Package.Id, CourseId))
            return &Package;
    return nullptr;
}

std::string FZvkServerStatus::GetCourseTitle(const std::string& CourseId) const
{
    const std::string DisplayName = ZvkCourseDisplayName(CourseId);
    // A display name equal to the bare id tells the player nothing, so it is passed over here and
    // used only when the server has no title either. The order after that is titles, maps,
    // packages.
    if (FZvkCourseCatalog::Get().Find(CourseId) && !hv::ZvkEqualsIgnoreCase(DisplayName, ZvkStripOriginalPrefix(CourseId)))
        return DisplayName;
    if (const auto Title = Titles.find(CourseId); Title != Titles.end() && !Title->second.empty())
        return Title->second;
    if (const FZvkCourseDescriptor* Course = FindCourse(CourseId); Course && !Course->Title.empty())
        return Course->Title;
    if (const FZvkPackageDescriptor* Package = FindPackage(CourseId); Package && !Package->Title.empty())
        return Package->Title;
    return DisplayName;
}
