#include "platform/inifile.h"
#include "platform/numbers.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <utility>

using IniFile::Document;

TEST(IniDocument, NamesMatchCaseInsensitivelyAndFirstMatchWins)
{
    Document d = Document::parse("[Main]\r\nComPort=1\r\ncomport=2\r\n[main]\r\nComPort=3\r\n");
    EXPECT_EQ(d.get("MAIN", "COMPORT"), "1");
    EXPECT_EQ(d.get("main", "Other"), std::nullopt);
    EXPECT_EQ(d.get("Missing", "ComPort"), std::nullopt);
}

TEST(IniDocument, AcceptsEveryLineEndAndNoFinalLineEnd)
{
    for (const char* text : {"[A]\r\nx=1\r\ny=2", "[A]\nx=1\ny=2\n", "[A]\rx=1\ry=2\r"}) {
        Document d = Document::parse(text);
        EXPECT_EQ(d.get("A", "x"), "1") << text;
        EXPECT_EQ(d.get("A", "y"), "2") << text;
    }
}

TEST(IniDocument, WritesKeepPlacesAndAppendWhereTheyBelong)
{
    Document d = Document::parse("[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    d.set("a", "X", "10"); // replaced in place, keeping the stored key's line position
    d.set("A", "w", "4"); // after the last key of A, before the blank line
    d.set("C", "k", "5"); // new section at the end
    EXPECT_EQ(d.serialize(), "[A]\r\nX=10\r\ny=2\r\nw=4\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=5\r\n");
    d.remove("b", "Z");
    d.remove("B", "nothing");
    EXPECT_EQ(d.get("B", "z"), std::nullopt);
    EXPECT_EQ(d.serialize(), "[A]\r\nX=10\r\ny=2\r\nw=4\r\n\r\n[B]\r\n[C]\r\nk=5\r\n");
}

TEST(IniDocument, ChangesAreReportedAndADeletionTakesEveryLineOfTheKey)
{
    Document d = Document::parse("[A]\r\nx=1\r\nX=2\r\ny=3\r\n[a]\r\nx=4\r\n");
    EXPECT_FALSE(d.set("a", "X", "1")); // "x=1" as it stands: no change
    EXPECT_TRUE(d.set("A", "x", " 1"));
    EXPECT_FALSE(d.remove("A", "missing"));
    EXPECT_FALSE(d.remove("Missing", "x"));
    EXPECT_TRUE(d.remove("A", "X"));
    EXPECT_EQ(d.get("A", "x"), std::nullopt); // no second line takes its place
    EXPECT_TRUE(d.set("A", "z", "5"));
    EXPECT_EQ(d.serialize(), "[A]\r\ny=3\r\nz=5\r\n[a]\r\nx=4\r\n");
}

TEST(IniDocument, ALineBreakInsideAValueCannotSplitTheLine)
{
    Document d;
    d.set("S", "Lock", "1\r\n[Evil]\rx=2\n");
    EXPECT_EQ(d.serialize(), "[S]\r\nLock=1  [Evil] x=2 \r\n");
    EXPECT_FALSE(Document::parse(d.serialize()).hasSection("Evil"));
    // Nor can a NUL make the file one that no load accepts.
    d.set("S", "ID", std::string("A\0B", 3));
    EXPECT_EQ(d.serialize().find('\0'), std::string::npos);
    EXPECT_EQ(d.get("S", "ID"), "A B");
}

// Some editors save a UTF-8 byte-order mark in front of the first line; a
// file that passed through two of them holds two. None is part of the line.
TEST(IniDocument, ByteOrderMarksAtTheStartAreNotPartOfTheFirstLine)
{
    const std::string mark = "\xEF\xBB\xBF";
    for (int marks = 1; marks <= 3; ++marks) {
        SCOPED_TRACE(std::to_string(marks) + " marks");
        std::string front;
        for (int i = 0; i < marks; ++i)
            front += mark;
        Document d = Document::parse(front + "[Version]\r\nFirmwareVersion=770\r\n");
        EXPECT_TRUE(d.hasSection("Version"));
        EXPECT_EQ(d.get("Version", "FirmwareVersion"), "770");
        EXPECT_EQ(d.serialize(), "[Version]\r\nFirmwareVersion=770\r\n");
    }
    // Only at the start: elsewhere those bytes are a value's.
    Document elsewhere = Document::parse("[S]\r\nv=" + mark + mark + "\r\n");
    EXPECT_EQ(elsewhere.get("S", "v"), mark + mark);
    EXPECT_EQ(elsewhere.serialize(), "[S]\r\nv=" + mark + mark + "\r\n");
}

// A write that updates a file with marks in front reads back as it was
// written: the section the file began with still holds the key written to
// it, rather than hiding a copy added at the end.
TEST(IniFileOnDisk, AFileWithByteOrderMarksReadsBackAsWritten)
{
    TempFolder dir;
    const std::string mark = "\xEF\xBB\xBF";
    for (int marks = 1; marks <= 3; ++marks) {
        SCOPED_TRACE(std::to_string(marks) + " marks");
        const std::string path = dir.file(std::to_string(marks) + ".dat");
        std::string front;
        for (int i = 0; i < marks; ++i)
            front += mark;
        dir.write(std::to_string(marks) + ".dat", front + "[Version]\r\nFirmwareVersion=600\r\n");
        EXPECT_EQ(IniFile::read(path, "Version", "FirmwareVersion"), "600");
        ASSERT_TRUE(IniFile::write(path, "Version", "FirmwareVersion", "770"));
        ASSERT_TRUE(IniFile::write(path, "Version", "HasRTC", "1"));
        EXPECT_EQ(*IniFile::readBytes(path), "[Version]\r\nFirmwareVersion=770\r\nHasRTC=1\r\n");
        EXPECT_EQ(IniFile::read(path, "Version", "FirmwareVersion"), "770");

        dir.write(std::to_string(marks) + ".dat", front + "[Version]\nHasEEPROM=1\n");
        IniFile::Batch batch(path);
        batch.set("Version", "Converted", "770");
        ASSERT_TRUE(batch.commit());
        EXPECT_EQ(*IniFile::readBytes(path), "[Version]\r\nHasEEPROM=1\r\nConverted=770\r\n");
    }
}

TEST(IniDocument, OddInputReadsWithoutFailing)
{
    std::string odd =
        std::string("garbage\0\xff\xfe=\x01\r\n[Unclosed\r\n=novalue\r\n[S]\r\nk=", 42) + std::string(100000, 'v');
    Document d = Document::parse(odd);
    EXPECT_EQ(d.get("S", "k")->size(), 100000u);
    EXPECT_EQ(d.get("S", ""), std::nullopt);
}

TEST(IniFileOnDisk, Latin1BytesAndLongValuesSurviveWriteAndRead)
{
    TempFolder dir;
    std::string path = dir.file("t.ini");
    std::string high;
    for (int c = 128; c < 256; ++c)
        high += static_cast<char>(c);
    ASSERT_TRUE(IniFile::write(path, "S", "high", high));
    ASSERT_TRUE(IniFile::write(path, "S", "long", std::string(600, 'x')));
    EXPECT_EQ(IniFile::read(path, "s", "HIGH"), high);
    EXPECT_EQ(IniFile::read(path, "S", "long")->size(), 600u);
    EXPECT_EQ(dir.read("t.ini"), "[S]\r\nhigh=" + high + "\r\nlong=" + std::string(600, 'x') + "\r\n");
}

TEST(IniFileOnDisk, SingleWritesReachTheDiskAndDeletionOfMissingKeyCreatesNothing)
{
    TempFolder dir;
    std::string path = dir.file("new.ini");
    EXPECT_TRUE(IniFile::write(path, "S", "k", std::nullopt));
    EXPECT_FALSE(dir.exists("new.ini"));
    ASSERT_TRUE(IniFile::write(path, "S", "k", "1"));
    EXPECT_EQ(dir.read("new.ini"), "[S]\r\nk=1\r\n");
    // An outside change is seen by the next read.
    dir.write("new.ini", "[S]\nk=changed-outside\n");
    EXPECT_EQ(IniFile::read(path, "S", "k"), "changed-outside");
}

TEST(IniFileOnDisk, AWriteThatChangesNothingLeavesTheFileAlone)
{
    TempFolder dir;
    std::string path = dir.file("same.ini");
    dir.write("same.ini", "[S]\nk=1\n"); // LF line ends stay too
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_TRUE(IniFile::write(path, "s", "K", "1"));
    EXPECT_TRUE(IniFile::write(path, "S", "gone", std::nullopt));
    IniFile::Batch batch(path);
    batch.set("S", "k", "1");
    EXPECT_FALSE(batch.changed());
    EXPECT_TRUE(batch.commit());
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir.read("same.ini"), "[S]\nk=1\n");
}

