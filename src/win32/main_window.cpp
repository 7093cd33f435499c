#include "main_window.h"

#include <commctrl.h>

#include "base/local_time.h"
#include "common_dialogs.h"
#include "control_ids.h"
#include "icons.h"
#include "hotkeys/hotkey_text.h"
#include "monitors.h"
#include "ui/placement.h"
#include "resource_ids.h"
#include "text.h"

namespace tavik::win32 {
namespace {

constexpr DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kMainExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
constexpr UINT_PTR kTimer2 = 2;  // the tick: reminders, the clock's full hour, the tray, the time
constexpr UINT kTickSlackMs = 15;  // the tick comes this long after its second has begun
constexpr UINT_PTR kSaveTimer = 3;  // once, soon after a change: writes what changed
constexpr UINT_PTR kWatchTimer = 4;  // once, after the start: begins the data folder's watch
constexpr UINT kDataFolderChanged = WM_APP + 1;  // from data_watch_

// The first control of `page` that Tab stops at; nullptr for none.
HWND FirstTabStop(HWND page) {
  if (page == nullptr) return nullptr;
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
    if ((style & WS_TABSTOP) != 0 && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0) {
      return child;
    }
  }
  return nullptr;
}

bool IsHotkeyField(HWND window) {
  wchar_t name[32];
  return GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == HOTKEY_CLASSW;
}

}  // namespace

void ReportNoMainWindow() {
  MessageBoxW(nullptr, Widen("无法创建主窗口，程序不能运行。").c_str(), TAVIK_MAIN_TITLE,
              MB_OK | MB_ICONERROR);
}

MainWindow::MainWindow(Adapters& adapters)
    : adapters_(adapters),
      form_(Ports{adapters.codec, adapters.files, adapters.atoms, adapters.registry,
                  adapters.dialogs, adapters.hotkeys, adapters.shell, adapters.folders,
                  adapters.reminder_boxes, *this, *this, adapters.tray, adapters.clock.clock(),
                  adapters.desktop, adapters.time, adapters.locale, adapters.session}),
      context_{form_, adapters.key_names, [this] { hotkey_page_.ShowList(); }, {}},
      tray_area_(form_, adapters.tray) {
  tray_area_.hotkeys_toggled = [this] { hotkey_page_.ShowList(); };
}

MainWindow::~MainWindow() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  DeleteFonts(fonts_);
  if (tab_images_ != nullptr) ImageList_Destroy(tab_images_);
  if (small_icon_ != nullptr) DestroyIcon(small_icon_);
  if (large_icon_ != nullptr) DestroyIcon(large_icon_);
}

bool MainWindow::Create(const std::string& exe_path, const std::vector<std::string>& args,
                        int show) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &MainWindow::Procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TAVIK));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_TAVIK), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = TAVIK_MAIN_CLASS;
  if (RegisterClassExW(&wc) == 0) return false;

  dpi_ = WindowDpi(nullptr);
  CreateWindowExW(kMainExStyle, TAVIK_MAIN_CLASS, TAVIK_MAIN_TITLE, kMainStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
  if (hwnd_ == nullptr) return false;
  dpi_ = WindowDpi(hwnd_);
  adapters_.dialogs.SetOwner(hwnd_);
  adapters_.reminder_boxes.SetOwner(hwnd_);
  adapters_.hotkeys.SetWindow(hwnd_);
  adapters_.shell.SetWindow(hwnd_);
  tray_area_.SetWindow(hwnd_);
  adapters_.clock.SetOwner(this);
  form_.hiding.SetMainWindow(FromHwnd(hwnd_));

  // The hotkeys are held first: the lists are read and registered before anything that only
  // the look needs (the controls, the icons, the clock), so that the keys work at once.
  form_.FormCreate(exe_path, args,
                   show == SW_SHOWMINNOACTIVE || show == SW_SHOWMINIMIZED || show == SW_MINIMIZE);
  form_.data_reloaded = [this] { ShowReloaded(); };
  if (!adapters_.clock.Create(instance)) return false;
  form_.hiding.SetClockWindow(FromHwnd(adapters_.clock.hwnd()));
  SizeToContent(nullptr);

  const bool minimised = form_.StartMinimised();
  // A start into the notification area (at logon) makes the controls when the window first
  // shows.
  if (!minimised && !Furnish()) return false;
  form_.presentation.Start(minimised, form_.options.ClockCheckBox);
  // The watch on the data folder begins once the window is painted (a timer's message comes
  // only when no paint is due); the start has no need of it before.
  SetTimer(hwnd_, kWatchTimer, 0, nullptr);
  return true;
}

