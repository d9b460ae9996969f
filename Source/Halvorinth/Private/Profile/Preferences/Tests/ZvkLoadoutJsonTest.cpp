/*
 * Checks how the local profile reads its loadout JSON onto existing preferences, how it writes
 * that JSON back, and how it settles aliases, variables and key binds. A table of field cases
 * drives the first two tests: each case names a key, values that must leave the field alone, one
 * value that must be taken, and a function that turns the field into text. The later tests cover
 * rules that span several fields or depend on what a kept file already holds. Most of them start
 * from values unlike the expected result, so that a reader that does nothing is noticed.
 */
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "ZvkCatalogFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// Uses EXPECT because the ASSERT macros need a function that returns void. A text that fails to
// parse is therefore reported and the test goes on.
hv::FZvkJson Parsed(const std::string& Text)
{
    hv::FZvkJson Object;
    EXPECT_TRUE(hv::ZvkParseJson(Text, Object)) << Text;
    return Object;
}

// The overloads called Text bring each field type to a string, so that one table can hold and
// compare bools, numbers and strings alike.
std::string Text(bool Value)
{
    return Value ? "true" : "false";
}

std::string Text(int32_t Value)
{
    return std::to_string(Value);
}

std::string Text(float Value)
{
    // Printed through the JSON number form, so the table can say 70 or 0.25 instead of the six
    // decimals of std::to_string.
    return ZvkFloatJson(Value).dump();
}

std::string Text(const std::string& Value)
{
    // The quotes make an empty string visible in a failure message.
    return "'" + Value + "'";
}

// A valid value far from the defaults, so that a reader that falls back to
// a default instead of keeping the field shows.
FZvkPreferences Baseline()
{
    FZvkPreferences P = FZvkPreferences::MakeDefault();
    P.camera = 1, P.thirdPersonFov = 95, P.thirdPersonDistance = 200, P.musicVolume = 0.25f, P.crosshairSize = 120;
    P.showRacers = P.showGhost = P.showRecordGhost = P.raceTriggerMarkers = P.landingCircle = P.landingOthers = false;
    P.showCrosshair = P.wheelWeapon = P.showGun = false;
    P.grenadeFuseBar = P.startSpeed = P.jumpSpeeds = P.showClipBrushes = P.fullbright = P.showFPS = P.lagometer = true;
    P.translucentGun = P.q3Look = true;
    P.crosshairPlacement = 1, P.crosshairStyle = 2, P.speedometerSize = 120, P.timerSize = 130, P.speedometerFont = 3;
    P.timerFont = 4, P.speedometerColour = 1, P.jumpSpeedsColour = 1, P.gamma = 1.5f, P.zoomFov = 30, P.yawSpeed = 200;
    P.pitchSpeed = 90, P.q3Install = "/games/q3", P.q3Primary = "gauntlet";
    // classicLines is a set of bits, and 5 has bits 0 and 2 set. The table's accepted value
    // changes two bits of it at once.
    P.strafeHelperDesign = 1, P.classicLines = 5, P.classicLineWidth = 2, P.classicOffset = 1, P.classicCutoff = 100;
    P.classicActiveColor = {1, 2, 3, 100}, P.classicInactiveAlpha = 50, P.classicStyle = 1, P.classicLine = 2;
    // One key is changed in each of the three maps, so the key cases can also tell a kept bind
    // from a default one. Gun, for example, is written as One by default and is K here.
    P.ActionKeys.Set("Gun", hv::FZvkKey("K"));
    P.q3Keys.Set("Q3Bfg", hv::FZvkKey("Zero"));
    P.chatKeys.Set("QuickChat", hv::FZvkKey("U"));
    return P;
}

using FField = std::function<std::string(const FZvkPreferences&)>;

// One row of the table. A key may appear in more than one row when different parts of its value
// need checking.
struct FFieldCase
{
    const char* Key;
    // JSON texts, each put after the key in turn; none may change the field.
    std::vector<std::string> Ignored;
    // A JSON text the reader must accept, chosen to differ from the baseline in what Field shows,
    // except in the row that watches Forward.
    std::string Taken;
    FField Field;
    // What Field must return after Taken was read. It is the field's text and not the JSON:
    // "first" for the camera is expected as 0.
    std::string TakenValue;
};

FField Bool(bool FZvkPreferences::*Member)
{
    // The member pointer is captured by value, so the function is tied to no preferences object
    // and can be used on the start and on the result.
    return [Member](const FZvkPreferences& P) { return Text(P.*Member); };
}

FField Int(int32_t FZvkPreferences::*Member)
{
    return [Member](const FZvkPreferences& P) { return Text(P.*Member); };
}

