/*
 * Exercises the process-wide console registry through holders that register a name when
 * constructed and take it out when destroyed. Lines of text go in through Execute, which either
 * runs a command's handler or reads or sets a variable, and the results are checked through the
 * holder, the found variable and the output string. The registry is shared by the tests, so the
 * names made here start with "test." and live in local holders. The last test instead works on a
 * variable that exists outside it, and leaves it at None.
 */
#include "Platform/Public/Services/ZvkConsoleManager.h"
#include "Platform/Public/World/ZvkRenderVariables.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace
{
hv::ConsoleManager& Manager()
{
    return hv::ConsoleManager::Get();
}

TEST(ConsoleManager, StaticObjectsRegisterInOrderAndUnregisterWhenGone)
{
    // Declared outside the inner scope because the command's handler writes to it by reference, so
    // it has to outlive Cue.
    std::vector<std::string> Heard;
    {
        hv::AutoConsoleVariable<float> Scale("test.Scale", 0.34f, "Mesh scale.");
        hv::AutoConsoleVariable<int32_t> Deck("test.Deck", 1, "Deck on or off.", hv::ConsoleCheat);
        hv::AutoConsoleVariable<std::string> Name("test.Name", std::string("relay"), "A name.");
        hv::AutoConsoleCommand Cue("test.cue", "Cue: test.cue [delay] [hold].",
                                   [&](const std::vector<std::string>& Words, hv::World*) {
                                       Heard = Words;
                                   });
        ASSERT_TRUE(Scale.IsRegistered() && Deck.IsRegistered() && Name.IsRegistered() && Cue.IsRegistered());

        std::vector<std::string> Ours;
        // The registry can hold variables from elsewhere in the program, so only the "test." names
        // are compared. rfind with position 0 matches at the start of the name and nowhere else.
        for (const std::string& Each : Manager().GetVariableNames())
            if (Each.rfind("test.", 0) == 0)
                Ours.push_back(Each);
        // The order is that of registration, not of the alphabet: Deck would otherwise come before
        // Scale. test.cue is absent because it is a command.
        EXPECT_EQ(Ours, (std::vector<std::string>{"test.Scale", "test.Deck", "test.Name"}));

        // Lookup ignores case, so the upper-case spelling finds test.Scale.
        hv::ConsoleVariable* Found = Manager().FindVariable("TEST.SCALE");
        ASSERT_NE(Found, nullptr);
        EXPECT_EQ(Found->GetHelp(), "Mesh scale.");
        EXPECT_FLOAT_EQ(Scale.GetValueOnGameThread(), 0.34f);
        // The default is written in its short form, not as the longer decimal expansion of the
        // float nearest to 0.34.
        EXPECT_EQ(Found->GetDefaultText(), "0.34");
        EXPECT_TRUE(Manager().FindVariable("test.Deck")->HasFlags(hv::ConsoleCheat));

        // Variables and commands share one set of names. The later holder stays unregistered and
        // the command keeps the name, as the Execute calls below show.
        hv::AutoConsoleVariable<int32_t> Clash("test.cue", 5, "Takes a command's name.");
        EXPECT_FALSE(Clash.IsRegistered());

        std::string Output;
        // The handler gets the words after the command's name. Quotes keep "9 s" together as one
        // word and are themselves removed.
        EXPECT_TRUE(Manager().Execute("test.cue 2 \"9 s\"", nullptr, Output));
        EXPECT_EQ(Heard, (std::vector<std::string>{"2", "9 s"}));
        // Without arguments the handler still runs, with an empty list that replaces the two words
        // heard before.
        EXPECT_TRUE(Manager().Execute("test.cue", nullptr, Output));
        EXPECT_TRUE(Heard.empty());
    }
    // The holders are gone at the closing brace, and their names with them. Execute then returns
    // false, as the line names neither a variable nor a command.
    EXPECT_EQ(Manager().FindVariable("test.Scale"), nullptr);
    EXPECT_EQ(Manager().FindCommand("test.cue"), nullptr);
    std::string Output;
    EXPECT_FALSE(Manager().Execute("test.Scale 1", nullptr, Output));
}

TEST(ConsoleManager, VariablesAreReadAndSetFromText)
{
    hv::AutoConsoleVariable<float> Time("test.Time", -1.0f, "Clock.");
    hv::AutoConsoleVariable<int32_t> Trial("test.Trial", 1, "Trial.");
    hv::AutoConsoleVariable<int32_t> Cheat("test.Cheat", 1, "Cheat.", hv::ConsoleCheat);
    hv::AutoConsoleVariable<std::string> Label("test.Label", std::string("a"), "Label.");
    std::string Output;

    // A line to execute and the exact output it must leave behind.
    struct FCase
    {
        const char* Line;
        const char* Output;
    };
    // The cases run in order and build on each other: a name alone queries, a name with text sets.
    // The reply uses the registered spelling, so "test.time" answers as test.Time. An integer
    // variable keeps the leading whole number, so "7abc" gives 7 and "2.9" gives 2. A string takes
    // the rest of the line without its trailing blank.
    const FCase Cases[] = {
        {"test.Time", "test.Time = \"-1\""},
        {"test.Time 12.5", ""},
        {"test.time", "test.Time = \"12.5\""},
        {"test.Trial 7abc", ""},
        {"test.Trial", "test.Trial = \"7\""},
        {"test.Trial 2.9", ""},
        {"test.Trial", "test.Trial = \"2\""},
        {"test.Label two words ", ""},
        {"test.Label", "test.Label = \"two words\""},
    };
    // Output is reused from case to case, so an expected empty string also proves that a set
    // clears the reply of the query before it.
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(Manager().Execute(Case.Line, nullptr, Output)) << Case.Line;
        EXPECT_EQ(Output, Case.Output) << Case.Line;
    }
    EXPECT_FLOAT_EQ(Time.GetValueOnGameThread(), 12.5f);
    EXPECT_EQ(Trial.GetValueOnGameThread(), 2);

    // Execute returns true even when the cheat is refused, because the name was recognised; the
    // refusal shows in the output and in the value staying 1. The switch belongs to the manager
    // and outlasts this test, so it is left on.
    Manager().SetCheatsAllowed(false);
    EXPECT_TRUE(Manager().Execute("test.Cheat 0", nullptr, Output));
    EXPECT_EQ(Output, "The console variable test.Cheat is a cheat and cheats are off.");
    EXPECT_EQ(Cheat.GetValueOnGameThread(), 1);
    Manager().SetCheatsAllowed(true);
    EXPECT_TRUE(Manager().Execute("test.Cheat 0", nullptr, Output));
    EXPECT_EQ(Cheat.GetValueOnGameThread(), 0);

    // The default is the value given at registration, -1, and not the 12.5 set from text above.
    Time->ResetToDefault();
    EXPECT_FLOAT_EQ(Time.GetValueOnGameThread(), -1.0f);
}

