// A fuzzed DAT file loaded, then a complete upload of it sent in serial mode
// and in DTMF mode (with and without the RTC board's wait) through a channel
// that checks what would go out. When the upload's check before sending
// refuses, nothing goes out at all. When it lets the upload go, every line
// is printable ASCII (the channel ends it with CR); every key is printable
// too (a key that names no DTMF key, such as the letters of "NONE", plays
// nothing); and every key of a code (unlock, lock, terminator, autodial and
// toll entries, and the codes that open and close each pass) is a DTMF key.
#include "fuzz_program.h"
#include "link/dtmf_keys.h"
#include "link/progress.h"
#include "platform/text.h"
#include "store/dat_reader.h"
#include "store/store.h"
#include "upload/engine.h"
#include "upload/upload_plan.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

void Expect(bool condition, const char* what, std::string_view detail = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, int(detail.size()), detail.data());
    std::abort();
}

bool Printable(std::string_view text)
{
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126)
            return false;
    }
    return true;
}

bool DtmfKey(const std::string& key) { return DtmfKeys::tonesOf(key) || Upload::pauseOf(key) >= 0; }

bool CodeItem(const std::string& name)
{
    for (const char* code : {"NewPortUnlock(", "NewLock", "NewTerminator", "AutoDial(", "TollRestrict("})
        if (name.starts_with(code))
            return true;
    return false;
}

// The keys of every selected item of the plan, as the engine would play them.
void ExpectPlayable(const std::vector<Upload::Group>& plan)
{
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items) {
            if (!item.selected || !item.dtmfForm)
                continue;
            for (const std::string& key : item.keys) {
                Expect(DtmfKey(key) || Printable(key), "a key that is not printable", item.name);
                if (CodeItem(item.name))
                    Expect(DtmfKey(key), "a code key that is no DTMF key", item.name + " " + key);
            }
        }
}

// A code as the channel plays it: character by character, then the terminator.
void ExpectPlayableCode(std::string_view code)
{
    for (char c : Text::TrimBlanks(code))
        Expect(DtmfKeys::tonesOf(std::string(1, c)).has_value(), "an unlock or lock code key is no DTMF key", code);
    Expect(DtmfKeys::tonesOf(Declarations::store.Terminator).has_value(), "the terminator is no DTMF key",
           Declarations::store.Terminator);
}

class CheckingChannel : public Upload::Channel {
public:
    explicit CheckingChannel(bool dtmf) : dtmf_(dtmf) {}
    int sent = 0;

    bool dtmf() const override { return dtmf_; }
    bool open() override { return true; }
    bool connect(const Link::Opening&) override { return true; }
    Link::Reply send(const Upload::Line& line) override
    {
        ++sent;
        Expect(!dtmf_, "a serial line in DTMF mode", line.text);
        Expect(Printable(line.text), "a line that is not printable ASCII", line.text);
        return Link::Reply::of(Link::Outcome::Answered);
    }
    bool play(const Upload::Keys& keys) override
    {
        ++sent;
        Expect(dtmf_, "keys in serial mode");
        for (const std::string& key : keys)
            Expect(DtmfKey(key) || Printable(key), "a key that is not printable", key);
        return true;
    }
    bool unlock(int port) override
    {
        ++sent;
        if (dtmf_)
            ExpectPlayableCode(Declarations::store.CurrentPortUnlock[port]);
        return true;
    }
    bool lock() override
    {
        ++sent;
        if (dtmf_)
            ExpectPlayableCode(Declarations::store.Lock);
        return true;
    }
    void close() override
    {
        if (dtmf_)
            ExpectPlayableCode(Declarations::store.Lock);
    }
    void disconnect() override {}
    void pause(int) override {}

private:
    bool dtmf_;
};

struct NoProgress : Link::Progress {
    void begin(const std::string&, const std::string&, int) override {}
    void step(int) override {}
    void end() override {}
    bool cancelRequested() const override { return false; }
    void clearCancel() override {}
};

bool Load(const std::string& path)
{
    using namespace Declarations;
    ClearForLoad();
    store.DatFilePath = path;
    FileLoad();
    return store.FileLoaded;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartProgramForLoads(Dialogs::Yes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Declarations;
    const std::string path = FuzzFolder() + "/upload.dat";
    const std::string rtcFirmware = size % 2 ? "5.1" : "";
    for (bool dtmf : {false, true}) {
        // A run makes acknowledged codes current and writes them to the
        // file: each mode starts from the input.
        WriteInput(path, data, size);
        if (!Load(path))
            return 0;
        const Upload::Context ctx(store, true, rtcFirmware);
        const std::vector<Upload::Group> plan = Upload::buildPlan(ctx);
        Expect(!Upload::print(plan, dtmf ? Upload::Mode::Dtmf : Upload::Mode::Serial).empty(), "an empty printout");
        const auto refusal = Upload::FirstRefusal(plan, dtmf ? Upload::Mode::Dtmf : Upload::Mode::Serial);
        const Upload::Item* refused = refusal ? refusal->item : nullptr;
        if (refused)
            Expect(refused->selected, "a refused item that is not selected", refused->name);
        else
            ExpectPlayable(plan);

        CheckingChannel channel(dtmf);
        NoProgress progress;
        const Upload::Outcome outcome = Upload::SendUpdate(ctx, channel, progress);
        if (refused) {
            Expect(outcome == Upload::Outcome::NotSent, "a refused plan was sent", refused->name);
            Expect(channel.sent == 0, "something went out after the refusal", refused->name);
        } else {
            Expect(outcome == Upload::Outcome::Done, "a complete upload did not run to its end");
        }
    }
    return 0;
}
