/*
 * Holds the module's shared names, the records query columns and the thumbnail cache lock, and
 * hands them out by reference through accessors. They are built with this file's statics, so
 * another file's static initialiser must not rely on them.
 */
#include "Game/Pawn/Framework/ZvkModuleStatics.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
const FZvkModuleNames GNames;

const std::vector<std::string> GRecordsQueryColumns = {"rank",     "course",    "player",    "fingerprint", "time",   "date", "style",
                                                       "mods",     "max_speed", "avg_speed", "distance",    "server", "ghost"};

hv::FZvkCriticalSection GThumbnailCacheLock;
}

const FZvkModuleNames& ZvkModuleNames()
{
    return GNames;
}

const std::vector<std::string>& ZvkRecordsQueryColumns()
{
    return GRecordsQueryColumns;
}

bool ZvkIsRecordsQueryColumn(std::string_view Name)
{
    // A linear search is enough for thirteen columns.
    return std::any_of(GRecordsQueryColumns.begin(), GRecordsQueryColumns.end(),
                       [Name](const std::string& Column) { return hv::ZvkEqualsIgnoreCase(Column, Name); });
}

hv::FZvkCriticalSection& ZvkThumbnailCacheLock()
{
    return GThumbnailCacheLock;
}
