/*
 * Tests the way from static registration records to class descriptions that can be used on live
 * objects. Records come from the linked sample library and from this file; ProcessRecords builds
 * them, and the fixture calls it before each test. The tests then look classes up in the one
 * shared registry and read, write, call or construct through what they find. Because that registry
 * outlives each test, the deliberately faulty records have packages of their own and are created
 * only inside the test that expects their errors.
 */
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "SampleGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
class ClassRegistry : public testing::Test
{
protected:
    // Runs before each test, but a record is built only once, so the later calls find nothing left
    // to do. A fatal failure here makes gtest skip the test body, which keeps tests from running
    // on a registry with missing classes.
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    }
};

// Lists only what the class itself registered, in registration order; inherited properties are
// left out, although FindProperty does reach them.
std::vector<std::string> PropertyNames(const hv::ClassInfo* Class)
{
    std::vector<std::string> Names;
    for (const hv::PropertyInfo& Property : Class->GetOwnProperties())
        Names.push_back(Property.Name);
    return Names;
}

TEST_F(ClassRegistry, RecordsFromALinkedLibraryAreBuiltInNumberOrder)
{
    std::vector<int> Numbers;
    // The engine and this file register packages in the same process, so the sample package's
    // numbers are picked out first. They are not sorted here: the list shows the true build order.
    for (const hv::ProcessedRecord& Record : hv::ClassRegistry::Get().GetProcessedRecords())
        if (Record.Package == "/Script/SampleGame")
            Numbers.push_back(Record.Number);
    EXPECT_EQ(Numbers, (std::vector<int>{1, 2, 3, 4})) << "the sample library's registrars were kept by the linker and built in order";

    const auto& Records = hv::ClassRegistry::Get().GetProcessedRecords();
    ASSERT_FALSE(Records.empty());
    EXPECT_EQ(Records.front().Package, "/Script/Engine") << "the engine's classes come before any game record";
    // A number identifies a record only within its package, since /Script/SlotTest and
    // /Script/AccessorTest use 1 as well, so both parts are compared.
    const auto Framework = std::find_if(Records.begin(), Records.end(), [](const hv::ProcessedRecord& R) { return R.Package == "/Script/SampleGame" && R.Number == 1; });
    ASSERT_NE(Framework, Records.end());
    EXPECT_EQ(Framework->ClassNames, (std::vector<std::string>{"SampleGameMode", "SamplePlayerController", "SampleViewportClient"}));
}

TEST_F(ClassRegistry, ClassesAreFoundByPathOrUniqueName)
{
    const hv::ClassRegistry& Registry = hv::ClassRegistry::Get();
    EXPECT_EQ(Registry.FindClass("/Script/SampleGame.SampleRacer"), ASampleRacer::StaticClass());
    // Paths match without regard to case.
    EXPECT_EQ(Registry.FindClass("/script/samplegame.sampleracer"), ASampleRacer::StaticClass());
    EXPECT_EQ(Registry.FindClass("SampleRacer"), ASampleRacer::StaticClass());
    // A path is not cut down to its short name: SampleRacer exists, but not in the engine's
    // package, so the result is null.
    EXPECT_EQ(Registry.FindClass("/Script/Engine.SampleRacer"), nullptr);
    EXPECT_EQ(Registry.FindClass("/Script/SampleGame.Nothing"), nullptr);
    EXPECT_EQ(Registry.FindClass("Pawn"), hv::Pawn::StaticClass());

    const hv::ClassInfo* Racer = ASampleRacer::StaticClass();
    EXPECT_EQ(Racer->GetPathName(), "/Script/SampleGame.SampleRacer");
    EXPECT_EQ(Racer->GetParent(), hv::Pawn::StaticClass());
    EXPECT_TRUE(Racer->IsChildOf(hv::Actor::StaticClass()));
    EXPECT_FALSE(hv::Actor::StaticClass()->IsChildOf(Racer));
    EXPECT_EQ(Racer->GetConfigName(), "Engine") << "the configuration file comes from the engine parent";
    EXPECT_TRUE(ASampleHud::StaticClass()->HasFlags(hv::ClassTransient | hv::ClassNotPlaceable));
    // The class it must live within is read from the viewport client's engine parent, not from the
    // sample class.
    EXPECT_EQ(USampleViewportClient::StaticClass()->GetParent()->GetWithinClass(), hv::Engine::StaticClass());
}

