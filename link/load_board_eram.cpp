// The autopatch-board and RTC-board images: every item on a line of its own,
// tagged by its first two characters. A line whose slot or contents cannot
// be used is skipped; the rest of the board still decodes and the skipped
// lines are reported once at the end.
#include "link/load_eram.h"

#include "link/load_eram_fields.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "store/store.h"
#include "store/system_error.h"

#include <fstream>
#include <vector>

namespace LoadEram {

namespace {

// Kept until decoding ends, so one report can cover all the skipped lines.
struct BadLine {
    int number; // 1-based line of the file
    std::string why;
};

// Reads every line of the file; a missing or unreadable file is an error.
std::vector<std::string> ReadLines(const std::string& path)
{
    OpenImage(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Errors::raise(Errors::FileNotFound, path);
    // Lines are kept in order, so a line's index plus one is its number in the report.
    std::vector<std::string> lines;
    LineReader reader(in);
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    // A read error, as distinct from reaching the end, is raised after the loop.
    if (in.bad())
        Errors::raise(Errors::PathFileAccessError, path);
    return lines;
}

// Characters from (1-based) position, count of them (or to the end).
std::string Mid(const std::string& s, size_t from, size_t count = std::string::npos)
{
    // Unsigned arithmetic means a position past the end gives an empty text instead of throwing.
    // Example: Mid("RA007555", 3, 3) is "007" and Mid(s, 6) is "555".
    return from - 1 < s.size() ? s.substr(from - 1, count) : std::string();
}

// One pass per tag over all lines; act returns an empty text when the line
// was taken, or why it was not.
template <typename Act>
void Pass(const std::vector<std::string>& lines, const char* tag, std::vector<BadLine>& bad, Act act)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Lines shorter than the tag are passed over, not counted as bad.
        if (line.size() < 2 || line.compare(0, 2, tag) != 0)
            continue;
        std::string why = act(line);
        if (!why.empty())
            bad.push_back({int(i + 1), why});
    }
}

void ReportSkipped(const std::vector<BadLine>& bad, const char* procedure, const char* message)
{
    if (bad.empty())
        return;
    // All skipped lines are counted, but only the first is named with its reason.
    std::string extra = std::string(message) + "\r\n" + std::to_string(bad.size())
        + (bad.size() == 1 ? " line was" : " lines were") + " skipped; the rest of the data was decoded";
    Errors::Info info{Errors::SubscriptOutOfRange,
                      "Line " + std::to_string(bad.front().number) + ": " + bad.front().why};
    Declarations::ShowSystemError(info, "LoadEram", procedure, "", extra);
}

// Runs a board decoder's frame: progress, error trap, result.
template <typename Body>
int Decode(Link::Progress& progress, const std::string& path, const char* caption, const char* stage,
           const char* procedure, const char* message, Body body)
{
    // Decoded is set only after the whole body ran; an error anywhere leaves Failed and shows one
    // error instead of the skipped-line report.
    int result = Failed;
    std::vector<BadLine> bad;
    try {
        progress.begin(caption, stage, 0);
        auto lines = ReadLines(path);
        body(lines, bad);
        result = Decoded;
    } catch (...) {
        Declarations::ShowSystemError("LoadEram", procedure, "", message);
    }
    if (result == Decoded)
        ReportSkipped(bad, procedure, message);
    // The progress display is ended on both outcomes, since errors are caught above.
    progress.end();
    return result;
}

std::string SlotError(int64_t slot, int last)
{
    return "slot " + std::to_string(slot) + " is outside 1 to " + std::to_string(last);
}

} // namespace

// Each tag runs its own pass, so the order of lines in the file matters only within a tag, where
// later lines win.
int LoadAPEram(const std::string& path, Link::Progress& progress)
{
    auto& s = Declarations::store;
    return Decode(progress, path, "Decode AP", "Decoding Autopatch Data", "LoadAPEram", "Error in Autopatch download",
                  [&](const std::vector<std::string>& lines, std::vector<BadLine>& bad) {
                      // Characters 3 to 5 give the slot and the rest of the line gives its
                      // contents; a slot outside 1 to last is reported, not stored. Example:
                      // "RA007555" takes its slot from "007" and stores "555".
                      auto table = [&](const char* tag, auto& items, int last) {
                          Pass(lines, tag, bad, [&](const std::string& line) -> std::string {
                              int64_t slot = NumberOf(Mid(line, 3, 3));
                              if (slot < 1 || slot > last)
                                  return SlotError(slot, last);
                              // A repeated slot is overwritten by the later line.
                              items[int(slot)] = Mid(line, 6);
                              return {};
                          });
                      };
                      table("RA", s.AutoDial, 200);
                      table("RT", s.TollRestrict, 100);
                      // Each RS or RR line overwrites the one before, so the final one in the file
                      // wins; these lines are never reported.
                      Pass(lines, "RS", bad, [&](const std::string& line) {
                          s.AnswerCode = Mid(line, 3);
                          return std::string();
                      });
                      Pass(lines, "RR", bad, [&](const std::string& line) {
                          s.RingNumber = Mid(line, 3);
                          return std::string();
                      });
                  });
}

