// The settings search's scoring and ordering, the row identity, the flash
// timeline, group tag names and the value box's number format, all worked
// out by hand from the rules the window follows.
#include "Game/Settings/Public/ZvkSettingRows.h"

#include <gtest/gtest.h>

namespace
{
// Arguments left out stay empty strings, so the rules that read them can't match and a case shows
// exactly which texts it relies on. Every other field keeps the struct's default; a test that
// needs a hidden row sets that flag itself.
FZvkSettingRowInfo Row(std::string Label, std::string PageId, std::string RowName = {}, std::string Keywords = {}, std::string Hint = {})
{
    FZvkSettingRowInfo Made;
    Made.Label = std::move(Label);
    Made.PageId = std::move(PageId);
    Made.RowName = std::move(RowName);
    Made.Keywords = std::move(Keywords);
    Made.Hint = std::move(Hint);
    return Made;
}

// Reduces the hits to their titles in result order, so one comparison checks both which rows were
// found and how they rank.
std::vector<std::string> Labels(const std::vector<FZvkSettingRowInfo>& Hits)
{
    std::vector<std::string> Out;
    for (const FZvkSettingRowInfo& Each : Hits)
        Out.push_back(Each.Label);
    return Out;
}
}

// Each case isolates one rule, with the stronger rules failing for that row and word. Words of a
// title are split at blanks only: "first-person" is a single word, so "person" lies inside it and
// scores 30, while "field" starts a word and scores 40.
TEST(SettingSearch, EachWordScoresByTheFirstRuleThatHolds)
{
    struct FCase
    {
        FZvkSettingRowInfo Row;
        std::string Word;
        int32_t Score;
    };
    // The page cases at the end match whole words from a fixed table, not the page id as such.
    // "race" scores 5 on the hud-speedo page but 0 on a page whose id is "race".
    const FCase Cases[] = {
        // The title's start beats the command's name, in any case of the title.
        {Row("FOV of the gun", "camera", "fov"), "fov", 50},
        {Row("First-person field of view", "camera", "fov"), "fov", 45},
        {Row("First-person field of view", "camera", "fov"), "field", 40},
        {Row("First-person field of view", "camera"), "person", 30},
        {Row("Sound volume", "audio", "speedo_start"), "speedo", 25},
        {Row("Sound volume", "audio", "speedo_start"), "start", 20},
        {Row("Strafehelper", "helper", "", "cgaz classic lines"), "classic", 15},
        {Row("Chat chime", "audio", "", "", "A short CHIME when a message arrives"), "message", 10},
        // Page words.
        {Row("Chat chime", "audio"), "audio", 5},
        {Row("Startup jingle", "SOUNDS"), "event", 5},
        {Row("Timer", "hud-speedo"), "race", 5},
        {Row("Timer", "hud-speedo"), "hud", 5},
        {Row("Movement style", "race"), "race", 0},
        {Row("Chat chime", "controls"), "audio", 0},
        {Row("Chat chime", "audio"), "volume", 0},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkScoreSettingRow(Case.Row, Case.Word), Case.Score) << Case.Row.Label << " / " << Case.Word;
}

// Covers the whole path of a query: lower-casing, splitting, adding up the scores, sorting and
// leaving out hidden rows.
TEST(SettingSearch, HitsComeBestFirstTiesInRegistrationOrderAndEveryWordMustMatch)
{
    FZvkSettingRowRegistry Registry;
    Registry.AddOrUpdate(Row("Music volume", "audio", "music"));
    Registry.AddOrUpdate(Row("Sound volume", "audio", "volume"));
    Registry.AddOrUpdate(Row("Volume boost", "audio"));
    // The title alone would score 50 for "volume". Without the flag this row would tie with
    // "Volume boost" and come second by its later ordinal.
    FZvkSettingRowInfo Hidden = Row("Volume", "quick");
    Hidden.bHiddenFromSearch = true;
    Registry.AddOrUpdate(Hidden);

    // "volume": the boost's title starts with it (50), the sound row's command is it (45),
    // the music row's second word starts with it (40).
    EXPECT_EQ(Labels(Registry.Search("volume", 8)), (std::vector<std::string>{"Volume boost", "Sound volume", "Music volume"}));
    // Two words: "sound" rejects music and boost whatever "volume" scored.
    EXPECT_EQ(Labels(Registry.Search("  VOLUME\tsound ", 8)), std::vector<std::string>{"Sound volume"});
    // Equal totals (5 each for the page word) keep the order of first registration.
    EXPECT_EQ(Labels(Registry.Search("audio", 8)), (std::vector<std::string>{"Music volume", "Sound volume", "Volume boost"}));
    // A query of nothing but blanks yields no words, and that means no hits rather than every row.
    EXPECT_TRUE(Registry.Search(" \t \n", 8).empty());
    EXPECT_TRUE(Registry.Search("volume nothing", 8).empty());
}

