/*
 * Builds one table of game files from the PK3 (ZIP) archives of a Quake III folder and from loose
 * files, and answers name lookups against it. Mount picks the game folders, sorts their archives
 * and passes them one by one to OpenArchive, which reads the ZIP directory and records where
 * members lie, not their content. AddLooseFiles lays plain files over that table. Table keys come
 * from ZvkNormalizePk3Path, and FindMember and FindImage pass their argument through it too, so
 * both sides agree on spelling. A later insert replaces an earlier one, so the opening order
 * decides which copy of a name wins.
 */
#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include "Game/Quake3/Content/ZvkPk3File.h"
#include "Game/Quake3/Public/ZvkContentText.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <algorithm>
#include <dirent.h>

namespace
{
constexpr uint32_t EndRecordSignature = 0x06054b50;
constexpr uint32_t DirectoryEntrySignature = 0x02014b50;
constexpr int64_t EndRecordSize = 22;
// The archive comment's length is a 16-bit field, so the record starts at most 65535 + 22 = 65557
// bytes before the end of the file.
constexpr int64_t EndRecordSearchSpan = 65535 + EndRecordSize;
constexpr int64_t DirectoryEntrySize = 46;
constexpr int64_t LocalHeaderSize = 30;
// 32 MiB. The directory is read into memory whole, so this bounds what a stated size can make
// OpenArchive allocate.
constexpr uint32_t MaxDirectorySize = 0x2000000;
constexpr size_t MaxNameLength = 1024;


bool LessIgnoringCase(const std::string& A, const std::string& B)
{
    return hv::ZvkCompareIgnoreCase(A, B) < 0;
}


// The player may name the Quake III folder or one of its game folders.
std::string QuakeFolderOf(const std::string& Folder)
{
    std::string Path = hv::ZvkMakeAbsolutePath(ZvkTrimBlanks(Folder), hv::ZvkExecutableDir());
    std::replace(Path.begin(), Path.end(), '\\', '/');
    // Trailing slashes go first, so that "Games/Q3/baseq3//" still ends in a folder name and
    // yields its parent. The size test keeps the root "/" from becoming empty.
    while (Path.size() > 1 && Path.back() == '/')
        Path.pop_back();
    const std::string Last = hv::ZvkPathFileName(Path);
    if (hv::ZvkEqualsIgnoreCase(Last, "baseq3") || hv::ZvkEqualsIgnoreCase(Last, "defrag"))
        return hv::ZvkPathFolder(Path);
    return Path;
}

// The game folder of that name in any letter case (Linux folders keep case).
std::string FindGameFolder(const std::string& QuakeFolder, std::string_view GameName)
{
    const std::string Exact = hv::ZvkJoinPath(QuakeFolder, GameName);
    if (hv::ZvkDirectoryExists(Exact))
        return Exact;
    std::string Found;
    // An unreadable folder gives an empty result, which Mount takes as "no such game folder" and
    // skips.
    if (DIR* Directory = opendir(QuakeFolder.c_str()))
    {
        while (const dirent* Entry = readdir(Directory))
        {
            const std::string Candidate = hv::ZvkJoinPath(QuakeFolder, Entry->d_name);
            if (hv::ZvkEqualsIgnoreCase(Entry->d_name, GameName) && hv::ZvkDirectoryExists(Candidate))
            {
                Found = Candidate;
                // Leaves the loop instead of returning, so that closedir still runs.
                break;
            }
        }
        closedir(Directory);
    }
    return Found;
}

// pak0.pk3 to pak8.pk3: eight characters.
bool IsStockPakName(const std::string& Name)
{
    // The length is tested first, which keeps Name[3] and substr(4) in range. "PAK8.PK3" passes;
    // "pak9.pk3" fails on its digit and "pak10.pk3" on its length.
    return Name.size() == 8 && hv::ZvkStartsWithIgnoreCase(Name, "pak") && Name[3] >= '0' && Name[3] <= '8' &&
           hv::ZvkEqualsIgnoreCase(std::string_view(Name).substr(4), ".pk3");
}

// What OpenArchive needs of the ZIP end record. An EntryCount of 0xFFFF means a directory it must
// refuse: ZIP64 uses that value itself, and FindEndRecord sets it for split archives.
struct FZvkEndRecord
{
    uint16_t EntryCount = 0;
    uint32_t DirectorySize = 0;
    uint32_t DirectoryOffset = 0;
};

// The record nearest to the end whose comment reaches exactly to the end.
bool FindEndRecord(const std::vector<uint8_t>& Tail, int64_t TailStart, int64_t FileSize, FZvkEndRecord& OutRecord,
                   int64_t& OutRecordOffset)
{
    const std::span<const uint8_t> Bytes(Tail);
    // A tail shorter than one record starts below zero, so the loop does not run and the record
    // counts as missing.
    for (int64_t Position = static_cast<int64_t>(Tail.size()) - EndRecordSize; Position >= 0; --Position)
    {
        if (hv::ZvkReadLeU32(Bytes, Position) != EndRecordSignature)
            continue;
        const int64_t CommentLength = hv::ZvkReadLeU16(Bytes, Position + 20);
        // The signature bytes can also occur by chance inside a comment or member data, so the
        // lengths must add up too. In a file of 1000 bytes a record at 968 needs a comment of 10,
        // as 968 + 22 + 10 = 1000.
        if (TailStart + Position + EndRecordSize + CommentLength != FileSize)
            continue;
        // Both disk numbers must be zero and the entries on this disk must equal the total;
        // otherwise the archive is split over several files.
        if (hv::ZvkReadLeU16(Bytes, Position + 4) != 0 || hv::ZvkReadLeU16(Bytes, Position + 6) != 0 ||
            hv::ZvkReadLeU16(Bytes, Position + 8) != hv::ZvkReadLeU16(Bytes, Position + 10))
            OutRecord.EntryCount = 0xFFFF;
        else
            OutRecord.EntryCount = hv::ZvkReadLeU16(Bytes, Position + 10);
        OutRecord.DirectorySize = hv::ZvkReadLeU32(Bytes, Position + 12);
        OutRecord.DirectoryOffset = hv::ZvkReadLeU32(Bytes, Position + 16);
        OutRecordOffset = TailStart + Position;
        return true;
    }
    return false;
}
}

