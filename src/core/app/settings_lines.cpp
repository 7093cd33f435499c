#include "app/settings_lines.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace tavik {
namespace {

std::string NameOf(const std::string& heading) {
  return heading.substr(1, heading.size() - 2);
}

KeptSection& SectionIn(KeptLines& sections, const std::string& name) {
  for (KeptSection& section : sections) {
    if (section.name == name) return section;
  }
  return sections.emplace_back(KeptSection{name, {}});
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The lines of a key: all lines of a section that give it, for a list all its entries. A line
// without "=" is a key of its own.
std::string KeyOf(const std::string& line) {
  const std::size_t equals = line.find('=');
  return equals == std::string::npos ? line : line.substr(0, equals + 1);
}

struct KeyedSection {
  std::string name;
  std::vector<std::pair<std::string, std::vector<std::string>>> keys;

  const std::vector<std::string>* Find(const std::string& key) const {
    for (const auto& [known, lines] : keys) {
      if (known == key) return &lines;
    }
    return nullptr;
  }
};

std::vector<KeyedSection> ByKey(const std::vector<std::string>& lines) {
  std::vector<KeyedSection> sections{{"", {}}};
  KeyedSection* current = &sections.front();
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (IsSectionHeading(line)) {
      const std::string name = NameOf(line);
      const auto found = std::find_if(sections.begin(), sections.end(),
                                      [&](const KeyedSection& s) { return s.name == name; });
      current = found != sections.end() ? &*found : &sections.emplace_back(KeyedSection{name, {}});
      continue;
    }
    const std::string key = KeyOf(line);
    const auto found = std::find_if(current->keys.begin(), current->keys.end(),
                                    [&](const auto& k) { return k.first == key; });
    if (found != current->keys.end()) {
      found->second.push_back(line);
    } else {
      current->keys.emplace_back(key, std::vector<std::string>{line});
    }
  }
  return sections;
}

const KeyedSection* FindSection(const std::vector<KeyedSection>& sections,
                                const std::string& name) {
  for (const KeyedSection& section : sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

}  // namespace

bool IsSectionHeading(const std::string& line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

KeptLines LinesNotIn(const std::vector<std::string>& file_lines,
                     const std::vector<std::string>& own_lines) {
  std::map<std::string, std::multiset<std::string>> own;
  // The sections in the order the program writes them, those it does not write after them: the
  // same lines give the same kept lines whichever order the file had them in.
  KeptLines kept{{"", {}}};
  std::string section;
  own[section];
  for (const std::string& line : own_lines) {
    if (line.empty()) continue;
    if (IsSectionHeading(line)) {
      section = NameOf(line);
      own[section];
      SectionIn(kept, section);
    } else {
      own[section].insert(line);
    }
  }

  section.clear();
  for (const std::string& line : file_lines) {
    if (line.empty()) continue;
    if (IsSectionHeading(line)) {
      section = NameOf(line);
      // A section the program does not write is kept even when it is empty: to whatever reads
      // it, an empty list may differ from a missing one.
      if (!own.contains(section)) SectionIn(kept, section);
      continue;
    }
    const auto known = own.find(section);
    if (known != own.end()) {
      const auto line_found = known->second.find(line);
      if (line_found != known->second.end()) {
        known->second.erase(line_found);
        continue;
      }
    }
    SectionIn(kept, section).lines.push_back(line);
  }
  std::erase_if(kept,
                [&](const KeptSection& s) { return s.lines.empty() && own.contains(s.name); });
  return kept;
}

std::vector<std::string> WithKeptLines(const std::vector<std::string>& own_lines,
                                       const KeptLines& kept) {
  const auto kept_of = [&](const std::string& name) -> const std::vector<std::string>* {
    for (const KeptSection& section : kept) {
      if (section.name == name) return &section.lines;
    }
    return nullptr;
  };
  std::vector<std::string> lines;
  std::set<std::string> written;
  bool top_placed = false;
  const auto place_top = [&] {
    if (std::exchange(top_placed, true)) return;
    if (const auto* top = kept_of("")) Append(lines, *top);
  };
  for (const std::string& line : own_lines) {
    if (!IsSectionHeading(line)) {
      lines.push_back(line);
      continue;
    }
    place_top();
    lines.push_back(line);
    const std::string name = NameOf(line);
    written.insert(name);
    if (const auto* more = kept_of(name)) Append(lines, *more);
  }
  place_top();
  for (const KeptSection& section : kept) {
    if (section.name.empty() || written.contains(section.name)) continue;
    lines.push_back("[" + section.name + "]");
    Append(lines, section.lines);
  }
  return lines;
}

MergedLines MergeSettingsLines(const std::vector<std::string>& base,
                               const std::vector<std::string>& ours,
                               const std::vector<std::string>& theirs) {
  const std::vector<KeyedSection> b = ByKey(base);
  const std::vector<KeyedSection> o = ByKey(ours);
  const std::vector<KeyedSection> t = ByKey(theirs);
  std::vector<std::string> names;
  for (const auto* side : {&t, &o}) {
    for (const KeyedSection& section : *side) {
      if (std::find(names.begin(), names.end(), section.name) == names.end()) {
        names.push_back(section.name);
      }
    }
  }

  MergedLines merged;
  static const std::vector<std::string> kNone;
  for (const std::string& name : names) {
    if (!name.empty()) merged.lines.push_back("[" + name + "]");
    const KeyedSection* sides[] = {FindSection(t, name), FindSection(o, name),
                                   FindSection(b, name)};
    std::vector<std::string> keys;
    for (const KeyedSection* side : sides) {
      if (side == nullptr) continue;
      for (const auto& [key, lines] : side->keys) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
      }
    }
    const auto lines_of = [&](const KeyedSection* side, const std::string& key) {
      const std::vector<std::string>* lines = side != nullptr ? side->Find(key) : nullptr;
      return lines != nullptr ? lines : &kNone;
    };
    for (const std::string& key : keys) {
      const auto* theirs_lines = lines_of(sides[0], key);
      const auto* ours_lines = lines_of(sides[1], key);
      const auto* base_lines = lines_of(sides[2], key);
      const std::vector<std::string>* taken = theirs_lines;
      if (*ours_lines != *base_lines) {
        if (*theirs_lines == *base_lines || *theirs_lines == *ours_lines) {
          taken = ours_lines;
        } else {
          merged.conflict = true;
        }
      }
      Append(merged.lines, *taken);
    }
  }
  return merged;
}

}  // namespace tavik