TEST_F(ClassRegistry, PropertiesKeepTheirOrderTypesAndSpecifiers)
{
    const hv::ClassInfo* Racer = ASampleRacer::StaticClass();
    EXPECT_EQ(PropertyNames(Racer), (std::vector<std::string>{"WorldScale", "Speed", "Label", "Level", "Secret", "Camera"}));

    struct FExpected
    {
        const char* Name;
        const char* Type;
        hv::PropertyKind Kind;
        bool bEditable;
        hv::MemberAccess Access;
    };
    // AutoPossessPlayer is missing from the own names compared above, so finding it in the loop
    // shows that FindProperty goes on to the parent classes. Camera has its visible flag and still
    // must not be editable.
    const FExpected Expected[] = {
        {"WorldScale", "float", hv::PropertyKind::Float, true, hv::MemberAccess::Public},
        {"Label", "string", hv::PropertyKind::String, true, hv::MemberAccess::Public},
        {"Level", "object<SampleLevel>", hv::PropertyKind::ObjectReference, true, hv::MemberAccess::Public},
        {"Secret", "int32", hv::PropertyKind::Integer, false, hv::MemberAccess::Private},
        {"Camera", "object<CameraComponent>", hv::PropertyKind::ObjectReference, false, hv::MemberAccess::Protected},
        {"AutoPossessPlayer", "int32", hv::PropertyKind::Integer, true, hv::MemberAccess::Public},
    };
    for (const FExpected& Each : Expected)
    {
        const hv::PropertyInfo* Property = Racer->FindProperty(Each.Name);
        ASSERT_NE(Property, nullptr) << Each.Name;
        EXPECT_EQ(Property->TypeText(), Each.Type) << Each.Name;
        EXPECT_EQ(Property->Kind(), Each.Kind) << Each.Name;
        EXPECT_EQ(Property->IsEditable(), Each.bEditable) << Each.Name;
        EXPECT_EQ(Property->Access, Each.Access) << Each.Name;
    }

    ASampleRacer Racer2;
    // An empty context offers no objects to look names up in, so the Level reference below cannot
    // resolve Nowhere and the write is refused.
    hv::PropertyContext NoObjects;
    std::string Error;
    EXPECT_TRUE(Racer->FindProperty("Speed")->SetFromJson(&Racer2, 250.5, NoObjects, Error));
    EXPECT_FLOAT_EQ(Racer2.Speed, 250.5f);
    EXPECT_FALSE(Racer->FindProperty("Speed")->SetFromJson(&Racer2, "fast", NoObjects, Error));
    EXPECT_FALSE(Racer->FindProperty("Secret")->SetFromJson(&Racer2, 1.5, NoObjects, Error)) << "an integer takes no fraction";
    EXPECT_FALSE(Racer->FindProperty("Level")->SetFromJson(&Racer2, "Nowhere", NoObjects, Error));
    // Secret still reads 7 after the refused 1.5, so the number was neither rounded nor cut to
    // fit.
    EXPECT_EQ(Racer->FindProperty("Secret")->GetAsJson(&Racer2), 7);
    // An object reference is given as the object's name, not as its contents.
    EXPECT_EQ(Racer->FindProperty("Camera")->GetAsJson(&Racer2), "Camera");
}