// Gives the one spelling under which a file is stored and sought, or an empty string for a name
// that is refused. "Textures\Base\Wall.TGA" becomes "textures/base/wall.tga", while "/x", "c:x",
// "a//b" and "a/../b" are refused, so a result joined to a folder names no parent of it.
std::string ZvkNormalizePk3Path(std::string_view Name)
{
    std::string Normal(Name);
    for (char& C : Normal)
        C = C == '\\' ? '/' : hv::ZvkLowerAsciiChar(C);
    if (Normal.empty() || Normal.size() > MaxNameLength || Normal.front() == '/' || Normal.find(':') != std::string::npos)
        return {};
    size_t PartStart = 0;
    // The bound includes the size itself so that a trailing slash shows up as an empty part: in
    // "maps/" the second part starts at 5, the length, and is refused. Without the slash, "maps"
    // moves PartStart to 5, past its length of 4, and the loop ends.
    while (PartStart <= Normal.size())
    {
        size_t PartEnd = Normal.find('/', PartStart);
        if (PartEnd == std::string::npos)
            PartEnd = Normal.size();
        const std::string_view Part = std::string_view(Normal).substr(PartStart, PartEnd - PartStart);
        if (Part.empty() || Part == "." || Part == "..")
            return {};
        // Without the cast, bytes from 128 up would be negative where char is signed and would be
        // refused as control characters.
        for (const char C : Part)
            if (static_cast<unsigned char>(C) < 32 || C == 127)
                return {};
        PartStart = PartEnd + 1;
    }
    return Normal;
}

// Puts the higher ordinal first, which is the archive opened later and so the one that overrides.
// Within one archive the directory order holds, and names settle what is left.
bool ZvkPk3PriorityLess(const FZvkPk3Member& A, const std::string& NameA, const FZvkPk3Member& B, const std::string& NameB)
{
    if (A.ArchiveOrdinal != B.ArchiveOrdinal)
        return A.ArchiveOrdinal > B.ArchiveOrdinal;
    if (A.EntryIndex != B.EntryIndex)
        return A.EntryIndex < B.EntryIndex;
    return LessIgnoringCase(NameA, NameB);
}