int LoadRTCEram(const std::string& path, Link::Progress& progress)
{
    auto& s = Declarations::store;
    return Decode(progress, path, "Decode RTC", "Decoding RTC Data", "LoadRTCEram", "Error in RTC download",
                  [&](const std::vector<std::string>& lines, std::vector<BadLine>& bad) {
                      // The memory a line fills: its line number plus the offset.
                      auto target = [](const std::string& line, int offset, int last, int64_t& m) -> std::string {
                          m = NumberOf(Mid(line, 3, 2));
                          if (m > last || m < -last)
                              return SlotError(m, last);
                          m += offset;
                          return m < 1 || m > last ? SlotError(m, last) : std::string();
                      };
                      Pass(lines, "T1", bad, [&](const std::string& line) {
                          int64_t m = 0;
                          if (auto why = target(line, 10, 40, m); !why.empty())
                              return why;
                          std::string rest = Mid(line, 5);
                          // After the four-character head come the frequency in characters 1 to 7,
                          // the CTCSS in 8 and 9, the CTCSS mode in 10 and the radio mode in 11.
                          std::string freq = Mid(rest, 1, 7);
                          // A memory without a single frequency digit is an empty one.
                          bool anyDigit = freq.find_first_of("0123456789") != std::string::npos;
                          s.FreqString[int(m)] = anyDigit ? fFixFrequencyText(freq) : "NONE";
                          s.CTCSS[int(m)] = Mid(rest, 8, 2);
                          s.CTCSSMode[int(m)] = Mid(rest, 10, 1);
                          s.RadioMode[int(m)] = Mid(rest, 11, 1);
                          return std::string();
                      });
                      Pass(lines, "T2", bad, [&](const std::string& line) {
                          int64_t m = 0;
                          if (auto why = target(line, 40, 70, m); !why.empty())
                              return why;
                          std::string rest = Mid(line, 5);
                          // The last character is a one-digit word count, so at most 9 words are
                          // read.
                          if (rest.empty() || rest.back() < '0' || rest.back() > '9')
                              return std::string("no word count at the end of the line");
                          int n = rest.back() - '0';
                          std::vector<std::string> fields;
                          size_t from = 0;
                          // Splits on '*', keeping empty fields; fields[0] is the text before the
                          // first star and is never used as a word.
                          for (;;) {
                              size_t star = rest.find('*', from);
                              fields.push_back(rest.substr(from, star == std::string::npos ? star : star - from));
                              if (star == std::string::npos)
                                  break;
                              from = star + 1;
                          }
                          // Example: rest "a*W1*W2*2" splits into four fields and n is 2, so W1
                          // and W2 are translated, each followed by a space.
                          if (n > int(fields.size()) - 1)
                              return "word count " + std::to_string(n) + " is more than the line holds";
                          std::string text;
                          // A count of 0 leaves the memory's macro as it was.
                          for (int j = 1; j <= n; ++j) {
                              text += translators().vocabWord(fields[size_t(j)]) + " ";
                              s.MessageMacro[int(m)] = text;
                          }
                          return std::string();
                      });
                      Pass(lines, "T3", bad, [&](const std::string& line) {
                          int64_t m = 0;
                          if (auto why = target(line, 20, 50, m); !why.empty())
                              return why;
                          std::string rest = Mid(line, 5);
                          // The line number may be repeated at the end of the line.
                          if (rest.size() >= 2 && line.compare(line.size() - 2, 2, Mid(line, 3, 2)) == 0)
                              rest.resize(rest.size() - 2);
                          std::string text;
                          for (char c : rest) {
                              text.push_back(c);
                              text.push_back(' ');
                          }
                          // Each character, blanks included, is followed by one space.
                          s.DTMF[int(m)] = text;
                          return std::string();
                      });
                  });
}

} // namespace LoadEram
