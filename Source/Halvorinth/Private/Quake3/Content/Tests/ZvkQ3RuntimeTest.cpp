/*
 * Builds small PK3 archives in a temporary folder and drives the runtime through mounting, shader
 * and model lookup, weapon slots and the look override. WeaponModels supplies the entries a
 * complete source needs, each with the bytes of MinimalMd3, and leaving one out makes a source
 * that is refused. The override is set through a free function and outlives a test, so both tests
 * that set it end by putting -1 back.
 */
#include "Game/Quake3/Public/ZvkQ3Discovery.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"

#include <gtest/gtest.h>

namespace
{
// The smallest MD3 the reader takes: a 108-byte header, one 56-byte frame
// of zeros, no tags and no surfaces.
std::string MinimalMd3()
{
    std::string Bytes(164, '\0');
    // Writes the value least significant byte first, whatever the host's byte order: 164 becomes
    // A4 00 00 00.
    const auto Put = [&Bytes](size_t At, uint32_t Value) {
        for (int Shift = 0; Shift < 32; Shift += 8)
            Bytes[At + size_t(Shift / 8)] = char(Value >> Shift);
    };
    // Four characters replace four zeros, so the size stays 164 and the offsets below stay right.
    Bytes.replace(0, 4, "IDP3");
    Put(4, 15);
    Put(76, 1);
    // The frame follows the header directly at 108. Tags, surfaces and the end of the file share
    // offset 164 (108 + 56), since both tables are empty.
    Put(92, 108);
    Put(96, 164);
    Put(100, 164);
    Put(104, 164);
    return Bytes;
}

// Gives each slot below Slots its weapon model and its hand model, except a path that equals Skip
// in full. Five slots are enough for a mount but leave HasBfg false; six make it true.
std::vector<FZipFixtureEntry> WeaponModels(int32_t Slots, const std::string& Skip = "")
{
    std::vector<FZipFixtureEntry> Entries;
    for (int32_t Slot = 0; Slot < Slots; ++Slot)
        for (const char* Model : {ZvkQ3WeaponAssets(Slot).WeaponModel, ZvkQ3WeaponAssets(Slot).HandModel})
            if (Skip != Model)
                Entries.push_back({Model, MinimalMd3(), 8});
    return Entries;
}
}

TEST(Q3Runtime, MountsTheFirstCompleteSourceAndKeepsTheFirstFailure)
{
    FContentTempFolder Folder;
    // Lacks just the plasma hand model, which is enough for the whole source to count as
    // incomplete.
    BuildZipFixture(WeaponModels(5, "models/weapons2/plasma/plasma_hand.md3")).Write(Folder.Sub("noplasma/baseq3/pak0.pk3"));
    BuildZipFixture(WeaponModels(5)).Write(Folder.Sub("complete/baseq3/pak0.pk3"));
    UZvkQ3Runtime Runtime;
    std::string Used;
    std::string Status;
    ASSERT_TRUE(Runtime.MountFirstComplete({Folder.Sub("noplasma"), Folder.Sub("complete")}, Used, Status)) << Status;
    EXPECT_EQ(Used, Folder.Sub("complete"));
    EXPECT_TRUE(Runtime.IsReady());
    EXPECT_FALSE(Runtime.HasBfg());

    // The runtime is still mounted from above: a failed attempt has to leave it not ready instead
    // of keeping the earlier source. Both sources fail here for different reasons, which shows
    // whose message is kept.
    EXPECT_FALSE(Runtime.MountFirstComplete({Folder.Sub("empty"), Folder.Sub("noplasma")}, Used, Status));
    EXPECT_EQ(Status, "No readable PK3 members in baseq3 or defrag.") << "the first source's failure is what the player reads";
    EXPECT_FALSE(Runtime.IsReady());
    EXPECT_FALSE(Runtime.MountFirstComplete({Folder.Sub("noplasma")}, Used, Status));
    EXPECT_EQ(Status, "Missing or invalid weapon model: Plasma gun");
    // With no source tried there is no first failure to pass on, so a general sentence takes its
    // place.
    EXPECT_FALSE(Runtime.MountFirstComplete({}, Used, Status));
    EXPECT_EQ(Status, "No complete Q3 asset source was found.");
    std::string Error;
    EXPECT_FALSE(Runtime.MountSource("", Error));
    EXPECT_EQ(Error, "Quake III installation not found.");
}

