/*
 * Loads start-up maps written as JSON into a world and checks the actors, properties and error
 * texts that come out. A good map must spawn its actors in list order and resolve references
 * between them whatever that order is. A faulty map must return false with one exact message and
 * leave no actor allocated. The class names in the maps are looked up in the class registry, so
 * the fixture processes the registry's records before a test body runs.
 */
#include "Platform/Public/Objects/ZvkStartupMap.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "SampleGame.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class StartupMap : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        // A failed ASSERT in SetUp keeps the test body from running, so no map is loaded against a
        // registry that could not be built.
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    }
    // The framework makes a new fixture for each test, so actors and their names do not carry over
    // from one test to the next.
    hv::World Universe;
};

TEST_F(StartupMap, ActorsSpawnInOrderAndReferencesReachLaterActors)
{
    // The racer refers to "Level" before that actor is listed. The classes are given both by short
    // name and by full path, and the third entry has no name, so it gets one made from its class
    // and a number.
    const char* Map = R"({"actors": [
        {"class": "SampleRacer", "name": "Racer", "properties": {"Level": "Level", "AutoPossessPlayer": -1, "Speed": 12}},
        {"class": "/Script/SampleGame.SampleLevel", "name": "Level", "location": [1, 2, 3]},
        {"class": "SampleLevel"}
    ]})";
    std::string Error;
    ASSERT_TRUE(hv::LoadStartupMap(Universe, Map, Error)) << Error;
    const std::vector<hv::Actor*> Actors = Universe.GetActors();
    ASSERT_EQ(Actors.size(), 3u);
    EXPECT_EQ(Actors[0]->GetName(), "Racer");
    EXPECT_EQ(Actors[1]->GetName(), "Level");
    EXPECT_EQ(Actors[2]->GetName(), "SampleLevel_0");
    auto* Racer = dynamic_cast<ASampleRacer*>(Actors[0]);
    EXPECT_EQ(Racer->Level, Actors[1]) << "a reference may name an actor listed after it";
    EXPECT_EQ(Racer->AutoPossessPlayer, -1) << "engine parents' properties are set too";
    EXPECT_FLOAT_EQ(Racer->Speed, 12.0f);
    EXPECT_FALSE(Racer->HasActorBegunPlay()) << "play begins later, with the world";
    EXPECT_EQ(Actors[1]->GetRootComponent(), nullptr) << "an actor without a root has no place to take";
}

TEST_F(StartupMap, FaultsNameTheirActorAndLeaveNothingBehind)
{
    struct FCase
    {
        const char* Map;
        const char* Error;
    };
    // Actors are counted from 1 in the messages. Several maps fail only after an actor could be
    // made, such as the second "L" or a property of the wrong type, so these also test that the
    // work done so far is undone.
    const FCase Cases[] = {
        {"not json", "The start-up map is no valid JSON."},
        {R"({"things": []})", "The start-up map holds no list of actors."},
        {R"({"actors": [{"name": "A"}]})", "The start-up map's actor 1 names no class."},
        {R"({"actors": [{"class": "Nope"}]})", "The start-up map names the unknown class \"Nope\"."},
        {R"({"actors": [{"class": "SampleHUD"}]})", "The class SampleHUD cannot stand in a map."},
        {R"({"actors": [{"class": "SampleTrail"}]})", "The start-up map's actor 1 cannot be spawned: The class SampleTrail is no actor class."},
        {R"({"actors": [{"class": "SampleLevel", "name": "L"}, {"class": "SampleLevel", "name": "L"}]})",
         "The start-up map's \"L\" cannot be spawned: An actor named L already exists."},
        {R"({"actors": [{"class": "SampleRacer", "name": "R", "location": [1, 2]}]})", "The location of \"R\" is no list of three numbers."},
        {R"({"actors": [{"class": "SampleRacer", "name": "R", "properties": {"Nope": 1}}]})", "The class SampleRacer has no property Nope."},
        {R"({"actors": [{"class": "SampleRacer", "name": "R", "properties": {"Speed": "fast"}}]})",
         "The property Speed of \"R\" cannot be set: a number property takes a number."},
        {R"({"actors": [{"class": "SampleRacer", "name": "R", "properties": {"Level": "R"}}]})",
         "The property Level of \"R\" cannot be set: \"R\" is no SampleLevel."},
        {R"({"actors": [{"class": "SampleRacer", "name": "R", "properties": {"Level": "Ghost"}}]})",
         "The property Level of \"R\" cannot be set: no object is named \"Ghost\"."},
        {R"({"actors": [{"class": "SampleRacer", "name": "R", "properties": {"Camera": null}}]})",
         "The property Camera of SampleRacer cannot be set in a map."},
    };
    for (const FCase& Case : Cases)
    {
        std::string Error;
        EXPECT_FALSE(hv::LoadStartupMap(Universe, Case.Map, Error)) << Case.Map;
        EXPECT_EQ(Error, Case.Error) << Case.Map;
        // The allocated count includes actors that are destroyed but not yet freed, so 0 asks for
        // more than an empty list of live actors. It also lets the next case use the same world
        // and the name "R" again.
        EXPECT_EQ(Universe.GetAllocatedActorCount(), 0u) << Case.Map;
    }
}

TEST_F(StartupMap, FilesAreReadWhole)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "Map.json", R"({"actors": [{"class": "SampleLevel", "name": "Only"}]})");
    std::string Error;
    ASSERT_TRUE(hv::LoadStartupMapFile(Universe, Folder / "Map.json", Error)) << Error;
    EXPECT_NE(Universe.FindActorByName("Only"), nullptr);
    // The folder exists but the file does not, so the message must come from the missing file
    // itself and carry its full path.
    EXPECT_FALSE(hv::LoadStartupMapFile(Universe, Folder / "None.json", Error));
    EXPECT_EQ(Error, "The start-up map " + (Folder / "None.json") + " does not exist.");
}
}
