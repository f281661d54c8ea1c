#pragma once
// The program's own version numbers and the texts made from them.
#include <string>

namespace Version {

constexpr int Major = 7;
constexpr int Minor = 7;
constexpr int Revision = 0;

constexpr const char* ProgramTitle = "Verivi";

// "Version 7.7.0Beta", shown by the splash and About windows.
std::string Label();

} // namespace Version
