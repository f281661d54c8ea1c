// What the transfers make of the controller's bytes, however they are cut
// into reads: the main image's lines and end markers, a board's end, the
// version reply and the EEPROM probe's answer.
#include "link/transfers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// reads are handed to take one after another. written holds the complete lines expected from all
// of them together, without their CRLF.
struct MainCase {
    const char* name;
    std::vector<std::string> reads;
    Lines written;
    bool ended;
};

TEST(MainImageLines, WriteEveryCompleteLineUntilAnEndMarker)
{
    // A line ends only at CRLF, and a lone LF stays inside the line. A "+" anywhere, or "Complete"
    // even if split over reads, ends the image. Nothing after the marker is written, including the
    // line holding the "+".
    const MainCase cases[] = {
        {"two lines in one read", {"0,1\r\n1,2\r\n"}, {"0,1", "1,2"}, false},
        {"a line end cut between reads", {"0,1\r", "\n1,", "2\r\n"}, {"0,1", "1,2"}, false},
        {"an unfinished line waits", {"0,1\r\n1,"}, {"0,1"}, false},
        {"a marker after the last line in one read", {"0,1\r\nComplete\r\n"}, {"0,1"}, true},
        {"a marker on its own line", {"0,1\r\n", "Complete\r\n"}, {"0,1"}, true},
        {"a marker not yet ended by its line end", {"0,1\r\n+"}, {"0,1"}, true},
        {"a plus inside a line", {"0,1\r\n1,+2\r\n2,3\r\n"}, {"0,1"}, true},
        {"a marker cut over reads", {"0,1\r\nComp", "lete"}, {"0,1"}, true},
        {"a lone LF ends no line", {"0,1\n1,2\r\n"}, {"0,1\n1,2"}, false},
    };
    for (const MainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Link::MainImageLines m;
        Lines written;
        for (const std::string& r : c.reads)
            for (std::string& l : m.take(r))
                written.push_back(l);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(m.ended(), c.ended);
        EXPECT_EQ(m.written(), int(c.written.size()));
        // Once ended, later reads yield no lines.
        EXPECT_TRUE(m.take("9,9\r\n").empty() || !c.ended);
    }
}

TEST(MainImageLines, EndWithoutMarkerAtTheLineLimit)
{
    std::string all;
    // Writes three lines beyond the limit to show that the stream stops at the limit without a
    // marker.
    for (int i = 0; i < Link::MainImageLineLimit + 3; ++i)
        all += std::to_string(i) + ",0\r\n";
    Link::MainImageLines m;
    const Lines lines = m.take(all);
    EXPECT_TRUE(m.ended());
    ASSERT_EQ(lines.size(), size_t(Link::MainImageLineLimit));
    // Lines are numbered from 0, so the last one kept is MainImageLineLimit - 1.
    EXPECT_EQ(lines.back(), std::to_string(Link::MainImageLineLimit - 1) + ",0");
}

TEST(BoardEnd, CompleteIsFoundHoweverItIsCut)
{
    const std::vector<std::vector<std::string>> found{{"RA0015551234\r\nComplete\r\n"},
                                                      {"Comp", "lete"},
                                                      {"C", "o", "m", "p", "l", "e", "t", "e"},
                                                      {"xxComp", "", "le", "te"}};
    // take keeps matching state across reads, so "Complete" is found when split into single
    // letters or around an empty read. It returns true on the read that completes it.
    for (const auto& reads : found) {
        Link::BoardEnd end;
        bool seen = false;
        for (const std::string& r : reads)
            seen = end.take(r);
        EXPECT_TRUE(seen) << reads.size() << " reads";
    }
    Link::BoardEnd end;
    // These three calls share one object. A CRLF between the halves resets the match, and the
    // match is case-sensitive.
    EXPECT_FALSE(end.take("Comp"));
    EXPECT_FALSE(end.take("\r\nlete")); // a line end between the halves is no "Complete"
    EXPECT_FALSE(end.take("complete"));
}

TEST(VersionReply, IsTheTextBeforeItsPlusWithoutLineEnds)
{
    // No "+" yet means no reply. CR and LF are dropped anywhere in the text, and only the text
    // before the first "+" counts, so "+" alone gives an empty string.
    EXPECT_EQ(Link::VersionInReply("770\r\n"), std::nullopt);
    EXPECT_EQ(Link::VersionInReply("770\r\n+\r\n"), "770");
    EXPECT_EQ(Link::VersionInReply("\r7\n70+8+"), "770");
    EXPECT_EQ(Link::VersionInReply("+"), "");
}

TEST(ProbeReply, GivesItsFirstThreeCharactersTrimmedAndWhetherItBeginsWithPlus)
{
    struct {
        std::string read, code;
        bool plus;
    } cases[] = {{"YES\r\n", "YES", false}, {" NO\r\n", "NO", false}, {"+\r\n", "+\r\n", true},
                 {"+ ", "+", true},         {"YE", "YE", false},      {"   x", "", false}};
    for (const auto& c : cases) {
        const Link::ProbeAnswer a = Link::ReadProbeReply(c.read);
        EXPECT_EQ(a.code, c.code) << c.read;
        EXPECT_EQ(a.plus, c.plus) << c.read;
    }
}

} // namespace