FField Float(float FZvkPreferences::*Member)
{
    return [Member](const FZvkPreferences& P) { return Text(P.*Member); };
}

FField String(std::string FZvkPreferences::*Member)
{
    return [Member](const FZvkPreferences& P) { return Text(P.*Member); };
}

FField MapKey(FZvkKeyMap FZvkPreferences::*Member, const char* Action)
{
    // Action is captured as a bare pointer, so it must outlive the returned function. The table
    // passes string literals, which do.
    return [Member, Action](const FZvkPreferences& P) { return (P.*Member).KeyOf(Action).GetName(); };
}

// Serves both the colour row and the alpha row. With all four channels in the text, a new colour
// must leave alpha at 100, and a new alpha must leave 1,2,3 as it was.
std::string ActiveColour(const FZvkPreferences& P)
{
    const hv::Color& C = P.classicActiveColor;
    return std::to_string(C.R) + "," + std::to_string(C.G) + "," + std::to_string(C.B) + "," + std::to_string(C.A);
}

FFieldCase BoolCase(const char* Key, bool FZvkPreferences::*Member)
{
    // The baseline holds the opposite of the default, so true and false both
    // appear among the accepted values across the table.
    const bool bBaseline = Baseline().*Member;
    // The text of a bool is also valid JSON, so the same string serves as the value to read and as
    // the expected result. Of the refused values, 1 and "true" show that nothing is converted to a
    // bool.
    return {Key, {"1", "\"true\"", "null", "[]"}, Text(!bBaseline), Bool(Member), Text(!bBaseline)};
}