TEST(Q3Runtime, ShaderScriptsFollowPriorityAndModelsAreCachedOnlyWhenTheyParse)
{
    FContentTempFolder Folder;
    std::vector<FZipFixtureEntry> Stock = WeaponModels(6);
    // One file defines smokePuff twice with different cull values, so the lookup below tells which
    // of the two was kept.
    Stock.push_back({"scripts/base.shader", "rocketExplosion\n{\ncull none\n}\nsmokePuff\n{\ncull back\n}\nsmokePuff\n{\ncull twosided\n}\n", 8});
    // Its stage is never closed. The mount must still succeed and the other scripts must still
    // load; just this file's shader is absent.
    Stock.push_back({"scripts/broken.shader", "brokenShader\n{\n{\n", 0});
    BuildZipFixture(Stock).Write(Folder.Sub("q3/baseq3/pak0.pk3"));
    // Sits in pak1, so its rocketExplosion competes with the one in pak0, while waterBubble is
    // defined by two files of the same archive that differ in extension.
    BuildZipFixture({{"scripts/later.shader", "rocketExplosion\n{\ncull back\n}\nwaterBubble\n{\ncull back\n}\n", 0},
                     {"scripts/x.shaderx", "waterBubble\n{\ncull none\n}\n", 0}})
        .Write(Folder.Sub("q3/baseq3/pak1.pk3"));
    UZvkQ3Runtime Runtime;
    std::string Error;
    ASSERT_TRUE(Runtime.MountSource(Folder.Sub("q3"), Error)) << Error;
    EXPECT_TRUE(Runtime.HasBfg());
    // Lookups fold case and drop the image extension: RocketExplosion.TGA finds the script's
    // rocketExplosion.
    ASSERT_TRUE(Runtime.HasShader("RocketExplosion.TGA"));
    EXPECT_EQ(Runtime.FindShader("rocketexplosion")->Cull, "back") << "the later archive's script wins";
    EXPECT_EQ(Runtime.FindShader("smokepuff")->Cull, "twosided") << "the second definition in one file wins";
    EXPECT_EQ(Runtime.FindShader("waterbubble")->Cull, "none") << ".shaderx before .shader";
    EXPECT_FALSE(Runtime.HasShader("brokenShader"));

    const auto Model = Runtime.LoadModel("Models/Weapons2/BFG/bfg.md3");
    ASSERT_NE(Model, nullptr);
    EXPECT_EQ(Runtime.LoadModel("models/weapons2/bfg/bfg.md3"), Model) << "shared from the cache";
    EXPECT_EQ(Runtime.LoadModel("models/none.md3"), nullptr);
    // This member exists in the archive but is no MD3, so it gives null just like the missing path
    // above.
    EXPECT_EQ(Runtime.LoadModel("scripts/base.shader"), nullptr);
    EXPECT_EQ(Runtime.LoadSound(""), nullptr);
    Runtime.Reset();
    EXPECT_FALSE(Runtime.IsReady());
    EXPECT_FALSE(Runtime.HasShader("rocketExplosion"));
    EXPECT_TRUE(Runtime.GetArchives().IsEmpty());
}

TEST(Q3Runtime, WeaponSlotsAndShaderKeys)
{
    const int32_t Pistol = 3;
    // Type, gun and expected slot, with -1 for no slot. For type 0 the gun decides: 3 equals
    // Pistol and gives 0, gun 0 gives 1, and gun -1 gives none.
    const std::tuple<int32_t, int32_t, int32_t> Slots[] = {{0, 3, 0}, {0, 0, 1}, {0, -1, -1}, {1, 0, 2}, {2, 0, 3},
                                                           {3, 0, 4}, {4, 3, -1}, {5, 0, 5}, {-1, 0, -1}};
    for (const auto& [Type, Gun, Slot] : Slots)
        EXPECT_EQ(ZvkQ3WeaponSlot(Type, Gun, Pistol), Slot) << Type << " " << Gun;
    // Kind and expected slot. Several kinds may share a slot, as 0, 4 and 11 do with slot 1, while
    // 13 and -1 have none.
    const std::pair<int32_t, int32_t> Kinds[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {7, 0}, {11, 1}, {12, 5}, {13, -1}, {-1, -1}};
    for (const auto& [Kind, Slot] : Kinds)
        EXPECT_EQ(ZvkQ3WeaponSlotForKind(Kind, Pistol), Slot) << Kind;
    // Numbers outside the slots still get an entry, so callers can read a name without checking
    // the range first.
    EXPECT_STREQ(ZvkQ3WeaponAssets(9).DisplayName, "BFG");
    EXPECT_STREQ(ZvkQ3WeaponAssets(-3).DisplayName, "Livewire");
    // Keys are lower case and lose one .tga or .jpg ending. The .jpeg ending stays, and a.png.jpg
    // loses just its last part.
    EXPECT_EQ(ZvkQ3ShaderKey("Textures/Base/Wall.TGA"), "textures/base/wall");
    EXPECT_EQ(ZvkQ3ShaderKey("textures/sky.jpeg"), "textures/sky.jpeg");
    EXPECT_EQ(ZvkQ3ShaderKey("a.png.jpg"), "a.png");
}

