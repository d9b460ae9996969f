/*
 * Keeps a list of callbacks and runs them in the order they were added, dropping each one that
 * returns false. Callbacks may add or remove owners during a tick, so removal then only empties an
 * entry, and the list is compacted once the loop is done.
 */
#include "Platform/App/ZvkFrameTicker.h"

#include <algorithm>

namespace hv
{
FrameTicker::Handle FrameTicker::Add(std::function<bool(float)> Function)
{
    Owners.push_back({++LastId, std::make_shared<std::function<bool(float)>>(std::move(Function))});
    return LastId;
}

void FrameTicker::Remove(Handle Id)
{
    for (Owner& Each : Owners)
        if (Each.Id == Id)
            Each.Function.reset();
    // While ticking, the loop's places stay; the gap goes after the tick.
    if (!bTicking)
        std::erase_if(Owners, [](const Owner& Each) { return !Each.Function; });
}

bool FrameTicker::IsRegistered(Handle Id) const
{
    return std::any_of(Owners.begin(), Owners.end(), [Id](const Owner& Each) { return Each.Id == Id && Each.Function; });
}

size_t FrameTicker::GetCount() const
{
    return static_cast<size_t>(std::count_if(Owners.begin(), Owners.end(), [](const Owner& Each) { return Each.Function != nullptr; }));
}

void FrameTicker::Tick(float DeltaSeconds)
{
    if (bTicking)
        return;
    bTicking = true;
    // Owners added during the tick wait for the next one.
    const size_t Count = Owners.size();
    for (size_t Index = 0; Index < Count; ++Index)
    {
        // The copied pointer keeps the callable alive if it removes itself, and the entry is
        // looked up by index again afterwards because an Add during the call may move the vector's
        // storage.
        const std::shared_ptr<std::function<bool(float)>> Function = Owners[Index].Function;
        if (Function && !(*Function)(DeltaSeconds))
            Owners[Index].Function.reset();
    }
    bTicking = false;
    std::erase_if(Owners, [](const Owner& Each) { return !Each.Function; });
}

FrameTicker& FrameTicker::Get()
{
    static FrameTicker Process;
    return Process;
}
}
