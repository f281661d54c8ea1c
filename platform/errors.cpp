/*
 * Maps error numbers to their standard descriptions, throws VeriviError carrying both, and turns
 * any caught exception back into a number and description. from rethrows the stored exception so
 * that the catch clauses can sort it by type.
 */
#include "platform/errors.h"

#include <new>
#include <stdexcept>

namespace Errors {

std::string describe(int number)
{
    switch (number) {
    case InvalidProcedureCall: return "Invalid procedure call or argument";
    case Overflow: return "Overflow";
    case OutOfMemory: return "Out of memory";
    case SubscriptOutOfRange: return "Subscript out of range";
    case TypeMismatch: return "Type mismatch";
    case InternalError: return "Internal error";
    case BadFileNameOrNumber: return "Bad file name or number";
    case FileNotFound: return "File not found";
    case InputPastEndOfFile: return "Input past end of file";
    case PathFileAccessError: return "Path/File access error";
    case PathNotFound: return "Path not found";
    case PortNotOpen: return "Port not open";
    case PortAlreadyOpen: return "Port already open";
    case DeviceUnavailable: return "Device unavailable";
    // Numbers without their own entry share this generic text.
    default: return "Application-defined or object-defined error";
    }
}

void raise(int number, const std::string& detail)
{
    std::string d = describe(number);
    // raise(FileNotFound, "a.dat") throws "File not found: a.dat".
    if (!detail.empty())
        d += ": " + detail;
    throw VeriviError(number, d);
}

Info from(std::exception_ptr e)
{
    // No exception gives number 0 and an empty description.
    if (!e)
        return {0, ""};
    try {
        std::rethrow_exception(e);
    } catch (const VeriviError& v) {
        return {v.number(), v.description()};
    } catch (const std::bad_alloc&) {
        return {OutOfMemory, describe(OutOfMemory)};
    } catch (const std::out_of_range&) {
        return {SubscriptOutOfRange, describe(SubscriptOutOfRange)};
    } catch (const std::exception& x) {
        return {InternalError, x.what()};
    } catch (...) {
        return {InternalError, describe(InternalError)};
    }
}

// Outside a catch there is no current exception, so the result is {0, ""}.
Info current() { return from(std::current_exception()); }

} // namespace Errors