TEST_F(ClassRegistry, FunctionsKeepKindParametersAndIgnoreCaseOnLookup)
{
    const hv::ClassInfo* Racer = ASampleRacer::StaticClass();
    const hv::FunctionInfo* Later = Racer->FindFunction("LATER");
    ASSERT_NE(Later, nullptr);
    // The lookup ignores case, but the description keeps the spelling it was registered with.
    EXPECT_EQ(Later->Name, "later");
    EXPECT_EQ(Later->Kind, hv::FunctionKind::Exec);
    ASSERT_EQ(Later->Parameters.size(), 2u);
    EXPECT_EQ(Later->Parameters[0].Name, "Seconds");
    // Only the parameter names were given at registration; the types are those of the C++
    // signature.
    EXPECT_EQ(Later->Parameters[0].TypeText, "float");
    EXPECT_EQ(Later->Parameters[1].Name, "Command");
    EXPECT_EQ(Later->Parameters[1].TypeText, "string");

    const hv::FunctionInfo* Getter = Racer->FindFunction("GetDistance");
    ASSERT_NE(Getter, nullptr);
    EXPECT_EQ(Getter->Kind, hv::FunctionKind::Getter);
    EXPECT_TRUE(Getter->bConst);
    EXPECT_EQ(Getter->ReturnType, "float");
    EXPECT_EQ(Racer->FindFunction("ResetRun")->Kind, hv::FunctionKind::Callable);

    // Console functions, getters and callables share one list in the order of the chain, not
    // grouped by kind.
    std::vector<std::string> Order;
    for (const hv::FunctionInfo& Function : Racer->GetOwnFunctions())
        Order.push_back(Function.Name);
    EXPECT_EQ(Order, (std::vector<std::string>{"speed", "say", "later", "shared", "teleport", "GetDistance", "GetJumpCount", "ResetRun"}));

    ASampleRacer Target;
    // Arguments arrive as text and pass through the real function: 5000 ends up as 2000, a limit
    // that a direct write to the member would not apply.
    Racer->FindFunction("speed")->Invoke(&Target, "5000");
    EXPECT_FLOAT_EQ(Target.Speed, 2000.0f);
    Target.Distance = 12.5f;
    // A getter's result comes back as text; 12.5 has an exact float form, so the comparison can be
    // exact.
    EXPECT_EQ(Racer->FindFunction("GetDistance")->Invoke(&Target, ""), "12.5");
}

TEST_F(ClassRegistry, ConstructionGivesTheClassNameAndOuter)
{
    // Declared before Made and so destroyed after it, because Made keeps a pointer to its outer.
    hv::Object Outer;
    std::unique_ptr<hv::Object> Made = ASampleLevel::StaticClass()->Construct(&Outer, "Level");
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->GetName(), "Level");
    EXPECT_EQ(Made->GetOuter(), &Outer);
    EXPECT_EQ(Made->GetClass(), ASampleLevel::StaticClass());
    EXPECT_TRUE(Made->IsA<hv::Actor>());
    EXPECT_EQ(static_cast<ASampleLevel*>(Made.get())->MapFile, "Maps/test_room.map") << "the constructor set the default";
}

// A struct held in an array by a class, as the game's slot records are.
struct FSlot
{
    // Returns the same address that FindStruct gives for /Script/SlotTest.Slot once the record is
    // built; the container test compares the two.
    static const hv::StructInfo* StaticStruct() { return &hv::StructStorage<FSlot>::Get(); }
    std::string Mesh;
    float Original = 0.0f;
    // BuildSlots does not register this member, so written JSON leaves it out and JSON that names
    // it is refused.
    int32_t NotReflected = 0;
};

class FSlotHolder : public hv::Actor
{
    // Supplies the StaticClass that the tests call; its description counts as registered only
    // after a builder has named the class.
    HV_CLASS(FSlotHolder, hv::Actor)

public:
    std::vector<FSlot> Slots;
    std::map<std::string, int32_t> Counts;
};

void BuildSlots(hv::PackageBuilder& Package)
{
    // The holder is registered before the struct its array contains, so the array property has to
    // cope with an element type that is described later in the same record.
    Package.Class<FSlotHolder>("SlotHolder").Property("Slots", &FSlotHolder::Slots, hv::EditAnywhere).Property("Counts", &FSlotHolder::Counts, hv::EditAnywhere);
    Package.Struct<FSlot>("Slot").Property("Mesh", &FSlot::Mesh).Property("Original", &FSlot::Original);
}
// Being static, this record exists before main, so the first SetUp builds it along with the sample
// library's.
const hv::CompiledInRecord GSlotRecord(1, "/Script/SlotTest", &BuildSlots);

