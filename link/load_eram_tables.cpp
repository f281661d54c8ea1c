// The decoder's code translations, bound to the vocabulary tables.
#include "link/load_eram_fields.h"
#include "tables/init_dtmf.h"
#include "tables/init_ids.h"

namespace LoadEram {

Translators DefaultTranslators()
{
    Translators t;
    t.dtmfDigit = [](const std::string& code) { return Init_DTMF::fDTMFCodeDigit(code); };
    t.cwChar = [](const std::string& code) { return Init_IDs::fCWCodeChar(code); };
    t.vocabWord = [](const std::string& code) { return Init_IDs::fVocabCodeWord(code); };
    return t;
}

} // namespace LoadEram