TEST(ConsoleManager, AHolderOutlivingAManualUnregisterStillReads)
{
    // An optional lets the test choose the moment the holder is destroyed.
    std::optional<hv::AutoConsoleVariable<int32_t>> Holder;
    Holder.emplace("test.Kept", 3, "Kept.");
    // Unregistering takes the name out of the registry, but the variable must stay alive for as
    // long as the holder can read it.
    Manager().Unregister("test.Kept");
    EXPECT_EQ(Manager().FindVariable("test.Kept"), nullptr);
    EXPECT_EQ(Holder->GetValueOnGameThread(), 3);
    // Destroying the holder after its name has already gone must do no harm, and the name must
    // then be free for a new variable.
    Holder.reset();
    hv::AutoConsoleVariable<int32_t> Again("test.Kept", 4, "Again.");
    EXPECT_TRUE(Again.IsRegistered());
}

TEST(ConsoleManager, TheAntiAliasingMethodIsWrittenInAllThreeFormsFromAnyEarlierValue)
{
    // Set every frame, it skips the write when nothing would change: each
    // earlier value differs from the method's in at least one form.
    hv::SetAntiAliasingMethod(hv::AntiAliasingMethod::None);
    hv::ConsoleVariable* Variable = Manager().FindVariable("r.AntiAliasingMethod");
    ASSERT_NE(Variable, nullptr);
    // Before puts the variable into an earlier state; the other fields give the method to set and
    // the integer, float and text it must then read as.
    struct FCase
    {
        std::function<void()> Before;
        hv::AntiAliasingMethod Method;
        int32_t Int;
        float Float;
        const char* Text;
    };
    // Comparing a single form would miss some of these states: "01" reads as the number 1 but its
    // text is not "1", and 0.25 cut to an integer is already 0.
    const std::vector<FCase> Cases = {
        {[&] { Variable->Set(0); }, hv::AntiAliasingMethod::PostProcess, 1, 1.0f, "1"},
        {[&] { Variable->Set(1); }, hv::AntiAliasingMethod::PostProcess, 1, 1.0f, "1"},
        {[&] { Variable->Set(1.5f); }, hv::AntiAliasingMethod::PostProcess, 1, 1.0f, "1"},
        {[&] { Variable->Set(std::string_view("01")); }, hv::AntiAliasingMethod::PostProcess, 1, 1.0f, "1"},
        {[&] { std::string Error; Variable->SetFromText("1.0", Error); }, hv::AntiAliasingMethod::PostProcess, 1, 1.0f, "1"},
        {[&] { Variable->Set(0.25f); }, hv::AntiAliasingMethod::None, 0, 0.0f, "0"},
        {[&] { Variable->Set(std::string_view("0x0")); }, hv::AntiAliasingMethod::None, 0, 0.0f, "0"},
        {[&] { Variable->Set(1); }, hv::AntiAliasingMethod::None, 0, 0.0f, "0"},
        {[&] { Variable->Set(0); }, hv::AntiAliasingMethod::None, 0, 0.0f, "0"},
    };
    for (size_t Index = 0; Index < Cases.size(); ++Index)
    {
        Cases[Index].Before();
        hv::SetAntiAliasingMethod(Cases[Index].Method);
        EXPECT_EQ(Variable->GetInt(), Cases[Index].Int) << Index;
        // Exact comparison is fine here, since 0 and 1 have exact float values.
        EXPECT_EQ(Variable->GetFloat(), Cases[Index].Float) << Index;
        EXPECT_EQ(Variable->GetString(), Cases[Index].Text) << Index;
        EXPECT_EQ(hv::GetAntiAliasingMethod(), Cases[Index].Method) << Index;
    }
    // The variable outlives this test, so it goes back to None for whatever runs next.
    hv::SetAntiAliasingMethod(hv::AntiAliasingMethod::None);
}
}
