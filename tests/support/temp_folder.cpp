/*
 * Makes a new folder under the system temporary folder and sets it as the program folder override.
 * The destructor puts the previous override back and deletes the folder with everything in it.
 * write, read and exists work on names relative to that folder.
 */
#include "temp_folder.h"

#include "platform/program_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

TempFolder::TempFolder()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "verivi-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable buffer that ends in a NUL.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
    previousProgramFolder_ = ProgramFolder::setOverride(path_);
}

TempFolder::~TempFolder()
{
    ProgramFolder::setOverride(previousProgramFolder_);
    std::error_code ec;
    // The owner gets full rights back first, so a test that made the folder read-only can still
    // have it removed; errors are ignored through ec.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream f(file(name), std::ios::binary);
    f << bytes;
}

std::string TempFolder::read(const std::string& name) const
{
    // A missing file gives an empty string, because nothing is inserted from the unopened stream.
    std::ifstream f(file(name), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool TempFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
