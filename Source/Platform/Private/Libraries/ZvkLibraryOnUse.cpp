/*
 * Opens a shared library once, on the first Load, and looks up its listed functions in order.
 * Either all addresses are published or none: a missing one closes the library and leaves a
 * message in LoadError. A failure is final, since Open is not run again.
 */
#include "Platform/Public/Services/ZvkLibraryOnUse.h"

#include <dlfcn.h>

namespace hv
{
FZvkLibraryOnUse::FZvkLibraryOnUse(const char* InSoname, const char* InPurpose, std::span<const char* const> InFunctionNames)
    : Soname(InSoname), Purpose(InPurpose), FunctionNames(InFunctionNames)
{
}

bool FZvkLibraryOnUse::Load()
{
    std::call_once(Once, [this] { Open(); });
    // Relaxed is enough here, as call_once already orders Open's writes before this read.
    return bLoaded.load(std::memory_order_relaxed);
}

void FZvkLibraryOnUse::Open()
{
    // Kept open once loaded: its functions stay in use until the process ends.
    void* Handle = dlopen(Soname, RTLD_NOW | RTLD_LOCAL);
    if (!Handle)
    {
        LoadError = std::string(Purpose) + " " + Soname + " could not be loaded: " + dlerror() + ".";
        return;
    }
    std::vector<void*> Found;
    Found.reserve(FunctionNames.size());
    for (const char* Name : FunctionNames)
    {
        void* Address = dlsym(Handle, Name);
        if (!Address)
        {
            LoadError = std::string(Purpose) + " " + Soname + " has no function " + Name + ".";
            dlclose(Handle);
            return;
        }
        Found.push_back(Address);
    }
    Functions = std::move(Found);
    bLoaded.store(true, std::memory_order_release);
}
}
