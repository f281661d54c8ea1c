#include "platform/sound_card.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <vector>

namespace Sound {

namespace {

// Silence follows the sound until the server has played the sound and the
// first SettleMs of the silence: a server that runs dry on the last sample
// may clip it. The rest of the silence is dropped when the play ends.
constexpr int SettleMs = 30;
// How long the server may keep a play waiting beyond the sound's own length,
// counted from the call, before the play fails: a server that stopped
// answering must not hold the program, nor the transmitter keyed.
constexpr int AnswerLimitMs = 5000;
// The server is given the whole sound, and some silence after it, before it
// plays (up to this much): a server that stalls in the middle of a tone then
// plays the rest of it when it goes on, with no gap that a decoder could
// hear as a second key.
constexpr int MaxBufferMs = 2000;
constexpr int BufferAfterMs = 100;
constexpr int PollMs = 2;

const char* const NoDevice = "No sound output device is available.";

// One play, shared with the server's thread. Touched only with the lock of
// that thread held.
struct Play {
    explicit Play(const Pcm& sound) : pcm(sound)
    {
        const size_t frame = size_t(std::max(sound.bytesPerFrame(), 1));
        silence.assign(frame * 1024, sound.bitsPerSample == 8 ? uint8_t(0x80) : uint8_t(0));
    }
    const Pcm& pcm;
    std::vector<uint8_t> silence;
    size_t written = 0; // of the sound; silence is not counted
    bool writeFailed = false;
    bool retried = false; // connected anew once after a connection that had died
    bool opened = false; // the stream has been ready: the server may have taken sound
    bool stopped = false;
    std::string device; // the default output's description, once the server told it
    pa_stream* stream = nullptr;
    pa_operation* timing = nullptr; // a timing update in flight
    pa_operation* query = nullptr; // the device description asked for
};

void onWritable(pa_stream* s, size_t nbytes, void* userdata)
{
    auto& p = *static_cast<Play*>(userdata);
    while (nbytes > 0 && !p.writeFailed) {
        const std::vector<uint8_t>& sound = p.pcm.samples;
        const bool inSound = p.written < sound.size();
        const uint8_t* data = inSound ? sound.data() + p.written : p.silence.data();
        const size_t n = std::min(nbytes, inSound ? sound.size() - p.written : p.silence.size());
        if (pa_stream_write(s, data, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            p.writeFailed = true;
            return;
        }
        if (inSound)
            p.written += n;
        nbytes -= n;
    }
}

void onStreamState(pa_stream* s, void* userdata)
{
    if (pa_stream_get_state(s) == PA_STREAM_READY)
        static_cast<Play*>(userdata)->opened = true;
}

void onDeviceInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    if (eol == 0 && info && info->description)
        static_cast<Play*>(userdata)->device = info->description;
}

bool finished(pa_operation*& op)
{
    if (op && pa_operation_get_state(op) != PA_OPERATION_RUNNING) {
        pa_operation_unref(op);
        op = nullptr;
    }
    return !op;
}

void cancel(pa_operation*& op)
{
    if (op) {
        pa_operation_cancel(op);
        pa_operation_unref(op);
        op = nullptr;
    }
}

// The server's thread and one connection to the server, kept from play to
// play (connecting takes longer than a short tone) and made anew when it
// failed or the server stopped answering.
class Server {
public:
    ~Server()
    {
        if (!loop_)
            return;
        lock();
        drop();
        unlock();
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    bool start()
    {
        if (loop_)
            return true;
        loop_ = pa_threaded_mainloop_new();
        if (loop_ && pa_threaded_mainloop_start(loop_) == 0)
            return true;
        if (loop_)
            pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
        return false;
    }
    void lock() { pa_threaded_mainloop_lock(loop_); }
    void unlock() { pa_threaded_mainloop_unlock(loop_); }

    // With the lock held: the connection, begun when there is none. Null when
    // not even a connection could be begun.
    pa_context* context()
    {
        if (!context_) {
            // The server named by the environment is read here, at each new
            // connection. A server is never started on the user's behalf.
            context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Verivi");
            if (context_ && pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
                drop();
        }
        return context_;
    }
    // With the lock held: forgets the connection. Nothing it still has in
    // flight calls back into a play.
    void drop()
    {
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }

private:
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

class SoundCard : public Output {
public:
    bool play(const Pcm& pcm, std::string& error) override
    {
        pa_sample_spec sampleFormat{};
        sampleFormat.format = pcm.bitsPerSample == 8 ? PA_SAMPLE_U8
            : pcm.bitsPerSample == 16                ? PA_SAMPLE_S16LE
                                                     : PA_SAMPLE_S32LE;
        sampleFormat.rate = uint32_t(std::max(pcm.sampleRate, 0));
        sampleFormat.channels = uint8_t(std::clamp(pcm.channels, 0, 255));
        if (!pa_sample_spec_valid(&sampleFormat)) {
            error = "The sound device cannot play " + std::to_string(pcm.bitsPerSample) + "-bit sound with "
                + std::to_string(pcm.channels) + " channel(s) at " + std::to_string(pcm.sampleRate)
                + " samples per second.";
            return false;
        }
        if (pcm.samples.empty())
            return true;
        if (!server_.start()) {
            error = NoDevice;
            return false;
        }

        Play p(pcm);
        const qint64 soundUs = qint64(double(pcm.frames()) * 1000000.0 / pcm.sampleRate);
        const qint64 playedUs = soundUs + SettleMs * 1000;
        const int64_t playedBytes =
            int64_t(pcm.samples.size()) + int64_t(pcm.sampleRate) * SettleMs / 1000 * pcm.bytesPerFrame();
        const qint64 limitMs = soundUs / 1000 + SettleMs + AnswerLimitMs;

        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            server_.lock();
            const bool over = step(p, sampleFormat, playedUs, playedBytes, clock.nsecsElapsed() / 1000, limitMs, error);
            server_.unlock();
            if (over)
                loop.quit();
        });
        active_.push_back(&p);
        poll.start(PollMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        poll.stop();
        active_.erase(std::find(active_.begin(), active_.end(), &p));

        server_.lock();
        close(p);
        server_.unlock();
        return p.stopped || error.empty();
    }

    void stop() override
    {
        for (Play* p : active_)
            p->stopped = true;
    }

    bool playing() const override { return !active_.empty(); }

private:
    // One look at how the play stands, with the lock held. True when it is
    // over: played, stopped, or failed with error set.
    bool step(Play& p, const pa_sample_spec& sampleFormat, qint64 playedUs, int64_t playedBytes, qint64 nowUs,
              qint64 limitMs, std::string& error)
    {
        if (p.stopped)
            return true;
        const auto fail = [&](std::string why) {
            error = std::move(why);
            return true;
        };
        pa_context* c = server_.context();
        if (!c)
            return fail(NoDevice);
        const pa_context_state_t cs = pa_context_get_state(c);
        if (!PA_CONTEXT_IS_GOOD(cs)) {
            if (p.opened)
                return fail("The sound device failed while playing.");
            // A connection kept from an earlier play may have died with its
            // server; a server started since is tried once.
            close(p);
            server_.drop();
            if (p.retried)
                return fail(NoDevice);
            p.retried = true;
            return false;
        }
        if (nowUs / 1000 >= limitMs) {
            // Whatever the server answers later, it answers a connection
            // that is gone.
            close(p);
            server_.drop();
            if (p.opened)
                return fail("The sound device stopped playing before the sound had ended.");
            return fail("The sound server did not answer; the sound was not played.");
        }
        if (cs != PA_CONTEXT_READY)
            return false;

        if (!p.stream && !open(p, c, sampleFormat, playedUs))
            return fail(opening(p));
        switch (pa_stream_get_state(p.stream)) {
        case PA_STREAM_READY: break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            if (p.opened)
                return fail("The sound device failed while playing.");
            return fail(pa_context_errno(c) == PA_ERR_NOENTITY ? std::string(NoDevice) : opening(p));
        default: return false;
        }
        if (p.writeFailed)
            return fail("The sound device failed while playing.");

        // Played: the server has taken the sound and the settling silence
        // from its buffer, and its playing position, which allows for the
        // device's own delay, is past them. Between the server's reports the
        // position runs on with the clock; what it has taken does not, so a
        // stalled server never ends a play early.
        const pa_timing_info* timing = pa_stream_get_timing_info(p.stream);
        pa_usec_t position = 0;
        if (timing && !timing->read_index_corrupt && timing->read_index >= playedBytes
            && pa_stream_get_time(p.stream, &position) == 0 && pa_usec_t(playedUs) <= position && playedUs <= nowUs)
            return true;
        if (finished(p.timing))
            p.timing = pa_stream_update_timing_info(p.stream, nullptr, nullptr);
        return false;
    }

    static std::string opening(const Play& p)
    {
        return p.device.empty() ? std::string("The sound device could not be opened.")
                                : "The sound device \"" + p.device + "\" could not be opened.";
    }

    // Asks the server for a playback stream to the default output.
    static bool open(Play& p, pa_context* c, const pa_sample_spec& sampleFormat, qint64 playedUs)
    {
        p.query = pa_context_get_sink_info_by_name(c, "@DEFAULT_SINK@", onDeviceInfo, &p);
        p.stream = pa_stream_new(c, "Verivi", &sampleFormat, nullptr);
        if (!p.stream)
            return false;
        pa_stream_set_state_callback(p.stream, onStreamState, &p);
        pa_stream_set_write_callback(p.stream, onWritable, &p);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        const qint64 bufferUs = std::min<qint64>(playedUs + BufferAfterMs * 1000, MaxBufferMs * 1000);
        attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(bufferUs), &sampleFormat));
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        return pa_stream_connect_playback(p.stream, nullptr, &attr, flags, nullptr, nullptr) == 0;
    }

    // With the lock held: ends what the play has with the server. Nothing of
    // it calls back afterwards.
    static void close(Play& p)
    {
        cancel(p.timing);
        cancel(p.query);
        if (p.stream) {
            pa_stream_set_state_callback(p.stream, nullptr, nullptr);
            pa_stream_set_write_callback(p.stream, nullptr, nullptr);
            if (PA_STREAM_IS_GOOD(pa_stream_get_state(p.stream)))
                pa_stream_disconnect(p.stream);
            pa_stream_unref(p.stream);
            p.stream = nullptr;
        }
    }

    Server server_;
    std::vector<Play*> active_;
};

} // namespace

Output& soundCard()
{
    static SoundCard card;
    return card;
}

} // namespace Sound
