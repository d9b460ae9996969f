// What the Review changes list says, worked out by hand from the values
// each case edits.
#include "Game/MainMenu/Public/ZvkMenuPending.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using FEdit = std::function<void(FZvkPreferences&)>;
// The UTF-8 bytes of a right arrow with a space on each side, as it stands between the old and the
// new value in a review line.
const std::string Arrow = " \xE2\x86\x92 ";

// Pending starts as a copy of the edited Saved, so whatever EditSaved does is on both sides and
// makes no line. What EditPending changes on top is the whole difference under test.
std::vector<std::string> Review(const FEdit& EditSaved, const FEdit& EditPending)
{
    FZvkPreferences Saved = FZvkPreferences::MakeDefault();
    EditSaved(Saved);
    FZvkPreferences Pending = Saved;
    EditPending(Pending);
    return ZvkCollectReviewLines(ZvkBuildReviewList(Saved, Pending));
}

std::vector<std::string> Review(const FEdit& EditPending)
{
    return Review([](FZvkPreferences&) {}, EditPending);
}

// For cases where one edit may bring further lines along: it asks whether the line is there, not
// whether it is alone.
bool Holds(const std::vector<std::string>& Lines, const std::string& Line)
{
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}
}

TEST(MenuReview, EachDifferenceGivesItsLine)
{
    struct FCase
    {
        const char* What;
        FEdit Edit;
        std::vector<std::string> Lines;
    };
    // Long enough to be cut. At 24 characters the line ends in "/games/quake3/installs/t", and the
    // assertion on the length guards the case against a careless edit of the path.
    const std::string Folder60 = "/games/quake3/installs/the-long-folder-name-of-the-game/base";
    ASSERT_EQ(Folder60.size(), 60u);
    // Each case starts from the defaults. A line is made when the stored values differ, even if
    // both show the same label: an unknown plasma skin reads Quake III on both sides. A difference
    // without a line of its own gives the Other settings line, while a change of lastCourse alone
    // gives nothing.
    const std::vector<FCase> Cases = {
        {"nothing pending", [](FZvkPreferences&) {}, {}},
        {"a difference no line names", [](FZvkPreferences& P) { P.pilotTimingBand = true; }, {"Other settings  saved" + Arrow + "changed"}},
        {"the speedometer size", [](FZvkPreferences& P) { P.speedometerSize = 120; }, {"Speedometer size  100" + Arrow + "120"}},
        {"a key binding", [](FZvkPreferences& P) { P.ActionKeys.Set("Jump", hv::FZvkKey("C")); }, {"Key bindings changed"}},
        {"one axis of the shared weapon position", [](FZvkPreferences& P) { P.weaponPosition.All.Y = 2.5; },
         {"All weapons Y  0" + Arrow + "2.5"}},
        {"two axes, one of them negative with a long fraction", [](FZvkPreferences& P) {
             P.weaponPosition.All.X = -1.25;
             // Numbers print without trailing zeros and rounded: 0.1234567 shows as 0.123457,
             // while -1.25 stays whole. Each changed axis has its own line and the untouched Y has
             // none.
             P.weaponPosition.All.Z = 0.1234567;
         }, {"All weapons X  0" + Arrow + "-1.25", "All weapons Z  0" + Arrow + "0.123457"}},
        {"a per-weapon override for the rocket launcher", [](FZvkPreferences& P) { P.weaponPosition.Overrides["rocket"] = {}; },
         {"Rocket launcher  Shared" + Arrow + "Custom"}},
        {"the Quake III folder of 60 characters", [&](FZvkPreferences& P) { P.q3Install = Folder60; },
         {"Quake III folder  automatic" + Arrow + Folder60.substr(0, 24)}},
        {"the grenade fuse bar", [](FZvkPreferences& P) { P.grenadeFuseBar = true; }, {"Grenade fuse bar  Off" + Arrow + "On"}},
        {"the race trigger markers", [](FZvkPreferences& P) { P.raceTriggerMarkers = false; }, {"Race trigger markers  On" + Arrow + "Off"}},
        {"the character", [](FZvkPreferences& P) { P.character = "android"; }, {"Character  Circuit" + Arrow + "Android"}},
        {"the character in another case only", [](FZvkPreferences& P) { P.character = "RELAY"; }, {}},
        {"a saved palette set", [](FZvkPreferences& P) { P.circuitPalette.Saved[1] = FZvkSurfaceColors{}; },
         {"Material colors  saved" + Arrow + "changed"}},
        {"the weapon look", [](FZvkPreferences& P) { P.q3Look = true; }, {"Weapon look  Halvorinth" + Arrow + "Quake III"}},
        {"a weapon skin no catalogue names", [](FZvkPreferences& P) { P.q3PlasmaSkin = "no-such-skin"; },
         {"Plasma gun skin  Quake III" + Arrow + "Quake III"}},
        {"the movement style, shown by its display name", [](FZvkPreferences& P) { P.movement = "LEGACY"; },
         {"Movement style  CPM" + Arrow + "VQ3"}},
        {"the modifiers", [](FZvkPreferences& P) { P.movementWeapons = "RLFJ"; }, {"Modifiers  Plain" + Arrow + "Rocket + Force Jump"}},
        {"every modifier", [](FZvkPreferences& P) { P.movementWeapons = "RLPGFJHS"; },
         {"Modifiers  Plain" + Arrow + "Haste + Rocket + Plasma "}},
        {"only what no file stores", [](FZvkPreferences& P) { P.lastCourse = "hv_elsewhere"; }, {}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Review(Case.Edit), Case.Lines) << Case.What;
}

// The suit light's automatic colour comes from the name, so a fixed colour
// keeps the name apart.
TEST(MenuReview, TheNameComparesWithCaseButItsLinesWithout)
{
    const FEdit FixedSuit = [](FZvkPreferences& P) { P.suitColor = "f80"; };
    // The default name differs from RUNNER by case alone. The copies are then unequal, but the
    // name line ignores case and is not made, so the catch-all line has to report the change.
    // Walker is a different name and gets its own line.
    EXPECT_EQ(Review(FixedSuit, [](FZvkPreferences& P) { P.player = "RUNNER"; }),
              (std::vector<std::string>{"Other settings  saved" + Arrow + "changed"}));
    EXPECT_EQ(Review(FixedSuit, [](FZvkPreferences& P) { P.player = "Walker"; }), (std::vector<std::string>{"Player name changed"}));
}

TEST(MenuReview, LinesKeepTheirFixedOrder)
{
    // The edits are made in the exact reverse of the expected order, so a list that followed the
    // order of editing would fail.
    const std::vector<std::string> Lines = Review([](FZvkPreferences& P) {
        P.movementWeapons = "PG";
        P.q3Look = true;
        P.grenadeFuseBar = true;
        P.weaponPosition.All.X = 1;
        P.ActionKeys.Set("Jump", hv::FZvkKey("C"));
    });
    EXPECT_EQ(Lines, (std::vector<std::string>{"Key bindings changed", "All weapons X  0" + Arrow + "1", "Grenade fuse bar  Off" + Arrow + "On",
                                               "Weapon look  Halvorinth" + Arrow + "Quake III", "Modifiers  Plain" + Arrow + "Plasma"}));
}

TEST(MenuReview, TheMarkersAndTheirOwnersReadAsThePageNamesThem)
{
    // Two settings feed one line: switching the circle off shows Off, and hiding other players'
    // markers shows Yours.
    const std::vector<std::string> Lines = Review([](FZvkPreferences& P) { P.landingCircle = false; });
    EXPECT_TRUE(Holds(Lines, "Landing markers  Everyone" + Arrow + "Off")) << testing::PrintToString(Lines);
    const std::vector<std::string> Yours = Review([](FZvkPreferences& P) { P.landingOthers = false; });
    // The icon is switched on in both copies, so it makes no difference itself and just the
    // marker's style is pending. An unknown marker is shown under the default name, which is why
    // both sides read the same.
    EXPECT_TRUE(Holds(Yours, "Landing markers  Everyone" + Arrow + "Yours")) << testing::PrintToString(Yours);
    const std::vector<std::string> Icon = Review([](FZvkPreferences& P) { P.landingIcon = true; },
                                                 [](FZvkPreferences& P) { P.landingMarker = "no-such-marker"; });
    EXPECT_TRUE(Holds(Icon, "Landing marker style  Halvorinth" + Arrow + "Halvorinth")) << testing::PrintToString(Icon);
}

TEST(MenuReview, SettingsSeenOnlyByTheirOverridesGetOneLineEach)
{
    // The override exists on both sides and differs in Z alone, so the line names that axis, 0 to
    // 3, and not the whole override. Erasing gauntlet does nothing here, as the defaults hold no
    // such entry.
    const std::vector<std::string> Lines = Review([](FZvkPreferences& P) { P.weaponPosition.Overrides["bfg"] = {1, 0, 0}; },
                                                  [](FZvkPreferences& P) {
                                                      P.weaponPosition.Overrides["bfg"] = {1, 0, 3};
                                                      P.weaponPosition.Overrides.erase("gauntlet");
                                                  });
    EXPECT_EQ(Lines, (std::vector<std::string>{"BFG Z  0" + Arrow + "3"}));
    // An override of all zeros still counts as Custom: its presence in the map decides, not its
    // numbers. Clearing the map therefore gives a line back to Shared.
    const std::vector<std::string> Removed = Review([](FZvkPreferences& P) { P.weaponPosition.Overrides["gauntlet"] = {}; },
                                                    [](FZvkPreferences& P) { P.weaponPosition.Overrides.clear(); });
    EXPECT_EQ(Removed, (std::vector<std::string>{"Livewire  Custom" + Arrow + "Shared"}));
}

TEST(MenuReview, ValuesAreCutAtTwentyFourCharactersNotBytes)
{
    std::vector<FZvkReviewLine> Lines;
    std::string Accents;
    // Thirty accented letters of two bytes each make 60 bytes. Kept to 24 characters that is 48
    // bytes; a cut at 24 bytes would leave 12 letters, and an odd cut would split one in half.
    for (int Index = 0; Index < 30; ++Index)
        Accents += "\xC3\xA9";
    ZvkAddReviewLine(Lines, "Folder", Accents, std::string(30, 'a'));
    ZvkAddReviewLine(Lines, "Short", "abc", "");
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0].Old, Accents.substr(0, 48)) << "24 two-byte characters";
    EXPECT_EQ(Lines[0].New, std::string(24, 'a'));
    EXPECT_EQ(Lines[1], (FZvkReviewLine{"Short", "abc", ""}));
    EXPECT_EQ(ZvkCollectReviewLines(Lines)[1], "Short  abc" + Arrow) << "a line with one value still shows its arrow";
}