// Nine rows tie at 15 through their keyword, and the tenth scores 50 through its title. It was
// registered last, so it leads only if sorting happens before the cut to eight.
TEST(SettingSearch, NineMatchingRowsGiveTheBestEight)
{
    FZvkSettingRowRegistry Registry;
    for (int32_t Index = 0; Index < 9; ++Index)
        Registry.AddOrUpdate(Row("Row " + std::to_string(Index), "graphics", "", "grain"));
    // The last one matches twice as well.
    Registry.AddOrUpdate(Row("Grain amount", "graphics"));
    const std::vector<FZvkSettingRowInfo> Hits = Registry.Search("grain", 8);
    // Stops the test here on a wrong count, because the lines below index up to element 7.
    ASSERT_EQ(Hits.size(), 8u);
    EXPECT_EQ(Hits[0].Label, "Grain amount");
    // After the title match at index 0, Row 0 to Row 6 fill places 1 to 7 in order of
    // registration; Row 7 and Row 8 are cut.
    EXPECT_EQ(Hits[7].Label, "Row 6");
    EXPECT_EQ(Registry.Search("grain", 0).size(), 10u) << "no limit";
}

// A row is identified by page and title together, both compared without case. Four registrations
// therefore leave three rows: the last replaces the first, while the same title on another page
// counts separately.
TEST(SettingSearch, APageAndATitleInAnyCaseAreOneRowThatKeepsItsFirstPlace)
{
    FZvkSettingRowRegistry Registry;
    Registry.AddOrUpdate(Row("Chat chime", "audio", "", "", "old"));
    Registry.AddOrUpdate(Row("Sound volume", "audio"));
    Registry.AddOrUpdate(Row("Chat chime", "controls"));
    Registry.AddOrUpdate(Row("CHAT CHIME", "Audio", "", "", "new"));
    ASSERT_EQ(Registry.GetRows().size(), 3u);
    const FZvkSettingRowInfo* Found = Registry.Find("AUDIO", "chat chime");
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->Hint, "new") << "the later registration wins";
    EXPECT_EQ(Found->Ordinal, 0) << "the first one's place stays";
    // The ordinals run 0, 1, 2, and the update that came afterwards used up no number.
    EXPECT_EQ(Registry.Find("controls", "Chat chime")->Ordinal, 2);
    EXPECT_EQ(Registry.Find("graphics", "Chat chime"), nullptr);
}

// Time is passed in as plain seconds, so the timeline is checked without waiting.
TEST(SettingSearch, TheFlashBlinksFourTimesOrShowsSteadilyAndOnlyOneRowFlashes)
{
    FZvkSettingRowRegistry Registry;
    int First = 0;
    int Second = 0;
    // The registry only compares these pointers and never follows them, so the addresses of two
    // ints can serve as widgets.
    const auto* A = reinterpret_cast<const hv::Widget*>(&First);
    const auto* B = reinterpret_cast<const hv::Widget*>(&Second);
    Registry.StartFlash(A, 100.0);
    // One row per instant, with the opacity for normal and for reduced motion. At 100.25 the
    // elapsed 0.25 s is 0.625 of a 0.4 s cycle, past the half, hence 0.35; with reduced motion it
    // stays at 1 until the end.
    struct FMoment
    {
        double At;
        float Blinking;
        float Steady;
    };
    // Bright 0.2 s, dim 0.2 s, four times; over after 1.6 s.
    const FMoment Moments[] = {{100.0, 1.0f, 1.0f},  {100.1, 1.0f, 1.0f},   {100.25, 0.35f, 1.0f}, {100.45, 1.0f, 1.0f},
                               {100.7, 0.35f, 1.0f}, {101.55, 0.35f, 1.0f}, {101.61, 0.0f, 0.0f},   {102.0, 0.0f, 0.0f}};
    for (const FMoment& Each : Moments)
    {
        EXPECT_FLOAT_EQ(Registry.FlashOpacity(A, Each.At, false), Each.Blinking) << Each.At;
        EXPECT_FLOAT_EQ(Registry.FlashOpacity(A, Each.At, true), Each.Steady) << Each.At;
        EXPECT_FLOAT_EQ(Registry.FlashOpacity(B, Each.At, false), 0.0f) << Each.At;
    }
    // A's own flash would run until 101.6 and be dim at this instant, so the 0 expected for it can
    // only come from B having taken over.
    Registry.StartFlash(B, 101.0);
    EXPECT_FLOAT_EQ(Registry.FlashOpacity(A, 101.0, false), 0.0f) << "a new jump takes the flash";
    EXPECT_FLOAT_EQ(Registry.FlashOpacity(B, 101.0, false), 1.0f);
}

