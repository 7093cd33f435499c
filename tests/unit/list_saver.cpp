// A small saver for the kill-during-save test: saves the two lists of saver_lists.h into the
// file in turn, with the program's own list-file code, until it is killed. It writes one byte
// to its standard output when its lists are made and it begins to save, and one after each save.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/list_file.h"
#include "base/std_files.h"
#include "fakes.h"
#include "saver_lists.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string file = argv[1];
  const int rows = std::atoi(argv[2]);
  const tavik::ReportList lists[] = {tavik::testing::SaverList('B', rows),
                                     tavik::testing::SaverList('A', rows)};
  tavik::StdFileSystem files;
  tavik::testing::IconvCodec codec;
  std::string error;
  if (write(STDOUT_FILENO, "r", 1) != 1) return 1;
  for (unsigned n = 0;; ++n) {
    if (!tavik::SaveListView(files, file, lists[n % 2], codec, false, error)) return 1;
    if (write(STDOUT_FILENO, "s", 1) != 1) return 1;
  }
}