// Drops whatever the table held, loose files included, so AddLooseFiles has to come after it.
// Whenever it returns false the table is empty.
bool FZvkPk3Archives::Mount(const std::string& Folder, bool bStockPaksOnly, std::string& OutError)
{
    Members.clear();
    ArchiveCount = 0;
    OutError.clear();
    const std::string QuakeFolder = QuakeFolderOf(Folder);
    int32_t Opened = 0;
    // The order matters: defrag is opened second, so its members replace those of the same name in
    // baseq3.
    for (const char* GameName : {"baseq3", "defrag"})
    {
        if (bStockPaksOnly && std::string_view(GameName) != "baseq3")
            continue;
        const std::string GameFolder = FindGameFolder(QuakeFolder, GameName);
        std::vector<std::string> Names;
        if (GameFolder.empty() || !hv::ZvkListFiles(GameFolder, ".pk3", Names))
            continue;
        const bool bHasStockPak0 = std::any_of(Names.begin(), Names.end(), [](const std::string& Name) { return hv::ZvkEqualsIgnoreCase(Name, "pak0.pk3"); });
        // The filter applies only if pak0.pk3 is there. Without it, every archive in baseq3 is
        // opened even when stock paks are asked for.
        if (bStockPaksOnly && bHasStockPak0)
            std::erase_if(Names, [](const std::string& Name) { return !IsStockPakName(Name); });
        // Sorting fixes the override order whatever order the folder lists its files in: pak1.pk3
        // opens after pak0.pk3 and wins over it.
        std::sort(Names.begin(), Names.end(), LessIgnoringCase);
        for (const std::string& Name : Names)
        {
            if (++Opened > MaxArchives)
            {
                Members.clear();
                return ZvkContentFail(OutError, "Too many PK3 archives.");
            }
            // One bad archive fails the whole mount. The table must be cleared here because
            // OpenArchive may already have added members before it failed.
            if (!OpenArchive(hv::ZvkJoinPath(GameFolder, Name), OutError))
            {
                Members.clear();
                return false;
            }
        }
    }
    if (Members.empty())
        return ZvkContentFail(OutError, "No readable PK3 members in baseq3 or defrag.");
    return true;
}

