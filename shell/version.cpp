/*
 * Joins the three version numbers with dots and appends "Beta".
 */
#include "shell/version.h"

namespace Version {

std::string Label()
{
    return "Version " + std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Revision) + "Beta";
}

} // namespace Version
