/*
 * Keeps the list of modules that static registrars fill, starts them in registration order and
 * shuts them down in reverse. Names match whatever their letter case. The project name is kept
 * apart from the list, under its own mutex.
 */
#include "Platform/Public/Objects/ZvkModules.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <mutex>

namespace hv
{
namespace
{
std::mutex GProjectNameMutex;
std::string& ProjectNameStorage()
{
    // Left allocated on purpose, so the name can still be read while other statics are destroyed.
    static std::string* Name = new std::string("Unnamed");
    return *Name;
}
}

ModuleManager& ModuleManager::Get()
{
    // Never destroyed: static registrars unregister during exit.
    static ModuleManager* Manager = new ModuleManager();
    return *Manager;
}

void ModuleManager::RegisterStaticModule(std::string Name, ModuleFactory Factory)
{
    // Registering a name again swaps the factory but keeps the entry's place and a module already
    // loaded from it.
    for (Entry& Existing : Entries)
        if (hv::ZvkEqualsIgnoreCase(Existing.Name, Name))
        {
            Existing.Factory = Factory;
            return;
        }
    Entries.push_back({std::move(Name), Factory, nullptr});
}

void ModuleManager::UnregisterStaticModule(std::string_view Name)
{
    // The entry goes without a call to ShutdownModule, so ShutdownModules has to run before this.
    std::erase_if(Entries, [&](const Entry& Existing) { return hv::ZvkEqualsIgnoreCase(Existing.Name, Name); });
}

// Stops at the first module that cannot be created and leaves the earlier ones running. Loaded
// modules are skipped, so a later call carries on from the failed one.
bool ModuleManager::StartupModules(std::string& OutError)
{
    for (Entry& Module : Entries)
    {
        if (Module.Loaded)
            continue;
        Module.Loaded.reset(Module.Factory ? Module.Factory() : nullptr);
        if (!Module.Loaded)
        {
            OutError = "The module " + Module.Name + " could not be created.";
            return false;
        }
        Module.Loaded->StartupModule();
    }
    return true;
}

void ModuleManager::ShutdownModules()
{
    for (auto Module = Entries.rbegin(); Module != Entries.rend(); ++Module)
        if (Module->Loaded)
        {
            Module->Loaded->ShutdownModule();
            Module->Loaded.reset();
        }
}

// Null means either an unknown name or a module not loaded at present.
ModuleInterface* ModuleManager::GetModule(std::string_view Name) const
{
    for (const Entry& Module : Entries)
        if (hv::ZvkEqualsIgnoreCase(Module.Name, Name))
            return Module.Loaded.get();
    return nullptr;
}

std::vector<std::string> ModuleManager::GetRegisteredNames() const
{
    std::vector<std::string> Names;
    for (const Entry& Module : Entries)
        Names.push_back(Module.Name);
    return Names;
}

StaticModuleRegistrar::StaticModuleRegistrar(std::string InName, ModuleFactory Factory) : Name(std::move(InName))
{
    ModuleManager::Get().RegisterStaticModule(Name, Factory);
}

StaticModuleRegistrar::~StaticModuleRegistrar()
{
    ModuleManager::Get().UnregisterStaticModule(Name);
}

void SetProjectName(std::string Name)
{
    std::lock_guard Guard(GProjectNameMutex);
    ProjectNameStorage() = std::move(Name);
}

std::string GetProjectName()
{
    std::lock_guard Guard(GProjectNameMutex);
    // The copy is made while the lock is held.
    return ProjectNameStorage();
}
}
