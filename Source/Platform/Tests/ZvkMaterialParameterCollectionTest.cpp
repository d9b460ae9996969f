/*
 * Covers material parameter collections from the JSON text up to the values a world holds. Parsing
 * fills two maps, one of scalars and one of vectors, or gives a sentence that names the fault. A
 * loaded collection supplies names and defaults, while each world keeps its own instance with the
 * values set on top. The fixture points the project folder at a temporary one, so a test writes
 * its file first and loads the asset afterwards.
 */
#include "Platform/Scene/ZvkMaterialParameterCollection.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Resolves to Content/Materials/MPC_Look.json under the project folder, the file that WriteLook
// writes.
const char* const LookPath = "/Game/Materials/MPC_Look.MPC_Look";

// A project whose content holds one collection file.
class ParameterCollection : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
        // The registry is shared by the process and hands out assets it has already loaded, so a
        // collection left by an earlier test under the same path would hide this test's file.
        hv::AssetRegistry::Get().Reset();
    }
    void TearDown() override
    {
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }
    // Call it before the asset is loaded, since a loaded asset is shared and a later write would
    // not be seen without a reset of the registry.
    void WriteLook(const std::string& Json) { ZvkTestWriteFile(Project / "Content/Materials/MPC_Look.json", Json); }

    FZvkTestFolder Project;
};
}

TEST(ParameterCollectionFile, ReadsNumbersAndColoursAndNamesWhatIsWrong)
{
    struct FCase
    {
        const char* Text;
        const char* Error;
    } Cases[] = {
        {R"({"Scalars": {"Pulse": 0.5}, "Vectors": {"Glow": [1, 0.5, 0], "Tint": [0, 0, 1, 0.25]}})", ""},
        {R"({})", ""},
        {R"([1, 2])", "The parameter collection is not a JSON object."},
        {R"({"Scalars": [0.5]})", "The collection's Scalars must be an object of numbers."},
        {R"({"Scalars": {"Pulse": "high"}})", "The scalar \"Pulse\" must be a number."},
        {R"({"Vectors": 3})", "The collection's Vectors must be an object of colours."},
        {R"({"Vectors": {"Glow": [1, 0]}})", "The vector \"Glow\" must be [r, g, b] or [r, g, b, a]."},
        {R"({"Vectors": {"Glow": [1, 0, "x"]}})", "The vector \"Glow\" must be [r, g, b] or [r, g, b, a]."},
    };
    for (const FCase& Case : Cases)
    {
        // The entry put in beforehand shows whether a failed parse touched the caller's map. In
        // the "high" row, for instance, the fault is found only inside Scalars, and the entry must
        // still be there.
        std::map<std::string, float> Scalars{{"Kept", 1.0f}};
        std::map<std::string, hv::LinearColor> Vectors;
        std::string Error;
        const bool bRead = hv::ParseMaterialParameterCollection(Case.Text, Scalars, Vectors, Error);
        // A row with no sentence is expected to parse; the others must fail with exactly their
        // sentence.
        EXPECT_EQ(bRead, *Case.Error == '\0') << Case.Text;
        EXPECT_EQ(Error, Case.Error) << Case.Text;
        if (!bRead)
        {
            EXPECT_EQ(Scalars.count("Kept"), 1u) << "a broken file changes nothing: " << Case.Text;
        }
    }
    std::map<std::string, float> Scalars;
    std::map<std::string, hv::LinearColor> Vectors;
    std::string Error;
    // Reads the first row again into empty maps, so the comparison of the whole scalar map is not
    // disturbed by the extra entry used above.
    ASSERT_TRUE(hv::ParseMaterialParameterCollection(Cases[0].Text, Scalars, Vectors, Error));
    EXPECT_EQ(Scalars, (std::map<std::string, float>{{"Pulse", 0.5f}}));
    EXPECT_EQ(Vectors.at("Glow"), (hv::LinearColor{1.0f, 0.5f, 0.0f, 1.0f})) << "alpha 1 when left out";
    EXPECT_EQ(Vectors.at("Tint"), (hv::LinearColor{0.0f, 0.0f, 1.0f, 0.25f}));
}

