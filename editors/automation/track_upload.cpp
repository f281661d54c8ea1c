#include "editors/automation/track_upload.h"

#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/tones.h"
#include "platform/dialogs.h"
#include "platform/serial_control.h"
#include "platform/sound.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace MessageMacros {

namespace {

const char* const Title = "DVR Wave Record";

// Serial text without the line's carriage return ("G" and "S").
bool SendBare(const std::string& text)
{
    Declarations::SendStr(text);
    return SerialControl::main().isOpen();
}

} // namespace

TrackUpload::TrackUpload(Declarations::Store& store, Progress progress)
    : store_(store), progress_(progress ? std::move(progress) : [](bool) {})
{
}

void TrackUpload::SetTrack(int track)
{
    if (track >= 1 && track <= 19)
        track_ = track;
}

void TrackUpload::GetFile()
{
    const auto path = Dialogs::current().openFile("Open Wav File", "", "Wav Files (*.wav) | *.wav");
    if (path && !path->empty())
        file_ = *path;
}

std::string TrackUpload::unplayable() const
{
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    if (!in)
        return "The file cannot be opened.";
    const auto size = static_cast<int64_t>(in.tellg());
    if (size < 0 || size > Sound::MaxFileBytes)
        return "The file is too large.";
    in.seekg(0);
    std::vector<uint8_t> image(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(image.data()), size))
        return "The file cannot be read.";
    std::string error;
    if (!Sound::parseWav(image, error))
        return error.empty() ? "The file is not a WAV file." : error;
    return {};
}

bool TrackUpload::sendCommands(Upload::Channel& channel)
{
    const std::string track = std::to_string(track_);
    if (!channel.dtmf()) {
        return channel.send({"1*7002" + track, Upload::Wait::None, 0, 250})
            && channel.send({"1*7001" + track, Upload::Wait::None}) && SendBare("G");
    }
    if (!channel.unlock(1))
        return false;
    Upload::Keys start = Upload::Context::command("*7002");
    Upload::append(start, Upload::Context::digits(track));
    start.push_back(store_.Terminator);
    if (!channel.play(start))
        return false;
    channel.pause(500);
    Upload::Keys record = Upload::Context::command("*7001");
    Upload::append(record, Upload::Context::digits(track));
    record.push_back(store_.Terminator);
    return channel.play(record);
}

TrackUpload::Result TrackUpload::Send()
{
    if (Declarations::ComPort == 0) {
        Upload::DtmfChannel channel;
        return Send(channel);
    }
    Upload::SerialChannel channel;
    return Send(channel);
}

TrackUpload::Result TrackUpload::Send(Upload::Channel& channel)
{
    // The tones and the file play while window events run: no other
    // exchange may start meanwhile, nor this one during another.
    if (Link::RefuseWhileBusy())
        return Result::Busy;
    Link::Operation busy;
    if (!file_.empty()) {
        if (const std::string reason = unplayable(); !reason.empty()) {
            Dialogs::MsgBox("The Wav file cannot be played, nothing was sent to the VU40:\r\n" + file_ + "\r\n"
                                + reason,
                            Dialogs::OKOnly | Dialogs::Exclamation, Title);
            return Result::Refused;
        }
    }
    progress_(true);
    // Serial: the port opening's carriage return only, then 100 ms. DTMF:
    // 500 ms after keying, no further key-up delay.
    const Link::Opening opening = channel.dtmf() ? Link::Opening{.moves = {{"", 500}}}
                                                 : Link::Opening{.openIfClosed = true, .moves = {{"", 100}}};
    if (!channel.connect(opening)) {
        progress_(false);
        channel.disconnect();
        return Result::Failed; // the port or transmitter reported it
    }
    Result result = Result::CommandsOnly;
    // A sound failure is told once the channel is closed, so no box holds the
    // transmitter keyed; its text is taken now, as the closing lock code may
    // fail for another reason.
    std::string soundFailure;
    if (!sendCommands(channel)) {
        result = Result::Failed;
        if (channel.dtmf())
            soundFailure = "The DTMF tones could not be played:\r\n" + Sound::lastError();
    } else if (!file_.empty()) {
        const bool played = Declarations::fPlayWaveFile(file_);
        progress_(false);
        // The controller stops recording whether or not the file played.
        if (!channel.dtmf())
            SendBare("S");
        if (played) {
            result = Result::Recorded;
            Dialogs::MsgBox(
                "DVR recordings are stored in the ISD chip on your controller. In order to ensure that tracks are "
                "recoverable it is important that the positioning data is saved. To achieve this it is imperative "
                "that a DOWNLOAD from the controller is done after you are finished either making over the air "
                "recordings or using Verivi.",
                Dialogs::OKOnly | Dialogs::Exclamation, "Success!");
        } else {
            result = Result::Failed;
            soundFailure = "The Wav file could not be played, the track was not recorded:\r\n" + Sound::lastError();
        }
    }
    progress_(false);
    channel.close();
    if (!soundFailure.empty())
        Dialogs::MsgBox(soundFailure, Dialogs::OKOnly | Dialogs::Exclamation, Title);
    return result;
}

} // namespace MessageMacros
