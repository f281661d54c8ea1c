/*
 * Checks Shell::RecentFiles, the list of recently opened DAT files. update puts a path on top,
 * drops its older duplicate, ignores blank input and keeps at most ten paths. Entries are counted
 * from one. load reads the LastTZFile(n) keys of section Main and keeps only paths the given test
 * accepts. save writes all ten keys, so a later load rebuilds the same list.
 */
#include "shell/recent_files.h"
#include "store/settings_file.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

using Shell::RecentFiles;

namespace {
// Feeds the paths in the order given, so the last one ends on top: {"/d/b", "/d/a"} gives the
// entries "/d/a", "/d/b".
RecentFiles listOf(std::initializer_list<const char*> newestLast)
{
    RecentFiles r;
    for (const char* p : newestLast)
        r.update(p);
    return r;
}
std::vector<std::string> v(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
} // namespace

TEST(RecentFiles, UpdatePutsThePathOnTopWithoutDuplicates)
{
    struct Case {
        const char* name;
        RecentFiles start;
        std::string path;
        std::vector<std::string> expected;
    };
    // Built from 1 to 10, so 10.dat is on top and 1.dat is the oldest; an eleventh path pushes
    // 1.dat out.
    RecentFiles ten;
    for (int i = 1; i <= 10; ++i)
        ten.update("/d/" + std::to_string(i) + ".dat");
    const Case cases[] = {
        {"first path", {}, "/d/a.dat", v({"/d/a.dat"})},
        {"third moves to the top", listOf({"/d/c", "/d/b", "/d/a"}), "/d/c", v({"/d/c", "/d/a", "/d/b"})},
        {"top stays", listOf({"/d/b", "/d/a"}), "/d/a", v({"/d/a", "/d/b"})},
        {"blank ignored", listOf({"/d/a"}), "   ", v({"/d/a"})},
        {"empty ignored", listOf({"/d/a"}), "", v({"/d/a"})},
        {"case counts", listOf({"/d/A"}), "/d/a", v({"/d/a", "/d/A"})},
        {"eleventh drops the oldest", ten, "/d/11.dat",
         v({"/d/11.dat", "/d/10.dat", "/d/9.dat", "/d/8.dat", "/d/7.dat", "/d/6.dat", "/d/5.dat", "/d/4.dat",
            "/d/3.dat", "/d/2.dat"})},
        {"a listed path among ten moves up", ten, "/d/1.dat",
         v({"/d/1.dat", "/d/10.dat", "/d/9.dat", "/d/8.dat", "/d/7.dat", "/d/6.dat", "/d/5.dat", "/d/4.dat", "/d/3.dat",
            "/d/2.dat"})},
    };
    for (const Case& c : cases) {
        RecentFiles r = c.start;
        r.update(c.path);
        EXPECT_EQ(r.entries(), c.expected) << c.name;
        // The separator shows exactly when the list has an entry.
        EXPECT_EQ(r.separatorVisible(), !c.expected.empty()) << c.name;
    }
}

TEST(RecentFiles, EntryIsCountedFromOneAndEmptyOutsideTheList)
{
    RecentFiles r = listOf({"/d/b", "/d/a"});
    // Entry 1 is the newest path; index 0 and any index past the length give an empty string.
    EXPECT_EQ(r.entry(1), "/d/a");
    EXPECT_EQ(r.entry(2), "/d/b");
    EXPECT_EQ(r.entry(0), "");
    EXPECT_EQ(r.entry(3), "");
    EXPECT_FALSE(RecentFiles().separatorVisible());
}

TEST(RecentFiles, LoadKeepsTheSavedOrderAndDropsWhatIsNoLongerAFile)
{
    TempFolder dir;
    dir.write("one.dat", "x");
    dir.write("two.dat", "x");
    dir.write("three.dat", "x");
    // A directory named like a DAT file, so the test given to load must reject it as not a file.
    std::filesystem::create_directory(dir.file("folder.dat"));
    const std::string ini = dir.file("verivi.ini");
    // Of the eight keys only three survive: gone.dat is missing, folder.dat is a folder, key 5
    // repeats one.dat, key 6 is empty and key 8 names no file. The blanks around two.dat are
    // trimmed.
    dir.write("verivi.ini",
              "[Main]\r\n"
              "LastTZFile(1)="
                  + dir.file("one.dat")
                  + "\r\n"
                    "LastTZFile(2)="
                  + dir.file("gone.dat")
                  + "\r\n"
                    "LastTZFile(3)=  "
                  + dir.file("two.dat")
                  + "  \r\n"
                    "LastTZFile(4)="
                  + dir.file("folder.dat")
                  + "\r\n"
                    "LastTZFile(5)="
                  + dir.file("one.dat")
                  + "\r\n"
                    "LastTZFile(6)=\r\n"
                    "LastTZFile(7)="
                  + dir.file("three.dat")
                  + "\r\n"
                    "LastTZFile(8)="
                  + std::string(5000, 'x') + "\r\n");
    RecentFiles r;
    r.load(ini, Shell::IsExistingFile);
    EXPECT_EQ(r.entries(), (std::vector<std::string>{dir.file("one.dat"), dir.file("two.dat"), dir.file("three.dat")}));
}

TEST(RecentFiles, SaveWritesAllTenKeysWithEmptyValuesPastTheEnd)
{
    TempFolder dir;
    const std::string ini = dir.file("verivi.ini");
    RecentFiles r;
    // Updating from 8 down to 1 leaves 1.dat on top, so key n holds n.dat.
    for (int i = 8; i >= 1; --i)
        r.update("/d/" + std::to_string(i) + ".dat");
    ASSERT_TRUE(r.save(ini));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(Declarations::ReadSetting("Main", RecentFiles::keyName(n), ini), "/d/" + std::to_string(n) + ".dat");
    std::string text = dir.read("verivi.ini");
    EXPECT_NE(text.find("LastTZFile(9)=\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("LastTZFile(10)=\r\n"), std::string::npos) << text;

    // Read back by the next start, the list is the same.
    for (int n = 1; n <= 8; ++n)
        dir.write(std::to_string(n) + ".dat", "x");
    RecentFiles again;
    // This test accepts every path, so the list read back depends only on what save wrote.
    again.load(ini, [](const std::string&) { return true; });
    EXPECT_EQ(again.entries(), r.entries());
}
