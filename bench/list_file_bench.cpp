// Saving and loading a list file of many rows.
#include <benchmark/benchmark.h>

#include "app/list_file.h"
#include "fakes.h"

namespace {

tavik::ReportList MakeList(std::size_t rows) {
  tavik::ReportList list(5);
  for (std::size_t i = 0; i < rows; ++i) {
    list.AddRow(
        {"2024/1/2 8:00:00", "每天一次", "1", "提醒内容 " + std::to_string(i), "C:\\a.exe"});
  }
  return list;
}

void SaveAndLoad(benchmark::State& state) {
  tavik::testing::TempDir dir;
  const auto file = dir.path() / "Alarm.txt";
  const tavik::ReportList list = MakeList(static_cast<std::size_t>(state.range(0)));
  tavik::testing::IconvCodec codec;
  tavik::ReportList loaded(5);
  std::string error;
  for (auto _ : state) {
    if (!tavik::SaveListView(file, list, codec, error) ||
        !tavik::LoadListView(file, loaded, codec, error)) {
      state.SkipWithError(error.c_str());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveAndLoad)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