std::vector<FFieldCase> FieldCases()
{
    using P = FZvkPreferences;
    // 65 letters for the keys row and, through substr(1), 64 for the q3Keys row. Neither names a
    // key, so both must be refused.
    const std::string LongName(65, 'K');
    // Numeric rows pair a range end with values just outside it: a field of view of 70 is taken,
    // 69 and 141 are not. Letter case is decided per field: "DIAL" is accepted as a classicStyle,
    // but "Cgaz" is refused as a strafeHelperDesign. The classicLines row starts from 5, clears W
    // (bit 0), sets WA (bit 1) and skips the unknown Up, which gives 6. The second keys row shows
    // that a bind for Forward is not taken from this JSON, so the field reads W both before and
    // after.
    return {
        {"camera", {"\"Third\"", "1", "true"}, "\"first\"", Int(&P::camera), "0"},
        {"thirdPersonFov", {"69", "141", "\"90\"", "null"}, "70", Float(&P::thirdPersonFov), "70"},
        {"thirdPersonDistance", {"59", "301", "false"}, "300", Float(&P::thirdPersonDistance), "300"},
        {"musicVolume", {"1.01", "-0.1", "\"0.5\""}, "1", Float(&P::musicVolume), "1"},
        {"crosshairSize", {"49", "251"}, "250", Float(&P::crosshairSize), "250"},
        {"crosshairPlacement", {"\"middle\"", "1"}, "\"CENTERED\"", Int(&P::crosshairPlacement), "0"},
        {"crosshairStyle", {"\"cross\"", "0"}, "\"Dot\"", Int(&P::crosshairStyle), "1"},
        {"speedometerSize", {"99.5", "181", "49", "\"100\""}, "180", Int(&P::speedometerSize), "180"},
        {"timerSize", {"49.5", "181"}, "50", Int(&P::timerSize), "50"},
        {"speedometerFont", {"11", "-1", "2.5"}, "5", Int(&P::speedometerFont), "5"},
        {"timerFont", {"11", "\"7\""}, "7", Int(&P::timerFont), "7"},
        {"speedometerColour", {"1", "true"}, "\"coloured\"", Int(&P::speedometerColour), "0"},
        {"jumpSpeedsColour", {"0", "null"}, "\"purple\"", Int(&P::jumpSpeedsColour), "0"},
        {"gamma", {"0.49", "2.01", "\"1\""}, "0.5", Float(&P::gamma), "0.5"},
        {"zoomFov", {"9.9", "70.1"}, "10", Float(&P::zoomFov), "10"},
        {"yawSpeed", {"-1", "3600.5", "\"140\""}, "3600", Float(&P::yawSpeed), "3600"},
        {"pitchSpeed", {"-0.1", "{}"}, "0", Float(&P::pitchSpeed), "0"},
        {"q3Install", {"\"a\\nb\"", "\"a\\rb\"", "\"" + std::string(1024, 'q') + "\"", "7"}, "\"C:/Quake3\"", String(&P::q3Install), "'C:/Quake3'"},
        {"q3Primary", {"\"rocket\"", "1"}, "\"MachineGun\"", String(&P::q3Primary), "'MachineGun'"},
        {"strafeHelperDesign", {"\"Cgaz\"", "\"unknown\"", "6"}, "\"cgaz\"", Int(&P::strafeHelperDesign), "6"},
        {"classicLines", {"{\"W\": 1, \"WD\": null}", "[true]", "true"}, "{\"WA\": true, \"W\": false, \"Up\": true}", Int(&P::classicLines), "6"},
        {"classicLineWidth", {"0.24", "5.1"}, "0.25", Float(&P::classicLineWidth), "0.25"},
        {"classicOffset", {"-0.1", "2.1"}, "2", Float(&P::classicOffset), "2"},
        {"classicCutoff", {"231", "\"0\""}, "0", Float(&P::classicCutoff), "0"},
        {"classicActiveColor", {"\"#e9f4f8\"", "\"e9f4f\"", "\"e9f4f8a\"", "\"g9f4f8\"", "12"}, "\"E9F4F8\"", ActiveColour, "233,244,248,100"},
        {"classicActiveAlpha", {"24", "256", "30.5"}, "255", ActiveColour, "1,2,3,255"},
        {"classicInactiveAlpha", {"-1", "256"}, "0", Int(&P::classicInactiveAlpha), "0"},
        {"classicStyle", {"\"wheel\"", "2"}, "\"DIAL\"", Int(&P::classicStyle), "2"},
        {"classicLine", {"\"ribbon\"", "3"}, "\" Rail \"", Int(&P::classicLine), "3"},
        {"keys",
         {"{\"Gun\": \"Escape\"}", "{\"Gun\": \"\"}", "{\"Gun\": 5}", "{\"Gun\": \"Hyperspace\"}", "{\"Gun\": \"MouseX\"}", "[\"One\"]",
          "{\"Gun\": \"" + LongName + "\"}"},
         "{\"Gun\": \"j\"}",
         MapKey(&P::ActionKeys, "Gun"),
         "J"},
        {"keys", {"{\"Forward\": \"J\"}"}, "{\"TasRewind\": \"J\"}", MapKey(&P::ActionKeys, "Forward"), "W"},
        {"q3Keys", {"{\"Q3Bfg\": \"Tab\"}", "{\"Q3Bfg\": \"None\"}", "{\"Q3Bfg\": \"" + LongName.substr(1) + "\"}"}, "{\"Q3Bfg\": \"Seven\"}",
         MapKey(&P::q3Keys, "Q3Bfg"), "Seven"},
        {"chatKeys", {"{\"QuickChat\": \"F1\"}", "{\"QuickChat\": 1}", "{\"QuickChat\": \"\"}"}, "{\"QuickChat\": \"Enter\"}",
         MapKey(&P::chatKeys, "QuickChat"), "Enter"},
        BoolCase("showRacers", &P::showRacers),
        BoolCase("showGhost", &P::showGhost),
        BoolCase("showRecordGhost", &P::showRecordGhost),
        BoolCase("raceTriggerMarkers", &P::raceTriggerMarkers),
        BoolCase("grenadeFuseBar", &P::grenadeFuseBar),
        BoolCase("landingCircle", &P::landingCircle),
        BoolCase("landingOthers", &P::landingOthers),
        BoolCase("showCrosshair", &P::showCrosshair),
        BoolCase("startSpeed", &P::startSpeed),
        BoolCase("jumpSpeeds", &P::jumpSpeeds),
        BoolCase("showClipBrushes", &P::showClipBrushes),
        BoolCase("fullbright", &P::fullbright),
        BoolCase("showFPS", &P::showFPS),
        BoolCase("lagometer", &P::lagometer),
        BoolCase("wheelWeapon", &P::wheelWeapon),
        BoolCase("showGun", &P::showGun),
        BoolCase("translucentGun", &P::translucentGun),
        BoolCase("q3Look", &P::q3Look),
    };
}

// Fonts of 0 only turn into 10 in files from before the Xolonium font.
std::string WithXolonium(const std::string& Member)
{
    // Member is pasted in as text, so it must be a complete key and value without a trailing
    // comma.
    return "{\"hudFontXolonium\": true, " + Member + "}";
}

FZvkPreferences ReadOnto(const FZvkPreferences& Start, const hv::FZvkJson& Object)
{
    // Reads onto a copy, so one start value can serve several reads.
    FZvkPreferences Value = Start;
    FZvkLocalProfile::ReadLoadoutJson(&Object, Value, true);
    return Value;
}

