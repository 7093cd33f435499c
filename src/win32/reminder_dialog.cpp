#include "reminder_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <span>
#include <string>

#include "control_ids.h"
#include "layout.h"
#include "reminders/kept_reminders.h"
#include "resource_ids.h"
#include "text.h"
#include "window.h"

namespace tavik::win32 {
namespace {

// The lengths of "稍后提醒", in the order of kSnoozeMinutes.
constexpr char kSnoozeLengths[] = "5 分钟|10 分钟|30 分钟|1 小时";

// clang-format off
constexpr SIZE kReminderClient{380, 200};
constexpr ControlSpec kReminderControls[] = {
    {.id = IDC_REMINDER_ICON, .kind = Kind::kIcon, .x = 16, .y = 16, .width = 32, .height = 32,
     .image = IDI_DESK},
    {.id = IDC_REMINDER_MARK, .kind = Kind::kLabel, .x = 64, .y = 14, .width = 300, .height = 16},
    {.id = IDC_REMINDER_MESSAGE, .kind = Kind::kMemo, .x = 64, .y = 34, .width = 300,
     .height = 70},
    {.id = IDC_REMINDER_TIMELABEL, .kind = Kind::kLabel, .text = kReminderTimeLabel, .x = 64, .y = 112},
    {.id = IDC_REMINDER_TIME, .kind = Kind::kLabel, .x = 128, .y = 112, .width = 236,
     .height = 16},
    {.id = IDC_REMINDER_NOTE, .kind = Kind::kLabel, .x = 64, .y = 132, .width = 300, .height = 28},
    {.id = IDC_SNOOZE_LENGTH, .kind = Kind::kCombo, .x = 16, .y = 166, .width = 80, .height = 20,
     .items = kSnoozeLengths, .style = CBS_DROPDOWNLIST},
    {.id = IDC_SNOOZE, .kind = Kind::kButton, .text = "稍后提醒", .x = 104, .y = 165, .width = 75,
     .height = 25},
    {.id = IDOK, .kind = Kind::kButton, .text = "知道了", .x = 289, .y = 165, .width = 75,
     .height = 25, .style = BS_DEFPUSHBUTTON},
};

constexpr ColumnSpec kMissedColumns[] = {
    {"应提醒时间", 130}, {"提醒内容", 180}, {"稍后提醒", 64}, {"备注", 90}};
constexpr SIZE kMissedClient{520, 300};
constexpr ControlSpec kMissedControls[] = {
    {.id = IDC_MISSED_LABEL, .kind = Kind::kLabel, .x = 16, .y = 12, .width = 488, .height = 16},
    {.id = IDC_MISSED_LIST, .kind = Kind::kListView, .text = "错过的提醒列表", .x = 16, .y = 32,
     .width = 488, .height = 220, .columns = kMissedColumns, .style = LVS_NOSORTHEADER,
     .ex_style = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES},
    {.id = IDC_SNOOZE_LENGTH, .kind = Kind::kCombo, .x = 16, .y = 266, .width = 80, .height = 20,
     .items = kSnoozeLengths, .style = CBS_DROPDOWNLIST},
    {.id = IDC_SNOOZE, .kind = Kind::kButton, .text = "稍后提醒", .x = 104, .y = 265, .width = 75,
     .height = 25},
    {.id = IDOK, .kind = Kind::kButton, .text = "全部知道了", .x = 409, .y = 265, .width = 95,
     .height = 25, .style = BS_DEFPUSHBUTTON},
};
// clang-format on

// The dialog manager of Windows 10 1703 and later scales a dialog by itself when its DPI
// changes; these boxes lay themselves out from their tables instead.
void KeepDialogManagerFromScaling(HWND dialog) {
  using SetBehaviourFn = BOOL(WINAPI*)(HWND, int, int);
  static const auto set_behaviour = reinterpret_cast<SetBehaviourFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")));
  constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL
  if (set_behaviour != nullptr) set_behaviour(dialog, kDisableAll, kDisableAll);
}

// One box: a dialog from an empty template, its controls made from a table, laid out for the
// DPI of its monitor and again when that changes; "稍后提醒" with its lengths, and IDOK (Enter,
// Esc and the close box as well) that closes it.
class Box {
 public:
  Box(std::span<const ControlSpec> controls, SIZE client) : specs_(controls), client_(client) {}
  virtual ~Box() { DeleteFonts(fonts_); }
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;

