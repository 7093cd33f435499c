// The title and class lists of the hide-keys page and their buttons.
#include <string>
#include <string_view>
#include <vector>

#include "hiding/window_hider.h"

namespace tavik {
namespace {

// Reads the character at `i` and moves past it. A byte that starts no valid UTF-8 sequence
// stands for itself, as a value beyond the Unicode range.
char32_t NextChar(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const char32_t invalid = 0x110000 + lead;
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return invalid;
  }
  char32_t c = length == 1 ? lead : (lead & (0x7Fu >> length));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return invalid;
    }
    c = (c << 6) | (byte(i + k) & 0x3Fu);
  }
  i += length;
  return c;
}

char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;     // À-Þ but ×
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek Α-Ω
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic А-Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Cyrillic Ѐ-Џ
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;              // full-width Ａ-Ｚ
  return c;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(NextChar(a, i)) != FoldCase(NextChar(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

void WindowHider::AddEntry(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  for (const std::string& entry : list) {
    if (SameIgnoringCase(entry, text)) {
      dialogs_.ShowMessage(kAlreadyAdded);
      return;
    }
  }
  list.push_back(text);
  ListsChanged();
}

void WindowHider::RemoveEntry(std::vector<std::string>& list, std::optional<std::size_t> selected) {
  if (!selected || *selected >= list.size()) return;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*selected));
  ListsChanged();
}

void WindowHider::ListsChanged() {
  if (lists_changed) lists_changed();
}

void WindowHider::AddTitleBtnClick(const std::string& text) {
  AddEntry(ListBox1, text);
}

void WindowHider::DelTitleBtnClick(std::optional<std::size_t> selected) {
  RemoveEntry(ListBox1, selected);
}

void WindowHider::AddClassBtnClick(const std::string& text) {
  AddEntry(ListBox2, text);
}

void WindowHider::DelClassBtnClick(std::optional<std::size_t> selected) {
  RemoveEntry(ListBox2, selected);
}

}  // namespace tavik
