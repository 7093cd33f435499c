// A save killed at any moment leaves the list file whole: the old list or the new one, never a
// torn or missing file. A saver process built on the list-file code writes two lists in turn and
// is killed after a random delay once it has begun, many times (TAVIK_KILL_RUNS, 100 unless
// set; bench/RESULTS.md gives a run of 1,000); after each kill the file must load as one of the
// two lists.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "fakes.h"
#include "saver_lists.h"

namespace tavik {
namespace {

using testing::IconvCodec;
using testing::SaverList;
using testing::TempDir;

constexpr int kRows = 500;

int KillRuns() {
  const char* runs = std::getenv("TAVIK_KILL_RUNS");
  return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : 100;
}

TEST(KillDuringSave, TheFileIsAlwaysTheOldListOrTheNewOneWhole) {
  TempDir dir;
  const std::string file = PathToUtf8(dir.path() / "HotKey.txt");
  const std::string temp = file + ".new";
  const ReportList a = SaverList('A', kRows);
  const ReportList b = SaverList('B', kRows);
  IconvCodec codec;
  StdFileSystem files;
  std::string error;
  ASSERT_TRUE(SaveListView(files, file, a, codec, false, error)) << error;

  const std::string rows = std::to_string(kRows);
  const int kills = KillRuns();
  std::mt19937 random(20261216);
  int mid_save = 0;     // kills that found the temporary file there: within a save
  int after_saves = 0;  // kills after at least one completed save
  for (int run = 0; run < kills; ++run) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(TAVIK_LIST_SAVER, TAVIK_LIST_SAVER, file.c_str(), rows.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    char ready = 0;
    ASSERT_EQ(read(out[0], &ready, 1), 1);  // the saver has begun
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    if (files.Exists(temp)) ++mid_save;
    kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself, status " << status;
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    char saves[64];
    if (read(out[0], saves, sizeof saves) > 0) ++after_saves;
    close(out[0]);

    ReportList loaded(2);
    const LoadedList read = LoadListView(files, file, loaded, codec);
    ASSERT_EQ(read.found, ListFound::kLoaded) << "run " << run << ": " << read.error;
    ASSERT_EQ(loaded.rows.size(), static_cast<std::size_t>(kRows)) << "run " << run;
    const bool is_a = loaded.rows.front().cells == a.rows.front().cells;
    const ReportList& expected = is_a ? a : b;
    for (std::size_t i = 0; i < loaded.rows.size(); ++i) {
      ASSERT_EQ(loaded.rows[i].cells, expected.rows[i].cells) << "run " << run << ", row " << i;
    }
  }
  // The kills must have landed inside saves, or the test proves nothing.
  EXPECT_GT(mid_save, kills / 10);
  EXPECT_GT(after_saves, kills / 10);
  std::cout << kills << " kills: " << mid_save << " with a save under way, " << after_saves
            << " after one save or more\n";
}

}  // namespace
}  // namespace tavik
