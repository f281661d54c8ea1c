/*
 * Keeps the two port access modes, "Carrier" with code "0" and "Tone & Carrier" with "1", for the
 * combo fill and the code-to-row look-up.
 */
#include "tables/init_port_switches.h"

#include "tables/option_table.h"

namespace Init_PortSwitches {

namespace {
Tables::OptionTable AccessModes;
} // namespace

void InitAccessModes() { AccessModes = {{"Carrier", "0"}, {"Tone & Carrier", "1"}}; }
void FillAccessModeCombo(Tables::ListTarget& combo) { Tables::FillList(combo, AccessModes); }
int fAccessModeIndex(std::string_view code) { return Tables::IndexOfCode(AccessModes, code); }

} // namespace Init_PortSwitches
