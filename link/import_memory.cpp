/*
 * Reads the whole file into memory, then writes it line by line to path + ".win", ending each line
 * with CR LF whatever ends it had. Any error, whether raised here or thrown by the reader, is
 * caught and shown to the user as one conversion error, and the function then returns an empty
 * text.
 */
#include "link/import_memory.h"

#include "link/load_eram.h"
#include "platform/errors.h"
#include "store/system_error.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace Link {

std::string convert_Linux(const std::string& path)
{
    // The copy sits beside the source, and an existing file of that name is truncated below.
    const std::string copy = path + ".win";
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            Errors::raise(Errors::FileNotFound, path);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            Errors::raise(Errors::PathFileAccessError, path);
        if (bytes.empty())
            Errors::raise(Errors::InputPastEndOfFile, path + " is empty");
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        if (!out)
            Errors::raise(Errors::PathFileAccessError, copy);
        std::istringstream text(bytes);
        LoadEram::LineReader lines(text);
        std::string line;
        // Every line the reader yields is written with CR LF, so the copy's line ends are uniform
        // whatever mix the source had.
        while (lines.next(line))
            out << line << "\r\n";
        out.flush();
        if (!out)
            Errors::raise(Errors::PathFileAccessError, copy);
        return copy;
    } catch (...) {
        Declarations::ShowSystemError("VeriviMain", "convert_Linux", "",
                                      "Error while converting file " + path + " from Linux to Windows");
        return {};
    }
}

} // namespace Link
