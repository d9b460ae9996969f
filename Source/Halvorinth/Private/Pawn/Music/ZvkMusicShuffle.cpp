/*
 * Decides the order of the tracks and keeps the time of the current one. Each cycle is a shuffled
 * list in Order: TakeNext removes its front and deals a new list when it is empty, and StartTrack
 * records the choice in History and sets the clock. Tracks that failed are flagged in Unplayable
 * and left out of later cycles. SetCatalog has to come first, because it sizes the lists that the
 * other methods check against; Load may then replace the fresh order with a saved one.
 */
#include "Game/Pawn/Music/ZvkMusicShuffle.h"

#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
// The index of the first key equal to Text, ignoring ASCII case; -1 for none.
int32_t KeyIndex(const std::vector<std::string>& Keys, const std::string& Text)
{
    for (size_t Index = 0; Index < Keys.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Keys[Index], Text))
            return static_cast<int32_t>(Index);
    return -1;
}
}

void FZvkMusicShuffle::SetCatalog(std::vector<float> TrackDurations, int32_t Seed)
{
    Durations = std::move(TrackDurations);
    // The size of this list stands for the catalogue size in Load and Save, so it has to match
    // Durations.
    Unplayable.assign(Durations.size(), 0);
    Order.clear();
    History.clear();
    Last = -1;
    Current = -1;
    Stream.Initialize(Seed);
    StartTime = 0.0;
    PausedAt = -1.0;
    bGoingBack = false;
}

bool FZvkMusicShuffle::Load(const std::string& Path, const std::vector<std::string>& Keys)
{
    if (Keys.size() != Unplayable.size())
        return false;
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, LargestStateFile, Bytes) != hv::EZvkFileRead::Read)
        return false;
    hv::FZvkJson Root;
    if (!hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Root) || !Root.is_object())
        return false;
    const auto Version = Root.find("version");
    if (Version == Root.end() || !Version->is_number() || Version->get<double>() != 1.0)
        return false;
    const auto Catalog = Root.find("catalog");
    if (Catalog == Root.end() || !Catalog->is_array() || Catalog->size() != Keys.size())
        return false;
    // The saved ids must match today's list in number and order, apart from case. Any change to
    // the catalogue therefore drops the saved cycle and starts a new one.
    for (size_t Index = 0; Index < Keys.size(); ++Index)
        if (!(*Catalog)[Index].is_string() || !hv::ZvkEqualsIgnoreCase((*Catalog)[Index].get<std::string>(), Keys[Index]))
            return false;
    const auto Remaining = Root.find("remaining");
    const auto LastKey = Root.find("last");
    if (Remaining == Root.end() || !Remaining->is_array() || LastKey == Root.end() || !LastKey->is_string())
        return false;
    const int32_t LoadedLast = KeyIndex(Keys, LastKey->get<std::string>());
    if (LoadedLast < 0)
        return false;
    std::vector<int32_t> LoadedOrder;
    for (const hv::FZvkJson& Entry : *Remaining)
    {
        const int32_t Index = Entry.is_string() ? KeyIndex(Keys, Entry.get<std::string>()) : -1;
        // An order holds a track at most once and never the one taken last, since TakeNext removes
        // what it takes. An entry that breaks this, or names no known track, rejects the whole
        // file.
        if (Index < 0 || Index == LoadedLast || std::find(LoadedOrder.begin(), LoadedOrder.end(), Index) != LoadedOrder.end())
            return false;
        LoadedOrder.push_back(Index);
    }
    // Members change after every check has passed, so a rejected file leaves the shuffle as it
    // was. History and Current are not restored.
    Order = std::move(LoadedOrder);
    Last = LoadedLast;
    return true;
}

