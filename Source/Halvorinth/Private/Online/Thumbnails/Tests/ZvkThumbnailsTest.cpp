/*
 * Tests the thumbnail keys, the stored picture files, the cleaning of their folder and the shared
 * brushes, all without a renderer. Painted makes pictures of one known colour and KeyOf makes
 * valid keys from numbers, so the storage tests need no course. The test that follows a course
 * file copies one into the profile folder and checks how its key reacts to changes.
 */
#include "Game/Online/Thumbnails/ZvkLocalMapThumbnails.h"
#include "Game/Online/Thumbnails/ZvkThumbnailBrushes.h"
#include "Game/Online/Thumbnails/ZvkThumbnailFiles.h"

#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkPawnTestFixture.h"

#include <openssl/sha.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace
{
// Works the digest out through OpenSSL, so the expected keys do not come from the code under test.
// Twenty bytes give 40 digits.
std::string OpenSslSha1Hex(const std::string& Text)
{
    unsigned char Digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(Text.data()), Text.size(), Digest);
    std::string Hex;
    char Pair[3];
    for (unsigned char Byte : Digest)
    {
        // Two digits and the closing zero fill Pair exactly. The padding matters: byte 10 must
        // give "0a", not "a".
        std::snprintf(Pair, sizeof Pair, "%02x", Byte);
        Hex += Pair;
    }
    return Hex;
}

// Green, blue and alpha stay 255, so only the red value tells two pictures apart.
std::vector<uint8_t> Painted(uint8_t Red)
{
    std::vector<uint8_t> Rgba(ZvkThumbnailPixels * 4, 255);
    for (size_t Index = 0; Index < ZvkThumbnailPixels; ++Index)
        Rgba[Index * 4] = Red;
    return Rgba;
}

std::string KeyOf(int Number)
{
    return OpenSslSha1Hex("key " + std::to_string(Number));
}

class FZvkThumbnailsTest : public FZvkGameTest
{
protected:
    // A course of the player's own: the bundled course under another name.
    std::string MakeLocalCourse()
    {
        const std::string Path = ProfileDir + "/maps/hv_my_course.map";
        std::filesystem::copy_file(ZvkFirstStepsMap, Path);
        FZvkCourseCatalog::Get().MarkForRescan();
        return Path;
    }

    std::string Folder() const { return ProfileDir + "/MapThumbnails"; }
};
}

TEST(ZvkThumbnailKeys, TheKeyIsTheSha1OfTheStampedText)
{
    // Worked by hand from the format: the id's length, the id, the hash in
    // eight hex digits, the digests in lower case.
    EXPECT_EQ(ZvkMakeThumbnailKey("hv_my_course", 0x00ab12cdu, "DEADBEEF"), OpenSslSha1Hex("thumb-v1:12:hv_my_course:00ab12cd:deadbeef"));
    // No key is made for an empty id, an id of 257 characters or digests of 129. The empty string
    // is the sign of refusal.
    EXPECT_EQ(ZvkMakeThumbnailKey("", 1, "aa"), "");
    EXPECT_EQ(ZvkMakeThumbnailKey(std::string(257, 'a'), 1, "aa"), "");
    EXPECT_EQ(ZvkMakeThumbnailKey("a", 1, std::string(129, 'a')), "");

    struct FCase
    {
        std::string Text;
        bool bKey;
    };
    // A key is exactly 40 hex digits in lower case: one digit short, capitals and a "g" each fail.
    for (const FCase& Case : {FCase{std::string(40, 'a'), true}, FCase{std::string(39, 'a'), false}, FCase{std::string(40, 'A'), false},
                              FCase{std::string(39, '0') + "g", false}})
        EXPECT_EQ(ZvkIsThumbnailKey(Case.Text), Case.bKey) << Case.Text;
    // A relative folder gives no path even with a valid key.
    EXPECT_EQ(ZvkThumbnailPath("relative/folder", KeyOf(1)), "");
    EXPECT_EQ(ZvkThumbnailPath("/abs", KeyOf(1)), "/abs/" + KeyOf(1) + ".png");
}

TEST_F(FZvkThumbnailsTest, AStoredPictureLoadsBackAndAWronglySizedOneDoesNot)
{
    std::string Error;
    // 16 bytes are only four pixels, so the save must fail before anything is stored under key 1.
    EXPECT_FALSE(ZvkSaveThumbnail(Folder(), KeyOf(1), std::vector<uint8_t>(16), Error));
    EXPECT_EQ(Error, "Invalid local thumbnail destination or dimensions.");
    ASSERT_TRUE(ZvkSaveThumbnail(Folder(), KeyOf(1), Painted(200), Error)) << Error;
    std::vector<uint8_t> Loaded;
    ASSERT_TRUE(ZvkLoadThumbnailPixels(Folder(), KeyOf(1), Loaded));
    EXPECT_EQ(Loaded, Painted(200));

    // A sound PNG with one row too many, written directly because ZvkSaveThumbnail takes only the
    // right size.
    hv::Image Taller{ZvkThumbnailWidth, ZvkThumbnailHeight + 1, std::vector<uint8_t>(ZvkThumbnailWidth * (ZvkThumbnailHeight + 1) * 4, 255)};
    ASSERT_TRUE(hv::WritePngFile(ZvkThumbnailPath(Folder(), KeyOf(2)), Taller, Error)) << Error;
    EXPECT_FALSE(ZvkLoadThumbnailPixels(Folder(), KeyOf(2), Loaded));
    // Loaded still held picture 1 before this call, so a failed load must empty it.
    EXPECT_TRUE(Loaded.empty());
}

