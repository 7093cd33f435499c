// Responsiveness under load: full lists (hotkeys beyond the 256 the program registers, 10,000
// reminders with malformed rows among them) and 150 windows of another program hidden and shown a
// few times. Nothing may be lost. The answer times are printed here and measured in earnest by
// responsiveness_bench, which runs the same load for 100 rounds.
#include <iostream>

#include "load_run.h"
#include "scenario.h"

namespace scenario {
namespace {

TEST_F(Scenario, FullListsAndManyWindowsHiddenAndShownLoseNothing) {
  load::Sizes sizes;
  sizes.rounds = 3;
  const load::Figures figures = load::Run(folder_, E2E_WINDOW_MAKER_EXE, sizes);
  load::Print(figures, std::cout);

  for (const std::string& fault : figures.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(figures.rounds, sizes.rounds);
  // The start says in one box that the entries beyond the 256 it registers are not registered
  // (they show unticked). The scan reports each unreadable time text once for the whole run and
  // goes on past it; the counts that can't be read are read only when their hour comes.
  std::vector<std::string> boxes = {"热键列表已满，最多只能有256项热键。"};
  for (const std::string& box : load::ExpectedBoxes(sizes)) boxes.push_back(box);
  EXPECT_EQ(figures.boxes, boxes);
  EXPECT_EQ(figures.all.timeouts, 0);
}

}  // namespace
}  // namespace scenario