bool MainWindow::Furnish() {
  if (!furnished_) {
    // Only the first page is made; the others fill themselves when they are made.
    furnished_ = BuildControls();
    hotkey_page_.ShowList();
    SelectPage(0);
  }
  return *furnished_;
}

bool MainWindow::BuildControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  dpi_ = WindowDpi(hwnd_);
  DeleteFonts(fonts_);
  fonts_ = MakeFonts(dpi_);

  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                             0, 0, 0, hwnd_, nullptr, instance, nullptr);
  tab_ = CreateWindowExW(
      0, WC_TABCONTROLW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0,
      hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PAGECONTROL)), instance, nullptr);
  if (tooltip_ == nullptr || tab_ == nullptr) return false;
  LoadIcons();
  if (tab_images_ == nullptr) return false;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    std::wstring caption = Widen(pages_[i]->caption());
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = caption.data();
    item.iImage = static_cast<int>(i);
    SendMessageW(tab_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  ApplyDpi(dpi_);
  // The other pages are made when they are first turned to: a page is some twenty controls, and
  // each control costs the start time.
  return EnsurePage(0);
}

// Makes the page's window and controls unless they exist, in its place for the current DPI.
bool MainWindow::EnsurePage(std::size_t index) {
  Page& page = *pages_[index];
  if (page.hwnd() != nullptr) return true;
  if (!page.Create(hwnd_, fonts_, tooltip_, dpi_)) return false;
  MovePage(page);  // laid out for this DPI as it was made
  return true;
}

// The part of the page control under the tabs.
RECT MainWindow::PageArea() const {
  RECT area{0, 0, Scale(kPageControlWidth, dpi_), Scale(kPageControlHeight, dpi_)};
  TabCtrl_AdjustRect(tab_, FALSE, &area);
  return area;
}

void MainWindow::MovePage(Page& page) {
  const RECT area = PageArea();
  SetWindowPos(page.hwnd(), HWND_TOP, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOACTIVATE);
}

void MainWindow::PlacePage(Page& page) {
  MovePage(page);
  page.Layout(fonts_, dpi_);
}

void MainWindow::LoadIcons() {
  // Each picture from the frame of its size: none is a smaller one stretched.
  const int side = IconPixels(IconSize::kSmall, dpi_);
  HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, kPageCount, 0);
  for (int page = 0; images != nullptr && page < kPageCount; ++page) {
    HICON icon = LoadIconAt(IDI_PAGE0 + page, side);
    ImageList_AddIcon(images, icon);
    if (icon != nullptr) DestroyIcon(icon);
  }
  if (images != nullptr) {
    TabCtrl_SetImageList(tab_, images);
    if (tab_images_ != nullptr) ImageList_Destroy(tab_images_);
    tab_images_ = images;
  }
  const auto set_icon = [this](WPARAM which, HICON& held, HICON icon) {
    if (icon == nullptr) return;
    SendMessageW(hwnd_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    if (held != nullptr) DestroyIcon(held);
    held = icon;
  };
  set_icon(ICON_SMALL, small_icon_, ProgramIcon(IconSize::kSmall, dpi_));
  set_icon(ICON_BIG, large_icon_, ProgramIcon(IconSize::kLarge, dpi_));
}

// Places the page control and the pages for the current DPI.
void MainWindow::ApplyDpi(UINT dpi) {
  const bool changed = dpi != dpi_;
  if (changed || fonts_.normal == nullptr) {
    DeleteFonts(fonts_);
    fonts_ = MakeFonts(dpi);
  }
  dpi_ = dpi;
  if (changed) LoadIcons();
  SendMessageW(tab_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.normal), FALSE);
  MoveWindow(tab_, 0, 0, Scale(kPageControlWidth, dpi), Scale(kPageControlHeight, dpi), TRUE);
  for (Page* page : pages_) {
    if (page->hwnd() != nullptr) PlacePage(*page);
  }
}

SIZE MainWindow::WindowSize() const {
  const SIZE size = FrameSize({Scale(kPageControlWidth, dpi_), Scale(kPageControlHeight, dpi_)},
                              kMainStyle, kMainExStyle, dpi_);
  return {size.cx + frame_error_.cx, size.cy + frame_error_.cy};
}

