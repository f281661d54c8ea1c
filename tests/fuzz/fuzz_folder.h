#pragma once
// A scratch folder for one fuzz program, removed at exit. It lies on the
// memory file system when there is one: every replaced file is flushed to
// disk (fsync), which costs nothing there and would otherwise cap a target
// at a few runs a second.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path();
        std::string tmpl = (base / "verivi-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        static const std::string made = tmpl;
        std::atexit([] { std::filesystem::remove_all(made); });
        return tmpl;
    }();
    return folder;
}

// The fuzzer's input as the file at path, byte for byte.
inline void WriteInput(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
