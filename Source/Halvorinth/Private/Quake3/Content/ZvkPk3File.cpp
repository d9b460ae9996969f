/*
 * Opens a regular file once and serves byte ranges from it, holding each read to the size taken at
 * opening.
 */
#include "Game/Quake3/Content/ZvkPk3File.h"

#include <sys/stat.h>

FZvkPk3File::FZvkPk3File(const std::string& Path)
{
    Handle = std::fopen(Path.c_str(), "rb");
    if (!Handle)
        return;
    struct stat Info{};
    // On Linux fopen can open a folder for reading, so the type is checked as well.
    if (fstat(fileno(Handle), &Info) != 0 || !S_ISREG(Info.st_mode))
    {
        std::fclose(Handle);
        Handle = nullptr;
        return;
    }
    FileSize = static_cast<int64_t>(Info.st_size);
}

FZvkPk3File::~FZvkPk3File()
{
    if (Handle)
        std::fclose(Handle);
}

bool FZvkPk3File::ReadRange(int64_t Offset, int64_t Length, std::vector<uint8_t>& OutBytes)
{
    OutBytes.clear();
    // Comparing with FileSize - Offset avoids a sum that a huge Length could overflow.
    if (!Handle || Offset < 0 || Length < 0 || Offset > FileSize || Length > FileSize - Offset)
        return false;
    if (fseeko(Handle, static_cast<off_t>(Offset), SEEK_SET) != 0)
        return false;
    OutBytes.resize(static_cast<size_t>(Length));
    if (Length > 0 && std::fread(OutBytes.data(), 1, OutBytes.size(), Handle) != OutBytes.size())
    {
        OutBytes.clear();
        return false;
    }
    return true;
}
