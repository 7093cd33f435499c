// The main window "Tavik快键工具箱": the page control with its five pages. It shows the state of
// the core's TTavikHotKeyForm and routes the user's actions to its handlers.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "adapters.h"
#include "app/hotkey_form.h"
#include "layout.h"
#include "pages.h"
#include "window.h"

namespace tavik::win32 {

// A page of the page control: a plain window that holds the page's controls and passes their
// notifications on to the main window.
class PageWindow : public Window<PageWindow> {
 public:
  bool Create(HWND main, const PageSpec& spec, const Fonts& fonts, HWND tooltip, UINT dpi);
  ControlSet& controls() { return controls_; }
  const ControlSet& controls() const { return controls_; }
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  HWND main_ = nullptr;
  ControlSet controls_;
};

class MainWindow : public Window<MainWindow>, public MainWindowPort {
 public:
  explicit MainWindow(Adapters& adapters);
  ~MainWindow() override;

  // Creates the window, runs the start order, and shows the window or starts minimised.
  bool Create(const std::string& exe_path, const std::vector<std::string>& args, int show);

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // MainWindowPort
  void DisableSystemClose() override;
  void ShowMainWindow() override;

 private:
  void BuildControls();
  void ApplyDpi(UINT dpi);
  void SizeToContent(const RECT* suggested);
  void CentreOnDesktop();
  void SelectPage(int index);
  void ShowRows(int list_id, const ReportList& list, bool checks);
  void ShowOptions();
  void FirstShowIfVisible();
  void PageControl1Change(int page);
  void HttpBtn1Click();
  void OpenFileBtn1Click();
  // Runs a handler of the hotkey list, then shows the list as it now stands.
  void ChangeHotkeys(const std::function<void()>& handler);
  HWND Control(int id) const;
  std::string ControlText(int id) const;
  void SetControlText(int id, const std::string& text);
  std::optional<std::size_t> SelectedRow(int list_id) const;
  // The hotkey text of a capture field, and a capture field set from a hotkey text.
  std::string HotkeyFieldText(int id) const;
  void SetHotkeyField(int id, const std::string& text);
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnColorStatic(HDC dc, HWND control);

  MessageBoxes& dialogs_;
  WindowHotkeys& hotkeys_;
  const KeyNames& key_names_;
  TTavikHotKeyForm form_;
  std::string last_file_;  // the path last chosen with the open-file dialog

  UINT dpi_ = 96;
  Fonts fonts_;
  HWND tab_ = nullptr;
  HWND tooltip_ = nullptr;
  HIMAGELIST tab_images_ = nullptr;
  std::array<PageWindow, 5> pages_;
  std::map<int, std::function<void()>> on_click_;
  std::map<COLORREF, HBRUSH> brushes_;
  bool showing_rows_ = false;  // list views are being filled from the core
  bool shown_ = false;         // the window has been shown once
};

}  // namespace tavik::win32
