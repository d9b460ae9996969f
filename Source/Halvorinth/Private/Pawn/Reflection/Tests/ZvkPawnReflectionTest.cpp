/*
 * Checks the declared tables of classes, functions, properties and records against what the class
 * registry holds, and then checks on a running pawn that the reflected members work. The plain
 * tests call PawnClass first, which makes the registry process its records, and then compare
 * tables with live reflection through the ZvkBind functions. Their reports sort names into bound
 * and unbound and describe each disagreement as a sentence, which the tests match word for word.
 * The fixture tests start a game and go through console lines, Invoke and JSON reads and writes,
 * so that a member which is registered but has no effect is noticed too.
 */
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Reflection/Tests/ZvkReflectedTables.h"
#include "Game/Pawn/Reflection/Tests/ZvkReflectionBinding.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace
{
// Where the code differs from the declarations on purpose, with the reason.
struct FKnownDifference
{
    // The complete sentence the binding check produces. It is compared with ==, so a change of
    // wording, a type name or even the final full stop turns the difference back into a failure.
    std::string Sentence;
    const char* Why;
};

const std::vector<FKnownDifference> KnownDifferences = {
    {"The function noclip takes (int32 bOn) but is declared with (float Speed).",
     "noclip toggles flight; its speed argument comes with the noclip flight of the practice tools"},
    {"The class UZvkOriginalMapComponent derives from SceneComponent but is declared on UActorComponent.",
     "the original presentation attaches its meshes to itself, which needs a place in the scene"},
};

bool IsKnown(const std::string& Sentence)
{
    return std::any_of(KnownDifferences.begin(), KnownDifferences.end(), [&](const FKnownDifference& Known) { return Known.Sentence == Sentence; });
}

// Only informs: an unbound name is printed and doesn't fail the test that calls this. With A and B
// unbound among the classes, the line reads "2 classes not yet bound: A B".
void PrintUnbound(const char* What, const FZvkBindingReport& Report)
{
    std::string Line;
    for (const std::string& Name : Report.Unbound)
        Line += (Line.empty() ? "" : " ") + Name;
    std::cout << Report.Unbound.size() << " " << What << " not yet bound: " << Line << "\n";
}

// Several tests call this, some more than once, so ProcessRecords has to succeed again when it has
// already run in the same process. The check is an EXPECT because GoogleTest's ASSERT macros
// return without a value and can't be used in a function that returns one.
const hv::ClassInfo& PawnClass()
{
    std::string Error;
    EXPECT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    return *AZvkPawn::StaticClass();
}

TEST(ZvkPawnReflection, TheRegistryCarriesTheDeclarationsWhereverTheCodeHasThem)
{
    // The pawn's class first: asking for it hands the compiled-in records to
    // the registry, which the class check reads.
    const hv::ClassInfo& Pawn = PawnClass();
    const FZvkBindingReport Classes = ZvkBindClasses(ZvkReflectedClasses(), hv::ClassRegistry::Get());
    const FZvkBindingReport Functions = ZvkBindFunctions(ZvkPawnReflectedFunctions(), Pawn);
    const FZvkBindingReport Properties = ZvkBindProperties(ZvkPawnReflectedProperties(), Pawn);
    // EXPECT rather than ASSERT lets one run list every unknown mismatch from all three reports.
    for (const FZvkBindingReport* Report : {&Classes, &Functions, &Properties})
        for (const std::string& Sentence : Report->Mismatches)
            EXPECT_TRUE(IsKnown(Sentence)) << Sentence;
    PrintUnbound("classes", Classes);
    PrintUnbound("pawn functions", Functions);
    PrintUnbound("pawn properties", Properties);
    EXPECT_EQ(Classes.Bound.size(), 22u) << "every class is registered";
    // Functions and properties may still be unbound, so only the sum is fixed: 94 declared
    // functions must end up in one list or the other. The number also catches a row lost from the
    // table.
    EXPECT_EQ(Functions.Bound.size() + Functions.Unbound.size(), 94u);
    EXPECT_EQ(Properties.Bound.size() + Properties.Unbound.size(), 106u);
    for (const char* Name : {"AZvkPawn", "AZvkLevel", "AZvkHUD", "AZvkGameMode", "UZvkQ3ShadowComponent", "UZvkQ3Effects", "UZvkOriginalMirrors",
                             "UZvkPlasmaEffects", "UZvkRocketProjectileEffects", "UZvkWeaponDisplay"})
        EXPECT_NE(std::find(Classes.Bound.begin(), Classes.Bound.end(), Name), Classes.Bound.end()) << Name;
    // The sum above stays the same when a bound function becomes unbound. These names, and the
    // properties below, must stay bound.
    for (const char* Name : {"GetSplitSeconds", "IsOnGround", "music", "snd", "sndtest", "ResetToStart"})
        EXPECT_NE(std::find(Functions.Bound.begin(), Functions.Bound.end(), Name), Functions.Bound.end()) << Name;
    for (const char* Name : {"SndLand", "MusicWaves", "EditPreviewMesh", "Camera", "MirrorRT"})
        EXPECT_NE(std::find(Properties.Bound.begin(), Properties.Bound.end(), Name), Properties.Bound.end()) << Name;
}

// The pawn properties that have no object behind them in this build, each
// with the reason.
const std::map<std::string, const char*> NotInThisBuild = {
    {"CircuitNativeFigure", "no native skeletal figure is made"},
    {"SlipringRotor", "the stun baton is one mesh: it has no rotor"},
    {"SlipringGlow", "the stun baton glows by its light alone, with no glow materials"},
};

TEST(ZvkPawnReflection, EveryPropertyIsBoundOrSaysWhyItsObjectIsMissing)
{
    const FZvkBindingReport Properties = ZvkBindProperties(ZvkPawnReflectedProperties(), PawnClass());
    std::vector<std::string> Expected;
    // Expected is collected by walking the table because the vectors are compared in order. The
    // table has SlipringRotor before SlipringGlow, while the map sorts SlipringGlow first, so
    // copying the map's keys would give the wrong order. The test also fails when a property
    // listed there becomes bound, which is the sign to take its entry out.
    for (const FZvkReflectedProperty& Row : ZvkPawnReflectedProperties())
        if (NotInThisBuild.contains(Row.Name))
            Expected.push_back(Row.Name);
    EXPECT_EQ(Properties.Unbound, Expected);
}

TEST(ZvkPawnReflection, TheStructAndTheRuntimeAreRegisteredAsDeclared)
{
    // Called only for its effect: the struct and class lookups below need the records to have been
    // processed.
    PawnClass();
    const FZvkReflectedStruct& Declared = ZvkFadedSlotStruct();
    // The registry's names carry no prefix letter, so FZvkFadedSlot is looked up as
    // /Script/Halvorinth.ZvkFadedSlot.
    const hv::StructInfo* Slot = hv::ClassRegistry::Get().FindStruct(std::string(ZvkReflectedPackage) + "." + Declared.Name.substr(1));
    ASSERT_NE(Slot, nullptr);
    // This has to stop the test on a difference, since the loop uses the declared index to read
    // the live list.
    ASSERT_EQ(Slot->GetProperties().size(), Declared.Properties.size());
    for (size_t Index = 0; Index < Declared.Properties.size(); ++Index)
    {
        const hv::PropertyInfo& Live = Slot->GetProperties()[Index];
        EXPECT_EQ(Live.Name, Declared.Properties[Index].Name);
        // Both sides are converted before comparing, because the table holds the declaration's
        // spelling and the registry has type text of its own.
        EXPECT_EQ(ZvkComparableRegistryType(Live.TypeText()), ZvkRegistryTypeOf(Declared.Properties[Index].Type)) << Live.Name;
    }
    bool bInRecord = false;
    for (const hv::ProcessedRecord& Record : hv::ClassRegistry::Get().GetProcessedRecords())
        if (Record.Package == ZvkReflectedPackage && Record.Number == Declared.Record)
            bInRecord = Record.StructNames == std::vector<std::string>{"ZvkFadedSlot"};
    EXPECT_TRUE(bInRecord) << "the struct comes in the record of the weapon display";

    const hv::ClassInfo* Runtime = hv::ClassRegistry::Get().FindClass(std::string(ZvkReflectedPackage) + ".ZvkQ3Runtime");
    ASSERT_NE(Runtime, nullptr);
    const hv::PropertyInfo* Retained = Runtime->FindProperty("Retained");
    ASSERT_NE(Retained, nullptr);
    EXPECT_EQ(ZvkComparableRegistryType(Retained->TypeText()), ZvkRegistryTypeOf("TArray<TObjectPtr<UObject>>"));
    // Equality, not a bit test: Retained must have the Transient flag and no further flag.
    EXPECT_EQ(Retained->Flags, hv::Transient);
    std::unique_ptr<hv::Object> Made = Runtime->Construct(nullptr, "Runtime");
    ASSERT_NE(Made, nullptr) << "the engine can make a runtime by its class";
    EXPECT_EQ(Retained->GetAsJson(Made.get()).dump(), "[]") << "a runtime that has read nothing keeps nothing";
}

// An empty fixture that gives these tests a suite name of their own. GoogleTest requires all tests
// of one suite to share a fixture class, so they can't join the plain ZvkPawnReflection suite.
class ZvkPawnHeldObjects : public FZvkGameTest
{
};

TEST_F(ZvkPawnHeldObjects, ObjectsHeldInsideTheSubsystemsAreReadWhereTheyLiveAndCannotBeWritten)
{
    StartGame();
    const hv::ClassInfo& Class = *Pawn->GetClass();
    // A missing property is reported by name and then read as a default JSON value, so the test
    // goes on to its next check instead of dereferencing null.
    const auto Read = [&](const char* Name) {
        const hv::PropertyInfo* Property = Class.FindProperty(Name);
        EXPECT_NE(Property, nullptr) << Name;
        return Property ? Property->GetAsJson(Pawn) : hv::FZvkJson();
    };
    EXPECT_EQ(Read("ChatChime"), "/Game/Audio/S_chat.S_chat") << "the game's own chat chime, loaded with the pawn";
    // An empty map has to read as an empty array, not as null; null is what an unset single
    // reference such as WeaponDisplay gives.
    EXPECT_EQ(Read("RacerLandingShadows"), hv::FZvkJson::array()) << "no racers, no shadows";
    EXPECT_TRUE(Read("WeaponDisplay").is_null()) << "the mist is off";

    // Every bound property can be read on a live pawn; the held ones refuse a
    // write with a sentence and keep what they hold.
    const FZvkBindingReport Properties = ZvkBindProperties(ZvkPawnReflectedProperties(), Class);
    for (const std::string& Name : Properties.Bound)
    {
        const hv::PropertyInfo* Property = Class.FindProperty(Name);
        // Read before the writable check on purpose: this way every bound property is read once,
        // including those the loop then skips.
        const hv::FZvkJson Before = Property->GetAsJson(Pawn);
        if (Property->IsWritable())
            continue;
        std::string Error;
        // Even writing null, which would clear a writable reference, must be refused, and the
        // error must name the property.
        EXPECT_FALSE(Property->SetFromJson(Pawn, nullptr, {}, Error)) << Name;
        EXPECT_EQ(Error, "the property " + Name + " is read-only");
        EXPECT_EQ(Property->GetAsJson(Pawn), Before) << Name;
    }
}

TEST_F(ZvkPawnHeldObjects, TheSoundPropertiesReadAndWriteTheRacingSoundsOwnObjects)
{
    StartGame();
    const hv::ClassInfo& Class = *Pawn->GetClass();
    // A reference to the sounds' own holder, not a copy, so the checks below see what a write
    // through reflection did to it.
    const FZvkPawnSoundObjects& Held = Pawn->GameplaySounds->Objects();
    const auto Read = [&](const char* Name) { return Class.FindProperty(Name)->GetAsJson(Pawn); };
    const auto Write = [&](const char* Name, const hv::FZvkJson& Json) {
        std::string Error;
        EXPECT_TRUE(Class.FindProperty(Name)->SetFromJson(Pawn, Json, {}, Error)) << Name << ": " << Error;
    };
    // The content's own paths of the sounds the pawn loads as play begins,
    // and the loops' components by the names they are made under.
    const std::vector<std::pair<const char*, hv::FZvkJson>> Loaded = {
        {"SndLand", "/Game/Audio/S_land.S_land"},
        {"SndPB", "/Game/Audio/S_pb.S_pb"},
        {"SndFinishField", "/Game/Audio/S_finish_field.S_finish_field"},
        {"SurfAudio", "SurfAudio"},
        {"FinishFieldAudio", "FinishFieldAudio"},
    };
    // A sound reads back as its asset path and a component as its object name, which is why the
    // expected values have two forms.
    for (const auto& [Name, Expected] : Loaded)
        EXPECT_EQ(Read(Name), Expected) << Name;
    EXPECT_EQ(Read("SndJumpVar").size(), 3u) << "the three jump sounds";

    // A write reaches the object the sounds play, and a read gives it back.
    const std::shared_ptr<hv::SoundBase> Before = Held.SndPB;
    Write("SndPB", "/Game/Audio/S_wr.S_wr");
    ASSERT_NE(Held.SndPB, nullptr);
    EXPECT_NE(Held.SndPB, Before);
    EXPECT_EQ(Read("SndPB"), "/Game/Audio/S_wr.S_wr");
    // Null is a valid write for a sound: it empties the slot the game plays from, and the property
    // then reads as null.
    Write("SndPB", nullptr);
    EXPECT_EQ(Held.SndPB, nullptr);
    EXPECT_TRUE(Read("SndPB").is_null());
}

TEST(ZvkPawnReflection, EachClassComesInItsDeclaredRecordWithTheClassesBesideIt)
{
    PawnClass();
    std::map<int, std::vector<std::string>> Live;
    for (const hv::ProcessedRecord& Record : hv::ClassRegistry::Get().GetProcessedRecords())
        if (Record.Package == ZvkReflectedPackage)
            Live[Record.Number] = Record.ClassNames;
    // Without this check an empty registry would pass, since each declared record would be skipped
    // and nothing would be left over at the end.
    ASSERT_FALSE(Live.empty());
    for (const FZvkRegistrationRecord& Declared : ZvkRegistrationRecords())
    {
        const auto Found = Live.find(Declared.Number);
        // A declared record that the registry doesn't have is passed over here; this test looks at
        // the content of the records that did arrive.
        if (Found == Live.end())
            continue;
        // The registry names a class without its prefix letter.
        std::vector<std::string> Expected;
        // Classes unknown to the registry are left out, and the rest keep their declared order.
        // Record 13, with both classes registered, gives ZvkRacerFigure and then ZvkGhostFigure,
        // and the live record must list them in that order.
        for (const std::string& Name : Declared.Classes)
            if (hv::ClassRegistry::Get().FindClass(std::string(ZvkReflectedPackage) + "." + Name.substr(1)))
                Expected.push_back(Name.substr(1));
        EXPECT_EQ(Found->second, Expected) << "record " << Declared.Number;
        // Matched records are removed, so whatever remains in Live after the loop is a record the
        // table doesn't declare.
        Live.erase(Found);
    }
    for (const auto& [Number, Classes] : Live)
        ADD_FAILURE() << "record " << Number << " is not declared";
}

TEST(ZvkPawnReflection, ADeclarationTheCodeDoesNotKeepIsCaught)
{
    // A copy, because the edits below must not reach the shared table that other tests read.
    std::vector<FZvkReflectedProperty> Properties = ZvkPawnReflectedProperties();
    // Looks the row up afresh on each call, so no reference is kept across the swap and the erase.
    // The name must exist in the copy, as the search result is dereferenced without a check.
    const auto Row = [&](const char* Name) -> FZvkReflectedProperty& {
        return *std::find_if(Properties.begin(), Properties.end(), [&](const FZvkReflectedProperty& P) { return P.Name == Name; });
    };
    Row("Level").Type = "AZvkHUD*";
    Row("MouseSensitivity").Specifiers = {"EditAnywhere"};
    Row("Camera").Access = EZvkReflectedAccess::Public;
    // Swaps the whole rows, so each stays correct in itself and only the order is wrong.
    std::swap(Row("MYaw"), Row("MPitch"));
    Properties.erase(std::find_if(Properties.begin(), Properties.end(), [](const FZvkReflectedProperty& P) { return P.Name == "SndPB"; }));
    // The complete list is compared, in the order the binder reports it: faults of single rows in
    // table order, then the undeclared property, then the order. This works only while the
    // unedited property table has no mismatch, so a known difference in a property would have to
    // be added here as well.
    EXPECT_EQ(ZvkBindProperties(Properties, PawnClass()).Mismatches,
              (std::vector<std::string>{"The property MouseSensitivity carries other specifiers than declared.",
                                        "The property Level is of type ref<ZvkLevel> but declared as ref<ZvkHUD>.",
                                        "The property Camera has another access than declared.",
                                        "The property SndPB is reflected but not declared.",
                                        "The property MYaw is reflected before MPitch, against the declared order."}));

    std::vector<FZvkReflectedFunction> Functions = ZvkPawnReflectedFunctions();
    const auto Function = [&](const char* Name) -> FZvkReflectedFunction& {
        return *std::find_if(Functions.begin(), Functions.end(), [&](const FZvkReflectedFunction& F) { return F.Name == Name; });
    };
    Function("snd").Parameters = {{"int32", "Scale"}};
    Function("GetTickCount").ReturnType = "float";
    Function("sndtest").Kind = EZvkReflectedFunctionKind::Callable;
    // Searched for single sentences instead of compared whole, since the known difference of
    // noclip may stand among them.
    const std::vector<std::string> Sentences = ZvkBindFunctions(Functions, PawnClass()).Mismatches;
    for (const char* Expected : {"The function GetTickCount returns \"int32\" but is declared to return \"float\".",
                                 "The function snd takes (float Scale) but is declared with (int32 Scale).",
                                 "The function sndtest is reflected as another kind of function than declared."})
        EXPECT_NE(std::find(Sentences.begin(), Sentences.end(), Expected), Sentences.end()) << Expected;
}

class ZvkPawnReflectedCommands : public FZvkGameTest
{
};

// Words of the right types for a command's parameters.
std::string SampleWords(const FZvkReflectedFunction& Function)
{
    std::string Words;
    for (const FZvkReflectedParameter& Parameter : Function.Parameters)
        Words += " " + std::string(Parameter.Type == "FString" ? "word" : "0");
    return Words;
}

TEST_F(ZvkPawnReflectedCommands, EveryBoundCommandAnswersOnARealPawn)
{
    StartGame();
    const FZvkBindingReport Functions = ZvkBindFunctions(ZvkPawnReflectedFunctions(), *Pawn->GetClass());
    // All the calls go to one pawn in table order, so a command meets whatever state the earlier
    // ones left behind.
    for (const FZvkReflectedFunction& Function : ZvkPawnReflectedFunctions())
    {
        if (std::find(Functions.Bound.begin(), Functions.Bound.end(), Function.Name) == Functions.Bound.end())
            continue;
        if (Function.Kind == EZvkReflectedFunctionKind::Command)
        {
            EXPECT_TRUE(Game->Console(Function.Name + SampleWords(Function)).bHandled) << Function.Name;
        }
        else if (Function.Kind == EZvkReflectedFunctionKind::Getter)
        {
            // For getters a non-empty answer is enough here; functions of the Callable kind are
            // not called at all.
            EXPECT_FALSE(Pawn->GetClass()->FindFunction(Function.Name)->Invoke(Pawn, SampleWords(Function)).empty()) << Function.Name;
        }
    }
}

TEST_F(ZvkPawnReflectedCommands, CommandsAndGettersDoWhatTheySay)
{
    StartGame();
    struct FCase
    {
        const char* Line;
        float Scale;
        int32_t Jump;
        int32_t Grind;
    };
    // The rows run in order on one pawn, and each states all three values after its line. Scale
    // stays 0.5 from the third row on because the later commands must leave it alone. Out of range
    // input is clamped: "snd 5" gives 2, "sndgrind 7" gives index 2 and "sndgrind -3" gives 0.
    const std::vector<FCase> Cases = {
        {"snd 5", 2.0f, 0, 0},      {"snd -1", 0.0f, 0, 0},     {"snd 0.5", 0.5f, 0, 0},  {"sndgrind 7", 0.5f, 0, 2},
        {"sndgrind -3", 0.5f, 0, 0}, {"sndjump 1", 0.5f, 1, 0}, {"sndjump 0", 0.5f, 0, 0}, {"sndinfo", 0.5f, 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(Game->Console(Case.Line).bHandled) << Case.Line;
        EXPECT_FLOAT_EQ(Pawn->GameplaySounds->GetScale(), Case.Scale) << Case.Line;
        EXPECT_EQ(Pawn->GameplaySounds->GetJumpSoundIndex(), Case.Jump) << Case.Line;
        EXPECT_EQ(Pawn->GameplaySounds->GetGrindSoundIndex(), Case.Grind) << Case.Line;
    }
    const auto Call = [&](const char* Name, const char* Words) { return Pawn->GetClass()->FindFunction(Name)->Invoke(Pawn, Words); };
    EXPECT_EQ(Call("GetSplitSeconds", "0"), "-1") << "no checkpoint reached yet";
    // The best replay may or may not be loaded, so the expected text follows the run: its length
    // written as ExecValueText writes it, or -1 without a replay.
    EXPECT_EQ(Call("GetGhostSeconds", ""), Pawn->Run().IsBestReplayLoaded() ? hv::ExecValueText(Pawn->Run().GetBestReplaySeconds()) : "-1");
    EXPECT_EQ(Call("GetRunState", ""), "0");
    EXPECT_EQ(Call("GetTickCount", ""), std::to_string(Pawn->Run().GetSim().tick_count));
    EXPECT_EQ(Call("IsOnGround", ""), Pawn->Run().GetSim().current.walking ? "true" : "false");
}

TEST_F(ZvkPawnReflectedCommands, TuningAndEditorCommandsClampWhatTheyAreGiven)
{
    StartGame();
    struct FCase
    {
        const char* Line;
        // A plain function pointer is enough because the lambdas capture nothing. It lets one
        // table read both the pawn's own fields and the editor placement state.
        float (*Read)(const AZvkPawn&);
        float Expected;
    };
    // The ranges are the commands' own: clamped into them, never refused.
    const std::vector<FCase> Cases = {
        {"aircontrol 5000", [](const AZvkPawn& P) { return P.AirControl; }, 2000.0f},  {"aircontrol -3", [](const AZvkPawn& P) { return P.AirControl; }, 0.0f},
        {"basespeed 10", [](const AZvkPawn& P) { return P.BaseSpeed; }, 50.0f},        {"basespeed 2500", [](const AZvkPawn& P) { return P.BaseSpeed; }, 2000.0f},
        {"surf 3000 -5", [](const AZvkPawn& P) { return P.SurfAccelerate; }, 2000.0f}, {"surf 3000 -5", [](const AZvkPawn& P) { return P.SurfWishspeedCap; }, 0.0f},
        {"boostmeter 1 6000", [](const AZvkPawn& P) { return P.BoostExcessCap; }, 5000.0f},
        {"grid 600", [](const AZvkPawn& P) { return P.EditorPlacement().EditGrid; }, 512.0f},            {"grid -1", [](const AZvkPawn& P) { return P.EditorPlacement().EditGrid; }, 0.0f},
        {"lift -5000", [](const AZvkPawn& P) { return P.EditorPlacement().EditLift; }, -4096.0f},        {"lift 12.5", [](const AZvkPawn& P) { return P.EditorPlacement().EditLift; }, 12.5f},
        {"sens 3", [](const AZvkPawn& P) { return P.MouseSensitivity; }, 3.0f},        {"sens -1", [](const AZvkPawn& P) { return P.MouseSensitivity; }, 3.0f},
        {"sens 0", [](const AZvkPawn& P) { return P.MouseSensitivity; }, 3.0f},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(Game->Console(Case.Line).bHandled) << Case.Line;
        EXPECT_FLOAT_EQ(Case.Read(*Pawn), Case.Expected) << Case.Line;
    }
    // Kept out of the table because the cooldown is an integer and the readers there return float;
    // 40000 is cut to 30000.
    ASSERT_TRUE(Game->Console("boostmeter 40000 1").bHandled);
    EXPECT_EQ(Pawn->BoostCooldownMs, 30000);

    // The switches reach the rules record too, so the board they race changes.
    const uint32_t Before = Pawn->Run().GetRulesHash();
    ASSERT_TRUE(Game->Console("autohop 0").bHandled);
    EXPECT_FALSE(Pawn->bAutoHop);
    EXPECT_EQ(Pawn->Run().GetRules().auto_jump, 0);
    EXPECT_NE(Pawn->Run().GetRulesHash(), Before);
    ASSERT_TRUE(Game->Console("snap 1").bHandled);
    EXPECT_TRUE(Pawn->bSnapVelocity);
    EXPECT_EQ(Pawn->Run().GetRules().snap_velocity, 1);
    for (const char* Line : {"ghost 0", "invertY 1"})
        ASSERT_TRUE(Game->Console(Line).bHandled) << Line;
    EXPECT_FALSE(Pawn->bShowGhost);
    EXPECT_TRUE(Pawn->bInvertMouseY);

    // kill ends a posed camera and starts over at the course start.
    Pawn->EnterMode(EZvkPawnMode::Posed);
    // Moves the pawn 500 units off its place first. Otherwise a pawn still standing at the spawn
    // point could pass the comparison below even if kill moved nothing.
    Pawn->Run().EditSim().current.origin[2] += 500.0f;
    ASSERT_TRUE(Game->Console("kill").bHandled);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Posed));
    for (int Axis = 0; Axis < 3; ++Axis)
        EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[Axis], Pawn->Run().GetSpawnOrigin()[Axis]) << Axis;
}
}