TEST_F(FZvkThumbnailsTest, TheFolderKeepsTheNewestPicturesAndLeavesOtherFiles)
{
    std::string Error;
    namespace fs = std::filesystem;
    ASSERT_TRUE(ZvkSaveThumbnail(Folder(), KeyOf(0), Painted(0), Error)) << Error;
    const fs::path Model = ZvkThumbnailPath(Folder(), KeyOf(0));
    const auto Now = fs::last_write_time(Model);
    // 256 pictures, the first the oldest by a minute each.
    for (int Number = 0; Number < 256; ++Number)
    {
        const fs::path Path = ZvkThumbnailPath(Folder(), KeyOf(Number));
        // Picture 0 is the model itself, and copying a file onto itself would throw.
        if (Number != 0)
            fs::copy_file(Model, Path);
        // Picture 0 ends up 300 minutes old and picture 255 only 45, so all are older than the one
        // saved below and their order is certain.
        fs::last_write_time(Path, Now - std::chrono::minutes(300 - Number));
    }
    std::FILE* Other = std::fopen((Folder() + "/notes.png").c_str(), "w");
    ASSERT_NE(Other, nullptr);
    std::fclose(Other);
    // This save brings the count to 257. Just one has to go, which is why picture 1 must still be
    // there.
    ASSERT_TRUE(ZvkSaveThumbnail(Folder(), KeyOf(999), Painted(9), Error)) << Error;
    EXPECT_FALSE(fs::exists(ZvkThumbnailPath(Folder(), KeyOf(0)))) << "the oldest goes";
    EXPECT_TRUE(fs::exists(ZvkThumbnailPath(Folder(), KeyOf(1))));
    EXPECT_TRUE(fs::exists(ZvkThumbnailPath(Folder(), KeyOf(999))));
    EXPECT_TRUE(fs::exists(Folder() + "/notes.png"));
}

TEST_F(FZvkThumbnailsTest, TheKeyFollowsTheCourseFileAndItsSidecar)
{
    const std::string Course = MakeLocalCourse();
    EXPECT_EQ(FZvkLocalMapThumbnails::GetCacheKey("no_such_course"), "");
    const std::string First = FZvkLocalMapThumbnails::GetCacheKey("hv_my_course");
    ASSERT_TRUE(ZvkIsThumbnailKey(First)) << First;

    // The same bytes written again: a new time, the same key.
    const std::string Bytes = ZvkTestReadFile(Course);
    // The new time makes GetCacheKey work the digests out again, so this shows that the key
    // depends on the content and not on the time.
    std::filesystem::last_write_time(Course, std::filesystem::last_write_time(Course) + std::chrono::seconds(5));
    EXPECT_EQ(FZvkLocalMapThumbnails::GetCacheKey("hv_my_course"), First);

    ZvkTestWriteFile(Course, Bytes + "// one more line\n");
    const std::string Edited = FZvkLocalMapThumbnails::GetCacheKey("hv_my_course");
    EXPECT_TRUE(ZvkIsThumbnailKey(Edited));
    EXPECT_NE(Edited, First);

    // Until now the course had no sidecar. Its digest joins that of the course, so the key changes
    // although the map file does not.
    ZvkTestWriteFile(ProfileDir + "/maps/hv_my_course.package.json", "{}");
    const std::string WithPackage = FZvkLocalMapThumbnails::GetCacheKey("hv_my_course");
    EXPECT_TRUE(ZvkIsThumbnailKey(WithPackage));
    EXPECT_NE(WithPackage, Edited);
}

TEST_F(FZvkThumbnailsTest, APicturesBrushIsSharedWhileHeldAndMadeAgainAfter)
{
    std::string Error;
    ASSERT_TRUE(ZvkSaveThumbnail(Folder(), KeyOf(1), Painted(40), Error)) << Error;
    // The only strong reference in this test, which the expiry check further down relies on.
    std::shared_ptr<const hv::UiBrush> Brush = ZvkThumbnailBrush(Folder(), KeyOf(1));
    ASSERT_NE(Brush, nullptr);
    const std::string Path = ZvkThumbnailPath(Folder(), KeyOf(1));
    EXPECT_EQ(Brush->Name, "LocalMapThumbnail:" + Path);
    EXPECT_EQ(Brush->ImageSize.X, 512.0f);
    EXPECT_EQ(Brush->ImageSize.Y, 288.0f);
    EXPECT_EQ(Brush->Tint, (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));
    const auto* Image = dynamic_cast<const hv::Texture2D*>(Brush->Image.get());
    ASSERT_NE(Image, nullptr);
    ASSERT_EQ(Image->GetPixels().size(), ZvkThumbnailPixels * 4);
    EXPECT_EQ(Image->GetPixels()[0], 40) << "the stored picture's red";
    EXPECT_EQ(Image->GetPixels()[3], 255);

    // Compares pointers: the second call must return the same brush, not an equal one.
    EXPECT_EQ(ZvkThumbnailBrush(Folder(), KeyOf(1)), Brush) << "one brush while a widget holds it";
    const std::weak_ptr<const hv::UiBrush> Held = Brush;
    // Image points into this brush and must not be used from here on.
    Brush.reset();
    EXPECT_TRUE(Held.expired()) << "the cache does not keep the image alive";
    EXPECT_NE(ZvkThumbnailBrush(Folder(), KeyOf(1)), nullptr);

    // A valid key without a file and a text that is no key both give null, as does the relative
    // folder below.
    for (const std::string& Key : {KeyOf(2), std::string("not a key")})
        EXPECT_EQ(ZvkThumbnailBrush(Folder(), Key), nullptr) << Key;
    EXPECT_EQ(ZvkThumbnailBrush("relative/folder", KeyOf(1)), nullptr);
}