TEST_F(ClassRegistry, StructsAndContainersReadAndWriteThroughTheirRecords)
{
    const hv::ClassInfo* Holder = FSlotHolder::StaticClass();
    EXPECT_EQ(Holder->FindProperty("Slots")->TypeText(), "array<Slot>");
    EXPECT_EQ(Holder->FindProperty("Counts")->TypeText(), "map<string, int32>");
    EXPECT_EQ(hv::ClassRegistry::Get().FindStruct("/Script/SlotTest.Slot"), FSlot::StaticStruct());

    FSlotHolder Target;
    hv::PropertyContext Context;
    std::string Error;
    // The second element gives no Original, so it keeps the member's default, and the dump below
    // shows 0.0 for it.
    const hv::FZvkJson Slots = hv::FZvkJson::parse(R"([{"Mesh": "Barrel", "Original": 0.5}, {"Mesh": "Sleeve"}])");
    ASSERT_TRUE(Holder->FindProperty("Slots")->SetFromJson(&Target, Slots, Context, Error)) << Error;
    ASSERT_EQ(Target.Slots.size(), 2u);
    EXPECT_EQ(Target.Slots[1].Mesh, "Sleeve");
    EXPECT_FLOAT_EQ(Target.Slots[0].Original, 0.5f);
    EXPECT_EQ(Holder->FindProperty("Slots")->GetAsJson(&Target).dump(), R"([{"Mesh":"Barrel","Original":0.5},{"Mesh":"Sleeve","Original":0.0}])");

    // One unknown member refuses the whole array, and the error names the struct and the member.
    EXPECT_FALSE(Holder->FindProperty("Slots")->SetFromJson(&Target, hv::FZvkJson::parse(R"([{"NotReflected": 1}])"), Context, Error));
    EXPECT_EQ(Error, "Slot has no member NotReflected");
    EXPECT_EQ(Target.Slots.size(), 2u) << "a failed array keeps the old value";
    // Maps can be read but not written through their property: even an empty object is refused.
    EXPECT_FALSE(Holder->FindProperty("Counts")->SetFromJson(&Target, hv::FZvkJson::object(), Context, Error));
    Target.Counts["a"] = 2;
    // A map is written as an array of key and value pairs, not as a JSON object with the keys as
    // members.
    EXPECT_EQ(Holder->FindProperty("Counts")->GetAsJson(&Target).dump(), R"([["a",2]])");
}

// An owner whose reflected values live inside a part of its own, as the
// game's weapon objects live inside their subsystems.
class FTuned : public hv::Actor
{
    HV_CLASS(FTuned, hv::Actor)

public:
    struct FPart
    {
        float Gain = 1.0f;
        std::vector<int32_t> Marks{3, 5};
        // Counts the setter's calls, which lets the test tell a value that was refused from one
        // that was accepted and then limited.
        int32_t Writes = 0;
    };
    // The values lie behind this pointer, where no member pointer of FTuned can reach them, so
    // they need accessors, while Plain can be registered directly.
    std::unique_ptr<FPart> Part = std::make_unique<FPart>();
    float Plain = 0.0f;
};

void AddTunedPart(hv::ClassBuilder<FTuned>& Builder)
{
    // The lambdas take the owner and go through its Part at each call, so they follow the pointer
    // instead of keeping an address. Marks has no setter, which makes it read-only whatever its
    // flags say.
    Builder
        .AccessorProperty(
            "Gain", [](const FTuned& Owner) { return Owner.Part->Gain; },
            [](FTuned& Owner, float Gain) {
                // Limits the value to 0 to 2 and counts the call even when the limit applied, so 9
                // is stored as 2 and still raises Writes.
                Owner.Part->Gain = std::clamp(Gain, 0.0f, 2.0f);
                ++Owner.Part->Writes;
            },
            hv::EditAnywhere)
        .ReadOnlyProperty("Marks", [](const FTuned& Owner) { return Owner.Part->Marks; }, hv::Transient, hv::MemberAccess::Private);
}

void BuildTuned(hv::PackageBuilder& Package)
{
    // Include calls AddTunedPart at this point of the chain, so Gain and Marks come before Plain;
    // moving it behind Property would change the order the test expects.
    Package.Class<FTuned>("Tuned").Include(AddTunedPart).Property("Plain", &FTuned::Plain);
}
const hv::CompiledInRecord GTunedRecord(1, "/Script/AccessorTest", &BuildTuned);

