#include "store/option_menus.h"

namespace Declarations {

OptionMenuState optionMenus;
std::function<void()> OptionMenusChanged;

void NotifyOptionMenusChanged()
{
    if (OptionMenusChanged)
        OptionMenusChanged();
}

} // namespace Declarations