// Adds nothing to the catalog fixture; the class gives these tests a suite name of their own.
class FZvkLoadoutTest : public FZvkCatalogTest
{
};
}

TEST_F(FZvkLoadoutTest, EveryFieldIgnoresWhatItCannotTake)
{
    for (const FFieldCase& Case : FieldCases())
    {
        // Taken from the baseline through the same function as the results, so the comparison does
        // not depend on how a field is printed.
        const std::string Before = Case.Field(Baseline());
        for (const std::string& Value : Case.Ignored)
        {
            const std::string Member = "\"" + std::string(Case.Key) + "\": " + Value;
            // Each value is read onto a fresh baseline, so one that slips through cannot hide or
            // cause a failure in the next. The message shows the JSON member at fault.
            EXPECT_EQ(Case.Field(ReadOnto(Baseline(), Parsed(WithXolonium(Member)))), Before) << Member;
        }
        const std::string Member = "\"" + std::string(Case.Key) + "\": " + Case.Taken;
        EXPECT_EQ(Case.Field(ReadOnto(Baseline(), Parsed(WithXolonium(Member)))), Case.TakenValue) << Member;
    }
}

TEST_F(FZvkLoadoutTest, AFileOfBadValuesChangesNothingButTheClearedFields)
{
    hv::FZvkJson Bad = hv::FZvkJson::object();
    for (const FFieldCase& Case : FieldCases())
        if (!Bad.contains(Case.Key))
            Bad[Case.Key] = Parsed(Case.Ignored.front());
    Bad["hudFontXolonium"] = true;
    // A key the reader does not know must have no effect on the result.
    Bad["futureKey"] = "kept";

    // Comparing whole preferences also catches a bad value that changes some other field, which
    // the row by row test cannot see.
    FZvkPreferences Start = Baseline();
    Start.landingIcon = true;
    Start.movementWeapons = "RL";
    FZvkPreferences Expected = Start;
    // These are cleared first or replaced as a whole by the reader.
    Expected.landingIcon = false;
    Expected.movementWeapons = "";
    Expected.weaponPosition = {};
    // Set after Expected was copied and given a position that is not the default, so the
    // comparison shows that the reader resets it although the JSON has no weaponPosition.
    Start.weaponPosition.All = {1, 2, 3};
    EXPECT_EQ(ReadOnto(Start, Bad), Expected);
}

TEST_F(FZvkLoadoutTest, ClearedAndCleanedFields)
{
    // The fields set here tell three outcomes apart: landingIcon and movementWeapons are cleared,
    // q3RocketSkin goes from red to empty, and landingMarker keeps ring.
    FZvkPreferences Start = FZvkPreferences::MakeDefault();
    Start.landingIcon = true;
    Start.movementWeapons = "RL";
    Start.q3RocketSkin = "red";
    Start.landingMarker = "ring";
    FZvkPreferences Read = ReadOnto(Start, Parsed(R"({"landingIcon": 1, "movementWeapons": "rlpg", "q3RocketSkin": "Blue",
                                                      "q3PlasmaSkin": "neon-2", "landingMarker": 4})"));
    EXPECT_FALSE(Read.landingIcon) << "false unless the key holds true";
    EXPECT_EQ(Read.movementWeapons, "") << "cleared first; rlpg is no loadout name";
    EXPECT_EQ(Read.q3RocketSkin, "") << "a skin id that fails the rule empties its field";
    EXPECT_EQ(Read.q3PlasmaSkin, "neon-2");
    EXPECT_EQ(Read.landingMarker, "ring") << "not a string: unchanged";

    // The same start with values that can be taken, so the clearing above is shown to come from
    // the values and not from the keys.
    Read = ReadOnto(Start, Parsed(R"({"landingIcon": true, "movementWeapons": "PGFJ"})"));
    EXPECT_TRUE(Read.landingIcon);
    EXPECT_EQ(Read.movementWeapons, "PGFJ");
}

TEST_F(FZvkLoadoutTest, QuakeArsenalDecidesGunAndWeaponStyle)
{
    FZvkPreferences Start = FZvkPreferences::MakeDefault();
    // Both start values differ from the expected ones, so a reader that leaves the fields alone
    // fails here. The file's own wishes, pistol_9mm and halvorinth, must not come through either.
    Start.weaponStyle = false;
    Start.gun = "sniper_semi";
    const FZvkPreferences Read = ReadOnto(Start, Parsed(R"({"gun": "pistol_9mm", "noWeapon": true, "weaponStyle": "halvorinth"})"));
    EXPECT_EQ(Read.gun, "rifle_auto");
    EXPECT_TRUE(Read.weaponStyle);

    FZvkPreferences NoFile = Start;
    FZvkLocalProfile::ReadLoadoutJson(nullptr, NoFile, true);
    EXPECT_TRUE(NoFile.weaponStyle) << "without a file too";
    EXPECT_EQ(NoFile.gun, "sniper_semi") << "only a file's gun is replaced";
}

