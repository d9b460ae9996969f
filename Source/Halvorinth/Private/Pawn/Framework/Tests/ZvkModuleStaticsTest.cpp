/*
 * Checks the fixed facts that the rest of the program looks up by name: the project and its
 * module, the reflected classes and the columns of records queries. The class test processes the
 * compiled-in records first and then finds each class by its script path. The other tests need no
 * set-up.
 */
#include "Game/Pawn/Framework/ZvkModuleStatics.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Objects/ZvkModules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
TEST(ZvkModuleStatics, TheProjectAndItsModule)
{
    EXPECT_EQ(hv::GetProjectName(), "Halvorinth");
    const std::vector<std::string> Names = hv::ModuleManager::Get().GetRegisteredNames();
    EXPECT_NE(std::find(Names.begin(), Names.end(), "Halvorinth"), Names.end());
    // The caller owns the module that the function returns, so the unique_ptr deletes it at the
    // end of the test.
    const std::unique_ptr<hv::ModuleInterface> Module(ZvkInitializeGameModule());
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Module->IsGameModule());
    EXPECT_TRUE(Module->SupportsDynamicReloading());
    EXPECT_TRUE(Module->SupportsAutomaticShutdown());
}

TEST(ZvkModuleStatics, TheClassesComeInTheirRecords)
{
    std::string Error;
    // Has to come before the lookups, which find classes built from the records.
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    struct FCase
    {
        const char* Name;
        int Record;
        const char* Parent;
    };
    // Two classes may share a record: ZvkGhostFigure is in 13 together with its parent
    // ZvkRacerFigure. Moving a class to another record or parent means changing its row.
    const std::vector<FCase> Cases = {
        {"ZvkRacerFigure", 13, "Actor"},          {"ZvkGhostFigure", 13, "ZvkRacerFigure"}, {"ZvkGameMode", 14, "GameMode"},
        {"ZvkGameViewportClient", 15, "GameViewportClient"}, {"ZvkHUD", 16, "HUD"},        {"ZvkLevel", 17, "Actor"},
        {"ZvkMapGameplay", 18, "ActorComponent"}, {"ZvkOriginalMapComponent", 19, "SceneComponent"}, {"ZvkPawn", 21, "Pawn"},
    };
    for (const FCase& Case : Cases)
    {
        const hv::ClassInfo* Class = hv::ClassRegistry::Get().FindClass(std::string("/Script/Halvorinth.") + Case.Name);
        ASSERT_NE(Class, nullptr) << Case.Name;
        EXPECT_EQ(Class->GetRecordNumber(), Case.Record) << Case.Name;
        // A class without a parent stops the test here, before its name is read.
        ASSERT_NE(Class->GetParent(), nullptr);
        EXPECT_EQ(Class->GetParent()->GetName(), Case.Parent) << Case.Name;
    }
    EXPECT_TRUE(hv::ClassRegistry::Get().IsPackageRegistered("/Script/Halvorinth"));
    const hv::ClassInfo* GameMode = hv::ClassRegistry::Get().FindClass("/Script/Halvorinth.ZvkGameMode");
    ASSERT_NE(GameMode, nullptr);
    EXPECT_EQ(GameMode->GetConfigName(), "Game");
}

TEST(ZvkModuleStatics, RecordsQueriesNameColumnsInAnyCase)
{
    // Compares the order as well as the names.
    EXPECT_EQ(ZvkRecordsQueryColumns(), (std::vector<std::string>{"rank", "course", "player", "fingerprint", "time", "date", "style", "mods",
                                                                   "max_speed", "avg_speed", "distance", "server", "ghost"}));
    EXPECT_TRUE(ZvkIsRecordsQueryColumn("MAX_SPEED"));
    EXPECT_TRUE(ZvkIsRecordsQueryColumn("Ghost"));
    // Case is ignored but the underscore is not: MAX_SPEED passes, maxspeed does not.
    EXPECT_FALSE(ZvkIsRecordsQueryColumn("maxspeed"));
    EXPECT_FALSE(ZvkIsRecordsQueryColumn(""));
}
}
