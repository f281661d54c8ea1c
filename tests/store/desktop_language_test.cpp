// One DAT file gives one store and one saved file under every desktop
// language, and a key is the same key in any letter case. A Turkish desktop
// is the hard one: its C library keeps "i" as it is when upper-casing.
#include "dat_load_case.h"
#include "desktop_language.h"

#include <cctype>

using namespace DatTesting;
using namespace Declarations;

namespace {

class DesktopLanguageDat : public DatGroupTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Loads bytes as the DAT file (answering No to the summary of a load
    // that reports) and saves it; the saved file.
    std::string loadAndSave(const std::string& bytes, bool reports = false)
    {
        ResetProgramState();
        store.DatFilePath = dir.file("test.dat");
        writeDat(bytes);
        {
            ScriptedDialogs d;
            if (reports)
                d.answer(Dialogs::No);
            FileLoad();
        }
        EXPECT_TRUE(store.FileLoaded);
        EXPECT_TRUE(FileWrite());
        return datBytes();
    }

    // The baseline with the line of one key replaced by lines.
    static std::string baselineWith(const std::string& line, const std::string& lines)
    {
        std::string bytes = BaselineDat();
        const size_t at = bytes.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos)
            bytes.replace(at, line.size(), lines);
        return bytes;
    }
};

} // namespace

TEST_P(DesktopLanguageDat, WordsAreUpperCasedAlikeOnLoadAndSave)
{
    IniFile::Document doc = IniFile::Document::parse(BaselineDat());
    doc.set("ID", "VoiceID1(1)", "five six");
    doc.set("ID", "PendingID1(1)", "eight nine");
    doc.set("MessageMacros", "MessageMacro(1)", "thirty fifty");
    const std::string file = doc.serialize();
    // What the program keeps under the C locale, where it was written.
    const std::string reference = loadAndSave(file);

    DesktopLanguage language(GetParam());
    SKIP_UNLESS_IN_FORCE(language);
    const std::string saved = loadAndSave(file);
    EXPECT_EQ(store.InitialID1[1], "FIVE SIX");
    EXPECT_EQ(store.PendingID1[1], "EIGHT NINE");
    EXPECT_EQ(store.MessageMacro[1], "THIRTY FIFTY");
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(fileValue("ID", "VoiceID1(1)"), "FIVE SIX");
    EXPECT_EQ(fileValue("ID", "PendingID1(1)"), "EIGHT NINE");
    EXPECT_EQ(fileValue("MessageMacros", "MessageMacro(1)"), "THIRTY FIFTY");
    EXPECT_EQ(firstDifference(reference, saved), "");
}

TEST_P(DesktopLanguageDat, AnIdentifierKeyInAnyLetterCaseIsTakenAndSavesBackTheSame)
{
    DesktopLanguage language(GetParam());
    SKIP_UNLESS_IN_FORCE(language);
    struct Case {
        const char* name;
        const char* lines;
        const char* held;
        bool reports;
    };
    const Case cases[] = {
        {"lower case", "voiceid1(2)=five six\r\n", "FIVE SIX", false},
        {"mixed case", "VoIceID1(2)=five six\r\n", "FIVE SIX", false},
        // The first is read; the empty text is no identifier.
        {"twice, in two letter cases", "VoIceID1(2)=\r\nvoiceID1(2)=one\r\n", "T Z FORTY", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = loadAndSave(baselineWith("VoiceID1(2)=T Z FORTY\r\n", c.lines), c.reports);
        EXPECT_EQ(store.InitialID1[2], c.held);
        EXPECT_EQ(entries().size(), c.reports ? 1u : 0u);
        EXPECT_EQ(fileValue("ID", "VoiceID1(2)"), c.held);
        EXPECT_EQ(firstDifference(first, loadAndSave(first)), "");
        EXPECT_EQ(store.InitialID1[2], c.held);
    }
}

// The C locale the tests run in, Turkish, and a language whose upper case of
// "i" is "I" as in ASCII.
INSTANTIATE_TEST_SUITE_P(Languages, DesktopLanguageDat, ::testing::Values("C.UTF-8", "tr_TR.UTF-8", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!(std::isalnum(static_cast<unsigned char>(ch))))
                                     ch = '_';
                             return name;
                         });

TEST(DesktopLanguage, TurkishKeepsTheLowerCaseIOfTheCLibrary)
{
    // The ground the tests above stand on: without it they show nothing.
    DesktopLanguage turkish("tr_TR.UTF-8");
    SKIP_UNLESS_IN_FORCE(turkish);
    EXPECT_EQ(CLibraryUpperCase('i'), 'i');
}
