#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace hv
{
// A shared library opened the first time one of its functions is wanted
// rather than when the program starts, so that a run that never calls it
// never maps it and the libraries it pulls in. Every function is resolved
// at that first use; later calls only read the table.
class FZvkLibraryOnUse
{
public:
    // Soname: the versioned name to open ("libcurl.so.4"); Purpose names
    // the library for the player ("The HTTP library"). The names stay
    // referenced, not copied, and index the table of Function.
    FZvkLibraryOnUse(const char* Soname, const char* Purpose, std::span<const char* const> FunctionNames);
    FZvkLibraryOnUse(const FZvkLibraryOnUse&) = delete;
    FZvkLibraryOnUse& operator=(const FZvkLibraryOnUse&) = delete;

    // Opens the library on the first call from any thread; true when it
    // opened and has every function.
    bool Load();
    // True once a Load has succeeded, without trying one.
    bool IsLoaded() const { return bLoaded.load(std::memory_order_acquire); }
    // The function at the index of its name; only after a successful Load.
    void* Function(size_t Index) const { return Functions[Index]; }
    // Why Load failed, as a sentence; empty before a Load or after success.
    const std::string& Error() const { return LoadError; }

private:
    void Open();

    const char* Soname;
    const char* Purpose;
    std::span<const char* const> FunctionNames;
    std::once_flag Once;
    std::vector<void*> Functions;
    std::string LoadError;
    std::atomic<bool> bLoaded = false;
};

// The function at Index, typed as the library's header declares it
// (decltype of its address, which names the function without referring to
// it); null when the library cannot be loaded.
template <typename FunctionType>
FunctionType ZvkFunctionOnUse(FZvkLibraryOnUse& Library, size_t Index)
{
    return Library.IsLoaded() || Library.Load() ? reinterpret_cast<FunctionType>(Library.Function(Index)) : nullptr;
}
}

// A file that defines a library's functions in place of the library lists
// them as X(Return, Name, Parameters, Arguments, Failed), Failed being what
// a call gives when the library cannot be loaded, and has a Library().
#define ZVK_ON_USE_NAME(Return, Name, ...) #Name,
#define ZVK_ON_USE_INDEX(Return, Name, ...) Name##Index,
#define ZVK_ON_USE_DEFINE(Return, Name, Parameters, Arguments, Failed)                                                                     \
    extern "C" Return Name Parameters                                                                                                      \
    {                                                                                                                                      \
        const auto Function = hv::ZvkFunctionOnUse<decltype(&Name)>(Library(), Name##Index);                                               \
        return Function ? Function Arguments : Failed;                                                                                     \
    }
