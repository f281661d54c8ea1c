#pragma once
// The voice-recorder track upload of the Message Macros window: the record
// commands for the chosen track go to the controller over the serial link
// or as DTMF tones, then the chosen WAV file plays through the sound card
// while the controller records it. A WAV file that cannot be read or played
// is refused before anything is sent; a port, transmitter or sound output
// that fails stops the upload, and only a file that really played is
// reported as a success. Nothing here touches the store's items.
#include "store/store.h"
#include "upload/channels.h"

#include <functional>
#include <string>

namespace MessageMacros {

class TrackUpload {
public:
    enum class Result {
        Recorded, // commands sent and the file played
        CommandsOnly, // no file chosen: the commands went out, nothing played
        Refused, // the file cannot be played; nothing was sent
        Failed, // the port, transmitter or sound failed (reported)
        Busy, // another link operation is running: a beep, nothing sent
    };
    // Shows (true) or hides the "Upload In Progress" window.
    using Progress = std::function<void(bool shown)>;

    explicit TrackUpload(Declarations::Store& store, Progress progress = nullptr);

    int Track() const { return track_; }
    // A track from 1 to 19.
    void SetTrack(int track);
    const std::string& File() const { return file_; }
    void SetFile(std::string path) { file_ = std::move(path); }
    // The open dialog; Cancel keeps the file chosen before.
    void GetFile();

    // The upload over the link in use (DTMF when no COM port is set).
    Result Send();
    Result Send(Upload::Channel& channel);

private:
    // The file's reason not to play, empty when it is a playable WAV file.
    std::string unplayable() const;
    bool sendCommands(Upload::Channel& channel);

    Declarations::Store& store_;
    Progress progress_;
    int track_ = 1;
    std::string file_;
};

} // namespace MessageMacros
