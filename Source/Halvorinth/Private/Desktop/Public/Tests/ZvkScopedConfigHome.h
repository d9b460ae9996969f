#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points XDG_CONFIG_HOME at a folder for one scope, so that a test sees the
// desktop settings it wrote and not the machine's.
class FZvkScopedConfigHome
{
public:
    explicit FZvkScopedConfigHome(const std::string& Folder)
    {
        if (const char* Old = std::getenv("XDG_CONFIG_HOME"))
            Previous = Old;
        setenv("XDG_CONFIG_HOME", Folder.c_str(), 1);
    }
    ~FZvkScopedConfigHome() { Previous ? setenv("XDG_CONFIG_HOME", Previous->c_str(), 1) : unsetenv("XDG_CONFIG_HOME"); }
    FZvkScopedConfigHome(const FZvkScopedConfigHome&) = delete;
    FZvkScopedConfigHome& operator=(const FZvkScopedConfigHome&) = delete;

private:
    std::optional<std::string> Previous;
};
