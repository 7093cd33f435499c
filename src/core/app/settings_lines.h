// The settings file taken apart by section and key, as text lines: the lines the program does
// not know, which it keeps and writes back, and the merge of two copies of the file that were
// changed apart from each other (two copies of the program, or the program and an editor).
#pragma once

#include <string>
#include <vector>

namespace tavik {

// Lines of one section that the program does not know, in the order the file gave them. The
// section "" is what comes before the first heading.
struct KeptSection {
  std::string name;
  std::vector<std::string> lines;
  friend bool operator==(const KeptSection&, const KeptSection&) = default;
};
using KeptLines = std::vector<KeptSection>;

// Whether a line is a section heading ("[Options]"), and the section's name.
bool IsSectionHeading(const std::string& line);

// The lines of a file that the program's own text for what it read does not hold, section by
// section; empty lines are dropped. A line the program reads gives a line of its own text, so
// what is left is what it did not understand: unknown keys and sections, comments, values it
// can't read, and a key given twice (the earlier value, which the later one overrode).
KeptLines LinesNotIn(const std::vector<std::string>& file_lines,
                     const std::vector<std::string>& own_lines);

// The program's own lines with the kept ones back in: those of a section right after its
// heading, so that a key the program writes comes after them and so wins when the file is read
// again; those before any heading before the first one; sections the program does not write at
// the end, each under its heading.
std::vector<std::string> WithKeptLines(const std::vector<std::string>& own_lines,
                                       const KeptLines& kept);

struct MergedLines {
  std::vector<std::string> lines;
  // A key that both sides changed, each in its own way: the other side's value was taken.
  bool conflict = false;
};

// Merges two settings texts that came from one, `base`, key by key: the lines of a key (all of
// them, for a list) come from the side that changed them; where both changed the same key in
// different ways, `theirs` wins and `conflict` is set. Sections and keys keep the order of
// `theirs`, those it lacks following.
MergedLines MergeSettingsLines(const std::vector<std::string>& base,
                               const std::vector<std::string>& ours,
                               const std::vector<std::string>& theirs);

}  // namespace tavik
