#include "shell/shell_host.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"

namespace Shell {

DatFileAccess StoreDatFile() { return {Declarations::FileLoad, Declarations::FileWrite}; }

} // namespace Shell
