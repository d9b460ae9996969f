#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// No single Quake III file is read or decoded beyond this many bytes.
inline constexpr int64_t ZvkQ3FileLimit = 0x4000000;

// One member of a mounted PK3 archive, or one loose skin file.
struct FZvkPk3Member
{
    std::string ArchivePath;
    std::string LoosePath;
    uint32_t LocalHeaderOffset = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint32_t Crc32 = 0;
    uint16_t Method = 0;
    uint16_t Flags = 0;
    int64_t ArchiveSize = 0;
    int64_t DirectoryOffset = 0;
    int32_t ArchiveOrdinal = 0;
    int32_t EntryIndex = 0;
};

// The safe normal form of a member name (forward slashes, ASCII lower
// case), or empty when the name could climb out or is malformed.
std::string ZvkNormalizePk3Path(std::string_view Name);

// The PK3 archives of one Quake III folder as one table of members: a ZIP
// subset (one disk, no ZIP64, no encryption, stored or deflated members).
// Archive files are not kept open; every read opens its file again.
class FZvkPk3Archives
{
public:
    static constexpr int32_t MaxArchives = 2048;
    static constexpr size_t MaxMembers = 250000;
    static constexpr size_t MaxLooseFiles = 1024;

    bool Mount(const std::string& Folder, bool bStockPaksOnly, std::string& OutError);
    bool OpenArchive(const std::string& Path, std::string& OutError);
    bool AddLooseFiles(const std::string& Folder, const std::vector<std::string>& Names, std::string& OutError,
                       const std::vector<int64_t>* Sizes = nullptr);
    bool ReadMember(std::string_view Name, std::vector<uint8_t>& OutBytes, std::string& OutError) const;
    std::string FindImage(std::string_view Path) const;
    std::vector<std::string> ListMembers(std::string_view Prefix, std::string_view Suffix) const;
    std::vector<std::string> ListMembersByPriority(std::string_view Prefix, std::string_view Suffix) const;
    void Reset() { Members.clear(); }

    bool IsEmpty() const { return Members.empty(); }
    size_t MemberCount() const { return Members.size(); }
    int32_t GetArchiveCount() const { return ArchiveCount; }
    const FZvkPk3Member* FindMember(std::string_view Name) const;
    // Every member name, sorted.
    std::vector<std::string> MemberNames() const;

private:
    bool ReadLooseMember(const FZvkPk3Member& Member, std::vector<uint8_t>& OutBytes, std::string& OutError) const;
    bool ReadArchiveMember(const std::string& NormalName, const FZvkPk3Member& Member, std::vector<uint8_t>& OutBytes,
                           std::string& OutError) const;

    // Keys are normal names, so one probe finds a name in any letter case.
    std::unordered_map<std::string, FZvkPk3Member> Members;
    int32_t ArchiveCount = 0;
};

// Priority order of shader scripts: the archive mounted last first, then
// central directory order, then the name.
bool ZvkPk3PriorityLess(const FZvkPk3Member& A, const std::string& NameA, const FZvkPk3Member& B, const std::string& NameB);
