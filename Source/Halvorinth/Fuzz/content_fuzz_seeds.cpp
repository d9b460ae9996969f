// Writes the seed corpora of the PK3 and image fuzz targets from the test
// fixtures: small archives and images built byte by byte.
#include "ZvkImageFixture.h"
#include "ZvkZipFixture.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace
{
// An output stream does not create folders, so that comes first. The stream is a temporary: it is
// flushed and closed at the end of its statement, and an older seed of the same name is replaced.
void WriteSeed(const std::string& Folder, const std::string& Name, const FBytes& Bytes)
{
    std::filesystem::create_directories(Folder);
    std::ofstream(Folder + "/" + Name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}
}

int main(int Argc, char** Argv)
{
    if (Argc != 3)
    {
        std::cerr << "usage: zvk_content_fuzz_seeds PK3_FOLDER IMAGE_FOLDER\n";
        return 2;
    }
    const std::string Pk3Folder = Argv[1];
    const std::string ImageFolder = Argv[2];
    WriteSeed(Pk3Folder, "stored_and_deflated.pk3",
              BuildZipFixture({{"scripts/a.shader", "textures/a\n{\n{\nmap textures/a.tga\n}\n}\n", 8}, {"textures/a.tga", "tga", 0}}).Bytes);
    WriteSeed(Pk3Folder, "descriptor.pk3", BuildZipFixture({{"models/a.md3", std::string(300, 'm'), 8, 0x0008, true}, {"folder/", "", 0}}).Bytes);
    WriteSeed(Pk3Folder, "comment.pk3", BuildZipFixture({{"a.txt", "", 8}}, "a comment").Bytes);

    FBytes Tga = TgaHeader(2, 2, 2, 24, 0);
    // 2 by 2 pixels of 24 bits take 12 bytes.
    Tga.insert(Tga.end(), 12, 0x40);
    WriteSeed(ImageFolder, "true_colour.tga", Tga);
    FBytes Rle = TgaHeader(11, 4, 2, 8, 0x20);
    // 0x83 repeats the 7 four times and 0x03 announces four literal bytes: eight pixels, which
    // fill 4 by 2.
    Rle.insert(Rle.end(), {0x83, 7, 0x03, 1, 2, 3, 4});
    WriteSeed(ImageFolder, "grey_runs.tga", Rle);
    FBytes Rle32 = TgaHeader(10, 2, 1, 32, 0x18, 2);
    // 0x81 repeats one four-byte pixel twice, which fills the 2 by 1 picture.
    Rle32.insert(Rle32.end(), {0x81, 1, 2, 3, 4});
    WriteSeed(ImageFolder, "alpha_runs.tga", Rle32);
    // Four pixels of four channels, with no two bytes alike.
    WriteSeed(ImageFolder, "rgba.png", BuildPng(2, 2, {{{1, 2, 3, 4}}, {{5, 6, 7, 8}}, {{9, 10, 11, 12}}, {{13, 14, 15, 16}}}));
    return 0;
}
