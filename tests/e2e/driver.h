// Drives a Windows program from another process, the way a user would: start it, find its
// windows and controls, click, type, read lists, tabs and message boxes, take screenshots.
//
// Build the driver with the same bitness as the program: list view and tab records hold
// pointers, and they are written into the program's memory as this process lays them out.
//
// Strings are UTF-8 everywhere in this interface; the wide API is used underneath.
// A function that is handed a window handle that is not (or no longer) a window throws
// e2e::Error rather than answer "empty" or "false": a wrong control id must fail a test,
// not make an expectation of absence pass.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Default time limit of the Wait functions, in milliseconds.
inline constexpr int kWaitMs = 5000;

// --- Text and paths --------------------------------------------------------------------------

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// The GBK bytes (code page 936) of a UTF-8 text, as the program stores its lists.
std::string Gbk(const std::string& utf8);

// A Unix path ("/work/build/x.exe") as Wine sees it ("Z:\work\build\x.exe"); a Windows path is
// returned unchanged.
std::string ToWindowsPath(const std::string& path);

// Polls `done` every 20 ms until it returns true (then true) or `timeout_ms` passed (then one
// last try decides).
bool WaitUntil(const std::function<bool()>& done, int timeout_ms = kWaitMs);

// The whole file (Windows or Unix path) as bytes. Throws if it cannot be read.
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);

// --- The program under test ------------------------------------------------------------------

class Program {
 public:
  // Starts `exe` (Windows or Unix path) with `args` (each quoted as needed) in `workdir`
  // (empty: the driver's current directory). Throws if the process cannot be created.
  explicit Program(const std::string& exe, const std::vector<std::string>& args = {},
                   const std::string& workdir = {});
  // Kills the process if it still runs and waits for it; processes that it started end too
  // (they share a job that is closed here).
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  DWORD Pid() const { return pid_; }
  HANDLE Handle() const { return process_; }

  // The top-level window of this process with exactly this caption, visible or not;
  // nullptr if none appeared in time.
  HWND WaitMainWindow(const std::string& title, int timeout_ms = kWaitMs) const;

  // The process's current folder, as its process parameters hold it ("C:\\windows\\system32\\").
  // Throws if they can't be read.
  std::string CurrentFolder() const;

  bool Exited() const;
  // The exit code, or nullopt if the process still runs after `timeout_ms`.
  std::optional<DWORD> WaitExit(int timeout_ms = kWaitMs) const;
  // Terminates the process (exit code 1) and waits until it is gone.
  void Kill();

 private:
  HANDLE process_ = nullptr;
  HANDLE job_ = nullptr;
  DWORD pid_ = 0;
};

// --- Windows ---------------------------------------------------------------------------------

DWORD WindowPid(HWND hwnd);
std::string WindowTitle(HWND hwnd);  // same as Text(); reads the caption
std::string ClassName(HWND hwnd);

// Top-level windows of process `pid` (hidden ones too), in z-order.
std::vector<HWND> TopWindows(DWORD pid);
// The visible top-level windows of every process, in z-order.
std::vector<HWND> VisibleTopWindows();
// The first top-level window of `pid` whose class and caption match; an empty string matches
// anything. nullptr if none.
HWND FindTopWindow(DWORD pid, const std::string& class_name, const std::string& title = {});

// The first descendant of `top` (at any depth) with this control id; nullptr if none.
HWND FindControl(HWND top, int id);

bool Enabled(HWND hwnd);
bool Visible(HWND hwnd);  // IsWindowVisible: the window and all its parents are shown

// --- Buttons, edits, check boxes, list boxes, combo boxes, hotkey fields ----------------------

// Posts BM_CLICK: the click happens when the program next pumps messages, so a handler that
// opens a modal box does not block the driver. Wait for the effect with WaitUntil.
void Click(HWND button);
std::string Text(HWND hwnd);                       // WM_GETTEXT
void SetText(HWND hwnd, const std::string& text);  // WM_SETTEXT; an edit notifies EN_CHANGE
// Replaces the whole text of an edit as a user does by typing over it (EM_SETSEL, then
// EM_REPLACESEL): the edit notifies EN_CHANGE also where it is the field of a combo box, which
// WM_SETTEXT does not do.
void TypeText(HWND edit, const std::string& text);
bool Checked(HWND checkbox);  // BM_GETCHECK == BST_CHECKED

std::vector<std::string> ListBoxItems(HWND listbox);
std::vector<std::string> ComboItems(HWND combo);  // the drop-down list's items

// Hotkey fields: the value as HKM_GETHOTKEY packs it, MAKEWORD(vk, HOTKEYF_* flags).
WORD Hotkey(HWND hotkey_field);
void SetHotkey(HWND hotkey_field, BYTE vk, BYTE hotkeyf_flags);  // no notification to the parent

// --- List views (report style) ---------------------------------------------------------------

int ListCount(HWND lv);
std::string ListText(HWND lv, int row, int sub);
std::vector<std::vector<std::string>> ListRows(HWND lv, int columns);
bool ListChecked(HWND lv, int row);
// Sets the check box state image; the program gets LVN_ITEMCHANGED.
void ListSetChecked(HWND lv, int row, bool on);
// Selects and focuses `row` alone (-1 clears the selection); the program gets LVN_ITEMCHANGED.
void ListSelect(HWND lv, int row);
std::vector<int> ListSelected(HWND lv);  // selected rows, ascending