TEST_F(ZvkPawnReflectedCommands, TheStagingAndGunFunctionsDoWhatTheirConsoleWordsDo)
{
    StartGame();
    std::vector<std::string> Printed;
    Pawn->OnConsolePrinted.Add([&](const std::string&, const std::string& Text) { Printed.push_back(Text); });
    const auto Call = [&](const char* Name, const char* Words) { return Pawn->GetClass()->FindFunction(Name)->Invoke(Pawn, Words); };

    Call("gun", "zz");
    // Copied before the clear, since the second call prints into the same vector.
    const std::vector<std::string> ByFunction = Printed;
    Printed.clear();
    Pawn->SubmitConsoleInput("gun zz");
    EXPECT_EQ(ByFunction, Printed);
    // Two empty outputs would also be equal, so the comparison above counts only if something was
    // printed.
    ASSERT_FALSE(Printed.empty());
    Printed.clear();
    Call("gun", "1; echo smuggled");
    EXPECT_EQ(std::count(Printed.begin(), Printed.end(), "smuggled"), 0) << "a word never becomes a second command";

    // The words are the camera's x, y and z, then pitch and yaw. The posed mode this sets is also
    // what the drive call below has to end.
    Call("shotcam", "10 20 30 -15 90");
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Posed));
    EXPECT_FLOAT_EQ(Pawn->View().Pitch(), -15.0f);
    EXPECT_FLOAT_EQ(Pawn->View().Yaw(), 90.0f);
    EXPECT_FLOAT_EQ(Pawn->View().PosedCameraOrigin()[2], 30.0f);
    Call("drive", "4 0");
    EXPECT_TRUE(Pawn->Input().AutoDrive().bActive);
    EXPECT_TRUE(Pawn->Input().AutoDrive().bZigzag);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Posed)) << "driving ends the posed camera";
    Call("drive", "0 0");
    EXPECT_FALSE(Pawn->Input().AutoDrive().bActive);
}