TEST_F(FZvkLoadoutTest, StrafeHelperDesign)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // Without an object the last argument decides: true leaves the design alone, while false
    // derives it from strafeHelperStyle. The default style gives design 1 and style 3 gives design
    // 0.
    FZvkLocalProfile::ReadStrafeHelperDesign(nullptr, Value, true);
    EXPECT_EQ(Value.strafeHelperDesign, 6) << "a new profile keeps the default design";
    FZvkLocalProfile::ReadStrafeHelperDesign(nullptr, Value, false);
    EXPECT_EQ(Value.strafeHelperDesign, 1);
    Value.strafeHelperStyle = 3;
    FZvkLocalProfile::ReadStrafeHelperDesign(nullptr, Value, false);
    EXPECT_EQ(Value.strafeHelperDesign, 0);

    struct FCase
    {
        const char* Name;
        int32_t Design;
    };
    // strafeHelperStyle is still 3 from above, which alone gave design 0, so the names that expect
    // 1 or 6 also show that a name in the file wins over the style. Only the first element spells
    // out FCase; the list takes its type from it and the rest can be plain braces.
    for (const FCase& Case : {FCase{"off", 0}, {"classic", 1}, {"aimDot", 1}, {"compass", 1}, {"edgePull", 1}, {"zoneBar", 1}, {"cgaz", 6}})
    {
        const hv::FZvkJson Object = {{"strafeHelperDesign", Case.Name}};
        FZvkLocalProfile::ReadStrafeHelperDesign(&Object, Value, false);
        EXPECT_EQ(Value.strafeHelperDesign, Case.Design) << Case.Name;
    }
}

TEST_F(FZvkLoadoutTest, OldHudFontsBecomeXolonium)
{
    // Font 0 is ambiguous without the hudFontXolonium mark. With the mark missing or false it is
    // read as 10; with the mark true it stays 0. Other numbers, such as 3, are taken as they are.
    FZvkPreferences Start = FZvkPreferences::MakeDefault();
    FZvkPreferences Read = ReadOnto(Start, Parsed(R"({"timerFont": 0, "speedometerFont": 0})"));
    EXPECT_EQ(Read.timerFont, 10);
    EXPECT_EQ(Read.speedometerFont, 10);
    Read = ReadOnto(Start, Parsed(R"({"timerFont": 0, "hudFontXolonium": false})"));
    EXPECT_EQ(Read.timerFont, 10);
    Read = ReadOnto(Start, Parsed(R"({"timerFont": 0, "speedometerFont": 3, "hudFontXolonium": true})"));
    EXPECT_EQ(Read.timerFont, 0);
    EXPECT_EQ(Read.speedometerFont, 3);
}

TEST_F(FZvkLoadoutTest, WrittenDefaults)
{
    // With no kept object and default preferences, everything in the result comes from the writer
    // itself.
    const hv::FZvkJson Written =
        FZvkLocalProfile::WriteLoadoutJson(nullptr, FZvkPreferences::MakeDefault(), 0, "hv_vector", false, FZvkNoticeIds{});
    EXPECT_EQ(Written["version"], 1);
    EXPECT_EQ(Written["keyLayout"], 2);
    EXPECT_EQ(Written["classicLines"], Parsed(R"({"W": false, "WA": true, "WD": true, "A": true, "D": true, "S": false,
                                                  "SA": false, "SD": false, "Rear": false, "Center": true})"));
    EXPECT_EQ(Written["classicActiveColor"], "e9f4f8");
    EXPECT_EQ(Written["classicActiveAlpha"], 235);
    EXPECT_EQ(Written["strafeHelperDesign"], "cgaz");
    EXPECT_EQ(Written["weaponStyle"], "q3");
    EXPECT_EQ(Written["gun"], "rifle_auto");
    EXPECT_EQ(Written["noWeapon"], false);
    EXPECT_EQ(Written["gunAmmo"], "auto");
    EXPECT_EQ(Written["camera"], "first");
    EXPECT_EQ(Written["keys"]["TasRewind"], "F10");
    EXPECT_FALSE(Written["keys"].contains("Forward")) << "preferences.json carries actions 0 to 10";
    EXPECT_EQ(Written["keyTable"].size(), FZvkPreferences::MakeDefault().keyTable.size());
    // Entries with nothing to tell are left out and not written empty. restartHints, for one, is
    // missing because the count passed is 0; a count of 3 is written in the next test.
    for (const char* Absent : {"aliases", "vars", "restartHints", "seenNotices", "movementWeapons", "lastCourse", "lastCourseOver"})
        EXPECT_FALSE(Written.contains(Absent)) << Absent;

    // Keys in the order of the file's table.
    std::vector<std::string> Order;
    for (const auto& Member : Written.items())
        Order.push_back(Member.key());
    const std::vector<std::string> First = {"version", "keyLayout", "keys", "chatKeys", "wheelWeapon", "q3Keys", "keyTable",
                                            "yawSpeed", "pitchSpeed", "weaponStyle", "q3Install", "q3Look", "q3GauntletSkin"};
    // Only the first thirteen keys and the last are fixed, so a key added between them does not
    // break this test. The cast gives the signed type that iterator arithmetic uses.
    EXPECT_EQ(std::vector<std::string>(Order.begin(), Order.begin() + static_cast<std::ptrdiff_t>(First.size())), First);
    EXPECT_EQ(Order.back(), "classicLine");
}