// Adds members while it walks the directory and does not undo them on failure; the caller has to
// clear the table.
bool FZvkPk3Archives::OpenArchive(const std::string& Path, std::string& OutError)
{
    OutError.clear();
    const int32_t Ordinal = ArchiveCount++;
    FZvkPk3File File(Path);
    if (!File.IsOpen())
        return ZvkContentFail(OutError, "Cannot open a PK3 archive.");
    const int64_t FileSize = File.Size();
    // An archive without members is just the 22-byte end record, and plain ZIP offsets have 32
    // bits.
    if (FileSize < EndRecordSize || FileSize > 0xFFFFFFFFll)
        return ZvkContentFail(OutError, "PK3 archive size is unsupported.");

    const int64_t TailLength = std::min(FileSize, EndRecordSearchSpan);
    std::vector<uint8_t> Tail;
    if (!File.ReadRange(FileSize - TailLength, TailLength, Tail))
        return ZvkContentFail(OutError, "Cannot read PK3 directory footer.");
    FZvkEndRecord Record;
    int64_t RecordOffset = 0;
    if (!FindEndRecord(Tail, FileSize - TailLength, FileSize, Record, RecordOffset))
        return ZvkContentFail(OutError, "PK3 directory footer is missing.");
    // The directory must end at or before its end record. The sum is taken in 64 bits, since two
    // 32-bit values could wrap round and pass.
    if (Record.EntryCount == 0xFFFF || Record.DirectorySize > MaxDirectorySize || Record.DirectoryOffset == 0xFFFFFFFFu ||
        int64_t(Record.DirectoryOffset) + int64_t(Record.DirectorySize) > RecordOffset)
        return ZvkContentFail(OutError, "Split, ZIP64 or oversized PK3 directory is unsupported.");

    std::vector<uint8_t> Directory;
    if (!File.ReadRange(Record.DirectoryOffset, Record.DirectorySize, Directory))
        return ZvkContentFail(OutError, "Cannot read PK3 directory.");
    const std::span<const uint8_t> Bytes(Directory);
    const int64_t DirectoryOffset = Record.DirectoryOffset;
    int64_t Position = 0;
    for (int32_t Entry = 0; Entry < Record.EntryCount; ++Entry)
    {
        const int64_t Left = int64_t(Directory.size()) - Position;
        if (Left < DirectoryEntrySize)
            return ZvkContentFail(OutError, "Truncated PK3 directory entry.");
        if (hv::ZvkReadLeU32(Bytes, Position) != DirectoryEntrySignature)
            return ZvkContentFail(OutError, "Invalid PK3 directory entry.");
        const int64_t NameLength = hv::ZvkReadLeU16(Bytes, Position + 28);
        // An entry is 46 fixed bytes, then name, extra field and comment. A name of 20 with 8
        // extra bytes and no comment spans 74. The span is checked against the bytes left before
        // the name is copied out.
        const int64_t EntrySpan = DirectoryEntrySize + NameLength + hv::ZvkReadLeU16(Bytes, Position + 30) + hv::ZvkReadLeU16(Bytes, Position + 32);
        if (NameLength < 1 || NameLength > int64_t(MaxNameLength) || EntrySpan > Left || hv::ZvkReadLeU16(Bytes, Position + 34) != 0)
            return ZvkContentFail(OutError, "Invalid PK3 member name or span.");
        const std::string RawName(Directory.begin() + Position + DirectoryEntrySize, Directory.begin() + Position + DirectoryEntrySize + NameLength);
        // Tested ahead of the folder skip below, so it covers folder names too, which never reach
        // ZvkNormalizePk3Path.
        if (RawName.find('\0') != std::string::npos)
            return ZvkContentFail(OutError, "Embedded zero in PK3 member name.");

        FZvkPk3Member Member;
        Member.Flags = hv::ZvkReadLeU16(Bytes, Position + 8);
        Member.Method = hv::ZvkReadLeU16(Bytes, Position + 10);
        Member.Crc32 = hv::ZvkReadLeU32(Bytes, Position + 16);
        Member.CompressedSize = hv::ZvkReadLeU32(Bytes, Position + 20);
        Member.UncompressedSize = hv::ZvkReadLeU32(Bytes, Position + 24);
        Member.LocalHeaderOffset = hv::ZvkReadLeU32(Bytes, Position + 42);
        // Moves on before the folder test, as its continue would otherwise leave the next round
        // reading this same entry again.
        Position += EntrySpan;
        // Folder entries carry no content, and their trailing slash would make ZvkNormalizePk3Path
        // refuse them and so fail the archive.
        if (RawName.back() == '/' || RawName.back() == '\\')
            continue;

        const std::string Normal = ZvkNormalizePk3Path(RawName);
        if (Normal.empty())
            return ZvkContentFail(OutError, "Unsafe PK3 member name.");
        const int64_t Offset = Member.LocalHeaderOffset;
        // Header and data must fit before the directory. Testing Offset first keeps the
        // subtraction from going negative. With the directory at 1000 and a header at 900, at most
        // 70 compressed bytes fit. The local name is not counted yet; ReadArchiveMember does that.
        if (Member.CompressedSize == 0xFFFFFFFFu || Member.UncompressedSize == 0xFFFFFFFFu || Member.LocalHeaderOffset == 0xFFFFFFFFu ||
            Offset > DirectoryOffset || int64_t(Member.CompressedSize) + LocalHeaderSize > DirectoryOffset - Offset)
            return ZvkContentFail(OutError, "Invalid PK3 member offset or ZIP64 member.");
        // At the limit a known name may still be replaced, since that does not grow the table.
        if (Members.size() >= MaxMembers && !Members.contains(Normal))
            return ZvkContentFail(OutError, "PK3 member count limit reached.");
        // Kept so that ReadArchiveMember can open the archive again, notice a changed size and
        // bound the data by the directory's start.
        Member.ArchivePath = Path;
        Member.ArchiveSize = FileSize;
        Member.DirectoryOffset = DirectoryOffset;
        Member.ArchiveOrdinal = Ordinal;
        Member.EntryIndex = Entry;
        // Within a single archive too, the last entry of a name wins.
        Members.insert_or_assign(Normal, std::move(Member));
    }
    // Entry count and directory size must agree, so bytes left over after the last entry are
    // refused.
    if (Position != int64_t(Directory.size()))
        return ZvkContentFail(OutError, "Unexpected PK3 directory payload.");
    return true;
}

bool FZvkPk3Archives::AddLooseFiles(const std::string& Folder, const std::vector<std::string>& Names, std::string& OutError,
                                    const std::vector<int64_t>* Sizes)
{
    OutError.clear();
    if (Names.empty() || Names.size() > MaxLooseFiles)
        return ZvkContentFail(OutError, "A skin pack lists no files or too many.");
    if (Sizes && Sizes->size() != Names.size())
        return ZvkContentFail(OutError, "A skin pack lists sizes for other files.");
    // Files are gathered here first and enter the table only after all have passed, so a failure
    // leaves the table as it was.
    std::vector<std::pair<std::string, FZvkPk3Member>> Added;
    for (size_t Index = 0; Index < Names.size(); ++Index)
    {
        const std::string Normal = ZvkNormalizePk3Path(Names[Index]);
        if (Normal.empty())
            return ZvkContentFail(OutError, "Unsafe skin file name.");
        // The path on disk uses the normalized name, so where file names keep case the loose files
        // must be in lower case.
        const std::string FullPath = hv::ZvkMakeAbsolutePath(hv::ZvkJoinPath(Folder, Normal), hv::ZvkExecutableDir());
        const int64_t Size = hv::ZvkFileExists(FullPath) ? hv::ZvkFileSize(FullPath) : -1;
        if (Size < 0)
            return ZvkContentFail(OutError, "A skin file is missing.");
        if (Size > ZvkQ3FileLimit)
            return ZvkContentFail(OutError, "A skin file is too large.");
        if (Sizes && (*Sizes)[Index] != Size)
            return ZvkContentFail(OutError, "A skin file is damaged (not the size it was built at).");
        FZvkPk3Member Member;
        Member.LoosePath = FullPath;
        Member.CompressedSize = static_cast<uint32_t>(Size);
        Member.UncompressedSize = static_cast<uint32_t>(Size);
        // All files of one call share the next ordinal, which ranks them above everything added
        // before. The count goes up only on success.
        Member.ArchiveOrdinal = ArchiveCount;
        Member.EntryIndex = static_cast<int32_t>(Index);
        Added.emplace_back(Normal, std::move(Member));
    }
    // Names that would merely replace a member count as new here, unlike in OpenArchive.
    if (Members.size() + Added.size() > MaxMembers)
        return ZvkContentFail(OutError, "PK3 member count limit reached.");
    for (auto& [Name, Member] : Added)
        Members.insert_or_assign(Name, std::move(Member));
    ++ArchiveCount;
    return true;
}

