#include "hiding/window_kinds.h"

#include <array>
#include <string_view>

namespace tavik {
namespace {

using namespace std::string_view_literals;

constexpr auto kTaskbars = std::array{"Shell_TrayWnd"sv, "Shell_SecondaryTrayWnd"sv};
// Explorer keeps the desktop's icons in Progman or, once the wallpaper has changed, in a
// WorkerW in front of another WorkerW that paints the wallpaper; its other WorkerW windows are
// never visible. A visible top-level WorkerW is part of the desktop, with or without the icons.
constexpr auto kDesktops = std::array{"Progman"sv, "WorkerW"sv};
// Start, search and the notification centre (CoreWindow), the task view and window switcher,
// the notification area's overflow, the taskbar's previews and the input switcher. Shown with
// ShowWindow from outside, they break until Explorer restarts.
constexpr auto kShellSurfaces = std::array{
    "Windows.UI.Core.CoreWindow"sv,
    "XamlExplorerHostIslandWindow"sv,
    "MultitaskingViewFrame"sv,
    "NotifyIconOverflowWindow"sv,
    "TopLevelWindowForOverflowXamlIsland"sv,
    "TaskListThumbnailWnd"sv,
    "Shell_InputSwitchTopLevelWindow"sv,
};
// Menus (#32768) and their shadows, the Alt+Tab switcher (#32771), tooltips, the drop-down list
// of a combo box and of an edit's completion, drag images, XAML's pop-ups, and the windows of
// the input method.
constexpr auto kTransients = std::array{
    "#32768"sv,
    "#32771"sv,
    "SysShadow"sv,
    "tooltips_class32"sv,
    "tooltips_class"sv,
    "ComboLBox"sv,
    "Auto-Suggest Dropdown"sv,
    "SysDragImage"sv,
    "Xaml_WindowedPopupClass"sv,
    "IME"sv,
    "MSCTFIME UI"sv,
    "MSCTFIME Composition"sv,
};
// The classes of the input methods' candidate and composition windows begin so.
constexpr auto kTransientPrefixes = std::array{"MSCTFIME"sv, "Microsoft.IME."sv};

template <typename List>
bool Listed(const List& list, std::string_view class_name) {
  for (std::string_view listed : list) {
    if (class_name == listed) return true;
  }
  return false;
}

// What each mode takes of a visible window, by its kind (rows in the order of WindowKind).
constexpr Take kRules[][4] = {
    // hide all                hide active    by title       by class
    {Take::kYes, Take::kYes, Take::kYes, Take::kYes},             // ordinary
    {Take::kWithOwner, Take::kYes, Take::kYes, Take::kYes},       // owned
    {Take::kNo, Take::kYes, Take::kYes, Take::kYes},              // tool
    {Take::kIfTaskbarOption, Take::kNo, Take::kYes, Take::kYes},  // taskbar
    {Take::kIfDesktopOption, Take::kNo, Take::kYes, Take::kYes},  // desktop
    {Take::kNo, Take::kNo, Take::kNo, Take::kNo},                 // shell
    {Take::kNo, Take::kNo, Take::kNo, Take::kNo},                 // transient
    {Take::kNo, Take::kNo, Take::kNo, Take::kNo},                 // cloaked
    {Take::kNo, Take::kYes, Take::kYes, Take::kYes},              // main window
    {Take::kYes, Take::kYes, Take::kYes, Take::kYes},             // clock
};

}  // namespace

WindowKind KindOf(const std::string& class_name, const WindowFacts& facts) {
  if (facts.cloaked) return WindowKind::kCloaked;
  if (Listed(kTransients, class_name)) return WindowKind::kTransient;
  for (std::string_view prefix : kTransientPrefixes) {
    if (class_name.starts_with(prefix)) return WindowKind::kTransient;
  }
  if (Listed(kTaskbars, class_name)) return WindowKind::kTaskbar;
  if (Listed(kDesktops, class_name)) return WindowKind::kDesktop;
  if (Listed(kShellSurfaces, class_name)) return WindowKind::kShell;
  // The taskbar's rule: a button for a window that is neither owned nor a tool window, and for
  // any window that asks for one.
  if (facts.app_window) return WindowKind::kOrdinary;
  if (facts.owner_window != 0) return WindowKind::kOwned;
  if (facts.tool_window) return WindowKind::kTool;
  return WindowKind::kOrdinary;
}

Take RuleFor(WindowKind kind, int mode) {
  if (mode < 0 || mode > 3) return Take::kNo;
  return kRules[static_cast<int>(kind)][mode];
}

}  // namespace tavik
