/*
 * Feeds literal JSON through Read into ZvkUiSettingsFromJson and checks that each value is kept,
 * corrected or replaced by its default independently of the others. The process-wide store and the
 * profile folder are not involved.
 */
#include "Kit/ZvkUiSettings.h"

#include <gtest/gtest.h>

namespace
{
// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Even the [1, 2]
// case must parse: it is valid JSON, just not an object.
FZvkUiSettingsData Read(const char* Text)
{
    FZvkJson Json;
    EXPECT_TRUE(ZvkParseJson(Text, Json)) << Text;
    return ZvkUiSettingsFromJson(Json);
}
}

TEST(UiSettings, InterfaceFontAndNameToneKeepOnlyAcceptedValues)
{
    // The two long tones have 33 and 32 characters, one on each side of the limit. An accepted
    // font keeps its spelling, hence CLASSIC in capitals.
    const struct
    {
        const char* Json;
        const char* Font;
        const char* Tone;
    } Cases[] = {
        {R"({})", "xolonium", "night"},
        {R"({"interfaceFont": "CLASSIC", "nameTone": "graphite"})", "CLASSIC", "graphite"},
        {R"({"interfaceFont": "serif", "nameTone": ""})", "xolonium", "night"},
        {R"({"interfaceFont": 3, "nameTone": "abcdefghijabcdefghijabcdefghijabc"})", "xolonium", "night"},
        {R"({"nameTone": "abcdefghijabcdefghijabcdefghijab"})", "xolonium", "abcdefghijabcdefghijabcdefghijab"},
        {R"([1, 2])", "xolonium", "night"},
    };
    for (const auto& Case : Cases)
    {
        const FZvkUiSettingsData Data = Read(Case.Json);
        EXPECT_EQ(Data.InterfaceFont, Case.Font) << Case.Json;
        EXPECT_EQ(Data.NameTone, Case.Tone) << Case.Json;
    }
}

TEST(UiSettings, SoundEventsAreCheckedAgainstTheCatalogue)
{
    const FZvkUiSettingsData Data = Read(R"({"sounds": {"on": false, "duck": "yes", "startup": false, "events": {
        "restore": {"preset": "Shutter", "volume": 42.6, "file": "a.wav"},
        "pm": {"preset": "siren", "volume": 300, "file": "../x.wav"},
        "leave": {"preset": "custom", "volume": -5, "file": "bye.WAV"},
        "nothing": {"preset": "none"},
        "click": "tick"}}})");
    const FZvkUiSoundSettings& Sounds = Data.Sounds;
    EXPECT_FALSE(Sounds.bOn);
    EXPECT_TRUE(Sounds.bDuck) << "a value of the wrong type keeps the default";
    EXPECT_FALSE(Sounds.bStartup);
    // Five entries are given and three stay: "nothing" is no event key, and "click" holds a string
    // where an object is needed.
    ASSERT_EQ(Sounds.Events.size(), 3u);
    // Events are keyed by catalogue number, not by name: "restore" is 8, "pm" 0 and "leave" 5.
    const FZvkUiSoundEventSetting& Open = Sounds.Events.at(8);
    EXPECT_EQ(Open.Preset, "shutter");
    EXPECT_EQ(Open.Volume, 43);
    EXPECT_EQ(Open.File, "a.wav");
    const FZvkUiSoundEventSetting& Pm = Sounds.Events.at(0);
    EXPECT_EQ(Pm.Preset, "") << "a preset pm does not offer is dropped";
    EXPECT_EQ(Pm.Volume, 100);
    EXPECT_EQ(Pm.File, "");
    const FZvkUiSoundEventSetting& Leave = Sounds.Events.at(5);
    EXPECT_EQ(Leave.Preset, "custom");
    EXPECT_EQ(Leave.Volume, 0);
    // File names keep their case, while preset names are lowered.
    EXPECT_EQ(Leave.File, "bye.WAV");
}
