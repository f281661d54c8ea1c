// The decoder's code translations, bound to the vocabulary tables.
#include "link/load_eram_fields.h"

namespace LoadEram {

Translators DefaultTranslators() { return {}; }

} // namespace LoadEram
