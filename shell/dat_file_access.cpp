/*
 * Binds the store's DAT file load and write into one DatFileAccess, with the write carrying the
 * given notice.
 */
#include "shell/shell_host.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"

namespace Shell {

DatFileAccess StoreDatFile(Declarations::SaveNotice* saveNotice)
{
    return {Declarations::FileLoad, [saveNotice] { return Declarations::FileWrite(saveNotice); }};
}

} // namespace Shell
