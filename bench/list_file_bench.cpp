// Loading and saving a list file of many rows, on this machine's files.
#include <benchmark/benchmark.h>

#include "base/list_file.h"
#include "fakes.h"

namespace {

// Rows differ only in the number ending the fourth cell, so row 7 holds "提醒内容 7"; the five cells
// match the five columns LoadList reads into.
tavik::ReportList MakeList(std::size_t rows) {
  tavik::ReportList list(5);
  for (std::size_t i = 0; i < rows; ++i) {
    list.AddRow(
        {"2024/1/2 8:00:00", "每天一次", "1", "提醒内容 " + std::to_string(i), "C:\\a.exe"});
  }
  return list;
}

// Times the save alone, as the list is built before the loop. Every pass writes the same path, so
// later passes meet the file of the first.
void SaveList(benchmark::State& state) {
  tavik::testing::TempDir dir;
  tavik::StdFileSystem files;
  const std::string file = tavik::PathToUtf8(dir.path() / "Alarm.txt");
  const tavik::ReportList list = MakeList(static_cast<std::size_t>(state.range(0)));
  tavik::testing::IconvCodec codec;
  std::string error;
  for (auto _ : state) {
    if (!tavik::SaveListView(files, file, list, codec, false, error)) state.SkipWithError(error.c_str());
  }
  // Counts rows, not saves: 10 passes over 1000 rows make 10000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LoadList(benchmark::State& state) {
  tavik::testing::TempDir dir;
  tavik::StdFileSystem files;
  const std::string file = tavik::PathToUtf8(dir.path() / "Alarm.txt");
  const auto rows = static_cast<std::size_t>(state.range(0));
  tavik::testing::IconvCodec codec;
  std::string error;
  // Written once, outside the timing; without a file there is nothing to load, hence the early
  // return.
  if (!tavik::SaveListView(files, file, MakeList(rows), codec, false, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Shared by all passes, so the count after the loop also catches rows that pile up: two appended
  // loads of 1000 would leave 2000.
  tavik::ReportList loaded(5);
  for (auto _ : state) {
    const tavik::LoadedList read = tavik::LoadListView(files, file, loaded, codec);
    if (read.found != tavik::ListFound::kLoaded) state.SkipWithError(read.error.c_str());
  }
  if (loaded.rows.size() != rows) state.SkipWithError("rows lost");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(SaveList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
