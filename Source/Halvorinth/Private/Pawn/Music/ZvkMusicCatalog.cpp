/*
 * Names the music tracks and tells what is known of each one. A track is an index into one fixed
 * list of ids, and the lookups here start from that index. Titles, credits and lengths sit in a
 * second table keyed by id, which covers just some of the tracks, so the rest get defaults. Both
 * tables are built on first use and never change afterwards, which is why references to them can
 * be handed out.
 */
#include "Game/Pawn/Public/ZvkMusicCatalog.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <map>

namespace
{
struct FTrackNotes
{
    float Duration = 0.0f;
    const char* Title = nullptr;
    const char* Credit = "";
};

// What is known of a track beyond its id, keyed by id.
const std::map<std::string, FTrackNotes>& TrackNotes()
{
    // Keys must match the id list letter for letter, since the map compares case. An entry that
    // gives a length and a title leaves Credit at its empty default.
    static const std::map<std::string, FTrackNotes> Notes = {
        {"a_thousand_little_reasons", {283.92f, "A Thousand Little Reasons"}},
        {"amen_breaks", {268.0f, "Afterimage"}},
        {"beyond_the_skies_vocalise", {167.16f, "Almost There"}},
        {"where_the_light_begins", {341.2f, "First Light"}},
    };
    return Notes;
}

// Null means the index is out of range. A valid track without an entry gets the shared None
// instead, with length 0 and no title, so callers can tell the two cases apart.
const FTrackNotes* NotesOf(int32_t Track)
{
    if (Track < 0 || Track >= ZvkMusicTrackCount)
        return nullptr;
    static const FTrackNotes None;
    const auto Found = TrackNotes().find(ZvkMusicTrackIds()[static_cast<size_t>(Track)]);
    return Found == TrackNotes().end() ? &None : &Found->second;
}
}

const std::vector<std::string>& ZvkMusicTrackIds()
{
    // The position in this list is the track number, and the list needs at least
    // ZvkMusicTrackCount entries because range checks use that count. Adding, removing or
    // reordering ids makes the shuffle reject state files saved before.
    static const std::vector<std::string> Ids = {
        "a_thousand_little_reasons",  "all_the_colours",        "amen_breaks",
        "beyond_the_skies_vocalise",  "break_it_down",          "cavernous_breakbeat",
        "celestial_haze",             "chasing_every_light",    "cybernetic_bass",
        "cyberspace_ruins",           "deep_space_alarm",       "digital_funk",
        "digital_racing_groove",      "disappear_into_the_light", "dissolving_rhythms",
        "don_t_let_go",               "dreamlike_instrumental", "dreamlike_instrumental_1",
        "euphoric_cybernetic_racing", "extended_jungle_groove", "fading_into_blue",
        "forest_echoes",              "frenetic_rush",          "frenetic_rush_10_22_2026",
        "halfway_home",               "hold_the_light",         "hypnotic_jungle_groove",
        "hypnotic_layers",            "leave_me_in_the_afterglow", "liquid_dreams",
        "liquid_velocity",            "liquid_velocity_10_16_2026", "liquid_velocity_vip",
        "lost_in_the_signal",         "mechanical_echoes",      "mechanical_impact",
        "neon_arpeggio",              "neon_arpeggio_2",        "neon_menace",
        "neon_static",                "nostalgic_digital_groove", "nostalgic_digital_return",
        "nostalgic_euphoria",         "oh_man",                 "past_the_burning_clouds",
        "servo_whir",                 "shut_it_down",           "somewhere_between",
        "somewhere_in_the_afterglow", "somewhere_new",          "static_heart",
        "stay_in_the_glow",           "sunlight_on_my_face",    "warehouse_ambience",
        "weightless_ambience",        "weightless_breaks",      "where_the_light_begins",
        "world_falling_faster",
    };
    return Ids;
}

std::string ZvkMusicTrackAssetPath(int32_t Track)
{
    if (Track < 0 || Track >= ZvkMusicTrackCount)
        return {};
    // The asset name appears twice, as package and as object: track 2 gives
    // /Game/Audio/Music/MUS_amen_breaks.MUS_amen_breaks.
    const std::string Name = "MUS_" + ZvkMusicTrackIds()[static_cast<size_t>(Track)];
    return "/Game/Audio/Music/" + Name + "." + Name;
}

const std::vector<float>& ZvkMusicTrackDurations()
{
    static const std::vector<float> Durations = [] {
        std::vector<float> Out;
        // The loop stays in range, so NotesOf never returns null here. A track without notes adds
        // 0, which the player takes as a length still to be read from the sound.
        for (int32_t Track = 0; Track < ZvkMusicTrackCount; ++Track)
            Out.push_back(NotesOf(Track)->Duration);
        return Out;
    }();
    return Durations;
}

std::string ZvkMusicTrackName(int32_t Track)
{
    const FTrackNotes* Notes = NotesOf(Track);
    if (!Notes)
        return {};
    // An empty result means a bad index; a valid track without a title still gets a text to show.
    return Notes->Title ? Notes->Title : "Untitled track";
}

std::string ZvkMusicTrackCredit(int32_t Track)
{
    const FTrackNotes* Notes = NotesOf(Track);
    return Notes ? Notes->Credit : "";
}

int32_t ZvkFindMusicTrack(const std::string& Id)
{
    const std::vector<std::string>& Ids = ZvkMusicTrackIds();
    // The index found is the track number. An empty or unknown id matches nothing and gives -1.
    for (size_t Index = 0; Index < Ids.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Ids[Index], Id))
            return static_cast<int32_t>(Index);
    return -1;
}
