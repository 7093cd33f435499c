// A small window with the kinds of controls the program has, arranged the same way (lists
// and fields on a page window under a tab control), for the driver's self-test. Every
// notification the driver should cause is made visible in a status label.
#include <windows.h>
// These need <windows.h> first.
#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "fixture_app.h"

namespace {

using namespace fixture;

// Runs a single window whose controls report what happens to them. wWinMain registers the two
// window classes and pumps messages; WM_CREATE builds the controls, then reads the command line,
// then takes the hotkeys and optional extras, since each step needs the one before. Controls on
// the page notify the page window, which passes the message up, so one pair of handlers serves
// both levels and rewrites the status labels. Destroying the window ends the loop with kExitCode.
const wchar_t* const kRows[][2] = {
    {L"记事本", L"Ctrl+Alt+N"},
    {L"计算器", L"Ctrl+Alt+C"},
    {L"隐藏所有窗口", L"Win+H"},
};

// OnNotify hands out pointers into these strings, so they must not change or move while the
// virtual list exists; CreateControls fills them once.
std::wstring g_virtual_rows[4];
std::wstring g_atom_name;  // --atom=NAME: a global atom held while the window lives
ATOM g_atom = 0;
bool g_spawn = false;  // --spawn: start a second copy of this program, as a child
int g_hotkeys = 0;
int g_marks = 0;
int g_edits = 0;

// GetDlgItem finds direct children only, so this tries the main window and then the page. Ids must
// therefore stay unique across both levels.
HWND Item(HWND main, int id) {
  HWND page = GetDlgItem(main, kPage);
  HWND direct = GetDlgItem(main, id);
  return direct ? direct : GetDlgItem(page, id);
}

// Does nothing visible while the label does not exist yet: list notifications already arrive
// during CreateControls, before the labels are made.
void SetLabel(HWND main, int id, const std::wstring& text) {
  SetWindowTextW(Item(main, id), text.c_str());
}

HWND Make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y,
          int w, int h) {
  // For a child window the menu parameter carries the control id, hence the cast.
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

int CheckedRows(HWND list) {
  int count = 0;
  // The macro gives 1 for a checked row and 0 for an unchecked one, so the sum is the count.
  for (int i = 0; i < ListView_GetItemCount(list); ++i) count += ListView_GetCheckState(list, i);
  return count;
}

// The page hands its children's notifications to the main window, as the program's pages do.
LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  // Must be sent, not posted: the notification structure is valid only during the call, and the
  // list reads back the text pointer that OnNotify stores in it.
  if (msg == WM_NOTIFY || msg == WM_COMMAND) return SendMessageW(GetParent(hwnd), msg, w, l);
  return DefWindowProcW(hwnd, msg, w, l);
}

