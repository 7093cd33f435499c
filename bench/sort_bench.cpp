// Sorting a list of many rows by a column click.
#include <benchmark/benchmark.h>

#include <random>

#include "fakes.h"
#include "ui/sort.h"

namespace {

// A codec for texts that are plain ASCII, which GBK leaves as they are: the sort without the
// cost of a real conversion.
class AsciiCodec : public tavik::TextCodec {
 public:
  bool ToGbk(std::string_view utf8, std::string& gbk) const override {
    gbk.assign(utf8);
    return true;
  }
  bool FromGbk(std::string_view gbk, std::string& utf8) const override {
    utf8 = gbk;
    return true;
  }
};

tavik::ReportList MakeFavourites(std::size_t rows, bool chinese) {
  std::mt19937 random(7);
  const char* names[] = {"记事本", "照片", "Notepad", "report", "文档", "Tools"};
  tavik::ReportList list(2);
  for (std::size_t i = 0; i < rows; ++i) {
    const std::string number = std::to_string(random() % 100000);
    const std::string name = chinese ? names[random() % 6] : names[2 + random() % 2];
    list.AddRow({name + number, "C:\\Data\\" + number + "\\" + name + ".txt"});
  }
  return list;
}

void Sort(benchmark::State& state, const tavik::TextCodec& codec, bool chinese) {
  const tavik::ReportList unsorted =
      MakeFavourites(static_cast<std::size_t>(state.range(0)), chinese);
  for (auto _ : state) {
    state.PauseTiming();
    tavik::ReportList list = unsorted;
    state.ResumeTiming();
    tavik::SortColumn(list, 0, codec);
    benchmark::DoNotOptimize(list.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SortAscii(benchmark::State& state) {
  Sort(state, AsciiCodec(), false);
}
void SortChineseIconv(benchmark::State& state) {
  Sort(state, tavik::testing::IconvCodec(), true);
}
BENCHMARK(SortAscii)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SortChineseIconv)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
