// The ten built-in actions a hotkey can run instead of opening a file, folder or address.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavik {

// In the order of the target box.
enum class Action {
  kShowMain,
  kHideAll,
  kHideActive,
  kHideTitle,
  kHideClass,
  kExplorer,
  kNotepad,
  kRegistryEditor,
  kCalculator,
  kControlPanel,
};

inline constexpr std::array<const char*, 10> kActionNames = {
    "本程序快捷键", "隐藏所有窗口", "隐藏活动窗口", "隐藏指定标题窗口", "隐藏指定类型窗口",
    "资源管理器",   "记事本",       "注册表",       "计算器",           "控制面板"};

constexpr const char* ActionName(Action action) {
  return kActionNames[static_cast<std::size_t>(action)];
}

// The action a target names exactly; nullopt for a file, folder or address.
constexpr std::optional<Action> ActionOf(std::string_view target) {
  for (std::size_t i = 0; i < kActionNames.size(); ++i) {
    if (target == kActionNames[i]) return static_cast<Action>(i);
  }
  return std::nullopt;
}

// Whether the entry of a target starts something, so that its "属性" choices apply: a file,
// folder or address, or one of the actions that start a program.
constexpr bool StartsSomething(std::string_view target) {
  const std::optional<Action> action = ActionOf(target);
  return !action || *action >= Action::kExplorer;
}

}  // namespace tavik