TEST_F(FZvkLoadoutTest, WritingStartsFromTheKeptObject)
{
    // Mixes unknown keys, numbers above those the writer uses and values that clash with the
    // preferences, to show which side wins for each key.
    const hv::FZvkJson Kept = Parsed(R"({"future": {"a": 1}, "version": 7, "keyLayout": 3,
        "keys": {"Dance": "U", "Gun": "K"}, "q3Keys": {"Q3Railgun": "Seven"}, "classicLines": {"Extra": true},
        "weaponStyle": "halvorinth", "gun": "pistol_9mm", "noWeapon": true, "movementWeapons": "bogus",
        "restartHints": 2, "seenNotices": ["kept"], "weaponPosition": {"note": "mine"}})");
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    const hv::FZvkJson Written = FZvkLocalProfile::WriteLoadoutJson(&Kept, Value, 0, "hv_vector", false, FZvkNoticeIds{});
    EXPECT_EQ(Written.begin().key(), "future") << "a kept key keeps its place";
    EXPECT_EQ(Written["future"], Parsed(R"({"a": 1})"));
    // Numbers higher than the writer's own are kept: 7 stays although a new file gets 1, and
    // keyLayout stays 3. The lower keyLayout of 1 further down is raised to 2.
    EXPECT_EQ(Written["version"], 7);
    EXPECT_EQ(Written["keyLayout"], 3);
    // keys is merged entry by entry: the unknown Dance survives, while Gun changes from K to the
    // One of the preferences.
    EXPECT_EQ(Written["keys"]["Dance"], "U");
    EXPECT_EQ(Written["keys"]["Gun"], "One");
    EXPECT_FALSE(Written["q3Keys"].contains("Q3Railgun")) << "q3Keys is written afresh";
    EXPECT_EQ(Written["classicLines"]["Extra"], true);
    EXPECT_EQ(Written["weaponStyle"], "halvorinth") << "kept unless the settings window applies";
    EXPECT_EQ(Written["gun"], "pistol_9mm");
    EXPECT_EQ(Written["noWeapon"], true);
    EXPECT_EQ(Written["movementWeapons"], "bogus") << "a kept text that is no loadout name stays";
    // A count of 0 removes the 2 that the kept object held.
    EXPECT_FALSE(Written.contains("restartHints"));
    // An empty set of notice ids leaves the kept list as it was. The filled set below replaces it,
    // so "kept" is then gone and the ids come out as A, b, c whatever order they were given in.
    EXPECT_EQ(Written["seenNotices"], Parsed(R"(["kept"])"));
    EXPECT_EQ(Written["weaponPosition"]["note"], "mine");

    Value.movementWeapons = "RLPG";
    // The true here makes the preferences decide the weapon style, so halvorinth gives way to q3
    // although the kept object is the same.
    const hv::FZvkJson Applied = FZvkLocalProfile::WriteLoadoutJson(&Kept, Value, 3, "hv_vector", true, FZvkNoticeIds{"b", "A", "c"});
    EXPECT_EQ(Applied["weaponStyle"], "q3");
    EXPECT_EQ(Applied["movementWeapons"], "RLPG");
    EXPECT_EQ(Applied["restartHints"], 3);
    EXPECT_EQ(Applied["seenNotices"], Parsed(R"(["A", "b", "c"])"));

    Value.movementWeapons.clear();
    // RLPG is a loadout name, unlike the bogus text above, so an empty preference removes it. The
    // unknown gun is replaced, whereas pistol_9mm was kept.
    const hv::FZvkJson Known = Parsed(R"({"movementWeapons": "RLPG", "gun": "nonsense", "keyLayout": 1})");
    const hv::FZvkJson Cleared = FZvkLocalProfile::WriteLoadoutJson(&Known, Value, 0, "hv_vector", false, FZvkNoticeIds{});
    EXPECT_FALSE(Cleared.contains("movementWeapons"));
    EXPECT_EQ(Cleared["gun"], "rifle_auto");
    EXPECT_EQ(Cleared["noWeapon"], false);
    EXPECT_EQ(Cleared["keyLayout"], 2);
}