// The pointer leads into the table, so it must not be kept across a Mount, which clears it.
const FZvkPk3Member* FZvkPk3Archives::FindMember(std::string_view Name) const
{
    const std::string Normal = ZvkNormalizePk3Path(Name);
    if (Normal.empty())
        return nullptr;
    const auto Found = Members.find(Normal);
    return Found == Members.end() ? nullptr : &Found->second;
}

std::vector<std::string> FZvkPk3Archives::MemberNames() const
{
    std::vector<std::string> Names;
    Names.reserve(Members.size());
    for (const auto& Entry : Members)
        Names.push_back(Entry.first);
    std::sort(Names.begin(), Names.end(), LessIgnoringCase);
    return Names;
}

std::string FZvkPk3Archives::FindImage(std::string_view Path) const
{
    const std::string Normal = ZvkNormalizePk3Path(Path);
    if (Normal.empty())
        return {};
    const size_t LastSlash = Normal.rfind('/');
    const size_t Dot = Normal.rfind('.');
    // A dot counts only after the last slash: "models/v1.2/skin" has no extension.
    const bool bHasExtension = Dot != std::string::npos && (LastSlash == std::string::npos || Dot > LastSlash);
    const std::string Extension = bHasExtension ? Normal.substr(Dot + 1) : std::string();
    if ((Extension == "tga" || Extension == "jpg" || Extension == "jpeg" || Extension == "png") && Members.contains(Normal))
        return Normal;
    const std::string Stem = bHasExtension ? Normal.substr(0, Dot) : Normal;
    // Falls back to the same stem in this fixed order: asked for "textures/wall.tga" when only
    // "textures/wall.jpg" exists, it returns the latter. Any other extension is replaced in the
    // same way.
    for (const char* Ending : {".tga", ".jpg", ".jpeg", ".png"})
        if (Members.contains(Stem + Ending))
            return Stem + Ending;
    return {};
}

std::vector<std::string> FZvkPk3Archives::ListMembers(std::string_view Prefix, std::string_view Suffix) const
{
    // Folded by hand because ZvkNormalizePk3Path would refuse a prefix such as "maps/" for its
    // trailing slash.
    std::string FoldedPrefix(Prefix);
    for (char& C : FoldedPrefix)
        C = C == '\\' ? '/' : hv::ZvkLowerAsciiChar(C);
    const std::string FoldedSuffix = hv::ZvkLowerAscii(Suffix);
    std::vector<std::string> Names;
    // An empty prefix lists nothing, whereas an empty suffix matches every name.
    if (FoldedPrefix.empty())
        return Names;
    for (const auto& Entry : Members)
    {
        const std::string& Name = Entry.first;
        if (Name.starts_with(FoldedPrefix) && (FoldedSuffix.empty() || Name.ends_with(FoldedSuffix)))
            Names.push_back(Name);
    }
    std::sort(Names.begin(), Names.end(), LessIgnoringCase);
    return Names;
}

std::vector<std::string> FZvkPk3Archives::ListMembersByPriority(std::string_view Prefix, std::string_view Suffix) const
{
    std::vector<std::string> Names = ListMembers(Prefix, Suffix);
    std::stable_sort(Names.begin(), Names.end(), [this](const std::string& A, const std::string& B) {
        // The names were just taken from the table's keys, so at() finds both.
        return ZvkPk3PriorityLess(Members.at(A), A, Members.at(B), B);
    });
    return Names;
}
