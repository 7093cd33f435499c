#include "hiding/hidden_texts.h"

namespace tavik {
namespace {

// The box names at most this many windows.
constexpr std::size_t kNamedInBox = 10;

bool Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string WindowLabel(const std::string& title, const std::string& program) {
  if (title.empty()) return program.empty() ? "（无标题）" : program;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (Continuation(title[i])) continue;
    if (chars++ == kLabelChars) return title.substr(0, i) + "…";
  }
  return title;
}

std::string MenuItemText(const std::string& label) {
  std::string text;
  for (const char c : label) {
    if (c == '&') {
      text += "&&";
    } else {
      text += c == '\t' ? ' ' : c;
    }
  }
  return text;
}

std::string StayedMessage(const std::vector<StayedWindow>& windows) {
  std::string text = "以下窗口没有隐藏，仍留在屏幕上：\n";
  for (std::size_t i = 0; i < windows.size() && i < kNamedInBox; ++i) {
    const StayedWindow& window = windows[i];
    text += "“" + window.label + "”：";
    text += window.higher_rights ? "它属于以管理员身份运行的程序。"
                                 : "它的程序不让它隐藏，或随即又把它显示了出来。";
    text += '\n';
  }
  if (windows.size() > kNamedInBox) {
    text += "另有 " + std::to_string(windows.size() - kNamedInBox) + " 个窗口。\n";
  }
  bool higher_rights = false;
  for (const StayedWindow& window : windows) higher_rights = higher_rights || window.higher_rights;
  if (higher_rights) text += "以管理员身份运行本程序，才能隐藏以管理员身份运行的程序的窗口。\n";
  text += "本次运行中不再提示。";
  return text;
}

}  // namespace tavik