TEST_F(FZvkLoadoutTest, LastCourseThatPreferencesCannotName)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // The writer is given hv_vector as the course that preferences.json names. Because the real
    // last course differs, it stores both: the course itself and the one it stands in for.
    Value.lastCourse = "hv_beta";
    const hv::FZvkJson Written = FZvkLocalProfile::WriteLoadoutJson(nullptr, Value, 0, "hv_vector", false, FZvkNoticeIds{});
    EXPECT_EQ(Written["lastCourse"], "hv_beta");
    EXPECT_EQ(Written["lastCourseOver"], "hv_vector");

    // On reading, lastCourse is replaced only while it still equals lastCourseOver. Here both are
    // hv_vector, so hv_beta comes back.
    FZvkPreferences Read = FZvkPreferences::MakeDefault();
    Read.lastCourse = "hv_vector";
    EXPECT_EQ(ReadOnto(Read, Written).lastCourse, "hv_beta") << "a local course file";

    Read.lastCourse = "hv_aperture";
    EXPECT_EQ(ReadOnto(Read, Written).lastCourse, "hv_aperture") << "preferences.json moved on since";
    Read.lastCourse = "hv_vector";
    // The pair matches, but hv_nowhere is not accepted as a course, so the value from before
    // stays.
    EXPECT_EQ(ReadOnto(Read, Parsed(R"({"lastCourse": "hv_nowhere", "lastCourseOver": "hv_vector"})")).lastCourse, "hv_vector");

    // Letter case does not count in the comparison with hv_vector, so there is nothing to stand in
    // for, and the pair in the kept object is removed.
    Value.lastCourse = "HV_VECTOR";
    const hv::FZvkJson Same = FZvkLocalProfile::WriteLoadoutJson(&Written, Value, 0, "hv_vector", false, FZvkNoticeIds{});
    EXPECT_FALSE(Same.contains("lastCourse"));
    EXPECT_FALSE(Same.contains("lastCourseOver"));
}

TEST_F(FZvkLoadoutTest, AliasesAreReadUntilTheirNamesSettle)
{
    // bad is refused at once, and uses falls with it. Flip repeats flip in other letters, so the
    // first one stands, and x has three parts instead of two. go survives although its text
    // contains go, because there it is only an argument of say. Of the variables, v1 runs the
    // surviving go and stays, while v2 runs uses and is dropped.
    const hv::FZvkJson Object = Parsed(R"({"aliases": [["bad", "+attack"], ["uses", "bad"], ["flip", "cg_thirdperson !"],
                                                   ["go", "flip; say go"], ["Flip", "say twice"], ["x", "y", "z"]],
                                      "vars": [["v1", "go"], ["v2", "uses"], ["rconpassword", "say x"]]})");
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    FZvkLocalProfile::ReadLoadoutBinds(&Object, Value);
    EXPECT_EQ(Value.aliases, (std::vector<FZvkNameValue>{{"flip", "cg_thirdperson !"}, {"go", "flip; say go"}}))
        << "uses runs an alias that was refused, so it goes in the next round";
    EXPECT_EQ(Value.vars, (std::vector<FZvkNameValue>{{"v1", "go"}}));
}