void MainWindow::SizeToContent(const RECT* suggested) {
  frame_error_ = {};
  for (int attempt = 0; attempt < 2; ++attempt) {
    const SIZE size = WindowSize();
    if (suggested != nullptr) {
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The frame that the system draws may differ from the one it computes for the DPI (its
    // non-client area follows the monitor a moment later, or not at all): the client area is
    // measured, and the window grows or shrinks by the difference once.
    if (IsIconic(hwnd_)) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    const SIZE error{Scale(kPageControlWidth, dpi_) - client.right,
                     Scale(kPageControlHeight, dpi_) - client.bottom};
    if (error.cx == 0 && error.cy == 0) return;
    frame_error_ = {frame_error_.cx + error.cx, frame_error_.cy + error.cy};
  }
}

// Where the user left the window while that lies on a monitor, else centred on the work area of
// the monitor the pointer is on: never across the seam of two monitors.
void MainWindow::CentreOnDesktop() {
  RECT window;
  GetWindowRect(hwnd_, &window);
  POINT cursor{};
  GetCursorPos(&cursor);
  const ScreenRect place =
      FirstShowPlace(DesktopMonitors(), {cursor.x, cursor.y}, form_.WindowPlace(),
                     window.right - window.left, window.bottom - window.top);
  SetWindowPos(hwnd_, nullptr, place.left, place.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The user has moved the window (by its title bar, by the keyboard, to another monitor).
void MainWindow::KeepPlace() {
  if (presenting_ || moving_ || !form_.Shown() || !IsWindowVisible(hwnd_) || IsIconic(hwnd_) ||
      IsZoomed(hwnd_)) {
    return;
  }
  RECT window;
  if (GetWindowRect(hwnd_, &window)) form_.WindowMoved({window.left, window.top});
}

void MainWindow::SelectPage(int index) {
  if (!Furnish()) return;
  // A page that can't be made leaves its tab empty; the program goes on.
  EnsurePage(static_cast<std::size_t>(index));
  current_page_ = index;
  TabCtrl_SetCurSel(tab_, index);
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    HWND page = pages_[static_cast<std::size_t>(i)]->hwnd();
    if (page != nullptr) ShowWindow(page, i == index ? SW_SHOW : SW_HIDE);
  }
}

void MainWindow::TurnPage(int step) {
  const int next = (current_page_ + step + kPageCount) % kPageCount;
  // As a click on the tab does: the page that is left hears of it, then the change.
  TabCtrl_SetCurSel(tab_, next);
  PageControl1Change();
  HWND first = FirstTabStop(pages_[static_cast<std::size_t>(current_page_)]->hwnd());
  if (first != nullptr) SetFocus(first);
}

bool MainWindow::PreTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN || hwnd_ == nullptr) return false;
  if (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd)) return false;
  if ((GetKeyState(VK_CONTROL) & 0x8000) == 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) {
    return false;
  }
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  switch (message.wParam) {
    case VK_TAB:
      TurnPage(shift ? -1 : 1);
      return true;
    case VK_NEXT:
    case VK_PRIOR:
      // A capture field takes Ctrl+Page Down and Ctrl+Page Up for a hotkey.
      if (shift || IsHotkeyField(message.hwnd)) return false;
      TurnPage(message.wParam == VK_NEXT ? 1 : -1);
      return true;
    default:
      return false;
  }
}

void MainWindow::PageControl1Change() {
  pages_[static_cast<std::size_t>(current_page_)]->Deselected();
  SelectPage(TabCtrl_GetCurSel(tab_));
  // Either page with action hotkeys fills the fields of both from the hotkey list.
  if (current_page_ == kHideKeysPage || current_page_ == kOptionsPage) {
    form_.hotkeys.FillCaptureFields();
    hide_keys_page_.ShowActionHotkeys();
    options_page_.ShowActionHotkey();
  }
  pages_[static_cast<std::size_t>(current_page_)]->Selected();
}

void MainWindow::ShowReloaded() {
  hotkey_page_.ShowList();
  favourites_page_.ShowList();
  reminder_page_.ShowList();
  hide_keys_page_.ShowLists();
  hide_keys_page_.ShowActionHotkeys();
  options_page_.ShowOptions();
  options_page_.ShowActionHotkey();
}

void MainWindow::ShowMainWindow() {
  form_.presentation.N1Click();
}

