// The serial byte stream of the transfers, cut into reads at random: the main
// image's line assembly and end markers, a board's end, the version reply
// and the probe's answer. Whatever the bytes and however they are cut, every
// line written is a whole line of the stream in order, no marker is ever
// missed or written, and nothing crashes.
#include "link/controller_commands.h"
#include "link/exchange.h"
#include "link/transfers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Expect(bool condition)
{
    if (!condition)
        std::abort();
}

// The input cut into reads of 1 to longest bytes, at points a small
// generator picks (the same for the same input).
std::vector<std::string> Reads(const std::string& stream, size_t longest)
{
    std::vector<std::string> reads;
    uint32_t state = uint32_t(stream.size()) * 2654435761u + uint32_t(longest);
    for (size_t at = 0; at < stream.size();) {
        state = state * 1664525u + 1013904223u;
        const size_t n = std::min<size_t>(1 + (state >> 16) % longest, stream.size() - at);
        reads.push_back(stream.substr(at, n));
        at += n;
        // Now and then a pass reads nothing.
        if ((state >> 8) % 7 == 0)
            reads.emplace_back();
    }
    return reads;
}

bool HasMarker(const std::string& s)
{
    return s.find("Complete") != std::string::npos || s.find('+') != std::string::npos;
}

void MainImage(const std::vector<std::string>& reads)
{
    Link::MainImageLines lines;
    std::string stream;
    std::string written;
    for (const std::string& r : reads) {
        if (lines.ended())
            break;
        stream += r;
        for (const std::string& l : lines.take(r)) {
            Expect(l.find("\r\n") == std::string::npos);
            Expect(!HasMarker(l));
            written += l + "\r\n";
        }
        // What was written is the stream's beginning, line for line.
        Expect(stream.compare(0, written.size(), written) == 0);
        Expect(lines.written() <= Link::MainImageLineLimit);
        // A marker ends the transfer wherever it arrives.
        if (HasMarker(stream))
            Expect(lines.ended());
    }
}

void Board(const std::vector<std::string>& reads)
{
    Link::BoardEnd end;
    std::string stream;
    for (const std::string& r : reads) {
        stream += r;
        const bool found = end.take(r);
        Expect(found == (stream.find("Complete") != std::string::npos));
        if (found)
            break;
    }
}

void Replies(const std::vector<std::string>& reads)
{
    std::string reply;
    for (const std::string& r : reads) {
        reply += r;
        if (auto v = Link::VersionInReply(reply)) {
            Expect(v->find_first_of("\r\n+") == std::string::npos);
            Expect(v->size() < reply.size());
            break;
        }
    }
    if (!reads.empty()) {
        const Link::ProbeAnswer a = Link::ReadProbeReply(reads[0]);
        Expect(a.code.size() <= 3);
        Expect(a.plus == (!reads[0].empty() && reads[0][0] == '+'));
        Link::VersionFromReply(reads[0]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string stream(reinterpret_cast<const char*>(data), size);
    for (size_t longest : {1, 2, 3, 5, 16, 200, 65536}) {
        const std::vector<std::string> reads = Reads(stream, longest);
        MainImage(reads);
        Board(reads);
        Replies(reads);
    }
    return 0;
}
