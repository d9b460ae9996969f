// halvorinth_png_check FILE.png WIDTH HEIGHT: checks a screenshot of the
// game's window. It must have the window's size, must not be one flat colour
// and must show the sky (blue above red) at its top left corner, past the
// course's wall (the middle of the top looks through the translucent gate of
// the first checkpoint).
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int SpreadAtLeast = 16;

bool ReadRgba(const char* Path, std::vector<png_byte>& OutPixels, png_uint_32& OutWidth, png_uint_32& OutHeight)
{
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Image, Path))
    {
        std::fprintf(stderr, "%s cannot be read as a PNG file (%s).\n", Path, Image.message);
        return false;
    }
    Image.format = PNG_FORMAT_RGBA;
    OutPixels.resize(PNG_IMAGE_SIZE(Image));
    if (!png_image_finish_read(&Image, nullptr, OutPixels.data(), 0, nullptr))
    {
        std::fprintf(stderr, "%s cannot be decoded (%s).\n", Path, Image.message);
        return false;
    }
    OutWidth = Image.width;
    OutHeight = Image.height;
    return true;
}
}

int main(int Argc, char** Argv)
{
    if (Argc != 4)
    {
        std::fprintf(stderr, "usage: halvorinth_png_check FILE.png WIDTH HEIGHT\n");
        return 2;
    }
    std::vector<png_byte> Pixels;
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    if (!ReadRgba(Argv[1], Pixels, Width, Height))
        return 1;
    std::printf("%s: %ux%u\n", Argv[1], Width, Height);
    if (Width != std::strtoul(Argv[2], nullptr, 10) || Height != std::strtoul(Argv[3], nullptr, 10))
    {
        std::fprintf(stderr, "The picture is %ux%u, not %sx%s.\n", Width, Height, Argv[2], Argv[3]);
        return 1;
    }
    int Spread = 0;
    for (size_t At = 0; At < Pixels.size(); At += 4)
        for (size_t Channel = 0; Channel < 3; ++Channel)
            Spread = std::max(Spread, std::abs(static_cast<int>(Pixels[At + Channel]) - static_cast<int>(Pixels[Channel])));
    std::printf("largest difference from the first pixel: %d\n", Spread);
    if (Spread < SpreadAtLeast)
    {
        std::fprintf(stderr, "The picture is one flat colour.\n");
        return 1;
    }
    const png_byte* Top = &Pixels[0];
    std::printf("top left: %d %d %d\n", Top[0], Top[1], Top[2]);
    if (Top[2] <= Top[0])
    {
        std::fprintf(stderr, "The top of the picture does not show the sky.\n");
        return 1;
    }
    return 0;
}