bool FZvkMusicShuffle::Save(const std::string& Path, const std::vector<std::string>& Keys) const
{
    if (Keys.size() != Unplayable.size() || Last < 0 || static_cast<size_t>(Last) >= Keys.size())
        return false;
    hv::FZvkJson Root = hv::FZvkJson::object();
    Root["version"] = 1;
    Root["catalog"] = Keys;
    hv::FZvkJson Remaining = hv::FZvkJson::array();
    // The track now playing has already left Order and is saved as "last", so after a restart the
    // cycle goes on with the one after it.
    for (int32_t Track : Order)
        if (Track >= 0 && static_cast<size_t>(Track) < Keys.size())
            Remaining.push_back(Keys[static_cast<size_t>(Track)]);
    Root["remaining"] = std::move(Remaining);
    Root["last"] = Keys[static_cast<size_t>(Last)];
    std::string Text;
    // The JSON is indented with tabs and its line ends become CRLF. The replace handler keeps dump
    // from throwing on text that isn't valid UTF-8.
    for (const char C : Root.dump(1, '\t', false, hv::FZvkJson::error_handler_t::replace))
        Text += C == '\n' ? std::string("\r\n") : std::string(1, C);
    const size_t Slash = Path.find_last_of('/');
    if (Slash != std::string::npos && !hv::ZvkMakeDirectories(Path.substr(0, Slash)))
        return false;
    // The text goes to a neighbouring file first and then takes the old one's place, so a write
    // that fails halfway leaves the previous state readable.
    const std::string Temporary = Path + ".tmp";
    return hv::ZvkWriteFileDurably(Temporary, Text.data(), Text.size()) && hv::ZvkReplaceFile(Temporary, Path);
}

void FZvkMusicShuffle::Reshuffle()
{
    Order.clear();
    for (size_t Index = 0; Index < Unplayable.size(); ++Index)
        if (Unplayable[Index] == 0)
            Order.push_back(static_cast<int32_t>(Index));
    // A Fisher-Yates shuffle from the back: with three tracks, position 2 swaps with one of 0 to
    // 2, then position 1 with one of 0 to 1. The same seed and the same calls give the same order.
    for (int32_t Index = static_cast<int32_t>(Order.size()) - 1; Index >= 1; --Index)
    {
        const int32_t Other = Stream.RandHelper(Index + 1);
        if (Other != Index)
            std::swap(Order[static_cast<size_t>(Index)], Order[static_cast<size_t>(Other)]);
    }
    // A new cycle never opens with the track heard last.
    if (Order.size() > 1 && Order.front() == Last)
    {
        // Adding 1 to the drawn position keeps 0 out, so the swap really moves the front track
        // away. With a single playable track a repeat can't be avoided.
        const int32_t Other = Stream.RandHelper(static_cast<int32_t>(Order.size()) - 1);
        std::swap(Order[0], Order[static_cast<size_t>(Other) + 1]);
    }
}

int32_t FZvkMusicShuffle::TakeNext()
{
    if (Order.empty())
        Reshuffle();
    // Still empty after a reshuffle means that every track is unplayable.
    if (Order.empty())
        return -1;
    Last = Order.front();
    Order.erase(Order.begin());
    return Last;
}

FZvkMusicSelection FZvkMusicShuffle::StartTrack(int32_t Track, double Now, EZvkMusicStart Mode)
{
    // Starting a track ends a pause. A Track of -1 also clears Current, after which Next, Advance
    // and SkipCurrent return nothing to play.
    PausedAt = -1.0;
    if (Track != -1 && !bGoingBack)
    {
        // Skipped when going back, because Previous has left the track at the end of the list
        // already.
        History.push_back(Track);
        if (History.size() > LongestHistory)
            History.erase(History.begin());
    }
    StartTime = Now;
    Current = Track;
    return Track == -1 ? FZvkMusicSelection{} : FZvkMusicSelection{Mode, Track};
}

FZvkMusicSelection FZvkMusicShuffle::Start(double Now)
{
    return StartTrack(TakeNext(), Now, EZvkMusicStart::Cut);
}

FZvkMusicSelection FZvkMusicShuffle::Next(double Now)
{
    return Current == -1 ? FZvkMusicSelection{} : StartTrack(TakeNext(), Now, EZvkMusicStart::Crossfade);
}

FZvkMusicSelection FZvkMusicShuffle::Advance(double Now)
{
    // Unlike Next, this follows a track that has run out, so nothing is left to fade and the next
    // one starts with a cut.
    return Current == -1 ? FZvkMusicSelection{} : StartTrack(TakeNext(), Now, EZvkMusicStart::Cut);
}

FZvkMusicSelection FZvkMusicShuffle::SkipCurrent(double Now)
{
    if (Current == -1)
        return {};
    if (Current >= 0 && static_cast<size_t>(Current) < Unplayable.size())
    {
        // The flag lasts until SetCatalog runs again, and Reshuffle leaves the track out from now
        // on.
        Unplayable[static_cast<size_t>(Current)] = 1;
        RemoveFromOrder(Current);
    }
    return StartTrack(TakeNext(), Now, EZvkMusicStart::Cut);
}

