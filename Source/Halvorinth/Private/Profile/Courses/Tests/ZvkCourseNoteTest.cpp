/*
 * Checks how course notes on disk and course entries from a server turn into descriptors, and how
 * a theme is written back. Both readers clean their texts and drop a bad theme without refusing
 * the rest, but a server entry with a wrong required member is refused whole. Writing goes the
 * other way: ZvkWriteCourseNote changes the theme of an existing note whose digest matches and
 * keeps its other keys. The file tests also check that a replacement leaves no temporary file
 * behind.
 */
#include "Game/Profile/Public/ZvkCourseNote.h"
#include "Game/Profile/Public/ZvkText.h"
#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Shared test data that is only read in place; the test that writes notes works on a copy.
const std::string Fixture = std::string(ZVK_GAME_TEST_DATA) + "/catalog/maps";

// The name is the only difference between two themes built here, so the same name gives an equal
// theme and another name a changed one.
FZvkCourseNote ValidTheme(const char* Name)
{
    FZvkCourseNote Theme;
    std::string Error;
    hv::FZvkJson Object = hv::FZvkJson::parse(R"({"road": [0.2, 0.25, 0.3], "accent": [1, 0.5, 0.1], "secondary": [0.3, 0.6, 1],
                                          "horizon": [0.05, 0.06, 0.1], "pattern": 1, "scale": 1, "sky": 2, "bloom": 1.2})");
    Object["name"] = Name;
    EXPECT_TRUE(ZvkReadCityTheme(Object, Theme, Error)) << Error;
    return Theme;
}
}

TEST(CourseNote, ReadsACleanedNote)
{
    FZvkCourseDescriptor Note;
    std::string Server;
    ASSERT_TRUE(ZvkReadCourseNote(Fixture + "/hv_alpha.json", Note, Server));
    EXPECT_EQ(Note.Title, "Alpha Heights");
    EXPECT_EQ(Note.Credit, "map by Wren");
    EXPECT_EQ(Note.Description, "Climb the harbour cranes.");
    EXPECT_TRUE(Note.bGameplay);
    EXPECT_TRUE(Note.bPatches);
    EXPECT_FALSE(Note.bWeapons);
    EXPECT_EQ(Server, "Harbour Server");
    EXPECT_EQ(Note.Sha256, "5dedbbe0c85a7848a5eb444854a5c648094de5e2ae7262beb655ef15431a66fc") << "stored in lower case";
    ASSERT_TRUE(Note.Theme);
    EXPECT_EQ(Note.Theme->Name, "Harbour Lights");
    EXPECT_TRUE(Note.Id.empty()) << "the id comes from the file name, not from the note";

    // Note and Server still hold the alpha values, so the empty title afterwards shows that a
    // failed read clears what was there.
    EXPECT_FALSE(ZvkReadCourseNote(Fixture + "/hv_epsilon.json", Note, Server));
    EXPECT_TRUE(Note.Title.empty());
    EXPECT_FALSE(ZvkReadCourseNote(Fixture + "/missing.json", Note, Server));
}