TEST_F(ParameterCollection, EachWorldKeepsItsOwnValuesOverTheFilesDefaults)
{
    WriteLook(R"({"Scalars": {"Pulse": 0.5}, "Vectors": {"Glow": [0, 0, 0, 1]}})");
    const std::shared_ptr<hv::MaterialParameterCollection> Look = hv::LoadAsset<hv::MaterialParameterCollection>(LookPath);
    ASSERT_TRUE(Look);
    EXPECT_EQ(Look->GetProblem(), "");
    hv::World First;
    hv::World Second;
    hv::MaterialParameterCollectionInstance* Values = First.GetParameterCollectionInstance(Look);
    ASSERT_TRUE(Values);
    EXPECT_EQ(First.GetParameterCollectionInstance(Look), Values) << "one set of values per world and collection";
    EXPECT_EQ(First.GetParameterCollectionInstances().size(), 1u);
    EXPECT_EQ(First.GetParameterCollectionInstance(nullptr), nullptr);

    // A setter reports whether the collection has a parameter of that name and kind; it does not
    // add one. "Pulse" exists, but only among the scalars, so setting it as a vector fails.
    EXPECT_TRUE(Values->SetVectorParameterValue("Glow", {2.0f, 1.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(Values->SetScalarParameterValue("Pulse", 3.0f));
    EXPECT_FALSE(Values->SetVectorParameterValue("Pulse", {1.0f, 1.0f, 1.0f, 1.0f})) << "Pulse is a scalar";
    EXPECT_FALSE(Values->SetScalarParameterValue("Missing", 1.0f));

    hv::LinearColor Glow;
    float Pulse = 0.0f;
    ASSERT_TRUE(Values->GetVectorParameterValue("Glow", Glow));
    EXPECT_EQ(Glow, (hv::LinearColor{2.0f, 1.0f, 0.5f, 1.0f}));
    ASSERT_TRUE(Values->GetScalarParameterValue("Pulse", Pulse));
    EXPECT_EQ(Pulse, 3.0f);
    EXPECT_FALSE(Values->GetScalarParameterValue("Missing", Pulse));

    // The second world asks for its instance only after the first has changed its values. If a
    // write went through to the shared collection, 2 and 3 would show up here in place of the
    // defaults.
    const hv::MaterialParameterCollectionInstance* Untouched = Second.GetParameterCollectionInstance(Look);
    ASSERT_TRUE(Untouched->GetVectorParameterValue("Glow", Glow));
    EXPECT_EQ(Glow, (hv::LinearColor{0.0f, 0.0f, 0.0f, 1.0f})) << "the other world still has the default";
    ASSERT_TRUE(Untouched->GetScalarParameterValue("Pulse", Pulse));
    EXPECT_EQ(Pulse, 0.5f);
}

TEST_F(ParameterCollection, ABrokenOrMissingFileGivesACollectionWithoutParameters)
{
    struct FCase
    {
        const char* File;
        const char* Problem;
    } Cases[] = {
        {nullptr, "has no content file"},
        {"{\"Vectors\": {\"Glow\": 1}}", "is not one (The vector \"Glow\" must be [r, g, b] or [r, g, b, a].)"},
    };
    // The row without a file has to come first: what WriteLook writes stays in the folder for the
    // rest of the test.
    for (const FCase& Case : Cases)
    {
        // Without this the next load could return the collection kept from an earlier turn.
        hv::AssetRegistry::Get().Reset();
        if (Case.File)
            WriteLook(Case.File);
        // A collection that names a missing file still loads as an empty set
        // when it was put in by a tool; from content it does not load at all.
        const std::shared_ptr<hv::MaterialParameterCollection> Look = Case.File ? hv::LoadAsset<hv::MaterialParameterCollection>(LookPath)
                                                                                : std::make_shared<hv::MaterialParameterCollection>();
        ASSERT_TRUE(Look) << Case.Problem;
        // The path is what lets the collection look for its file and report that there is none.
        if (!Case.File)
            Look->SetPath(LookPath);
        EXPECT_NE(Look->GetProblem().find(Case.Problem), std::string::npos) << Look->GetProblem();
        hv::World Where;
        // Even a collection with a problem yields an instance, so the result can be used without a
        // null check here; it merely has no parameter to set.
        EXPECT_FALSE(Where.GetParameterCollectionInstance(Look)->SetVectorParameterValue("Glow", {1.0f, 1.0f, 1.0f, 1.0f}));
    }
}
