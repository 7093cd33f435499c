// Replaces a file through the program's files adapter and ends its own process at a chosen step
// of the replace, as a kill or a crash would: replace_killer FILE STEP TEXT (STEP is the number
// of a WinFiles::ReplaceStep). Exits with 9 when it ended itself, with 0 when the step never came.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "adapters.h"
#include "text.h"

namespace {

int g_step = -1;

void EndAt(tavik::win32::WinFiles::ReplaceStep step) {
  if (static_cast<int>(step) == g_step) TerminateProcess(GetCurrentProcess(), 9);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  g_step = std::stoi(argv[2]);
  tavik::win32::WinFiles files;
  files.after_step = &EndAt;
  return files.Replace(tavik::win32::Narrow(argv[1]), tavik::win32::Narrow(argv[3])) ? 1 : 0;
}
