#include "main_window.h"

#include <commctrl.h>

#include "common_dialogs.h"
#include "control_ids.h"
#include "hotkeys/hotkey_text.h"
#include "resource_ids.h"
#include "text.h"

namespace tavik::win32 {
namespace {

constexpr wchar_t kPageClass[] = L"TavikPage";
constexpr DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kMainExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

// The option check boxes and the option each one shows.
constexpr std::pair<int, bool Options::*> kOptionBoxes[] = {
    {IDC_AUTORUNCHECKBOX, &Options::AutoRunCheckBox},
    {IDC_TRAYHIDECHECKBOX, &Options::TrayHideCheckBox},
    {IDC_APPHIDECHECKBOX, &Options::AppHideCheckBox},
    {IDC_PROGCHECKBOX, &Options::ProgCheckBox},
    {IDC_SHELLTRAYCHECKBOX, &Options::ShellTrayCheckBox},
    {IDC_CLOCKCHECKBOX, &Options::ClockCheckBox},
};

// The capture fields of the actions, in the order of the core's kFieldTargets.
constexpr int kActionFields[] = {IDC_HIDEALLHOTKEY, IDC_HIDEACTIVEHOTKEY, IDC_HIDETITLEHOTKEY,
                                 IDC_HIDECLASSHOTKEY, IDC_MYHOTKEY};
constexpr int kHotkeyFields[] = {IDC_HOTKEY1,         IDC_HIDEALLHOTKEY,   IDC_HIDEACTIVEHOTKEY,
                                 IDC_HIDETITLEHOTKEY, IDC_HIDECLASSHOTKEY, IDC_MYHOTKEY};

constexpr int kHotkeyPage = 0;
constexpr int kHideKeysPage = 2;
constexpr int kOptionsPage = 4;

// Keys whose hotkey-field value carries HOTKEYF_EXT, so that the field names them right.
bool IsExtendedKey(unsigned key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE ||
         key == VK_DIVIDE || key == VK_NUMLOCK || (key >= VK_LWIN && key <= VK_APPS);
}

HFONT MakeFont(UINT dpi, bool underline) {
  return CreateFontW(-Scale(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"\u5B8B\u4F53");  // 宋体
}

void DeleteFonts(Fonts& fonts) {
  if (fonts.normal) DeleteObject(fonts.normal);
  if (fonts.link) DeleteObject(fonts.link);
  fonts = {};
}

// The window rectangle around a client area of the given size.
SIZE FrameSize(int client_width, int client_height, UINT dpi) {
  RECT rect{0, 0, client_width, client_height};
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjust_for_dpi != nullptr) {
    adjust_for_dpi(&rect, kMainStyle, FALSE, kMainExStyle, dpi);
  } else {
    AdjustWindowRectEx(&rect, kMainStyle, FALSE, kMainExStyle);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

bool PageWindow::Create(HWND main, const PageSpec& spec, const Fonts& fonts, HWND tooltip,
                        UINT dpi) {
  main_ = main;
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &PageWindow::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPageClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return false;
  const std::wstring caption = Widen(spec.caption);
  CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, caption.c_str(), WS_CHILD | WS_CLIPSIBLINGS, 0,
                  0, 0, 0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                  GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) return false;
  controls_.Create(hwnd_, spec.controls, fonts, tooltip, dpi);
  return true;
}

LRESULT PageWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(main_, message, wparam, lparam);
    case WM_SETCURSOR: {
      const ControlSpec* spec = controls_.Spec(GetDlgCtrlID(reinterpret_cast<HWND>(wparam)));
      if (spec != nullptr && spec->kind == Kind::kLink) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

MainWindow::MainWindow(Adapters& adapters)
    : dialogs_(adapters.dialogs),
      hotkeys_(adapters.hotkeys),
      key_names_(adapters.key_names),
      form_(Ports{adapters.codec, adapters.atoms, adapters.registry, adapters.dialogs,
                  adapters.hotkeys, adapters.shell, *this, adapters.tray, adapters.clock},
            adapters.desktop) {
  HotkeyList& list = form_.hotkeys;
  for (const auto& [id, option] : kOptionBoxes) {
    on_click_[id] = [this, id = id, option = option] {
      form_.options.*option = SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
  }
  on_click_[IDC_BITBTN1] = [this] { SendMessageW(hwnd_, WM_CLOSE, 0, 0); };
  on_click_[IDC_ADDBTN] = [this, &list] {
    const std::string keys = HotkeyFieldText(IDC_HOTKEY1);
    const std::string target = ControlText(IDC_COMBOBOX1);
    ChangeHotkeys([&] { list.AddBtnClick(keys, target); });
  };
  on_click_[IDC_DELBTN] = [this, &list] {
    const std::optional<std::size_t> selected = SelectedRow(IDC_LISTVIEW1);
    ChangeHotkeys([&] { list.DelBtnClick(selected); });
  };
  on_click_[IDC_EFFECTBTN] = [this, &list] { ChangeHotkeys([&] { list.EffectBtnClick(); }); };
  on_click_[IDC_APPLYBTN] = [this, &list] {
    const std::array<std::string, 4> keys = {
        HotkeyFieldText(IDC_HIDEALLHOTKEY), HotkeyFieldText(IDC_HIDEACTIVEHOTKEY),
        HotkeyFieldText(IDC_HIDETITLEHOTKEY), HotkeyFieldText(IDC_HIDECLASSHOTKEY)};
    ChangeHotkeys([&] { list.ApplyBtbClick(keys); });
  };
  on_click_[IDC_SPEEDBUTTON4] = [this, &list] {
    const std::string keys = HotkeyFieldText(IDC_MYHOTKEY);
    ChangeHotkeys([&] { list.SpeedButton4Click(keys); });
  };
  on_click_[IDC_OPENFILEBTN1] = [this] { OpenFileBtn1Click(); };
  on_click_[IDC_HTTPBTN] = [this] { HttpBtn1Click(); };
  on_click_[IDC_HTTPBTN1] = [this] { HttpBtn1Click(); };
}

MainWindow::~MainWindow() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  DeleteFonts(fonts_);
  for (auto& [color, brush] : brushes_) DeleteObject(brush);
  if (tab_images_ != nullptr) ImageList_Destroy(tab_images_);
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
  dialogs_.SetOwner(hwnd_);
  hotkeys_.SetWindow(hwnd_);
  form_.hiding.SetMainWindow(FromHwnd(hwnd_));

  form_.FormCreate(exe_path, args);
  ShowRows(IDC_LISTVIEW1, form_.ListView1, true);
  ShowRows(IDC_LISTVIEW2, form_.ListView2, false);
  ShowRows(IDC_LISTVIEW3, form_.ListView3, false);
  ShowOptions();
  SizeToContent(nullptr);
  CentreOnDesktop();
  SelectPage(0);

  const bool minimised = form_.StartMinimised() || show == SW_SHOWMINNOACTIVE ||
                         show == SW_SHOWMINIMIZED || show == SW_MINIMIZE;
  ShowWindow(hwnd_, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
  FirstShowIfVisible();
  return true;
}

void MainWindow::BuildControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  dpi_ = WindowDpi(hwnd_);
  fonts_ = {MakeFont(dpi_, false), MakeFont(dpi_, true)};

  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                             0, 0, 0, hwnd_, nullptr, instance, nullptr);
  tab_ = CreateWindowExW(
      0, WC_TABCONTROLW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0,
      hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PAGECONTROL)), instance, nullptr);
  tab_images_ = ImageList_LoadImageW(instance, MAKEINTRESOURCEW(IDB_TABS), 16, 0, RGB(255, 0, 255),
                                     IMAGE_BITMAP, LR_CREATEDIBSECTION);
  TabCtrl_SetImageList(tab_, tab_images_);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const PageSpec& spec = Pages()[i];
    std::wstring caption = Widen(spec.caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = caption.data();
    item.iImage = static_cast<int>(i);
    SendMessageW(tab_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    pages_[i].Create(hwnd_, spec, fonts_, tooltip_, dpi_);
  }
  for (int id : kHotkeyFields) {
    // No modifier and Shift alone are no hotkeys; nothing is put in their place.
    SendMessageW(Control(id), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, 0);
  }
  // The time picker's value until the reminder page is first selected.
  SYSTEMTIME initial{2002, 9, 0, 15, 18, 24, 10, 0};
  SendMessageW(Control(IDC_DATETIMEPICKER1), DTM_SETSYSTEMTIME, GDT_VALID,
               reinterpret_cast<LPARAM>(&initial));
  ApplyDpi(dpi_);
}

// Places the page control and the pages for the current DPI.
void MainWindow::ApplyDpi(UINT dpi) {
  if (dpi != dpi_ || fonts_.normal == nullptr) {
    DeleteFonts(fonts_);
    fonts_ = {MakeFont(dpi, false), MakeFont(dpi, true)};
  }
  dpi_ = dpi;
  SendMessageW(tab_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.normal), FALSE);
  RECT area{0, 0, Scale(kPageControlWidth, dpi), Scale(kPageControlHeight, dpi)};
  MoveWindow(tab_, area.left, area.top, area.right, area.bottom, TRUE);
  TabCtrl_AdjustRect(tab_, FALSE, &area);
  for (PageWindow& page : pages_) {
    SetWindowPos(page.hwnd(), HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOACTIVATE);
    page.controls().Layout(fonts_, dpi);
  }
}

void MainWindow::SizeToContent(const RECT* suggested) {
  const SIZE size =
      FrameSize(Scale(kPageControlWidth, dpi_), Scale(kPageControlHeight, dpi_), dpi_);
  if (suggested != nullptr) {
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Centres the window on the area spanned by all monitors; a negative coordinate becomes 0.
void MainWindow::CentreOnDesktop() {
  RECT window;
  GetWindowRect(hwnd_, &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const int left =
      GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
  const int top =
      GetSystemMetrics(SM_YVIRTUALSCREEN) + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
  SetWindowPos(hwnd_, nullptr, std::max(left, 0), std::max(top, 0), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SelectPage(int index) {
  TabCtrl_SetCurSel(tab_, index);
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    ShowWindow(pages_[static_cast<std::size_t>(i)].hwnd(), i == index ? SW_SHOW : SW_HIDE);
  }
}

HWND MainWindow::Control(int id) const {
  for (const PageWindow& page : pages_) {
    if (HWND hwnd = page.controls().Get(id)) return hwnd;
  }
  return nullptr;
}

// Fills a list view with the rows of a core list.
void MainWindow::ShowRows(int list_id, const ReportList& list, bool checks) {
  HWND view = Control(list_id);
  showing_rows_ = true;
  SendMessageW(view, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(view);
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const ListRow& row = list.rows[r];
    std::wstring caption = Widen(row.cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(r);
    item.pszText = caption.data();
    const int index = ListView_InsertItem(view, &item);
    for (std::size_t c = 1; c < row.cells.size(); ++c) {
      std::wstring cell = Widen(row.cells[c]);
      ListView_SetItemText(view, index, static_cast<int>(c), cell.data());
    }
    if (checks) ListView_SetCheckState(view, index, row.checked);
  }
  SendMessageW(view, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(view, nullptr, TRUE);
  showing_rows_ = false;
}

void MainWindow::ShowOptions() {
  for (const auto& [id, option] : kOptionBoxes) {
    SendMessageW(Control(id), BM_SETCHECK, form_.options.*option ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void MainWindow::FirstShowIfVisible() {
  if (shown_ || !IsWindowVisible(hwnd_) || IsIconic(hwnd_)) return;
  shown_ = true;
  form_.FormShow();
}

void MainWindow::ShowMainWindow() {
  ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
  FirstShowIfVisible();
  const HWND popup = GetLastActivePopup(hwnd_);
  if (IsWindowVisible(popup) && IsWindowEnabled(popup)) SetForegroundWindow(popup);
}

// The user turned to a page: the hide-keys and options pages show the actions' hotkeys.
void MainWindow::PageControl1Change(int page) {
  if (page != kHideKeysPage && page != kOptionsPage) return;
  const auto texts = form_.hotkeys.CaptureFieldTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i]) SetHotkeyField(kActionFields[i], *texts[i]);
  }
}

void MainWindow::HttpBtn1Click() {
  const std::string address = InputBox(hwnd_, "请输入一个网址", "", "http://");
  const bool hotkey_page = TabCtrl_GetCurSel(tab_) == kHotkeyPage;
  SetControlText(hotkey_page ? IDC_COMBOBOX1 : IDC_COMBOBOX2, address);
}

void MainWindow::OpenFileBtn1Click() {
  if (const std::optional<std::string> file = OpenFileDialog(hwnd_, last_file_)) {
    last_file_ = *file;
    SetControlText(IDC_COMBOBOX1, *file);
  }
}

void MainWindow::ChangeHotkeys(const std::function<void()>& handler) {
  handler();
  const std::optional<std::size_t> selected = SelectedRow(IDC_LISTVIEW1);
  ShowRows(IDC_LISTVIEW1, form_.ListView1, true);
  if (selected && *selected < form_.ListView1.rows.size()) {
    ListView_SetItemState(Control(IDC_LISTVIEW1), static_cast<int>(*selected),
                          LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

std::string MainWindow::ControlText(int id) const {
  const HWND control = Control(id);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void MainWindow::SetControlText(int id, const std::string& text) {
  SetWindowTextW(Control(id), Widen(text).c_str());
}

std::optional<std::size_t> MainWindow::SelectedRow(int list_id) const {
  const int row = ListView_GetNextItem(Control(list_id), -1, LVNI_SELECTED);
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

std::string MainWindow::HotkeyFieldText(int id) const {
  const auto value = static_cast<WORD>(SendMessageW(Control(id), HKM_GETHOTKEY, 0, 0));
  const BYTE flags = HIBYTE(value);
  unsigned mask = 0;
  if (flags & HOTKEYF_CONTROL) mask |= kMaskCtrl;
  if (flags & HOTKEYF_SHIFT) mask |= kMaskShift;
  if (flags & HOTKEYF_ALT) mask |= kMaskAlt;
  return FormatHotKeyText({LOBYTE(value), mask}, key_names_);
}

void MainWindow::SetHotkeyField(int id, const std::string& text) {
  const KeyCombination combination = ParseHotKeyText(text, key_names_);
  BYTE flags = 0;
  if (combination.mask & kMaskCtrl) flags |= HOTKEYF_CONTROL;
  if (combination.mask & kMaskShift) flags |= HOTKEYF_SHIFT;
  if (combination.mask & kMaskAlt) flags |= HOTKEYF_ALT;
  if (IsExtendedKey(combination.key)) flags |= HOTKEYF_EXT;
  SendMessageW(Control(id), HKM_SETHOTKEY, MAKEWORD(combination.key, flags), 0);
}

void MainWindow::DisableSystemClose() {
  EnableMenuItem(GetSystemMenu(hwnd_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == tab_ && header.code == TCN_SELCHANGE) {
    const int page = TabCtrl_GetCurSel(tab_);
    SelectPage(page);
    PageControl1Change(page);
    return 0;
  }
  if (header.idFrom == IDC_LISTVIEW1 && header.code == LVN_ITEMCHANGED && !showing_rows_) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) != 0 &&
        ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) != 0 && change.iItem >= 0) {
      const bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
      form_.hotkeys.ListView1Change(static_cast<std::size_t>(change.iItem), checked);
    }
  }
  return 0;
}

LRESULT MainWindow::OnColorStatic(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  const ControlSpec* spec = nullptr;
  for (const PageWindow& page : pages_) {
    if ((spec = page.controls().Spec(id)) != nullptr) break;
  }
  COLORREF back = GetSysColor(COLOR_BTNFACE);
  if (spec != nullptr && spec->back != CLR_INVALID) back = spec->back;
  if (spec != nullptr && spec->kind == Kind::kLink) SetTextColor(dc, RGB(0, 0, 255));
  SetBkColor(dc, back);
  HBRUSH& brush = brushes_[back];
  if (brush == nullptr) brush = CreateSolidBrush(back);
  return reinterpret_cast<LRESULT>(brush);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      BuildControls();
      return 0;
    case WM_COMMAND: {
      if (HIWORD(wparam) == BN_CLICKED) {
        auto handler = on_click_.find(LOWORD(wparam));
        if (handler != on_click_.end()) handler->second();
      }
      return 0;
    }
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_HOTKEY:
      form_.dispatch.WMHotKey(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnColorStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_GETMINMAXINFO: {
      // The window is as large as its pages: it can't be made larger or smaller.
      const SIZE size =
          FrameSize(Scale(kPageControlWidth, dpi_), Scale(kPageControlHeight, dpi_), dpi_);
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = {size.cx, size.cy};
      info->ptMaxTrackSize = {size.cx, size.cy};
      info->ptMaxSize = {size.cx, size.cy};
      return 0;
    }
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wparam));
      SizeToContent(reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SIZE:
      if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) FirstShowIfVisible();
      break;
    case WM_SYSCOMMAND:
      // Once shown, the close box, the system menu's Close and Alt+F4 do nothing.
      if ((wparam & 0xFFF0) == SC_CLOSE && shown_) return 0;
      break;
    case WM_CLOSE:
      form_.FormClose();
      DestroyWindow(hwnd_);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // Windows may end the process as soon as this returns: save now.
      if (wparam) form_.FormDestroy();
      return 0;
    case WM_DESTROY:
      form_.FormDestroy();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tavik::win32