TEST(CourseNote, FieldsFollowTheTextRule)
{
    FZvkTestFolder Folder;
    // The title is cut at 40 characters: "Forty " takes 6, which leaves 34 of the 40 letters and
    // nothing of the tail. In the credit, direction marks and control characters leave no more
    // than the one space between the words. A digest of 63 digits reads as empty, and "yes" is not
    // a boolean, so the flag stays false.
    hv::FZvkJson Note = {{"title", "Forty " + std::string(40, 't') + "\tand\r\nmore"},
                     {"credit", "\xE2\x80\xAEmirrored\xE2\x81\xA6 \x01name\x7F"},
                     {"server", "   "},
                     {"sha256", std::string(63, 'a')},
                     {"weapons", "yes"},
                     {"theme", {{"name", "no colours"}}}};
    ZvkTestWriteFile(Folder / "hv_t.json", Note.dump());
    FZvkCourseDescriptor Read;
    std::string Server = "stale";
    ASSERT_TRUE(ZvkReadCourseNote(Folder / "hv_t.json", Read, Server)) << "a bad theme never refuses the note";
    EXPECT_EQ(Read.Title, "Forty " + std::string(34, 't'));
    EXPECT_EQ(Read.Credit, "mirrored name");
    EXPECT_EQ(Server, "");
    EXPECT_EQ(Read.Sha256, "");
    EXPECT_FALSE(Read.bWeapons);
    EXPECT_FALSE(Read.Theme);

    // The tab and both direction marks each become a space. The last one stays, so this call does
    // not trim the end.
    EXPECT_EQ(ZvkSanitizedCopy("a\tb\xE2\x80\xAA" "c\xE2\x81\xA9", 10), "a b c ");
    // Each letter takes two bytes in UTF-8, so a limit of 2 keeps four bytes.
    EXPECT_EQ(ZvkSanitizedCopy("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9") << "characters, not bytes";
}

TEST(CourseNote, NoteFilesAreOneToSixtyFourKibibytes)
{
    FZvkTestFolder Folder;
    // The frame is 13 bytes, so 65523 letters make a file of exactly 65536 bytes, the largest
    // accepted. The next file has one letter more and is refused for its size alone, as its JSON
    // is equally valid.
    const std::string Frame = "{\"title\": \"\"}";
    ZvkTestWriteFile(Folder / "largest.json", "{\"title\": \"" + std::string(65536 - Frame.size(), 'x') + "\"}");
    ZvkTestWriteFile(Folder / "over.json", "{\"title\": \"" + std::string(65537 - Frame.size(), 'x') + "\"}");
    ZvkTestWriteFile(Folder / "empty.json", "");
    EXPECT_TRUE(ZvkLoadJsonObjectFile(Folder / "largest.json"));
    EXPECT_FALSE(ZvkLoadJsonObjectFile(Folder / "over.json"));
    EXPECT_FALSE(ZvkLoadJsonObjectFile(Folder / "empty.json"));
}

TEST(CourseNote, ThemeIsWrittenOnlyIntoTheNoteOfTheSameFile)
{
    FZvkTestFolder Maps;
    std::filesystem::copy(Fixture, Maps.Path);
    // Kept to show, after the six refused writes below, that not one byte of the note has changed.
    const std::string AlphaNote = ZvkTestReadFile(Maps / "hv_alpha.json");

    FZvkCourseDescriptor Course;
    Course.Id = "hv_alpha";
    Course.Sha256 = "5dedbbe0c85a7848a5eb444854a5c648094de5e2ae7262beb655ef15431a66fc";
    EXPECT_FALSE(ZvkWriteCourseNote(Maps.Path, Course)) << "no theme";
    Course.Theme = ValidTheme("Harbour Lights");
    // Relies on ValidTheme giving the same values as the theme in the fixture note; if either
    // changes, this call would write.
    EXPECT_FALSE(ZvkWriteCourseNote(Maps.Path, Course)) << "an equal theme";
    EXPECT_FALSE(ZvkWriteCourseNote("", Course));

    FZvkCourseDescriptor Escaping = Course;
    Escaping.Id = "hv_../../hv_alpha";
    EXPECT_FALSE(ZvkWriteCourseNote(Maps / "sub", Escaping)) << "an id that could leave the folder";
    FZvkCourseDescriptor Other = Course;
    Other.Sha256 = std::string(64, 'b');
    EXPECT_FALSE(ZvkWriteCourseNote(Maps.Path, Other));
    // A theme is stored only in a note that is already there; no new note is created for an
    // unknown course.
    FZvkCourseDescriptor Absent = Course;
    Absent.Id = "hv_absent";
    EXPECT_FALSE(ZvkWriteCourseNote(Maps.Path, Absent));
    EXPECT_EQ(ZvkTestReadFile(Maps / "hv_alpha.json"), AlphaNote);

    Course.Theme = ValidTheme("Storm Harbour");
    // The same digest in upper case, which must still match the lower-case one.
    Course.Sha256 = "5DEDBBE0C85A7848A5EB444854A5C648094DE5E2AE7262BEB655EF15431A66FC";
    ASSERT_TRUE(ZvkWriteCourseNote(Maps.Path, Course));
    // Only the theme may differ. Checking the first key as well guards against a rewrite that
    // sorts the keys.
    const hv::FZvkJson Written = hv::FZvkJson::parse(ZvkTestReadFile(Maps / "hv_alpha.json"));
    EXPECT_EQ(Written["theme"]["name"], "Storm Harbour");
    EXPECT_EQ(Written["downloadedAt"], "2024-02-29T12:00:00.000Z");
    EXPECT_EQ(Written["server"], "Harbour Server");
    EXPECT_EQ(Written.begin().key(), "version") << "keys keep their order";
    // Looks for names containing .part-, which would be temporary files left over from the write.
    for (const auto& Entry : std::filesystem::directory_iterator(Maps.Path))
        EXPECT_EQ(Entry.path().string().find(".part-"), std::string::npos) << Entry.path();
}

TEST(CourseNote, ReplacingFileContents)
{
    FZvkTestFolder Folder;
    std::string Error;
    ASSERT_TRUE(ZvkReplaceFileContents(Folder / "a.map", "new", 3, Error));
    EXPECT_EQ(ZvkTestReadFile(Folder / "a.map"), "new");
    // The parent folder does not exist, so the new contents cannot even be written; the message
    // differs from that of a failed replacement.
    EXPECT_FALSE(ZvkReplaceFileContents(Folder / "missing/a.map", "new", 3, Error));
    EXPECT_EQ(Error, "Could not write " + Folder / "missing/a.map" + ".");
    // A folder with something in it cannot be replaced by a file, so the write succeeds and the
    // last step fails.
    std::filesystem::create_directories(Folder / "taken/inside");
    EXPECT_FALSE(ZvkReplaceFileContents(Folder / "taken", "new", 3, Error));
    EXPECT_EQ(Error, "Could not replace " + Folder / "taken" + ".");
    // The two entries are a.map and taken; the count does not go into subfolders.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path), std::filesystem::directory_iterator()), 2)
        << "no temporary file is left";
}

TEST(CourseJson, ChecksEveryRequiredMember)
{
    const std::string Sha(64, 'a');
    // Accepted as it stands, and already at one edge: 4294967295 is the largest 32-bit value, and
    // one more is refused below.
    const hv::FZvkJson Good = {{"id", "hv_alpha"}, {"size", 1234}, {"map_hash", 4294967295u}, {"sha256", Sha}};
    // Both helpers change a copy, so each case differs from the good entry in one member and the
    // cases do not affect each other.
    const auto With = [&](const char* Key, hv::FZvkJson Value) {
        hv::FZvkJson Object = Good;
        Object[Key] = std::move(Value);
        return Object;
    };
    const auto Without = [&](const char* Key) {
        hv::FZvkJson Object = Good;
        Object.erase(Key);
        return Object;
    };
    const struct
    {
        hv::FZvkJson Object;
        bool bAccepted;
        const char* Why;
    } Cases[] = {
        {Good, true, "every member right"},
        {With("size", 8388608), true, "the largest size"},
        {With("size", 1.5), false, "a size with a fraction"},
        {With("size", 0), false, "a size of 0"},
        {With("size", 8388609), false, "a size past the limit"},
        {Without("size"), false, "no size"},
        {With("size", "1234"), false, "a size as text"},
        {With("map_hash", -1), false, "a negative map hash"},
        {With("map_hash", 4294967296.0), false, "a map hash past 32 bits"},
        {With("sha256", std::string(63, 'a')), false, "63 digits"},
        {With("sha256", std::string(65, 'a')), false, "65 digits"},
        {With("sha256", std::string(64, 'g')), false, "not hex"},
        {With("id", "../hv_alpha"), false, "an id that leaves the folder"},
        {With("id", 7), false, "an id that is no string"},
        {Without("id"), false, "no id"},
        {hv::FZvkJson::array({Good}), false, "not an object"},
    };
    for (const auto& Case : Cases)
    {
        FZvkCourseDescriptor Course;
        // Old text in the output, so that a refused entry must clear it and not merely leave it
        // alone.
        Course.Title = "stale";
        EXPECT_EQ(ZvkReadCourseJson(Case.Object, Course), Case.bAccepted) << Case.Why;
        if (!Case.bAccepted)
        {
            EXPECT_TRUE(Course.Id.empty() && Course.Title.empty()) << Case.Why << ": a refused entry leaves nothing";
        }
    }
}

TEST(CourseJson, FillsTextsAndDefaults)
{
    FZvkCourseDescriptor Course;
    hv::FZvkJson Object = {{"id", "hv_alpha"},
                       {"size", 99},
                       {"map_hash", 7},
                       {"sha256", std::string(64, 'F')},
                       {"title", "   "},
                       {"weapons", true},
                       {"theme", "not an object"}};
    ASSERT_TRUE(ZvkReadCourseJson(Object, Course));
    EXPECT_EQ(Course.Sha256, std::string(64, 'f')) << "upper-case digits are stored in lower case";
    EXPECT_EQ(Course.Title, "hv_alpha") << "a title of only spaces becomes the id";
    EXPECT_EQ(Course.Credit, "original author unknown");
    EXPECT_EQ(Course.Description, "");
    EXPECT_TRUE(Course.bWeapons);
    EXPECT_FALSE(Course.bGameplay || Course.bPatches || Course.bMapWeapons) << "the server never sets these";
    EXPECT_EQ(Course.Size, 99);
    EXPECT_EQ(Course.MapHash, 7u);
    EXPECT_FALSE(Course.Theme) << "a bad theme never refuses the course";

    // The tab and the double line break each become one space, and the cut at 40 counts the
    // result: 20 + 1 + 10 + 1 leaves room for 8 of the 18 last letters.
    Object["title"] = std::string(20, 'a') + "\t" + std::string(10, 'b') + "\n\n" + std::string(18, 'c');
    Object["theme"] = hv::FZvkJson::parse(R"({"name": "Dusk", "road": [0.2, 0.25, 0.3], "accent": [1, 0.5, 0.1],
        "secondary": [0.3, 0.6, 1], "horizon": [0.05, 0.06, 0.1], "pattern": 1, "scale": 1, "sky": 2, "bloom": 1.2})");
    // Reads into the descriptor filled above, so the new title and theme must replace the earlier
    // results.
    ASSERT_TRUE(ZvkReadCourseJson(Object, Course));
    EXPECT_EQ(Course.Title, std::string(20, 'a') + " " + std::string(10, 'b') + " " + std::string(8, 'c'));
    ASSERT_TRUE(Course.Theme);
    EXPECT_EQ(Course.Theme->Name, "Dusk");
}
