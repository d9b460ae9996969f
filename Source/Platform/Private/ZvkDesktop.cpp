/*
 * Starts xdg-open on a folder as a child process and returns without waiting for it, so true means
 * only that the program was started, not that a window appeared.
 */
#include "Platform/Public/Services/ZvkDesktop.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace hv
{
bool ZvkShowFolderOnDesktop(const std::string& Folder, std::string& OutError)
{
    // The argument array takes writable char pointers, hence the local copies of both texts.
    std::string Program = "xdg-open";
    std::string Argument = Folder;
    char* Arguments[] = {Program.data(), Argument.data(), nullptr};
    pid_t Opener = 0;
    const int Error = posix_spawnp(&Opener, Program.c_str(), nullptr, nullptr, Arguments, environ);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (Error != 0)
    {
        OutError = Error == ENOENT ? "no file browser could be started (xdg-open is not installed)"
                                   : std::string("no file browser could be started (") + std::strerror(Error) + ")";
        return false;
    }
    // The opener hands the folder on and ends; nobody waits for it but this.
    std::thread([Opener] { waitpid(Opener, nullptr, 0); }).detach();
    return true;
}
}
