// The main window "Tavik快键工具箱": the page control with its five pages. It shows the state of
// the core's TTavikHotKeyForm; each page routes its own controls' events to the core.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "adapters.h"
#include "app/hotkey_form.h"
#include "clock_window.h"
#include "desktop_adapter.h"
#include "favourites_page.h"
#include "folder_watch.h"
#include "hide_keys_page.h"
#include "hotkey_page.h"
#include "layout.h"
#include "notification_area.h"
#include "options_page.h"
#include "page_context.h"
#include "reminder_dialog.h"
#include "reminder_page.h"
#include "time_adapters.h"
#include "window.h"

namespace tavik::win32 {

// Size of the page control, which is the main window's whole client area, at 96 DPI.
inline constexpr int kPageControlWidth = 449;
inline constexpr int kPageControlHeight = 329;
inline constexpr int kPageCount = 5;

// One adapter of every port but the main window's, which is the window itself.
struct Adapters {
  GbkCodec codec;
  WinFiles files;
  GlobalAtoms atoms;
  WinRegistry registry;
  MessageBoxes dialogs;
  ReminderDialogs reminder_boxes;
  WindowHotkeys hotkeys;
  ShellOpen shell;
  WinSystemFolders folders;
  LayoutKeyNames key_names;
  NotifyIcon tray;
  ClockWindow clock;
  DesktopWindows desktop;
  SystemLocalClock time;
  UserLocaleSettings locale;
  WinSession session;
};

// Says in a box that the main window or one of its controls could not be made: a window without
// all of its controls would look fine and do nothing, so the program stops.
void ReportNoMainWindow();

class MainWindow : public Window<MainWindow>,
                   public MainWindowPort,
                   private PresentationWindow,
                   private ClockOwner {
 public:
  explicit MainWindow(Adapters& adapters);
  ~MainWindow() override;

  // Creates the window, runs the start order, creates the clock, and shows the window or starts
  // minimised. False when the window, one of its controls or the clock could not be created.
  bool Create(const std::string& exe_path, const std::vector<std::string>& args, int show);

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Keys of the whole window, before the dialog keys: Ctrl+Tab and Ctrl+Shift+Tab (and Ctrl+Page
  // Down, Ctrl+Page Up) turn the pages. True when the message was taken.
  bool PreTranslate(const MSG& message);

  // MainWindowPort
  void DisableSystemClose() override;
  void ShowMainWindow() override;
  void StartTickAt(const LocalTime& moment) override;
  void StartSaveTimer(int delay_ms) override;
  void StopTimers() override;

 private:
  // PresentationWindow
  void Minimise() override;
  void Restore() override;
  void Hide() override;
  void ShowTaskbarButton(bool shown) override;
  void CentreOnDesktop() override;
  void KeepPlace();
  void BringToFront() override;
  void SelectPage(int index) override;
  void OpenTrayMenu() override;
  void EndApplication() override;
  void Present(int show);
  // ClockOwner
  void RestoreMainWindow() override { form_.presentation.N1Click(); }
  void UntickClockCheckBox() override;

  // The controls, on the first page: made once, after the hotkeys are held, before the window
  // first shows; false when one of them could not be made.
  bool Furnish();
  bool BuildControls();
  bool EnsurePage(std::size_t index);
  RECT PageArea() const;
  // The page's window over the page area; PlacePage lays its controls out for the DPI, too.
  void MovePage(Page& page);
  void PlacePage(Page& page);
  void ApplyDpi(UINT dpi);
  // The window's size around the page control at the current DPI.
  SIZE WindowSize() const;
  // Sizes the window around the page control, at the suggested place when one is given.
  void SizeToContent(const RECT* suggested);
  // The user turned to another page.
  void PageControl1Change();
  // The user turned `step` pages on (negative: back) from the keyboard; the keyboard focus goes
  // to the first control of the new page.
  void TurnPage(int step);
  // The icons of the window and the page tabs, at the size for the current DPI.
  void LoadIcons();
  // Every page shows the core's lists and settings again: they were read again from their files,
  // or an import replaced them.
  void ShowReloaded();

  Adapters& adapters_;
  TTavikHotKeyForm form_;
  PageContext context_;
  NotificationArea tray_area_;
  HotkeyPage hotkey_page_{context_};
  FavouritesPage favourites_page_{context_};
  HideKeysPage hide_keys_page_{context_};
  ReminderPage reminder_page_{context_};
  OptionsPage options_page_{context_};
  // In page order: 热键设置, 收藏夹, 隐藏键设置, 定时提醒, 选项.
  const std::array<Page*, kPageCount> pages_{&hotkey_page_, &favourites_page_, &hide_keys_page_,
                                             &reminder_page_, &options_page_};

  UINT dpi_ = 96;
  Fonts fonts_;
  HWND tab_ = nullptr;
  HWND tooltip_ = nullptr;
  HIMAGELIST tab_images_ = nullptr;
  HICON small_icon_ = nullptr;  // title bar
  HICON large_icon_ = nullptr;  // window switcher
  HWND focus_ = nullptr;  // the control that had the keyboard focus when the window left
  SIZE frame_error_{};    // what the frame the system draws differs from the one it computes
  FolderWatch data_watch_;  // another writer in the data folder (a second copy, an editor)
  int current_page_ = 0;
  // The window moves between shown, the notification area and fully hidden: its visible state
  // stays as it is.
  bool presenting_ = false;
  std::optional<bool> furnished_;  // whether Furnish made every control, once it ran
  bool moving_ = false;  // the user drags or moves the window by the keyboard
};

}  // namespace tavik::win32
