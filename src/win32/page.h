// A page of the main window's page control: a child window that holds the page's controls,
// made from the page's own layout table. It decodes WM_COMMAND and WM_NOTIFY itself and runs the
// handler the page set for that control and notification code.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "layout.h"
#include "window.h"

namespace tavik::win32 {

class Page : public Window<Page> {
 public:
  Page(int id, const char* caption, std::span<const ControlSpec> controls)
      : id_(id), caption_(caption), controls_spec_(controls) {}
  virtual ~Page();

  // Creates the page window and every control of its table; false when any of them fails.
  bool Create(HWND main, const Fonts& fonts, HWND tooltip, UINT dpi);
  // Places the controls for a new DPI.
  void Layout(const Fonts& fonts, UINT dpi) {
    controls_.Layout(fonts, dpi);
    LaidOut(dpi);
  }

  // The user turned to this page, or away from it.
  virtual void Selected() {}
  virtual void Deselected() {}

  int id() const { return id_; }
  const char* caption() const { return caption_; }
  HWND Control(int id) const { return controls_.Get(id); }
  std::string Text(int id) const;
  void SetText(int id, const std::string& text);
  // The button that Enter clicks while `focus` has the keyboard focus: a push button or a link
  // of the page that has it, otherwise the page's default button (BS_DEFPUSHBUTTON); 0 for none.
  int DefaultButton(HWND focus) const;

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  using NotifyHandler = std::function<LRESULT(const NMHDR&)>;

  // Runs once the controls exist.
  virtual void Created() {}
  // Runs after each layout, the first one too: what the page draws itself at that DPI.
  virtual void LaidOut(UINT /*dpi*/) {}
  void OnCommand(int id, WORD code, std::function<void()> handler);
  void OnClick(int id, std::function<void()> handler) {
    OnCommand(id, BN_CLICKED, std::move(handler));
  }
  void OnNotify(int id, UINT code, NotifyHandler handler);
  // Runs `handler` when key `vk` goes down in the list `id`: a list view's LVN_KEYDOWN, or a list
  // box's WM_VKEYTOITEM (the list box needs LBS_WANTKEYBOARDINPUT).
  void OnKey(int id, WORD vk, std::function<void()> handler);
  // Runs the click handler of button `id`, as a click on it does.
  void RunClick(int id);
  // Files dropped from Explorer onto control `id` (0: anywhere on the page) go to FilesDropped.
  // Explorer drops onto a program of its own integrity level only; nothing is opened up for
  // programs of a lower one.
  void AcceptFiles(int id);
  // The full paths of the files, folders and shortcuts dropped, in Explorer's order.
  virtual void FilesDropped(const std::vector<std::string>& /*paths*/) {}
  // The context menu of control `control` was asked for at `at` (screen coordinates), or from
  // the keyboard (nullopt). True when the page showed one.
  virtual bool ContextMenu(HWND /*control*/, std::optional<POINT> /*at*/) { return false; }
  // Gives control `id` a tooltip of this text, for text known only when the page is made.
  void SetTooltip(int id, const std::string& text);

  HWND main() const { return main_; }

 private:
  LRESULT OnColor(HDC dc, HWND control, COLORREF back);
  // A push button with a caption colour of its own is drawn here in full.
  LRESULT PaintButton(const NMCUSTOMDRAW& draw) const;

  int id_;
  const char* caption_;
  std::span<const ControlSpec> controls_spec_;
  HWND main_ = nullptr;
  HWND tooltip_ = nullptr;
  ControlSet controls_;
  std::map<std::pair<int, WORD>, std::function<void()>> commands_;
  std::map<std::pair<int, UINT>, NotifyHandler> notifies_;
  std::map<std::pair<int, WORD>, std::function<void()>> keys_;
  std::map<COLORREF, HBRUSH> brushes_;
};

}  // namespace tavik::win32
