/*
 * Writes real demo archives to a test folder, damages them in three ways and checks what listing
 * and loading make of each. Garbage and a truncated copy must be reported as damaged, while an
 * archive with one changed byte at its end still lists but must refuse to load. The raw byte
 * helpers bypass the archive code so that the damage is exact.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/Demos/Public/ZvkDemoDamaged.h"
#include "Game/RecordBook/DemoBrowser/ZvkDemoList.h"

#include <fstream>
#include <iterator>

namespace
{
// Binary mode keeps every byte as stored. A file that can't be opened gives an empty vector.
std::vector<char> ReadAll(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& Path, const std::vector<char>& Bytes)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it back.
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}
}  // namespace

// Damaged files are named under the list and left as they are; one whose
// frames alone are broken lists by its metadata but never opens.
TEST_F(FZvkDemoFolderTest, DamagedArchivesAreNamedAndNeverOpenedHalf)
{
    const std::string Good = Save(ZvkTestDemoArchive(1));
    FZvkDemoArchive Other = ZvkTestDemoArchive(2);
    Other.Meta.Course = "hv_other";
    const std::string Broken = Save(Other);
    const std::vector<char> Whole = ReadAll(Good);
    // Stops the test before nine bytes are cut off the end below, which would be out of range on a
    // shorter file.
    ASSERT_GT(Whole.size(), 64u);

    WriteAll(Folder + "/garbage.hvdemo", std::vector<char>(200, 'x'));
    WriteAll(Folder + "/short.hvdemo", std::vector<char>(Whole.begin(), Whole.end() - 9));
    std::vector<char> Flipped = ReadAll(Broken);
    // XOR with a nonzero value always changes the byte, whatever it was, and the file keeps its
    // length.
    Flipped.back() = static_cast<char>(Flipped.back() ^ 0x5a);
    WriteAll(Broken, Flipped);

    std::vector<FZvkDamagedDemo> Damaged = ZvkListDamagedDemoFiles(Folder);
    // Sorting by name makes the indexed checks independent of the order in which the folder was
    // listed.
    std::sort(Damaged.begin(), Damaged.end(), [](const FZvkDamagedDemo& A, const FZvkDamagedDemo& B) { return A.Name < B.Name; });
    ASSERT_EQ(Damaged.size(), 2u);
    EXPECT_EQ(Damaged[0].Name, "garbage.hvdemo");
    EXPECT_EQ(Damaged[0].Error, "Unsupported or incomplete demo header.");
    EXPECT_EQ(Damaged[1].Name, "short.hvdemo");
    EXPECT_FALSE(Damaged[1].Error.empty());
    const std::string Note = ZvkDamagedDemosNote(Damaged);
    EXPECT_EQ(Note, "2 damaged demo files are not listed: garbage.hvdemo, short.hvdemo.");
    EXPECT_EQ(ZvkDamagedDemosNote({Damaged[0]}), "1 damaged demo file is not listed: garbage.hvdemo.");
    EXPECT_EQ(ZvkDamagedDemosNote({}), "");

    FZvkDemoList List;
    List.AllRows = FZvkDemoList::BuildRows(ZvkListBestDemos(Folder), {}, {});
    List.ApplyFilter();
    // The intact archive and the one with the changed byte; the two damaged files add no rows.
    ASSERT_EQ(List.VisibleRows.size(), 2u);
    EXPECT_EQ(List.CountRows("CPM", "hv_other"), 1);

    FZvkDemoArchive Opened;
    Opened.Meta.Id = "untouched";
    std::string Error;
    EXPECT_FALSE(ZvkLoadDemoFile(Broken, Opened, Error));
    EXPECT_EQ(Error, "The demo's recorded frames are damaged or invalid.");
    EXPECT_EQ(Opened.Meta.Id, "untouched") << "a refused archive leaves nothing half read";
    EXPECT_TRUE(ZvkLoadDemoFile(Good, Opened, Error)) << Error;
    EXPECT_EQ(ReadAll(Folder + "/garbage.hvdemo"), std::vector<char>(200, 'x')) << "the damaged file stays as it was";
}