FZvkMusicSelection FZvkMusicShuffle::PlayTrack(int32_t Track, double Now)
{
    if (Track < 0 || static_cast<size_t>(Track) >= Durations.size() || !AnyPlayable())
        return {};
    if (IsPlayable(Track))
    {
        // An empty order is dealt before the track is taken out. Otherwise the next TakeNext would
        // deal a full cycle and could bring this track back early.
        if (Order.empty())
            Reshuffle();
        RemoveFromOrder(Track);
        Last = Track;
    }
    // Reached with another Last when the track is unplayable; the choice is then refused and the
    // clock stays as it is.
    if (Last != Track)
        return {};
    return StartTrack(Track, Now, Current != -1 ? EZvkMusicStart::Crossfade : EZvkMusicStart::Cut);
}

FZvkMusicSelection FZvkMusicShuffle::Previous(double Now)
{
    if (History.size() < 2)
    {
        StartTime = PausedAt >= 0.0 ? PausedAt : Now;
        return {EZvkMusicStart::Cut, Current};
    }
    // With history 4, 9, 2 and track 2 playing, 2 is dropped and 9 becomes the last entry and is
    // played. The flag stops StartTrack from adding 9 a second time.
    History.pop_back();
    bGoingBack = true;
    const FZvkMusicSelection Selection = PlayTrack(History.back(), Now);
    bGoingBack = false;
    return Selection;
}

void FZvkMusicShuffle::Pause(double Now)
{
    // A second pause keeps the first moment, so the time between the two isn't counted as played.
    if (PausedAt < 0.0)
        PausedAt = Now;
}

void FZvkMusicShuffle::Resume(double Now)
{
    if (PausedAt < 0.0)
        return;
    // Moves the start forward by the length of the pause: started at 100, paused at 130 and
    // resumed at 150, the start becomes 120 and 30 seconds still count as played.
    StartTime += Now - PausedAt;
    PausedAt = -1.0;
}

void FZvkMusicShuffle::Seek(double Seconds, double Now)
{
    // Stops 0.01 seconds short of the end, so that a seek alone doesn't finish the track. In a
    // track of 268 seconds, seeking to 300 lands on 267.99.
    const double Latest = std::max(GetTrackEndTime() - StartTime - 0.01, 0.0);
    // A paused track is measured from the moment it was paused, since Resume later adds the pause
    // to the start.
    StartTime = (PausedAt >= 0.0 ? PausedAt : Now) - std::clamp(Seconds, 0.0, Latest);
}

double FZvkMusicShuffle::GetTrackEndTime() const
{
    if (Current >= 0 && static_cast<size_t>(Current) < Durations.size())
        return StartTime + static_cast<double>(Durations[static_cast<size_t>(Current)]);
    // Without a current track the length counts as 0, so the played time is 0 as well.
    return StartTime;
}

double FZvkMusicShuffle::GetPlayedSeconds(double Now) const
{
    // While paused, the position stands still whatever Now is. The clamp keeps it between 0 and
    // the track's length, also when Now is past the end.
    const double Played = (PausedAt >= 0.0 ? PausedAt : Now) - StartTime;
    return std::clamp(Played, 0.0, std::max(GetTrackEndTime() - StartTime, 0.0));
}

void FZvkMusicShuffle::SetDuration(int32_t Track, float Seconds)
{
    if (Track >= 0 && static_cast<size_t>(Track) < Durations.size())
        Durations[static_cast<size_t>(Track)] = Seconds;
}

bool FZvkMusicShuffle::IsPlayable(int32_t Track) const
{
    return Track >= 0 && static_cast<size_t>(Track) < Unplayable.size() && Unplayable[static_cast<size_t>(Track)] == 0;
}

bool FZvkMusicShuffle::AnyPlayable() const
{
    return std::find(Unplayable.begin(), Unplayable.end(), uint8_t(0)) != Unplayable.end();
}

void FZvkMusicShuffle::RemoveFromOrder(int32_t Track)
{
    // Taking out a track that isn't in the order changes nothing, and the others keep their
    // sequence.
    Order.erase(std::remove(Order.begin(), Order.end(), Track), Order.end());
}
