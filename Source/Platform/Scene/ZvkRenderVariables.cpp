/*
 * Reads and writes the anti-aliasing choice through the console variable r.AntiAliasingMethod, so
 * code and console share one value. Getter and setter both go through AntiAliasingVariable, which
 * finds or registers the variable on first use and keeps the pointer.
 */
#include "Platform/Public/World/ZvkRenderVariables.h"

#include "Platform/Public/Services/ZvkConsoleManager.h"

#include <charconv>
#include <string_view>

namespace hv
{
namespace
{
// An existing variable is looked for first, so its current value is kept and not replaced by the
// default 0.
ConsoleVariable* AntiAliasingVariable()
{
    static ConsoleVariable* const Variable = [] {
        ConsoleManager& Manager = ConsoleManager::Get();
        if (ConsoleVariable* Existing = Manager.FindVariable("r.AntiAliasingMethod"))
            return Existing;
        return Manager.RegisterVariable("r.AntiAliasingMethod", 0, "0: edges as drawn, 1: edges smoothed by a pass over the picture");
    }();
    return Variable;
}
}

AntiAliasingMethod GetAntiAliasingMethod()
{
    const ConsoleVariable* Variable = AntiAliasingVariable();
    // Only 1 selects the smoothing pass; 0, 2, a negative number or a missing variable all give
    // None.
    return Variable && Variable->GetInt() == 1 ? AntiAliasingMethod::PostProcess : AntiAliasingMethod::None;
}

void SetAntiAliasingMethod(AntiAliasingMethod Method)
{
    ConsoleVariable* Variable = AntiAliasingVariable();
    if (!Variable)
        return;
    // Set every frame: written only when one of the three forms the value
    // takes (number, float, text) would change, so no text is made for
    // nothing.
    const int32_t Value = static_cast<int32_t>(Method);
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room. No terminator is written, hence the explicit length below.
    char Text[12];
    const char* const End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    // The text is compared too: if it read "1.0", both numbers would equal 1 but the text would
    // not, and Set would still run.
    if (Variable->GetInt() == Value && Variable->GetFloat() == static_cast<float>(Value) &&
        Variable->GetString() == std::string_view(Text, static_cast<size_t>(End - Text)))
        return;
    Variable->Set(Value);
}
}
