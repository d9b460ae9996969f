#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// A module linked into the program; the engine starts the registered ones
// before any map loads and shuts them down in reverse order at exit.
class ModuleInterface
{
public:
    virtual ~ModuleInterface() = default;
    virtual void StartupModule() {}
    virtual void PreUnloadCallback() {}
    virtual void PostLoadCallback() {}
    virtual void ShutdownModule() {}
    virtual bool SupportsDynamicReloading() const { return true; }
    virtual bool SupportsAutomaticShutdown() const { return true; }
    virtual bool IsGameModule() const { return false; }
};

using ModuleFactory = ModuleInterface* (*)();

class ModuleManager
{
public:
    static ModuleManager& Get();

    void RegisterStaticModule(std::string Name, ModuleFactory Factory);
    void UnregisterStaticModule(std::string_view Name);
    // Creates and starts every registered module not yet loaded, in
    // registration order. False with a sentence when a factory fails.
    bool StartupModules(std::string& OutError);
    void ShutdownModules();
    ModuleInterface* GetModule(std::string_view Name) const;
    bool IsModuleLoaded(std::string_view Name) const { return GetModule(Name) != nullptr; }
    std::vector<std::string> GetRegisteredNames() const;

private:
    ModuleManager() = default;
    struct Entry
    {
        std::string Name;
        ModuleFactory Factory = nullptr;
        std::unique_ptr<ModuleInterface> Loaded;
    };
    std::vector<Entry> Entries;
};

// A static registrar of a module linked into the program.
class StaticModuleRegistrar
{
public:
    StaticModuleRegistrar(std::string InName, ModuleFactory Factory);
    ~StaticModuleRegistrar();
    StaticModuleRegistrar(const StaticModuleRegistrar&) = delete;
    StaticModuleRegistrar& operator=(const StaticModuleRegistrar&) = delete;

private:
    std::string Name;
};

// The name the engine shows and stores the project under; "Unnamed" until
// the game sets its own.
void SetProjectName(std::string Name);
std::string GetProjectName();
}
