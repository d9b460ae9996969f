/*
 * Reads the content of one member from the table that Mount and AddLooseFiles fill. ReadMember
 * looks the name up and passes it to ReadLooseMember or ReadArchiveMember, depending on whether a
 * loose path is recorded. Both open the file anew for each read and compare it with what was
 * recorded, since it may have changed on disk. The caller's buffer is cleared first and filled
 * only after the last check, so it stays empty on failure.
 */
#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include "Game/Quake3/Content/ZvkPk3File.h"
#include "Game/Quake3/Public/ZvkContentText.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <zlib.h>

namespace
{
constexpr uint32_t LocalHeaderSignature = 0x04034b50;
constexpr int64_t LocalHeaderSize = 30;
// Encrypted, strong encryption, masked local header.
constexpr uint16_t UnsupportedFlags = 0x2041;
constexpr uint16_t DataDescriptorFlag = 0x0008;
constexpr uint16_t MethodStored = 0;
constexpr uint16_t MethodDeflated = 8;


// One raw-deflate call into a buffer of the stated size: a stream that
// would inflate further, or stops short, is refused.
bool InflateExactly(const std::vector<uint8_t>& Compressed, uint32_t UncompressedSize, std::vector<uint8_t>& OutContent,
                    std::string& OutError)
{
    // At least one byte, so that zlib gets a real output pointer even for an empty member; the
    // resize below takes it off again.
    OutContent.assign(std::max<uint32_t>(UncompressedSize, 1), 0);
    z_stream Stream{};
    // Negative window bits select raw deflate, as ZIP members have no zlib header or trailer.
    if (inflateInit2(&Stream, -MAX_WBITS) != Z_OK)
        return ZvkContentFail(OutError, "Cannot initialize PK3 decompressor.");
    Stream.next_in = const_cast<Bytef*>(Compressed.data());
    Stream.avail_in = static_cast<uInt>(Compressed.size());
    Stream.next_out = OutContent.data();
    Stream.avail_out = static_cast<uInt>(OutContent.size());
    const int Result = inflate(&Stream, Z_FINISH);
    // The input total matters as well: bytes left over after the end of the stream make the member
    // invalid.
    const bool bExact = Result == Z_STREAM_END && Stream.total_out == UncompressedSize && Stream.total_in == Compressed.size();
    inflateEnd(&Stream);
    if (!bExact)
        return ZvkContentFail(OutError, "PK3 member deflate data is invalid.");
    OutContent.resize(UncompressedSize);
    return true;
}
}

bool FZvkPk3Archives::ReadMember(std::string_view Name, std::vector<uint8_t>& OutBytes, std::string& OutError) const
{
    OutBytes.clear();
    OutError.clear();
    const std::string Normal = ZvkNormalizePk3Path(Name);
    // A refused name is treated like an unknown one.
    const auto Found = Normal.empty() ? Members.end() : Members.find(Normal);
    if (Found == Members.end())
        return ZvkContentFail(OutError, "PK3 member not found.");
    if (!Found->second.LoosePath.empty())
        return ReadLooseMember(Found->second, OutBytes, OutError);
    return ReadArchiveMember(Normal, Found->second, OutBytes, OutError);
}

bool FZvkPk3Archives::ReadLooseMember(const FZvkPk3Member& Member, std::vector<uint8_t>& OutBytes, std::string& OutError) const
{
    const int64_t Size = hv::ZvkFileExists(Member.LoosePath) ? hv::ZvkFileSize(Member.LoosePath) : -1;
    if (Size < 0 || Size > ZvkQ3FileLimit || Size != int64_t(Member.UncompressedSize))
        return ZvkContentFail(OutError, "Skin file changed or became unavailable.");
    FZvkPk3File File(Member.LoosePath);
    std::vector<uint8_t> Content;
    // The size is compared again on the opened file, because it could have been replaced since the
    // check by path.
    if (!File.IsOpen() || File.Size() != Size || !File.ReadRange(0, Size, Content))
        return ZvkContentFail(OutError, "Cannot read a skin file.");
    OutBytes = std::move(Content);
    return true;
}