void CreateControls(HWND main) {
  // The page is a sibling that overlaps this control; WS_CLIPSIBLINGS keeps the tabs from painting
  // over it once it is raised to the top below.
  HWND tabs = Make(main, WC_TABCONTROLW, L"", WS_CLIPSIBLINGS, kTabs, 10, 10, 420, 300);
  const wchar_t* names[] = {L"热键设置", L"收藏夹", L"选项"};
  for (int i = 0; i < 3; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(names[i]);
    TabCtrl_InsertItem(tabs, i, &item);
  }
  HWND page = Make(main, L"E2EFixturePage", L"", WS_CLIPCHILDREN, kPage, 20, 40, 400, 260);
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  HWND list = Make(page, WC_LISTVIEWW, L"", LVS_REPORT | WS_BORDER, kList, 0, 0, 400, 110);
  // Needs to come before the check state set below, which relies on the check box images this
  // style adds.
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  const wchar_t* headings[] = {L"名称", L"快捷键"};
  const int widths[] = {150, 100};
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(headings[c]);
    column.cx = widths[c];
    ListView_InsertColumn(list, c, &column);
  }
  for (int r = 0; r < 3; ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(kRows[r][0]);
    ListView_InsertItem(list, &item);
    ListView_SetItemText(list, r, 1, const_cast<wchar_t*>(kRows[r][1]));
  }
  // One row starts checked, which the initial "勾选 1" label has to match.
  ListView_SetCheckState(list, 1, TRUE);

  for (int r = 0; r < 3; ++r) g_virtual_rows[r] = L"第" + std::to_wstring(r + 1) + L"条提醒";
  g_virtual_rows[3] = std::wstring(300, L'长') + L"尾";  // longer than MAX_PATH
  // An LVS_OWNERDATA list stores no text and asks for it with LVN_GETDISPINFOW; the item count set
  // below must match the size of g_virtual_rows.
  HWND virt = Make(page, WC_LISTVIEWW, L"", LVS_REPORT | LVS_OWNERDATA | WS_BORDER, kVirtualList, 0,
                   115, 200, 140);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(L"提醒");
  column.cx = 180;
  ListView_InsertColumn(virt, 0, &column);
  ListView_SetItemCountEx(virt, 4, 0);

  HWND box = Make(page, WC_LISTBOXW, L"", WS_BORDER, kListBox, 205, 115, 195, 60);
  SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"窗口标题一"));
  SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Notepad"));
  // The height of 100 includes the drop-down list, not just the closed field.
  HWND combo = Make(page, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST, kCombo, 205, 180, 195, 100);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"每天"));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"每周"));
  Make(page, HOTKEY_CLASSW, L"", 0, kHotkeyField, 205, 210, 195, 24);

  Make(main, WC_BUTTONW, L"提示", BS_PUSHBUTTON, kMessageButton, 440, 10, 120, 28);
  Make(main, WC_BUTTONW, L"禁止关闭", BS_AUTOCHECKBOX, kNoCloseBox, 440, 45, 150, 24);
  Make(main, WC_EDITW, L"", WS_BORDER | ES_AUTOHSCROLL, kEdit, 440, 75, 180, 24);
  const int labels[] = {kTabStatus,    kCheckStatus, kAnswerStatus, kHotkeyStatus, kEditStatus,
                        kSelectStatus, kArgs,        kCwd,          kMarkStatus};
  // The bound must equal the number of ids in labels. The last label starts at 105 + 25 * 8 = 305
  // and ends at 327, just above the red rectangle at 330.
  for (int i = 0; i < 9; ++i) Make(main, WC_STATICW, L"", 0, labels[i], 440, 105 + 25 * i, 190, 22);
  HWND disabled = Make(main, WC_BUTTONW, L"禁用", BS_PUSHBUTTON, kDisabledButton, 10, 320, 120, 28);
  EnableWindow(disabled, FALSE);

  // Set by hand, because notifications sent while the controls were being built found no labels to
  // update.
  SetLabel(main, kTabStatus, L"页 0");
  SetLabel(main, kCheckStatus, L"勾选 1");
  SetLabel(main, kSelectStatus, L"选中 -1");
}

void ShowArguments(HWND main) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring joined;
  // Starts at 1 to skip the program name. "--atom=X --spawn" shows as "--atom=X|--spawn" and sets
  // the atom name to "X", since the prefix is 7 characters long.
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    joined += (i > 1 ? L"|" : L"") + arg;
    if (arg.rfind(L"--atom=", 0) == 0) g_atom_name = arg.substr(7);
    if (arg == L"--spawn") g_spawn = true;
  }
  LocalFree(argv);
  SetLabel(main, kArgs, joined);
  wchar_t cwd[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);
  SetLabel(main, kCwd, cwd);
}

LRESULT OnNotify(HWND main, NMHDR* header) {
  if (header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
    int tab = TabCtrl_GetCurSel(header->hwndFrom);
    // All lists and fields live on the page, so tabs 1 and 2 show none of them.
    ShowWindow(GetDlgItem(main, kPage), tab == 0 ? SW_SHOW : SW_HIDE);
    SetLabel(main, kTabStatus, L"页 " + std::to_wstring(tab));
  } else if (header->idFrom == kList && header->code == LVN_ITEMCHANGED) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // Checking the last row is refused with a modal box inside the notification, as a
    // program does when it cannot register a hotkey.
    const UINT checked = INDEXTOSTATEIMAGEMASK(2);
    // Checked is state image 2, unchecked is 1. Comparing old and new state limits the box to the
    // moment of checking, not later selection or focus changes of a checked row.
    if (change->iItem == 2 && (change->uNewState & checked) == checked &&
        (change->uOldState & checked) != checked) {
      // Blocks until answered, so the labels below change only afterwards, and whoever sent the
      // message that checked the row waits as well.
      MessageBoxW(main, L"热键冲突", L"错误", MB_OK | MB_ICONERROR);
    }
    // Check, selection and focus changes all arrive as state changes, so both labels are
    // recomputed from the list itself.
    if (change->uChanged & LVIF_STATE) {
      SetLabel(main, kCheckStatus, L"勾选 " + std::to_wstring(CheckedRows(header->hwndFrom)));
      int selected = ListView_GetNextItem(header->hwndFrom, -1, LVNI_SELECTED);
      SetLabel(main, kSelectStatus, L"选中 " + std::to_wstring(selected));
    }
  } else if (header->idFrom == kVirtualList && header->code == LVN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    // Hands out a pointer to our own text instead of copying it, which the list must cope with.
    if ((info->item.mask & LVIF_TEXT) && info->item.iItem >= 0 && info->item.iItem < 4) {
      info->item.pszText = g_virtual_rows[info->item.iItem].data();
    }
  }
  return 0;
}

