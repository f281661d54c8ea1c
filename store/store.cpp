#include "store/store.h"

namespace Declarations {

Store store;

void ClearData()
{
    static_cast<EditStates&>(store) = EditStates{};
    static_cast<Items&>(store) = Items{};
    store.FirmwareVersion.clear();
    store.DataSaved = true;
    store.FileLoaded = false;
}

} // namespace Declarations