TEST(IniFileOnDisk, ABatchReachesTheDiskOnlyWhenCommitted)
{
    TempFolder dir;
    std::string path = dir.file("b.ini");
    dir.write("b.ini", "[S]\r\nk=1\r\n");
    IniFile::Batch batch(path);
    batch.set("S", "k", "2");
    batch.set("T", "n", "3");
    batch.remove("S", "k");
    batch.set("S", "k", "4");
    EXPECT_EQ(batch.get("S", "k"), "4");
    EXPECT_EQ(dir.read("b.ini"), "[S]\r\nk=1\r\n");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(dir.read("b.ini"), "[S]\r\nk=4\r\n[T]\r\nn=3\r\n");

    // A file that exists but cannot be read is never replaced.
    IniFile::Batch folder(dir.path());
    EXPECT_FALSE(folder.readable());
    folder.set("S", "k", "v");
    std::string why;
    EXPECT_FALSE(folder.commit(&why));
    EXPECT_EQ(why, std::strerror(EISDIR));
}

TEST(IniFileOnDisk, ABatchSaysWhyItsFileCouldNotBeReadAndWhetherItIsText)
{
    TempFolder dir;
    // The C library's own words, in the desktop's language as the program gives them.
    const std::string denied = std::strerror(EACCES);
    struct Case {
        const char* name;
        std::string path;
        std::string bytes; // written first when not empty
        std::string reason; // empty: readable
        bool nul;
        std::optional<std::string> k; // what S k reads
    };
    const Case cases[] = {
        {"a folder", dir.path(), "", std::strerror(EISDIR), false, std::nullopt},
        // Reading at address 0 of the process's own memory fails for every user.
        {"an input/output error", "/proc/self/mem", "", std::strerror(EIO), false, std::nullopt},
        {"no permission", dir.file("locked.ini"), "[S]\r\nk=1\r\n", denied, false, std::nullopt},
        {"a NUL byte", dir.file("nul.ini"), std::string("[S]\r\nk=1\0\r\n", 11), "", true, std::string("1\0", 2)},
        {"a NUL byte at the end", dir.file("end.ini"), std::string("[S]\nk=1\n\0", 10), "", true, "1"},
        {"CR LF", dir.file("crlf.ini"), "[S]\r\nk=1\r\n", "", false, "1"},
        {"LF", dir.file("lf.ini"), "[S]\nk=1\n", "", false, "1"},
        {"CR", dir.file("cr.ini"), "[S]\rk=1\r", "", false, "1"},
        {"Latin-1 and a control byte", dir.file("latin.ini"), "[S]\nk=\xe9\x01\n", "", false, "\xe9\x01"},
        {"missing (made by the first write)", dir.file("missing.ini"), "", "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty())
            dir.write(c.path.substr(dir.path().size() + 1), c.bytes);
        if (c.reason == denied) {
            ASSERT_EQ(::chmod(c.path.c_str(), 0), 0);
            if (::access(c.path.c_str(), R_OK) == 0) {
                std::cout << "skipped " << c.name << ": a privileged user reads a file without read permission\n";
                continue;
            }
        }
        IniFile::Batch batch(c.path);
        EXPECT_EQ(batch.readable(), c.reason.empty());
        EXPECT_EQ(batch.readError(), c.reason);
        EXPECT_EQ(batch.holdsNul(), c.nul);
        EXPECT_EQ(batch.get("S", "k"), c.k);
    }
}

TEST(IniFileOnDisk, AReplaceRemovesWhatAKilledReplaceOfTheSameFileLeft)
{
    TempFolder dir;
    const std::string path = dir.file("a.dat");
    dir.write("a.dat", "[S]\r\nk=1\r\n");
    const std::string prefix = IniFile::temporaryPrefix(path);
    ASSERT_EQ(prefix.rfind(dir.path() + "/a.dat", 0), 0u);
    const std::string ours = prefix.substr(dir.path().size() + 1);
    // Left by a killed save of this file, as large as the file it would have
    // replaced; and names that are not ours to remove.
    const std::string big(200000, 'x');
    dir.write(ours + "Ab12Cd", big);
    dir.write(ours + "9zZ0aQ", big);
    const std::vector<std::string> kept = {
        "b.dat.verivi-save-Ab12Cd" /* another file's */,
        ours + "Ab12C" /* not made by us */,
        ours + "Ab12Cd7",
        ours + "Ab-2Cd",
        "a.dat",
        "x" + ours + "Ab12Cd",
    };
    for (const std::string& name : kept)
        if (name != "a.dat")
            dir.write(name, "keep");
    // A replace of the same file that is still running holds its file.
    dir.write(ours + "Busy01", "in progress");
    int busy = ::open(dir.file(ours + "Busy01").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(IniFile::replaceAtomically(path, "[S]\r\nk=2\r\n"));
    ::close(busy);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = kept;
    expected.push_back(ours + "Busy01");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(dir.read("a.dat"), "[S]\r\nk=2\r\n");

    // Once that replace is gone, the next one takes its file too.
    ASSERT_TRUE(IniFile::write(path, "S", "k", "3"));
    EXPECT_FALSE(dir.exists(ours + "Busy01"));
}

TEST(IniFileOnDisk, RefusedWritesLeaveTheFileWhole)
{
    TempFolder dir;
    std::string path = dir.file("ro.ini");
    dir.write("ro.ini", "[S]\r\nk=old\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(IniFile::write(path, "S", "k", "new"));
    EXPECT_EQ(dir.read("ro.ini"), "[S]\r\nk=old\r\n");
    // The reason is the system's own.
    std::string why;
    EXPECT_FALSE(IniFile::replaceAtomically(path, "x", &why));
    EXPECT_EQ(why, std::strerror(EACCES));
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0); // a read-only folder
    EXPECT_FALSE(IniFile::write(path, "S", "k", "new"));
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(dir.read("ro.ini"), "[S]\r\nk=old\r\n");

    // A folder that does not exist (its parent is a file).
    dir.write("plain", "x");
    EXPECT_FALSE(IniFile::write(dir.file("plain/sub.ini"), "S", "k", "v"));
    // A folder where a file is expected.
    EXPECT_FALSE(IniFile::write(dir.path(), "S", "k", "v"));
}

TEST(Numbers, ReadingsNeverThrowOrOverflow)
{
    struct Case {
        const char* text;
        double val;
        int64_t rounded;
    };
    // clang-format off
    const Case cases[] = {
        {"", 0, 0}, {"  12abc", 12, 12}, {"NONE", 0, 0}, {"-3.5", -3.5, -4}, {"2.5", 2.5, 2},
        {"3.5", 3.5, 4}, {"0050", 50, 50}, {".5", 0.5, 0}, {"+7", 7, 7},
        {"999999999999999999999999999999", 1e30, INT64_MAX}, {"7.36", 7.36, 7}, {"1.2.3", 1.2, 1},
        {"7.", 7, 7}, {"-", 0, 0}, {".", 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Numbers::Val(c.text), c.val) << c.text; // exact: "7.36" must be the double nearest 7.36
        EXPECT_EQ(Numbers::ValRounded(c.text), c.rounded) << c.text;
    }
    // Decimal fractions read as the nearest double, exactly as a literal does.
    const std::pair<const char*, double> exact[] = {
        {"7.66", 7.66}, {"7.65", 7.65}, {"0.7", 0.7}, {"0.1", 0.1}, {" -2.675x", -2.675}, {"5.", 5.0},
    };
    for (const auto& [text, value] : exact)
        EXPECT_EQ(Numbers::Val(text), value) << text;
    EXPECT_EQ(Numbers::Val("." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(Numbers::Val(std::string(400, '9') + ".5"), std::numeric_limits<double>::max());
    EXPECT_EQ(Numbers::Val("-" + std::string(400, '9')), -std::numeric_limits<double>::max());
    EXPECT_EQ(Numbers::DigitString("0007"), 7);
    EXPECT_EQ(Numbers::DigitString("99999999999999999999"), std::nullopt);
    EXPECT_EQ(Numbers::DigitString(" 1"), std::nullopt);
    EXPECT_EQ(Numbers::DigitString(""), std::nullopt);
    EXPECT_EQ(Numbers::StrictInteger("-5", -10, 10), -5);
    EXPECT_EQ(Numbers::StrictInteger("11", -10, 10), std::nullopt);
    EXPECT_EQ(Numbers::RoundHalfEvenToInt16(1e9), INT16_MAX);
}