void OnCommand(HWND main, int id, int code) {
  if (id == kMessageButton && code == BN_CLICKED) {
    MessageBoxW(main, L"操作已完成", L"提示", MB_OK | MB_ICONINFORMATION);
    SetLabel(main, kAnswerStatus, L"已确认");
  } else if (id == kNoCloseBox && code == BN_CLICKED) {
    // An automatic check box has already toggled when BN_CLICKED arrives, so this reads the new
    // state.
    bool on = SendMessageW(Item(main, kNoCloseBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
    EnableMenuItem(GetSystemMenu(main, FALSE), SC_CLOSE,
                   MF_BYCOMMAND | (on ? MF_GRAYED : MF_ENABLED));
  } else if (id == kEdit && code == EN_CHANGE) {
    SetLabel(main, kEditStatus, L"改动 " + std::to_wstring(++g_edits));
  }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_CREATE: {
      CreateControls(hwnd);
      ShowArguments(hwnd);  // before the atom: it reads --atom
      if (!RegisterHotKey(hwnd, 1, MOD_CONTROL | MOD_ALT, VK_F9)) {
        SetLabel(hwnd, kHotkeyStatus, L"注册失败 " + std::to_wstring(GetLastError()));
      }
      // A second hotkey marks the end of a key sequence: its WM_HOTKEY comes after any that a
      // key pressed before it caused.
      RegisterHotKey(hwnd, 2, MOD_CONTROL | MOD_ALT, VK_F10);
      // Global atoms outlive the process that adds them, so WM_DESTROY has to delete this one.
      if (!g_atom_name.empty()) g_atom = GlobalAddAtomW(g_atom_name.c_str());
      if (g_spawn) {
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        // With no command line passed, the child gets only the program path, so it sees no --spawn
        // and starts no further copy. Closing the handles does not end it.
        if (CreateProcessW(exe, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &child)) {
          CloseHandle(child.hThread);
          CloseHandle(child.hProcess);
        }
      }
      return 0;
    }
    case WM_NOTIFY:
      return OnNotify(hwnd, reinterpret_cast<NMHDR*>(l));
    case WM_COMMAND:
      OnCommand(hwnd, LOWORD(w), HIWORD(w));
      return 0;
    case WM_HOTKEY:
      if (w == 2) {
        SetLabel(hwnd, kMarkStatus, L"标记 " + std::to_wstring(++g_marks));
      } else {
        SetLabel(hwnd, kHotkeyStatus, L"热键 " + std::to_wstring(++g_hotkeys));
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      // FillRect leaves out the right and bottom edges: the last red pixel is at 539, 379.
      RECT red{kRedLeft, kRedTop, kRedRight, kRedBottom};
      HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &red, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_DESTROY:
      UnregisterHotKey(hwnd, 1);
      if (g_atom) GlobalDeleteAtom(g_atom);
      PostQuitMessage(kExitCode);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, w, l);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&controls);

  // Registered before the main window is created, because WM_CREATE makes the page inside that
  // call.
  WNDCLASSW page{};
  page.lpfnWndProc = PageProc;
  page.hInstance = instance;
  page.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  page.lpszClassName = L"E2EFixturePage";
  RegisterClassW(&page);

  WNDCLASSW main{};
  main.lpfnWndProc = MainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  main.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  main.lpszClassName = L"E2EFixture";
  RegisterClassW(&main);

  RECT frame{0, 0, 640, 400};
  // Grows the rectangle so that the client area is 640 by 400; left and top become negative, so
  // the size is taken as a difference.
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowExW(
      0, L"E2EFixture", L"e2e fixture", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  ShowWindow(hwnd, SW_SHOW);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // WM_QUIT carries the value given to PostQuitMessage, here kExitCode.
  return static_cast<int>(msg.wParam);
}