TEST_F(ClassRegistry, AccessorPropertiesReadThroughTheirGetterAndWriteOnlyThroughTheirSetter)
{
    const hv::ClassInfo* Tuned = FTuned::StaticClass();
    EXPECT_EQ(PropertyNames(Tuned), (std::vector<std::string>{"Gain", "Marks", "Plain"})) << "an included group keeps its place in the chain";
    const hv::PropertyInfo* Gain = Tuned->FindProperty("Gain");
    const hv::PropertyInfo* Marks = Tuned->FindProperty("Marks");
    ASSERT_NE(Gain, nullptr);
    ASSERT_NE(Marks, nullptr);
    EXPECT_EQ(Gain->TypeText(), "float");
    EXPECT_EQ(Marks->TypeText(), "array<int32>");
    EXPECT_EQ(Marks->Kind(), hv::PropertyKind::Array);
    EXPECT_EQ(Marks->Flags, hv::Transient);
    EXPECT_EQ(Marks->Access, hv::MemberAccess::Private);
    EXPECT_TRUE(Gain->IsWritable());
    EXPECT_FALSE(Marks->IsWritable());
    EXPECT_TRUE(Tuned->FindProperty("Plain")->IsWritable());

    FTuned Target;
    hv::PropertyContext Context;
    std::string Error;
    EXPECT_EQ(Marks->GetAsJson(&Target).dump(), "[3,5]");
    EXPECT_FLOAT_EQ(Gain->GetAsJson(&Target).get<float>(), 1.0f);

    struct FWrite
    {
        const char* Json;
        bool bAccepted;
        float Gain;
        int32_t Writes;
    };
    // The rows run in order on one Target and Writes is a running total: 1.5 brings it to 1, 9 to
    // 2, and the refused string leaves both Gain and the total at 2.
    const FWrite Writes[] = {
        {"1.5", true, 1.5f, 1},
        {"9", true, 2.0f, 2},        // the setter's own rule still holds
        {"\"loud\"", false, 2.0f, 2}, // a wrong value never reaches the setter
    };
    for (const FWrite& Write : Writes)
    {
        EXPECT_EQ(Gain->SetFromJson(&Target, hv::FZvkJson::parse(Write.Json), Context, Error), Write.bAccepted) << Write.Json;
        EXPECT_FLOAT_EQ(Target.Part->Gain, Write.Gain) << Write.Json;
        EXPECT_EQ(Target.Part->Writes, Write.Writes) << Write.Json;
    }

    EXPECT_FALSE(Marks->SetFromJson(&Target, hv::FZvkJson::parse("[1]"), Context, Error));
    EXPECT_EQ(Error, "the property Marks is read-only");
    EXPECT_EQ(Target.Part->Marks, (std::vector<int32_t>{3, 5}));
}

// Faulty records of a package of their own, processed by hand.
class FFaulty : public hv::Object
{
    HV_CLASS(FFaulty, hv::Object)

public:
    // Takes two parameters while BuildFaulty names only one, which is the mismatch the error text
    // reports.
    void Two(int32_t, float) {}
    // Registered as a getter without being const; the error the test expects speaks only of the
    // function two.
    int32_t NotConst() { return 1; }
};

void BuildFaulty(hv::PackageBuilder& Package)
{
    Package.Class<FFaulty>("Faulty").Exec("two", &FFaulty::Two, {"OnlyOne"}).Getter("NotConst", &FFaulty::NotConst);
}

// Registers nothing, so that the shared number is the only thing wrong with the two records that
// use it.
void BuildNothing(hv::PackageBuilder&)
{
}

TEST_F(ClassRegistry, FaultyRecordsAreReportedAndTheRestStillBuilt)
{
    std::string Error;
    {
        // SetUp has already built the static records, so this call to ProcessRecords has only the
        // new one to deal with.
        const hv::CompiledInRecord Faulty(1, "/Script/FaultyTest", &BuildFaulty);
        EXPECT_FALSE(hv::ClassRegistry::Get().ProcessRecords(Error));
        EXPECT_EQ(Error, "The function two of Faulty names 1 parameters but takes 2.");
        // A faulty function does not cost the class its registration.
        EXPECT_TRUE(FFaulty::StaticClass()->IsRegistered());
    }
    {
        // The number 7 is no fault in itself, and gaps are not reported; the error comes from the
        // same package using it twice.
        const hv::CompiledInRecord First(7, "/Script/DuplicateTest", &BuildNothing);
        const hv::CompiledInRecord Second(7, "/Script/DuplicateTest", &BuildNothing);
        EXPECT_FALSE(hv::ClassRegistry::Get().ProcessRecords(Error));
        EXPECT_EQ(Error, "Two registration records of /Script/DuplicateTest carry the number 7.");
    }
    // The faults are not reported again either: this call succeeds although both calls before it
    // failed.
    EXPECT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << "records are built once";
}
}