TEST(Q3Runtime, LookOverrideDecidesBeforeTheProfile)
{
    FZvkPreferences Quake;
    Quake.weaponStyle = true;
    FZvkPreferences Own;
    Own.weaponStyle = false;
    // Override, then the expected answer for each profile: a negative value leaves the choice to
    // the profile, 0 turns the look off and a positive value turns it on for both.
    const std::tuple<int32_t, bool, bool> Cases[] = {{-5, true, false}, {0, false, false}, {7, true, true}};
    for (const auto& [Override, bWithQuake, bWithOwn] : Cases)
    {
        ZvkSetQ3LookOverride(Override);
        EXPECT_EQ(ZvkIsQ3LookOn(Quake), bWithQuake) << Override;
        EXPECT_EQ(ZvkIsQ3LookOn(Own), bWithOwn) << Override;
    }
    ZvkSetQ3LookOverride(0);
    EXPECT_EQ(ZvkQ3RuntimeGet(Quake), nullptr) << "off means no runtime, without discovery";
    EXPECT_FALSE(ZvkIsQ3LookActive(Quake));
    ZvkSetQ3LookOverride(-1);
    EXPECT_EQ(ZvkGetQ3LookOverride(), -1);
}

// The profile's preferences in a revision already seen are not compared
// again; a new revision, or preferences that are not the profile's
// (revision 0), are, and a changed folder builds the runtime again, also
// for a revision seen before it. The frame's ask with the look on answers
// as the making one does.
TEST(Q3Runtime, TheRuntimeFollowsTheFolderAcrossRevisions)
{
    FContentTempFolder Folder;
    BuildZipFixture(WeaponModels(5)).Write(Folder.Sub("complete/baseq3/pak0.pk3"));
    BuildZipFixture(WeaponModels(5, "models/weapons2/plasma/plasma_hand.md3")).Write(Folder.Sub("noplasma/baseq3/pak0.pk3"));
    const std::string InUse = "Quake III files in use: " + Folder.Sub("complete");
    FZvkPreferences Preferences;
    struct FAsker
    {
        const char* Name;
        UZvkQ3Runtime* (*AskFor)(const FZvkPreferences&, uint64_t);
    };
    // Both entry points run through the same steps, so the one that answers the frame cannot drift
    // from the one that makes the runtime.
    const FAsker Askers[] = {{"made", &ZvkQ3RuntimeGetOrCreate}, {"asked", &ZvkQ3RuntimeGet}};
    // Forces the look on, so the steps depend on the folder and revision and not on the weapon
    // style in Preferences.
    ZvkSetQ3LookOverride(1);
    for (const FAsker& Asker : Askers)
    {
        const auto Ask = [&](const char* Sub, uint64_t Revision)
        {
            Preferences.q3Install = Folder.Sub(Sub);
            return Asker.AskFor(Preferences, Revision);
        };
        struct FStep
        {
            const char* What;
            const char* Sub;
            uint64_t Revision;
            bool bCompleteInUse;
        };
        // The order matters, as each step is judged against what the earlier ones left behind. For
        // example, 900000003 is seen with the complete folder, revision 0 then switches to
        // noplasma, and 900000003 must bring the complete folder back although it is already
        // known.
        const FStep Steps[] = {
            {"a revision", "complete", 900000001, true},
            {"the same revision again", "complete", 900000001, true},
            {"another folder in a new revision", "noplasma", 900000002, false},
            {"the complete folder in another", "complete", 900000003, true},
            {"preferences not the profile's holding its folder", "complete", 0, true},
            {"the profile's revision after them", "complete", 900000003, true},
            {"preferences not the profile's", "noplasma", 0, false},
            {"the profile's revision after another folder", "complete", 900000003, true},
            {"others' again", "noplasma", 0, false},
            {"and again", "complete", 0, true},
        };
        for (const FStep& Step : Steps)
        {
            UZvkQ3Runtime* Runtime = Ask(Step.Sub, Step.Revision);
            EXPECT_EQ(ZvkGetQ3AssetStatus() == InUse, Step.bCompleteInUse) << Asker.Name << ", " << Step.What << ": " << ZvkGetQ3AssetStatus();
            // For the incomplete folder the status alone is checked; what the call returns is left
            // open.
            if (Step.bCompleteInUse)
            {
                EXPECT_NE(Runtime, nullptr) << Asker.Name << ", " << Step.What;
            }
        }
    }
    ZvkSetQ3LookOverride(-1);
}