// The window leaves the screen minimised; one never shown stays unshown.
void MainWindow::Minimise() {
  if (form_.Shown()) Present(SW_MINIMIZE);
}

void MainWindow::Restore() {
  Present(IsIconic(hwnd_) ? SW_RESTORE : SW_SHOWNORMAL);
}

void MainWindow::Hide() {
  Present(SW_HIDE);
}

// The window's own show and size messages of this change are not the user's.
void MainWindow::Present(int show) {
  // After a start into the notification area, the window's first show makes its controls.
  if (show != SW_HIDE && show != SW_MINIMIZE && !Furnish()) {
    ReportNoMainWindow();
    PostQuitMessage(1);
    return;
  }
  presenting_ = true;
  ShowWindow(hwnd_, show);
  presenting_ = false;
}

// The main window carries the taskbar button: without it, the minimised window is hidden.
void MainWindow::ShowTaskbarButton(bool shown) {
  if (!shown) Present(SW_HIDE);  // else the restore that follows shows window and button
}

void MainWindow::BringToFront() {
  const HWND popup = GetLastActivePopup(hwnd_);
  SetForegroundWindow(IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : hwnd_);
  // Windows may keep the foreground for the program the user works in: the taskbar button
  // flashes until the user comes.
  DWORD foreground_pid = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &foreground_pid);
  if (foreground_pid != GetCurrentProcessId()) {
    FLASHWINFO flash{sizeof flash, hwnd_, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
    FlashWindowEx(&flash);
  }
}

void MainWindow::OpenTrayMenu() {
  tray_area_.OpenMenu();
}

// The message loop ends; the main window is destroyed after it, without a close.
void MainWindow::EndApplication() {
  PostQuitMessage(0);
}

void MainWindow::UntickClockCheckBox() {
  if (!form_.options.ClockCheckBox) return;
  form_.options.ClockCheckBox = false;
  options_page_.ShowOptions();
  form_.ClockCheckBoxClick();
}

void MainWindow::StartTickAt(const LocalTime& moment) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::int64_t seconds =
      WallSeconds(moment) - WallSeconds(MakeLocalTime(now.wYear, now.wMonth, now.wDay, now.wHour,
                                                      now.wMinute, now.wSecond));
  const std::int64_t delay =
      std::max<std::int64_t>(seconds, 1) * 1000 - now.wMilliseconds + kTickSlackMs;
  SetTimer(hwnd_, kTimer2, static_cast<UINT>(delay), nullptr);
}

void MainWindow::StartSaveTimer(int delay_ms) {
  SetTimer(hwnd_, kSaveTimer, static_cast<UINT>(delay_ms), nullptr);
}

void MainWindow::StopTimers() {
  KillTimer(hwnd_, kTimer2);
  KillTimer(hwnd_, kSaveTimer);
}

