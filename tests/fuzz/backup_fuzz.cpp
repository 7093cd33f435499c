// The backup reader on any bytes: whatever a file holds, reading it neither crashes nor reads out
// of bounds; a backup it reads has rows of the right number of cells, and written and read again
// it is the same backup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/backup.h"
#include "fakes.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tavik::testing::IconvCodec codec;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<tavik::Backup> backup = tavik::ParseBackup(bytes, codec, error);
  if (!backup) {
    Check(!error.empty());
    return 0;
  }
  for (std::size_t i = 0; i < backup->lists.size(); ++i) {
    for (const auto& row : backup->lists[i]) Check(row.size() == tavik::kBackupColumns[i]);
  }
  const std::optional<tavik::Backup> again =
      tavik::ParseBackup(tavik::FormatBackup(*backup), codec, error);
  Check(again && *again == *backup);
  return 0;
}