bool FZvkPk3Archives::ReadArchiveMember(const std::string& NormalName, const FZvkPk3Member& Member, std::vector<uint8_t>& OutBytes,
                                        std::string& OutError) const
{
    // Turns away members by their directory fields alone, before any file is opened or buffer
    // sized from them.
    if ((Member.Flags & UnsupportedFlags) != 0 || (Member.Method != MethodStored && Member.Method != MethodDeflated) ||
        Member.CompressedSize > ZvkQ3FileLimit || Member.UncompressedSize > ZvkQ3FileLimit)
        return ZvkContentFail(OutError, "Encrypted, oversized or unsupported PK3 member.");
    FZvkPk3File File(Member.ArchivePath);
    // The recorded offsets hold only for the archive as it was mounted, so another size ends the
    // read.
    if (!File.IsOpen() || File.Size() != Member.ArchiveSize)
        return ZvkContentFail(OutError, "PK3 archive changed or became unavailable.");

    std::vector<uint8_t> Header;
    if (!File.ReadRange(Member.LocalHeaderOffset, LocalHeaderSize, Header))
        return ZvkContentFail(OutError, "Cannot read PK3 member header.");
    const std::span<const uint8_t> Fields(Header);
    if (hv::ZvkReadLeU32(Fields, 0) != LocalHeaderSignature || hv::ZvkReadLeU16(Fields, 6) != Member.Flags || hv::ZvkReadLeU16(Fields, 8) != Member.Method)
        return ZvkContentFail(OutError, "PK3 member header disagrees with directory.");
    const int64_t NameLength = hv::ZvkReadLeU16(Fields, 26);
    const int64_t NameOffset = int64_t(Member.LocalHeaderOffset) + LocalHeaderSize;
    // The local extra field may differ in length from the directory's, so the data start is worked
    // out from the local header: a header at 100 with a name of 12 and 4 extra bytes puts the data
    // at 100 + 30 + 12 + 4 = 146.
    const int64_t DataOffset = NameOffset + NameLength + hv::ZvkReadLeU16(Fields, 28);
    if (NameLength < 1 || NameLength > 1024 || DataOffset + int64_t(Member.CompressedSize) > Member.DirectoryOffset)
        return ZvkContentFail(OutError, "Invalid PK3 member data span.");

    std::vector<uint8_t> LocalName;
    // A refused local name normalizes to an empty string, which cannot match, as NormalName is
    // never empty here.
    if (!File.ReadRange(NameOffset, NameLength, LocalName) ||
        !hv::ZvkEqualsIgnoreCase(ZvkNormalizePk3Path(std::string(LocalName.begin(), LocalName.end())), NormalName))
        return ZvkContentFail(OutError, "PK3 member name disagrees with directory.");
    // With this flag set, the CRC and sizes follow the data and the local fields may be zero, so
    // only the directory's values count.
    if ((Member.Flags & DataDescriptorFlag) == 0 &&
        (hv::ZvkReadLeU32(Fields, 14) != Member.Crc32 || hv::ZvkReadLeU32(Fields, 18) != Member.CompressedSize ||
         hv::ZvkReadLeU32(Fields, 22) != Member.UncompressedSize))
        return ZvkContentFail(OutError, "PK3 member sizes disagree with directory.");

    std::vector<uint8_t> Data;
    if (!File.ReadRange(DataOffset, Member.CompressedSize, Data))
        return ZvkContentFail(OutError, "Cannot read PK3 member data.");
    std::vector<uint8_t> Content;
    if (Member.Method == MethodStored)
    {
        if (Member.CompressedSize != Member.UncompressedSize)
            return ZvkContentFail(OutError, "Stored PK3 member size mismatch.");
        Content = std::move(Data);
    }
    else if (!InflateExactly(Data, Member.UncompressedSize, Content, OutError))
        return false;
    // The CRC covers the unpacked bytes, so one check serves both methods.
    if (crc32(0, Content.data(), static_cast<uInt>(Content.size())) != Member.Crc32)
        return ZvkContentFail(OutError, "PK3 member CRC mismatch.");
    OutBytes = std::move(Content);
    return true;
}