void MainWindow::DisableSystemClose() {
  EnableMenuItem(GetSystemMenu(hwnd_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
      if (header.hwndFrom == tab_ && header.code == TCN_SELCHANGE) PageControl1Change();
      return 0;
    }
    case WM_HOTKEY:
      // The identifier names the entry; the combination in lParam is not looked at.
      form_.HotKeyPressed(static_cast<int>(wparam));
      return 0;
    case kOpenFailedMessage: {
      const std::unique_ptr<OpenFailure> failure = TakeOpenFailure(lparam);
      form_.OpenFailed(failure->file, failure->reason);
      return 0;
    }
    case DM_GETDEFID: {
      // Enter (through IsDialogMessage): the current page's button for it.
      const int id = pages_[static_cast<std::size_t>(current_page_)]->DefaultButton(GetFocus());
      if (id != 0) return MAKELRESULT(id, DC_HASDEFID);
      break;
    }
    case WM_COMMAND: {
      // IsDialogMessage reports the click of that button here; it belongs to its page.
      const auto control = reinterpret_cast<HWND>(lparam);
      if (HIWORD(wparam) != BN_CLICKED || control == nullptr) break;
      for (Page* page : pages_) {
        if (GetParent(control) == page->hwnd())
          return SendMessageW(page->hwnd(), message, wparam, lparam);
      }
      break;
    }
    case WM_GETMINMAXINFO: {
      // The window is as large as its pages: it can't be made larger or smaller.
      const SIZE size = WindowSize();
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = {size.cx, size.cy};
      info->ptMaxTrackSize = {size.cx, size.cy};
      info->ptMaxSize = {size.cx, size.cy};
      return 0;
    }
    case WM_SETTINGCHANGE:
      // The regional formats may have changed ("intl"); the message is rare, so any change has
      // them read again, and the reminders' times with them.
      adapters_.locale.Refresh();
      form_.PlanTick();
      reminder_page_.ShowList();  // the times in the new formats
      break;
    case kDataFolderChanged:
      form_.DataFolderChanged();
      return 0;
    case WM_TIMECHANGE:
      form_.TimeChanged();
      return 0;
    case WM_POWERBROADCAST:
      if (wparam == PBT_APMRESUMEAUTOMATIC || wparam == PBT_APMRESUMESUSPEND) form_.TimeChanged();
      return TRUE;
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wparam));
      SizeToContent(reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_ENTERSIZEMOVE:
      moving_ = true;  // the place is kept when the move ends
      break;
    case WM_EXITSIZEMOVE:
      moving_ = false;
      KeepPlace();
      break;
    case WM_WINDOWPOSCHANGED:
      if ((reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_NOMOVE) == 0) KeepPlace();
      break;
    case WM_SHOWWINDOW:
      // The visible state turns on again (as after hiding the window in front), not when the
      // program leaves the notification area: FormShow runs.
      if (wparam && lparam == 0 && !presenting_ && form_.Shown()) form_.FormShow();
      break;
    case WM_SIZE:
      if (presenting_) break;
      if (wparam == SIZE_MINIMIZED) {
        form_.presentation.ApplicationMinimize(form_.options.ClockCheckBox);
      } else if (wparam == SIZE_RESTORED && IsWindowVisible(hwnd_)) {
        // Restored by someone else (its taskbar button, another program): shown from now on.
        form_.presentation.WindowRestored();
      }
      break;
    case WM_ACTIVATE:
      // The control that had the keyboard focus gets it back when the window is active again;
      // the first time, the first control of the page.
      if (HIWORD(wparam) != 0) break;  // minimised: nothing to focus
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) focus_ = focus;
        return 0;
      }
      if (focus_ == nullptr || !IsWindow(focus_) || !IsWindowVisible(focus_)) {
        focus_ = FirstTabStop(pages_[static_cast<std::size_t>(current_page_)]->hwnd());
        if (focus_ == nullptr) focus_ = tab_;
      }
      if (focus_ != nullptr) SetFocus(focus_);
      return 0;
    case WM_SYSCOMMAND:
      // Once shown, the close box, the system menu's Close and Alt+F4 do nothing.
      if ((wparam & 0xFFF0) == SC_CLOSE && form_.Shown()) return 0;
      // Minimising goes into the notification area.
      if ((wparam & 0xFFF0) == SC_MINIMIZE) {
        form_.presentation.ApplicationMinimize(form_.options.ClockCheckBox);
        return 0;
      }
      break;
    case WM_TIMER:
      if (wparam == kTimer2) {
        KillTimer(hwnd_, kTimer2);  // the tick plans the next one itself
        form_.Timer2Timer();
        reminder_page_.ShowNowTime();
        // The boxes of fired reminders let the user work on the list in the meantime.
        reminder_page_.Refresh();
      } else if (wparam == kSaveTimer) {
        KillTimer(hwnd_, kSaveTimer);
        form_.SaveTimer();
      } else if (wparam == kWatchTimer) {
        KillTimer(hwnd_, kWatchTimer);
        // Without notifications (a share that gives none) the files are still never written
        // over blindly; another writer's change then shows at the next start. One look at the
        // files finds what another writer changed since the start read them.
        data_watch_.Start(Widen(form_.Data().path), hwnd_, kDataFolderChanged);
        form_.DataFolderChanged();
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd_);
      return 0;
    case WM_QUERYENDSESSION:
      return form_.QueryEndSession() ? TRUE : FALSE;
    case WM_ENDSESSION:
      // Windows may end the process as soon as this returns: it is saved and ends now.
      form_.EndSession(wparam != FALSE);
      if (wparam) {
        data_watch_.Stop();
        PostQuitMessage(0);
      }
      return 0;
    case WM_DESTROY:
      data_watch_.Stop();
      form_.FormDestroy();
      PostQuitMessage(0);
      return 0;
    default:
      if (tray_area_.HandleMessage(message, wparam, lparam)) return 0;
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tavik::win32
