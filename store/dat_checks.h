#pragma once
// The checks of the item rules, in the form the rule tables take them:
// true for a good value.
#include "tables/input_checks.h"

#include <string>

namespace Declarations::Dat {

template <int min, int max> bool Range(const std::string& v, int) { return fCheckNumberOrNone(v, min, max) == 0; }
inline bool Flag(const std::string& v, int) { return fCheckFlag(v) == 0; }
inline bool NotEmpty(const std::string& v, int) { return !v.empty(); }

} // namespace Declarations::Dat