// Conditions are checked in the order they were added, and the first false one supplies the note
// and the controlling title.
TEST(SettingSearch, AConditionWithoutAPredicateHoldsAndTheFirstFalseOneDecides)
{
    bool bFan = false;
    FZvkSettingRowArgs Args;
    Args.AddChoice({}, "Always", "");
    // Captures the flag by reference, so changing it later alters the answer. This holds because
    // the predicate runs again on each call.
    Args.AddChoice([&] { return bFan; }, "Shown when Look is Fan", "Look");
    Args.AddChoice([] { return false; }, "Shown for Relay", "Mode");
    const FZvkShownCondition* Failing = ZvkFirstFailingCondition(Args.Conditions);
    ASSERT_NE(Failing, nullptr);
    EXPECT_EQ(Failing->ControllerTitle, "Look");
    bFan = true;
    EXPECT_EQ(ZvkFirstFailingCondition(Args.Conditions)->Note, "Shown for Relay");
    EXPECT_EQ(ZvkFirstFailingCondition({}), nullptr);
}

TEST(SettingSearch, GroupTagNamesKeepLettersAndDigitsAndRaiseEachWordsOwnFirstCharacter)
{
    // In the Q3 title the dot stands between blanks: its bytes are dropped, and the following
    // blank starts a new word, so "Q3" and "style" are handled normally.
    const std::pair<const char*, const char*> Cases[] = {
        {"Field of view", "FieldOfView"},
        {"Weapons \xC2\xB7 Q3 style", "WeaponsQ3Style"},
        {"Quake III weapons", "QuakeIIIWeapons"},
        // The word's first character is dropped: the next stays as it is.
        {"(mouse) look", "mouseLook"},
        {"\xC2\xB7 \xE2\x80\xBA !", ""},
        {"", ""},
    };
    for (const auto& [Title, Name] : Cases)
        EXPECT_EQ(ZvkSettingsGroupName(Title), Name) << Title;
}

TEST(SettingValueBox, DecimalsFollowTheShownStepAndTypedTextComesBackScaled)
{
    // One third is never close to whole within three digits and falls back to 2. A step of 0.0001
    // already lies within the tolerance of 0, so it gets no decimals.
    const std::tuple<double, double, int32_t> Decimals[] = {
        {5.0, 1.0, 0}, {0.5, 1.0, 1}, {0.05, 1.0, 2}, {0.05, 100.0, 0}, {1.0 / 3.0, 1.0, 2}, {0.002, 1.0, 3}, {0.0001, 1.0, 0},
    };
    for (const auto& [Step, Scale, Digits] : Decimals)
        EXPECT_EQ(FZvkScaledNumber::DecimalsFor(Step, Scale), Digits) << Step << " x " << Scale;

    FZvkScaledNumber Volume;
    Volume.Scale = 100.0f;
    Volume.Decimals = 0;
    Volume.Unit = "%";
    EXPECT_EQ(Volume.ToText(0.8), "80%");
    EXPECT_EQ(Volume.ToText(0.05), "5%");
    // Typed numbers are in shown units. "+=10" works from the shown 80, gives 90 and is stored as
    // 0.9.
    const std::pair<const char*, double> Typed[] = {{"55%", 0.55}, {"55", 0.55}, {"40 %", 0.4}, {"40%", 0.4}, {"+=10", 0.9}};
    for (const auto& [Text, Stored] : Typed)
    {
        const std::optional<double> Read = Volume.FromText(Text, 0.8);
        ASSERT_TRUE(Read.has_value()) << Text;
        EXPECT_NEAR(*Read, Stored, 1e-6) << Text;
    }
    EXPECT_FALSE(Volume.FromText("loud", 0.8).has_value());
    // Taking off the unit leaves nothing, and empty text is refused rather than read as 0.
    EXPECT_FALSE(Volume.FromText("%", 0.8).has_value());

    FZvkScaledNumber Whole;
    Whole.bInteger = true;
    EXPECT_EQ(Whole.FromText("12.5", 7.0), 13.0) << "halves round up";
    EXPECT_EQ(Whole.FromText("12.4", 7.0), 12.0);
}

TEST(SettingValueBox, TheSliderStoresPointsOfTheStepGridInsideTheRange)
{
    struct FCase
    {
        double Min, Max, Step, Dragged, Stored;
    };
    // With 0..10 and step 3, dragging to 10 gives 9, the nearest grid point. With step 4 it rounds
    // to 12 and is then clamped to 10, so the maximum can be stored although it is off the grid.
    const FCase Cases[] = {
        {25, 255, 5, 253, 255}, {25, 255, 5, 252, 250}, {0, 10, 3, 10, 9}, {0, 10, 3, 7.4, 6},
        {0, 10, 4, 10, 10},     {0, 10, 4, 9, 8},       {0, 1, 0.05, 0.33, 0.35}, {0, 1, 0.05, -0.2, 0},
    };
    for (const FCase& Case : Cases)
        EXPECT_NEAR(ZvkSnapSliderValue(Case.Dragged, Case.Min, Case.Max, Case.Step), Case.Stored, 1e-9)
            << Case.Min << ".." << Case.Max << " step " << Case.Step << " at " << Case.Dragged;
}
