#include "properties_dialog.h"

#include <algorithm>
#include <array>

#include "control_ids.h"
#include "layout.h"
#include "text.h"
#include "window.h"

namespace tavik::win32 {
namespace {

// clang-format off
constexpr ControlSpec kControls[] = {
    {.id = IDC_PROP_KEYS, .kind = Kind::kLabel, .x = 12, .y = 12, .width = 292, .height = 14,
     .style = SS_ENDELLIPSIS},
    {.id = IDC_PROP_TARGET, .kind = Kind::kLabel, .x = 12, .y = 30, .width = 292, .height = 14,
     .style = SS_PATHELLIPSIS},
    {.id = IDC_PROP_SWITCH, .kind = Kind::kCheck, .text = "已运行时切换到它的窗口", .x = 12,
     .y = 54},
    {.id = IDC_PROP_WINDOWLABEL, .kind = Kind::kLabel, .text = "窗口：", .x = 12, .y = 83},
    {.id = IDC_PROP_WINDOW, .kind = Kind::kDropList, .x = 52, .y = 79, .width = 100, .height = 20,
     .items = "普通|最小化|最大化"},
    {.id = IDC_PROP_ADMIN, .kind = Kind::kCheck, .text = "以管理员身份运行", .x = 12, .y = 108},
    {.id = IDOK, .kind = Kind::kButton, .text = "确定", .x = 148, .y = 130, .width = 75,
     .height = 25, .style = BS_DEFPUSHBUTTON},
    {.id = IDCANCEL, .kind = Kind::kButton, .text = "取消", .x = 229, .y = 130, .width = 75,
     .height = 25},
};
// clang-format on

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The choices of the drop-down list, in its order.
constexpr std::array<WindowShow, 3> kShows = {WindowShow::kNormal, WindowShow::kMinimised,
                                              WindowShow::kMaximised};

struct DialogState {
  std::string keys;
  std::string target;
  LaunchOptions options;
  bool applies;
  UINT dpi = 96;
  Fonts fonts{};
  ControlSet controls{};
};

void SetChecked(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// The dialog's size at its DPI, at `left`, `top`.
void Place(HWND dialog, const DialogState& state, int left, int top) {
  const SIZE size =
      FrameSize({Scale(kPropertiesWidth, state.dpi), Scale(kPropertiesHeight, state.dpi)},
                static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), state.dpi);
  SetWindowPos(dialog, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Over the middle of its owner, within the owner's monitor.
void Centre(HWND dialog, const DialogState& state) {
  Place(dialog, state, 0, 0);
  RECT self{}, owner{};
  GetWindowRect(dialog, &self);
  HWND parent = GetWindow(dialog, GW_OWNER);
  MONITORINFO monitor{sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(parent != nullptr ? parent : dialog, MONITOR_DEFAULTTONEAREST),
                  &monitor);
  if (parent == nullptr || !GetWindowRect(parent, &owner) || IsIconic(parent)) {
    owner = monitor.rcWork;
  }
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  const RECT& work = monitor.rcWork;
  const int left = std::max<int>(
      work.left, std::min<int>(work.right - width, (owner.left + owner.right - width) / 2));
  const int top = std::max<int>(
      work.top, std::min<int>(work.bottom - height, (owner.top + owner.bottom - height) / 2));
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Init(HWND dialog, DialogState& state) {
  state.dpi = WindowDpi(dialog);
  state.fonts = MakeFonts(state.dpi);
  if (!state.controls.Create(dialog, kControls, nullptr)) return false;
  state.controls.Layout(state.fonts, state.dpi);
  SetWindowTextW(dialog, TAVIK_PROPERTIES_TITLE);
  SetText(GetDlgItem(dialog, IDC_PROP_KEYS), "热键：" + state.keys);
  SetText(GetDlgItem(dialog, IDC_PROP_TARGET), "路径：" + state.target);
  SetChecked(dialog, IDC_PROP_SWITCH, state.options.switch_to);
  SetChecked(dialog, IDC_PROP_ADMIN, state.options.as_admin);
  for (std::size_t i = 0; i < kShows.size(); ++i) {
    if (kShows[i] == state.options.show) {
      SendDlgItemMessageW(dialog, IDC_PROP_WINDOW, CB_SETCURSEL, i, 0);
    }
  }
  for (int id : {IDC_PROP_SWITCH, IDC_PROP_WINDOWLABEL, IDC_PROP_WINDOW, IDC_PROP_ADMIN}) {
    EnableWindow(GetDlgItem(dialog, id), state.applies);
  }
  Centre(dialog, state);
  return true;
}

LaunchOptions Chosen(HWND dialog) {
  LaunchOptions options;
  options.switch_to = IsDlgButtonChecked(dialog, IDC_PROP_SWITCH) == BST_CHECKED;
  options.as_admin = IsDlgButtonChecked(dialog, IDC_PROP_ADMIN) == BST_CHECKED;
  const auto index = SendDlgItemMessageW(dialog, IDC_PROP_WINDOW, CB_GETCURSEL, 0, 0);
  if (index >= 0 && static_cast<std::size_t>(index) < kShows.size()) {
    options.show = kShows[static_cast<std::size_t>(index)];
  }
  return options;
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<DialogState*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      if (!Init(dialog, *state)) EndDialog(dialog, -1);
      return TRUE;  // the keyboard focus goes to the first choice
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        if (state->applies) state->options = Chosen(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI: the fonts and the controls for it, at the place the
      // system suggests.
      state->dpi = HIWORD(wparam);
      DeleteFonts(state->fonts);
      state->fonts = MakeFonts(state->dpi);
      state->controls.Layout(state->fonts, state->dpi);
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      Place(dialog, *state, suggested->left, suggested->top);
      return TRUE;
    }
    default:
      break;
  }
  return FALSE;
}

}  // namespace

std::optional<LaunchOptions> PropertiesDialog(HWND owner, const std::string& keys,
                                              const std::string& target,
                                              const LaunchOptions& options, bool applies) {
  // An empty template: the controls come from the table above, in pixels for the DPI.
  struct alignas(DWORD) Template {
    DLGTEMPLATE dialog;
    WORD menu, window_class, title;
  } empty{{kStyle, kExStyle, 0, 0, 0, 0, 0}, 0, 0, 0};
  DialogState state{keys, target, options, applies};
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, owner, &DialogProcedure,
                              reinterpret_cast<LPARAM>(&state));
  DeleteFonts(state.fonts);
  if (result != IDOK) return std::nullopt;
  return state.options;
}

}  // namespace tavik::win32
