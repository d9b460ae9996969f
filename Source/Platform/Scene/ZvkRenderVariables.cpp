#include "Platform/Public/World/ZvkRenderVariables.h"

#include "Platform/Public/Services/ZvkConsoleManager.h"

namespace hv
{
namespace
{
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
    return Variable && Variable->GetInt() == 1 ? AntiAliasingMethod::PostProcess : AntiAliasingMethod::None;
}

void SetAntiAliasingMethod(AntiAliasingMethod Method)
{
    if (ConsoleVariable* Variable = AntiAliasingVariable())
        Variable->Set(static_cast<int32_t>(Method));
}
}
