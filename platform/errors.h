#pragma once
// Run-time failures carry a number and a description, numbered in the spirit
// of the classic run-time error list, so that the system error report can
// show both.
#include <exception>
#include <string>

class VeriviError : public std::exception {
public:
    VeriviError(int number, std::string description) : number_(number), description_(std::move(description)) {}
    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    int number_;
    std::string description_;
};

namespace Errors {
enum : int {
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    TypeMismatch = 13,
    InternalError = 51,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    InputPastEndOfFile = 62,
    PathFileAccessError = 75,
    PathNotFound = 76,
    PortNotOpen = 8012,
    PortAlreadyOpen = 8005,
    DeviceUnavailable = 8002,
};

// The standard description of a number ("Subscript out of range").
std::string describe(int number);
[[noreturn]] void raise(int number, const std::string& detail = {});

// Number and description of the exception being handled (inside a catch).
struct Info {
    int number;
    std::string description;
};
Info current();
Info from(std::exception_ptr e);
} // namespace Errors
