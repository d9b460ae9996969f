#include "Platform/Public/Services/ZvkFileMove.h"

#include "Platform/Public/Services/ZvkFileFaults.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace hv
{
namespace
{
void FlushFolderOf(const std::string& Path)
{
    const size_t Slash = Path.find_last_of('/');
    const std::string Folder = Slash == std::string::npos ? "." : Slash == 0 ? "/" : Path.substr(0, Slash);
    const int Descriptor = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Descriptor < 0)
        return;
    fsync(Descriptor);
    close(Descriptor);
}

// A hard link fails on an existing name just as the rename would; the
// old name is dropped once the new one stands.
bool LinkThenUnlink(const std::string& From, const std::string& To)
{
    if (link(From.c_str(), To.c_str()) != 0)
        return false;
    if (unlink(From.c_str()) != 0)
    {
        unlink(To.c_str());
        return false;
    }
    return true;
}
}

bool ZvkRenameNoReplace(const std::string& From, const std::string& To)
{
    if (FileFaults::Begin() != FileFaults::EChange::Go)
        return false;
    bool bMoved = renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0;
    if (!bMoved && (errno == EINVAL || errno == ENOSYS))
        bMoved = LinkThenUnlink(From, To);
    if (bMoved)
        FlushFolderOf(To);
    return bMoved;
}
}  // namespace hv