  // Shows the box and returns when the user has closed it.
  void Run(HWND owner, const wchar_t* title, int snooze_minutes);

 protected:
  // The controls exist: they get their texts.
  virtual void Fill() = 0;
  // The controls have been laid out for a DPI.
  virtual void Laid() {}
  virtual HWND FirstFocus() const = 0;
  // "稍后提醒" with the length chosen.
  virtual void Snooze(int minutes) = 0;

  HWND Control(int id) const { return controls_.Get(id); }
  HWND hwnd() const { return hwnd_; }

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept;
  INT_PTR Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Layout(UINT dpi);
  // In the middle of the work area of the main window's monitor.
  void Centre();
  int ChosenMinutes() const;

  std::span<const ControlSpec> specs_;
  SIZE client_;
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  int offered_ = kDefaultSnoozeMinutes;
  ControlSet controls_;
  Fonts fonts_;
  UINT dpi_ = 96;
};

static_assert(sizeof(DLGTEMPLATE) == 18, "the template's header is 18 bytes, then WORDs");

void Box::Run(HWND owner, const wchar_t* title, int snooze_minutes) {
  owner_ = owner;
  offered_ = snooze_minutes;
  // The template: the header, no menu, the standard class, the caption; no controls.
  DLGTEMPLATE header{};
  header.style = kReminderBoxStyle;
  header.dwExtendedStyle = kReminderBoxExStyle;
  const std::size_t title_chars = std::wcslen(title) + 1;
  std::vector<WORD> words(sizeof header / sizeof(WORD) + 2 + title_chars, 0);
  std::memcpy(words.data(), &header, sizeof header);
  std::memcpy(words.data() + sizeof header / sizeof(WORD) + 2, title,
              title_chars * sizeof(wchar_t));
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                          reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                          &Box::Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Box::Procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  Box* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<Box*>(lparam);
    self->hwnd_ = dialog;
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  } else {
    self = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
  }
  if (self == nullptr) return FALSE;
  const INT_PTR result = self->Handle(message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(dialog, DWLP_USER, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

INT_PTR Box::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      KeepDialogManagerFromScaling(hwnd_);
      dpi_ = WindowDpi(hwnd_);
      fonts_ = MakeFonts(dpi_);
      if (!controls_.Create(hwnd_, specs_, nullptr)) {
        EndDialog(hwnd_, 0);  // a box without its controls would say nothing
        return TRUE;
      }
      const auto& lengths = kSnoozeMinutes;
      const auto offered = std::find(lengths.begin(), lengths.end(), offered_);
      SendMessageW(Control(IDC_SNOOZE_LENGTH), CB_SETCURSEL,
                   offered == lengths.end() ? 0 : offered - lengths.begin(), 0);
      Fill();
      Layout(dpi_);
      Centre();
      // Centred on a monitor of another DPI: laid out for that one, and centred again.
      if (WindowDpi(hwnd_) != dpi_) {
        Layout(WindowDpi(hwnd_));
        Centre();
      }
      SetFocus(FirstFocus());
      return FALSE;  // the focus is set
    }
    case WM_DPICHANGED: {
      Layout(HIWORD(wparam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    }
    case WM_ACTIVATE:
      // The user came to the box: the taskbar button that called them stops flashing.
      if (LOWORD(wparam) != WA_INACTIVE && owner_ != nullptr) {
        FLASHWINFO stop{sizeof stop, owner_, FLASHW_STOP, 0, 0};
        FlashWindowEx(&stop);
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        EndDialog(hwnd_, 0);
        return TRUE;
      }
      if (LOWORD(wparam) == IDC_SNOOZE && HIWORD(wparam) == BN_CLICKED) {
        Snooze(ChosenMinutes());
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void Box::Layout(UINT dpi) {
  if (dpi != dpi_) {
    DeleteFonts(fonts_);
    fonts_ = MakeFonts(dpi);
    dpi_ = dpi;
  }
  controls_.Layout(fonts_, dpi_);
  const SIZE client{Scale(client_.cx, dpi_), Scale(client_.cy, dpi_)};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  SIZE size = FrameSize(client, style, ex_style, dpi_);
  SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame that the system draws may differ from the one it computes for the DPI: the
  // window grows or shrinks by the difference once.
  RECT measured{};
  GetClientRect(hwnd_, &measured);
  if (measured.right != client.cx || measured.bottom != client.cy) {
    size = {size.cx + client.cx - measured.right, size.cy + client.cy - measured.bottom};
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Laid();
}

void Box::Centre() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner_ != nullptr ? owner_ : hwnd_, MONITOR_DEFAULTTOPRIMARY),
                  &monitor);
  const RECT& work = monitor.rcWork;
  RECT window{};
  GetWindowRect(hwnd_, &window);
  const int left = work.left + (work.right - work.left - (window.right - window.left)) / 2;
  const int top = work.top + (work.bottom - work.top - (window.bottom - window.top)) / 2;
  SetWindowPos(hwnd_, nullptr, std::max(left, static_cast<int>(work.left)),
               std::max(top, static_cast<int>(work.top)), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Box::ChosenMinutes() const {
  const auto index = SendMessageW(Control(IDC_SNOOZE_LENGTH), CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= kSnoozeMinutes.size()) {
    return kSnoozeMinutes.front();
  }
  return kSnoozeMinutes[static_cast<std::size_t>(index)];
}

// The reminder's own box.
class ReminderBox final : public Box {
 public:
  explicit ReminderBox(const ReminderNotice& notice)
      : Box(kReminderControls, kReminderClient), notice_(notice) {}
  // The minutes of "稍后提醒", 0 when the box was closed otherwise.
  int chosen = 0;

 private:
  void Fill() override {
    SetText(Control(IDC_REMINDER_MARK), notice_.mark);
    SetText(Control(IDC_REMINDER_MESSAGE), notice_.message);
    SetText(Control(IDC_REMINDER_TIME), notice_.time);
    SetText(Control(IDC_REMINDER_NOTE), notice_.note);
  }
  void Laid() override { FitScrollBar(Control(IDC_REMINDER_MESSAGE)); }
  HWND FirstFocus() const override { return Control(IDOK); }
  void Snooze(int minutes) override {
    chosen = minutes;
    EndDialog(hwnd(), 0);
  }

  const ReminderNotice& notice_;
};

// The box of many missed reminders: "稍后提醒" puts off the rows chosen in the list and says so
// in their row; "全部知道了" closes the box.
class MissedBox final : public Box {
 public:
  explicit MissedBox(const std::vector<ReminderNotice>& notices)
      : Box(kMissedControls, kMissedClient), chosen(notices.size(), 0), notices_(notices) {}
  // For each notice, the minutes of "稍后提醒", or 0.
  std::vector<int> chosen;

 private:
  void Fill() override {
    SetText(Control(IDC_MISSED_LABEL),
            "错过了 " + std::to_string(notices_.size()) + " 个提醒，最近的在前：");
    const HWND list = Control(IDC_MISSED_LIST);
    for (std::size_t i = 0; i < notices_.size(); ++i) {
      std::wstring time = Widen(notices_[i].time);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = time.data();
      const auto row =
          static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      SetCell(row, 1, notices_[i].message);
      SetCell(row, 3, notices_[i].note);
    }
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  HWND FirstFocus() const override { return Control(IDC_MISSED_LIST); }
  void Snooze(int minutes) override {
    const HWND list = Control(IDC_MISSED_LIST);
    const HWND lengths = Control(IDC_SNOOZE_LENGTH);
    std::wstring length(64, L'\0');
    const auto index = SendMessageW(lengths, CB_GETCURSEL, 0, 0);
    if (index >= 0 && SendMessageW(lengths, CB_GETLBTEXTLEN, index, 0) < 64) {
      SendMessageW(lengths, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(length.data()));
    }
    length.resize(std::wcslen(length.c_str()));
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
      if (static_cast<std::size_t>(row) >= chosen.size()) break;
      chosen[static_cast<std::size_t>(row)] = minutes;
      SetCell(row, 2, Narrow(length) + "后");
    }
  }
  void SetCell(int row, int column, const std::string& text) {
    std::wstring wide = Widen(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(Control(IDC_MISSED_LIST), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  }

  const std::vector<ReminderNotice>& notices_;
};

}  // namespace

int ReminderDialogs::ShowReminder(const ReminderNotice& notice, int snooze_minutes) {
  ReminderBox box(notice);
  box.Run(owner_, TAVIK_REMINDER_TITLE, snooze_minutes);
  return box.chosen;
}

std::vector<int> ReminderDialogs::ShowMissedReminders(const std::vector<ReminderNotice>& notices,
                                                      int snooze_minutes) {
  MissedBox box(notices);
  box.Run(owner_, TAVIK_MISSED_TITLE, snooze_minutes);
  return box.chosen;
}

}  // namespace tavik::win32
