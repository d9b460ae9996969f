/*
 * Turns a list of names and contents into a complete ZIP image in memory: local headers with their
 * data, then the central directory, then the end record. Offsets are noted while the bytes are
 * appended, so a test can patch a field in place and then write the image to disk. Numbers are
 * stored low byte first, as ZIP requires. Sizes and offsets are cut to 32 bits, name lengths and
 * the entry count to 16, so this suits small archives.
 */
#pragma once

// Builds ZIP archives byte by byte for the PK3 tests, with zlib's own raw
// deflate and CRC-32 as the independent encoder, and records where every
// structure landed so that a test can damage one field.

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct FZipFixtureEntry
{
    std::string Name;
    std::string Content;
    // 8 deflates the content. Another value stores it raw but still goes into both headers as
    // given, so a test can claim a method that the data does not use.
    uint16_t Method = 8;
    // Written unchanged to the local header and the directory. bZeroLocalSizes does not alter it,
    // so a test that wants bit 3 set has to pass 8 here.
    uint16_t Flags = 0;
    // Flag bit 3 style: zero CRC and sizes in the local header.
    bool bZeroLocalSizes = false;
};

struct FZipFixture
{
    std::vector<uint8_t> Bytes;
    // Element N of this list and of DirectoryEntries belongs to entry N of the input; each value
    // is the offset of that record's signature.
    std::vector<size_t> LocalHeaders;
    std::vector<size_t> DirectoryEntries;
    size_t DirectoryOffset = 0;
    size_t EndRecord = 0;

    // Overwrites two existing bytes and never grows the buffer, so At + 1 must lie inside it.
    // 0x1234 at 10 puts 0x34 at 10 and 0x12 at 11.
    void PutU16(size_t At, uint16_t Value)
    {
        Bytes[At] = uint8_t(Value);
        Bytes[At + 1] = uint8_t(Value >> 8);
    }
    void PutU32(size_t At, uint32_t Value)
    {
        PutU16(At, uint16_t(Value));
        PutU16(At + 2, uint16_t(Value >> 16));
    }
    // The top byte is made unsigned before the shift, because a value of 0x80 or more would
    // otherwise run into the sign bit of an int.
    uint32_t GetU32(size_t At) const { return Bytes[At] | Bytes[At + 1] << 8 | Bytes[At + 2] << 16 | uint32_t(Bytes[At + 3]) << 24; }

    void Write(const std::string& Path) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
        std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
        Out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    }
};

inline std::vector<uint8_t> ZipFixtureDeflate(const std::string& Content, int Level = 9)
{
    z_stream Stream{};
    // Negative window bits make zlib emit raw deflate without its own header and checksum, which
    // is the form a ZIP member holds.
    deflateInit2(&Stream, Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The output is sized for the worst case up front, so one deflate call with Z_FINISH can
    // complete the stream and no loop is needed.
    std::vector<uint8_t> Out(deflateBound(&Stream, uLong(Content.size())) + 16);
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Content.data()));
    Stream.avail_in = uInt(Content.size());
    Stream.next_out = Out.data();
    Stream.avail_out = uInt(Out.size());
    deflate(&Stream, Z_FINISH);
    Out.resize(Stream.total_out);
    deflateEnd(&Stream);
    return Out;
}

inline FZipFixture BuildZipFixture(const std::vector<FZipFixtureEntry>& Entries, const std::string& Comment = {})
{
    FZipFixture Zip;
    auto& B = Zip.Bytes;
    const auto Add16 = [&B](uint32_t V) {
        B.push_back(uint8_t(V));
        B.push_back(uint8_t(V >> 8));
    };
    // Add16 keeps the low 16 bits of what it gets, and the low half goes first, so 0x04034b50
    // becomes the bytes 50 4b 03 04.
    const auto Add32 = [&](uint32_t V) {
        Add16(V & 0xFFFF);
        Add16(V >> 16);
    };
    const auto AddText = [&B](const std::string& Text) { B.insert(B.end(), Text.begin(), Text.end()); };
    struct FPlaced
    {
        uint32_t Crc, Compressed, Uncompressed, Offset;
    };
    // The directory is written after all the data, so the real CRC, sizes and offsets are kept
    // here. It receives them even when the local header was zeroed.
    std::vector<FPlaced> Placed;
    for (const FZipFixtureEntry& Entry : Entries)
    {
        const std::vector<uint8_t> Data = Entry.Method == 8 ? ZipFixtureDeflate(Entry.Content)
                                                            : std::vector<uint8_t>(Entry.Content.begin(), Entry.Content.end());
        // The CRC covers the uncompressed content, whichever method is used.
        const uint32_t Crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(Entry.Content.data()), uInt(Entry.Content.size())));
        // The offset is taken before the header is appended. The fixed part is 30 bytes, so after
        // a first member with a 12-character name and 5 stored bytes the next offset is 47.
        Placed.push_back({Crc, uint32_t(Data.size()), uint32_t(Entry.Content.size()), uint32_t(B.size())});
        Zip.LocalHeaders.push_back(B.size());
        Add32(0x04034b50);
        Add16(20);
        Add16(Entry.Flags);
        Add16(Entry.Method);
        // Time and date stay zero, so they do not make the bytes differ between runs.
        Add32(0);
        Add32(Entry.bZeroLocalSizes ? 0 : Crc);
        Add32(Entry.bZeroLocalSizes ? 0 : uint32_t(Data.size()));
        Add32(Entry.bZeroLocalSizes ? 0 : uint32_t(Entry.Content.size()));
        Add16(uint16_t(Entry.Name.size()));
        Add16(0);
        AddText(Entry.Name);
        B.insert(B.end(), Data.begin(), Data.end());
    }
    Zip.DirectoryOffset = B.size();
    for (size_t Index = 0; Index < Entries.size(); ++Index)
    {
        Zip.DirectoryEntries.push_back(B.size());
        Add32(0x02014b50);
        Add16(20);
        Add16(20);
        Add16(Entries[Index].Flags);
        Add16(Entries[Index].Method);
        Add32(0);
        Add32(Placed[Index].Crc);
        Add32(Placed[Index].Compressed);
        Add32(Placed[Index].Uncompressed);
        Add16(uint16_t(Entries[Index].Name.size()));
        Add16(0);
        Add16(0);
        Add16(0);
        Add16(0);
        Add32(0);
        Add32(Placed[Index].Offset);
        AddText(Entries[Index].Name);
    }
    // Measured before the end record is begun, so that the size covers the directory entries
    // alone.
    const uint32_t DirectorySize = uint32_t(B.size() - Zip.DirectoryOffset);
    Zip.EndRecord = B.size();
    Add32(0x06054b50);
    Add16(0);
    Add16(0);
    // The count appears twice because the format holds one for this disk and one for the whole
    // archive.
    Add16(uint16_t(Entries.size()));
    Add16(uint16_t(Entries.size()));
    Add32(DirectorySize);
    Add32(uint32_t(Zip.DirectoryOffset));
    Add16(uint16_t(Comment.size()));
    AddText(Comment);
    return Zip;
}
