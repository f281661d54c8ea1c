#pragma once
// One folder of the process's own under the temporary folder, removed when
// it ends, holding all it could otherwise write outside its temporary
// folders: its home with the XDG folders (Qt, fontconfig and the sound
// client write there), a runtime folder when the session has none (Qt would
// leave one in the temporary folder), and the program folder. Made before
// the QApplication, which reads them.
#include <string>

class PrivateSession {
public:
    PrivateSession();
    ~PrivateSession();
    PrivateSession(const PrivateSession&) = delete;
    PrivateSession& operator=(const PrivateSession&) = delete;

private:
    std::string path_;
    std::string previousProgramFolder_;
};
