/*
 * Builds the sentences a player reads about an update: the version in use, the size of the
 * download, and the note for a server that needs a newer build. Server names and versions are
 * cleaned before use, and a general wording stands in when nothing of them is left.
 */
#include "Game/Desktop/Public/ZvkUpdateLayer.h"

#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

namespace
{
constexpr int64_t Mebibyte = 1048576;
constexpr size_t ServerNameCharacters = 40;
constexpr int VersionCharacters = 40;

// Without control characters and colour marks, trimmed and cut short:
// whatever a server calls itself.
std::string ShownServerName(const std::string& Name)
{
    std::string Kept;
    for (char Each : Name)
        if (static_cast<unsigned char>(Each) >= 0x20 && Each != 0x7f && Each != '^')
            Kept += Each;
    const size_t First = Kept.find_first_not_of(' ');
    if (First == std::string::npos)
        return {};
    Kept = Kept.substr(First, Kept.find_last_not_of(' ') - First + 1);
    // The last entry is taken as the end of the text, so the character count is the size less one.
    // Cutting at Starts[40] keeps 40 characters and splits none.
    const std::vector<size_t> Starts = hv::CodePointStarts(Kept);
    return Starts.size() - 1 > ServerNameCharacters ? Kept.substr(0, Starts[ServerNameCharacters]) : Kept;
}
}

std::string ZvkShownVersion(const std::string& Version)
{
    return ZvkCleanFieldText(Version, VersionCharacters);
}

std::string ZvkUpdateSizeLine(const std::string& InstalledVersion, int64_t DownloadBytes)
{
    const std::string Installed = ZvkShownVersion(InstalledVersion);
    std::string Line = "You have " + (Installed.empty() ? std::string("an older version") : Installed);
    // Half a mebibyte is added to round to the nearest: 1572864 bytes read as 2 MB. A smaller
    // download still reads 1 MB, and zero or less leaves the size out.
    if (DownloadBytes > Mebibyte - 1)
        Line += " \xC2\xB7 " + std::to_string((DownloadBytes + Mebibyte / 2) / Mebibyte) + " MB";
    else if (DownloadBytes > 0)
        Line += " \xC2\xB7 1 MB";
    return Line;
}

std::string ZvkFormatUpdateRequiredNote(const std::string& ServerName, const std::string& RequiredVersion, const std::string& InstalledVersion,
                                        const std::string& RestartText)
{
    const std::string Server = ShownServerName(ServerName);
    std::string Note = Server.empty() ? std::string("This server") : Server;
    const std::string Required = ZvkShownVersion(RequiredVersion);
    const std::string Installed = ZvkShownVersion(InstalledVersion);
    Note += Required.empty() ? " needs a newer Halvorinth" : " needs Halvorinth " + Required;
    Note += Installed.empty() ? std::string(".") : "; you have " + Installed + ".";
    Note += RestartText.empty() ? " Restart & update closes the game and updates it. Your settings, maps and records stay." : " " + RestartText;
    return Note;
}