// Selects `row` alone, then double-clicks it (posted, so a handler that opens a modal box does not
// block the driver); the program gets NM_DBLCLK with the row under the pointer.
void ListDoubleClick(HWND lv, int row);
// Edits the caption of `row` in place as a user does: opens the list view's edit on it, types
// `text` and presses Enter, then waits until the edit has closed. Throws if the list view does
// not open an edit (no LVS_EDITLABELS, or the program refused) or it does not close in time.
void ListEditCaption(HWND lv, int row, const std::string& text);

int ColumnCount(HWND lv);
std::string ColumnText(HWND lv, int col);
int ColumnWidth(HWND lv, int col);
// Clicks the middle of column `col`'s header: posted mouse messages, so the program gets
// LVN_COLUMNCLICK as from a user when it next pumps messages. Wait for the effect with WaitUntil.
void ClickColumn(HWND lv, int col);

// --- Tab controls ----------------------------------------------------------------------------

// Clicks the middle of tab `index` (posted mouse messages, so the program gets
// TCN_SELCHANGING/TCN_SELCHANGE as from a user) and waits until the tab is current and the
// click has been handled. False if the tab did not become current (e.g. the program refused).
bool ClickTab(HWND tab, int index);
int CurrentTab(HWND tab);
int TabCount(HWND tab);
std::string TabText(HWND tab, int index);

// --- Message boxes ---------------------------------------------------------------------------

// A visible dialog (class #32770) of process `pid`: a message box once it is on screen.
HWND WaitMessageBox(DWORD pid, int timeout_ms = kWaitMs);
// Every visible dialog of process `pid`, topmost first (a box shown on top of another is first).
std::vector<HWND> OpenMessageBoxes(DWORD pid);
std::string MessageBoxText(HWND box);  // the static with id 0xFFFF
// Clicks the button `id` (IDOK, IDYES, IDNO, IDCANCEL, ...) and waits until the box is gone.
// False if the box has no such button or did not close in time.
bool AnswerButton(HWND box, int id, int timeout_ms = kWaitMs);
bool AnswerOk(HWND box, int timeout_ms = kWaitMs);

// --- Keyboard --------------------------------------------------------------------------------

// SendInput: presses the virtual keys in order, then releases them in reverse. Reaches the
// program's global hotkeys whatever window is in front. Throws when a window coming to the
// front let go of the held keys at the moment the last one went down (see driver.cpp).
void PressKeys(std::initializer_list<WORD> vks);

// --- System menu -----------------------------------------------------------------------------

// True when the Close item (SC_CLOSE) of the window's system menu is greyed or disabled.
// Another process's menu cannot be read under Wine, so a hook library (e2e_hook.dll) reads it
// on the program's UI thread when the window next handles a sent message.
bool SystemCloseGreyed(HWND top);

// --- Notification area ---------------------------------------------------------------------

// True while the window's tray icon 1 exists: the shell accepts a modify of it.
bool TrayIconPresent(HWND owner);
// Sends the tray icon's callback message (1224) with a mouse message, as a click on it does.
void TrayClick(HWND owner, UINT mouse_message);

// --- Popup menus ---------------------------------------------------------------------------

// The popup menu window (class #32768) that process `pid` has on screen; nullptr if none
// appeared in time.
HWND WaitPopupMenu(DWORD pid, int timeout_ms = kWaitMs);
// Whether process `pid` has a popup menu on screen.
bool PopupMenuOpen(DWORD pid);
// The captions of the items of the open popup menu `menu_window`, in order, with their "&"
// marks. Wine does not let one process read another's menu items, so GetMenuItemInfoW runs on a
// short thread inside the program's process.
std::vector<std::string> PopupMenuItems(HWND menu_window);
// Types a key into the open popup menu: a letter picks the item it underlines, VK_ESCAPE closes
// the menu. Posted to the menu's thread, where the menu's own loop reads it: a key from
// SendInput reaches the menu only while the program is in the foreground, which Wine does not
// grant a program whose windows are all hidden every time.
void PopupMenuKey(HWND menu_window, WORD vk);

// --- Screenshots -----------------------------------------------------------------------------

// Saves the window's screen rectangle (what is on screen there, so bring it to the front
// first if others may cover it) as a bottom-up 24-bpp BMP file. False on failure.
bool SaveWindowBmp(HWND hwnd, const std::wstring& path);

// --- Registry (the view of this process's bitness, as the program sees it) ------------------

std::optional<std::string> RegReadString(HKEY root, const std::string& subkey,
                                         const std::string& name);
void RegWriteString(HKEY root, const std::string& subkey, const std::string& name,
                    const std::string& value);
void RegDeleteValueIfAny(HKEY root, const std::string& subkey, const std::string& name);

// --- Global atoms and hotkeys (shared with the program through wineserver) -------------------

bool AtomExists(const std::string& name);
// Deletes every reference to the program's atoms, "TavikHotKey" and "MyHotkey0" to
// "MyHotkey255": what a copy that was killed leaves in the atom table.
void DeleteProgramAtoms();
// Whether another program may take the combination (it can't while TavikHotkey holds it): the
// driver registers it for a moment and withdraws it.
bool CombinationFree(UINT modifiers, UINT key);

}  // namespace e2e