TEST_F(FZvkLoadoutTest, KeyTable)
{
    // The first SpaceBar row wins, and its /+JUMP is stored as +moveup. Escape and Tab cannot be
    // bound here, K has three parts, L holds a number, and the commands of J and U are refused.
    // The command for G loses its spaces. The object also names TasSlow and Q3Bfg, and the
    // expected list has no binds added for them; the next test reads a table without those names.
    const hv::FZvkJson Object = Parsed(R"({"keyTable": [["SpaceBar", "/+JUMP"], ["SpaceBar", "+back"], ["Escape", "kill"],
        ["Tab", "kill"], ["K", "say hi", "x"], ["L", 5], ["G", "  kill  "], ["J", "launchmissiles"], ["U", "rcon x"],
        ["W", "+forward"], ["F1", "say vote"]], "keys": {"TasSlow": "F7"}, "q3Keys": {"Q3Bfg": "Nine"}})");
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    FZvkLocalProfile::ReadLoadoutBinds(&Object, Value);
    // Stops the test here if the table was not taken, since the checks below would then only
    // describe the default binds.
    ASSERT_TRUE(Value.UseKeyTable);
    std::vector<std::pair<std::string, std::string>> Binds;
    for (const FZvkCommandBind& Bind : Value.keyTable)
        Binds.emplace_back(Bind.Key.GetName(), Bind.Command);
    EXPECT_EQ(Binds, (std::vector<std::pair<std::string, std::string>>{
                         {"SpaceBar", "+moveup"}, {"G", "kill"}, {"W", "+forward"}, {"F1", "say vote"},
                         {"MouseScrollUp", "+moveup"}, {"MouseScrollDown", "+moveup"}}))
        << "the wheel follows the scroll-jump setting";
    // The action maps are derived from the accepted rows: kill on G becomes Restart, and +moveup
    // on SpaceBar becomes Jump.
    EXPECT_EQ(Value.ActionKeys.KeyOf("Restart").GetName(), "G") << "the key table decides the maps";
    EXPECT_EQ(Value.ActionKeys.KeyOf("Jump").GetName(), "SpaceBar");
}

TEST_F(FZvkLoadoutTest, OlderKeyTablesGainTheBfgAndToolBinds)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // The cast to a const reference makes it legal to take the address of the temporary. The
    // object lives until the end of this statement, so the pointer is good only during the call.
    FZvkLocalProfile::ReadLoadoutBinds(&static_cast<const hv::FZvkJson&>(Parsed(R"({"keyTable": [["W", "+forward"]]})")), Value);
    // An ASSERT, because the next line dereferences the result.
    ASSERT_NE(Value.FindCommandBind(hv::FZvkKey("Nine")), nullptr);
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("Nine"))->Command, "weapon 9");
    for (const auto& [Key, Command] : {std::pair{"F7", "tas_slowmo"}, {"F8", "tas_pause"}, {"F9", "+tas_step"}, {"F10", "+tas_rewind"}})
    {
        ASSERT_NE(Value.FindCommandBind(hv::FZvkKey(Key)), nullptr) << Key;
        EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey(Key))->Command, Command);
    }

    // Nine and F7 already carry other commands: the maps get free keys.
    Value = FZvkPreferences::MakeDefault();
    FZvkLocalProfile::ReadLoadoutBinds(
        &static_cast<const hv::FZvkJson&>(Parsed(R"({"keyTable": [["Nine", "say nine"], ["F7", "say seven"], ["T", "+forward"]]})")), Value);
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("Nine"))->Command, "say nine");
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("F7"))->Command, "say seven");
    // T carries +forward: TasSlow takes the next spare key, G, and Q3Bfg the one after, F.
    EXPECT_EQ(Value.ActionKeys.KeyOf("TasSlow").GetName(), "G");
    EXPECT_EQ(Value.q3Keys.KeyOf("Q3Bfg").GetName(), "F");
    // Each action is settled by itself: F8 was free, so tas_pause still gets its usual key
    // although F7 was taken.
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("F8"))->Command, "tas_pause");
}

TEST_F(FZvkLoadoutTest, AKeyTableThatFailsTheChecksIsDroppedWhole)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // 5 lies below the lower end of 10 that the field table tests. The single bind is fine by
    // itself, so the table falls because of another part of the preferences.
    Value.zoomFov = 5;
    FZvkLocalProfile::ReadLoadoutBinds(&static_cast<const hv::FZvkJson&>(Parsed(R"({"keyTable": [["G", "kill"]]})")), Value);
    EXPECT_FALSE(Value.UseKeyTable);
    EXPECT_EQ(Value.ActionKeys.KeyOf("Restart").GetName(), "Z");
    EXPECT_EQ(Value.keyTable, FZvkPreferences::MakeDefault().keyTable) << "the binds follow the maps again";

    FZvkPreferences NoTable = FZvkPreferences::MakeDefault();
    // Set beforehand, so the false below can only come from the reader: an object without a
    // keyTable switches the table off.
    NoTable.UseKeyTable = true;
    FZvkLocalProfile::ReadLoadoutBinds(&static_cast<const hv::FZvkJson&>(Parsed("{}")), NoTable);
    EXPECT_FALSE(NoTable.UseKeyTable);
}
