/*
 * Holds the one shared menu state, every mark and enabled flag starting false.
 */
#include "store/option_menus.h"

namespace Declarations {

OptionMenuState optionMenus;

} // namespace Declarations
