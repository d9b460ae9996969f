/*
 * Shows, sets or clears the Quake III folder kept in the console preferences. Without an argument
 * it prints the folder and status; otherwise the argument passes each check in turn before a
 * changed copy of the preferences is committed. Only after a successful commit does it report the
 * change and turn to the runtime. The static registrar at the end ties the handler to its word.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Quake3/Public/ZvkContentText.h"
#include "Game/Quake3/Public/ZvkQ3Discovery.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdlib>

// The console's q3folder word: the Quake III folder typed in the console,
// where another platform would show a folder picker.

namespace
{
std::string CommandLineFolder()
{
    std::string Folder;
    return hv::FZvkCommandLine::Value("ZvkQuake3Dir", Folder) ? Folder : std::string();
}

// A leading "~/" is the home folder, as a shell would read it.
std::string ExpandHome(const std::string& Folder)
{
    const char* Home = std::getenv("HOME");
    // substr(1) keeps the slash: with HOME as /home/you, "~/q3" becomes "/home/you/q3". A form
    // such as "~you/q3" stays as typed and then fails the full path test.
    if (Folder.starts_with("~/") && Home && *Home)
        return std::string(Home) + Folder.substr(1);
    return Folder;
}

void RunQ3Folder(FZvkConsole& Console, const FZvkConsoleCall& Call)
{
    const std::string Given = ZvkTrimBlanks(Call.Rest);
    const std::string Override = CommandLineFolder();
    if (Given.empty())
    {
        const std::string& Chosen = Console.GetConsolePreferences().q3Install;
        if (!Override.empty())
            Console.ConsolePrint("Quake III folder: " + Override + " (given with -ZvkQuake3Dir=).");
        else
            Console.ConsolePrint(Chosen.empty() ? std::string("Quake III folder: none chosen.") : "Quake III folder: " + Chosen + ".");
        return Console.ConsolePrint("Status: " + ZvkGetQ3AssetStatus());
    }
    // Clearing is stored as an empty folder, so the three folder checks below are skipped for it.
    const bool bClear = hv::ZvkEqualsIgnoreCase(Given, "none");
    const std::string Folder = bClear ? std::string() : ExpandHome(Given);
    if (!bClear && !Folder.starts_with("/"))
        return Console.ConsolePrint("Give the Quake III folder as a full path, such as /home/you/quake3.");
    if (!bClear && !hv::ZvkDirectoryExists(Folder))
        return Console.ConsolePrint("There is no folder at " + Folder + ".");
    if (!bClear && !ZvkIsQ3Install(Folder))
        return Console.ConsolePrint(Folder + " holds no baseq3/pak0.pk3: it is not a Quake III folder.");
    if (Console.RefusedForPendingChanges())
        return;
    // The change is made on a copy, so the preferences in use are not edited before the commit
    // accepts them.
    FZvkPreferences Copy = Console.GetConsolePreferences();
    Copy.q3Install = Folder;
    if (!Console.CommitConsolePreferences(Copy))
        return;
    Console.ConsolePrint(
        bClear ? std::string("Quake III folder cleared: the game's own Q3Assets folders and the installations found are used.")
               : "Quake III folder set to " + Folder + ".");
    // The command line folder rules this session, so the choice is saved but the runtime is not
    // called with it.
    if (!Override.empty())
        return Console.ConsolePrint("-ZvkQuake3Dir= names " + Override +
                                    " for this session; the folder set here is used from the next start.");
    // Comes before the status line, so that a status set during this call is the one printed.
    ZvkQ3RuntimeGetOrCreate(Copy);
    Console.ConsolePrint("Status: " + ZvkGetQ3AssetStatus());
}

const FZvkConsoleHandlerRegistrar Q3FolderWord("q3folder", &RunQ3Folder);
}
