/*
 * Checks how commandlets are found by name, run and given their arguments. Two are set up at
 * namespace scope, before the tests start: a plain function registered under a name, which leaves
 * its arguments in a shared vector, and a class in a compiled-in package. The tests run them
 * through ZvkRunCommandlet, which tells by its result whether a name was found and hands back exit
 * code and error text through references. The name, value and switch helpers are tried on argument
 * lists.
 */
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Objects/ZvkCommandlets.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::string> GSeen;

// Copies the arguments out for the test to compare. The code returned differs from the zero the
// callers start with, so a run that did not happen cannot pass for one.
int EchoCommandlet(const std::vector<std::string>& Arguments)
{
    GSeen = Arguments;
    return 7;
}

const FZvkCommandletRegistrar RegisterEcho("ZvkEchoCommandlet", &EchoCommandlet);

// A commandlet of the class registry; each run gets an object of its own.
class UCountCommandlet : public hv::Commandlet
{
    HV_CLASS(UCountCommandlet, hv::Commandlet)

public:
    int Main(const std::vector<std::string>& Arguments) override
    {
        // Two arguments on a fresh object give 2 + 1 * 10 = 12. An object used a second time would
        // give 22, which is how the test tells them apart.
        ++Runs;
        return static_cast<int>(Arguments.size()) + Runs * 10;
    }
    int Runs = 0;
};

const hv::CompiledInRecord GCountRecord(1, "/Script/CommandletTest", [](hv::PackageBuilder& Builder) {
    Builder.Class<UCountCommandlet>("CountCommandlet");
});
}

TEST(ZvkCommandletsTest, ACommandletClassRunsUnderItsNameAsAFreshObjectEachTime)
{
    struct FCase
    {
        const char* Name;
        bool bFound;
        int Exit;
    };
    // The exit code counts the arguments, plus ten for a first run of the object.
    const FCase Cases[] = {
        {"Count", true, 12}, {"countcommandlet", true, 12}, {"CountCommandlet", true, 12}, {"Commandlet", false, 0}, {"Counter", false, 0},
    };
    // The suffix may be left off and case does not count, but a name must match in full: "Counter"
    // finds nothing, and neither does the base class's own name. A name not found leaves Exit at 0
    // and fills Error.
    for (const FCase& Case : Cases)
    {
        int Exit = 0;
        std::string Error;
        EXPECT_EQ(ZvkRunCommandlet(Case.Name, {"-run=Count", "-Apply"}, Exit, Error), Case.bFound) << Case.Name;
        EXPECT_EQ(Exit, Case.Exit) << Case.Name;
        EXPECT_EQ(Error.empty(), Case.bFound) << Case.Name;
    }
    EXPECT_TRUE(hv::Commandlet::StaticClass()->HasFlags(hv::ClassTransient)) << "a commandlet is never saved";
    EXPECT_TRUE(UCountCommandlet::StaticClass()->IsChildOf(hv::Commandlet::StaticClass()));
}

TEST(ZvkCommandletsTest, ANamedCommandletRunsWithTheArgumentsAndGivesItsExitCode)
{
    const std::vector<std::string> Arguments = {"-run=ZvkEcho", "Profile=\"/a b\"", "-Apply"};
    std::string Name;
    ASSERT_TRUE(ZvkCommandletName(Arguments, Name));
    EXPECT_EQ(Name, "ZvkEcho");
    for (const char* Spelling : {"ZvkEcho", "zvkecho", "ZvkEchoCommandlet"})
    {
        int Exit = 0;
        std::string Error;
        // Emptied for each spelling, so that arguments left by the run before cannot satisfy the
        // comparison.
        GSeen.clear();
        ASSERT_TRUE(ZvkRunCommandlet(Spelling, Arguments, Exit, Error)) << Spelling;
        EXPECT_EQ(Exit, 7);
        EXPECT_EQ(GSeen, Arguments);
    }
    int Exit = 0;
    std::string Error;
    EXPECT_FALSE(ZvkRunCommandlet("Nothing", Arguments, Exit, Error));
    EXPECT_EQ(Error, "There is no commandlet named 'Nothing'.");
    EXPECT_FALSE(ZvkCommandletName({"-nullrhi"}, Name));
}

TEST(ZvkCommandletsTest, ValuesAndSwitchesInTheEnginesParameterSyntax)
{
    // The list mixes both forms: values with and without a dash, one in quotes that are taken off,
    // and "Apply=no", which must not undo the switch "-Apply". Names are asked for in another case
    // than given.
    const std::vector<std::string> Arguments = {"-run=X", "Profile=\"/a b\"", "-Demos=/d", "report=/r.json", "-Apply", "Apply=no"};
    struct FCase
    {
        const char* Name;
        bool bFound;
        const char* Value;
    };
    for (const FCase& Case : {FCase{"Profile", true, "/a b"}, FCase{"Demos", true, "/d"}, FCase{"Report", true, "/r.json"}, FCase{"OwnerHash", false, ""}})
    {
        std::string Value;
        EXPECT_EQ(ZvkCommandletValue(Arguments, Case.Name, Value), Case.bFound) << Case.Name;
        EXPECT_EQ(Value, Case.Value) << Case.Name;
    }
    EXPECT_TRUE(ZvkCommandletSwitch(Arguments, "apply"));
    EXPECT_FALSE(ZvkCommandletSwitch(Arguments, "Profile"));
    EXPECT_FALSE(ZvkCommandletSwitch({"Apply"}, "Apply")) << "a switch carries its dash";
}
