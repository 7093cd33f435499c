#include "driver.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver_detail.h"
#include "driver_hook.h"

namespace e2e {

using namespace detail;

namespace {

// Reads list view cells through one remote LVITEMW and text buffer.
class CellReader {
 public:
  explicit CellReader(HWND lv) : lv_(lv), block_(lv, kTextAt + kMaxText * sizeof(wchar_t)) {}

  std::string Read(int row, int sub) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = sub;
    item.pszText = reinterpret_cast<LPWSTR>(block_.At(kTextAt));
    item.cchTextMax = kMaxText;
    wchar_t nul = L'\0';
    block_.Write(kTextAt, &nul, sizeof nul);
    block_.Write(0, &item, sizeof item);
    SendWith(block_, lv_, LVM_GETITEMTEXTW, row);
    return block_.ReadText(kTextAt, kMaxText);
  }

 private:
  static constexpr size_t kTextAt = (sizeof(LVITEMW) + 15) & ~size_t{15};
  HWND lv_;
  RemoteBlock block_;
};

void CheckRow(HWND lv, int row, const char* caller) {
  int count = ListCount(lv);
  if (row < 0 || row >= count) {
    throw Error(std::string(caller) + ": row " + std::to_string(row) + " of a list with " +
                std::to_string(count) + " rows");
  }
}

// Sets state bits of one row (or of all rows, row -1) through a remote LVITEMW.
void SetItemState(HWND lv, int row, UINT state, UINT mask) {
  auto block = std::make_shared<RemoteBlock>(lv, sizeof(LVITEMW));
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  block->Write(0, &item, sizeof item);
  RunPatiently(lv, [lv, row, block] { SendAndWait(lv, LVM_SETITEMSTATE, row, block->Param()); });
}

// The text that a control writes into the record it is sent (LVCOLUMNW, TCITEMW): the record
// and its text buffer live in the program's memory. nullopt when the control says no.
template <typename Record>
std::optional<std::string> RecordText(HWND control, UINT message, WPARAM index, Record record) {
  constexpr size_t kTextAt = (sizeof(Record) + 15) & ~size_t{15};
  RemoteBlock block(control, kTextAt + kMaxText * sizeof(wchar_t));
  record.pszText = reinterpret_cast<LPWSTR>(block.At(kTextAt));
  record.cchTextMax = kMaxText;
  const wchar_t nul = L'\0';
  block.Write(kTextAt, &nul, sizeof nul);
  block.Write(0, &record, sizeof record);
  if (!SendWith(block, control, message, index)) return std::nullopt;
  return block.ReadText(kTextAt, kMaxText);
}

}  // namespace

// --- Buttons, edits, check boxes, list boxes, combo boxes, hotkey fields ----------------------

void Click(HWND button) {
  if (!PostMessageW(Valid(button, "Click"), BM_CLICK, 0, 0)) Fail("PostMessage BM_CLICK");
}

std::string Text(HWND hwnd) {
  Valid(hwnd, "Text");
  auto length = static_cast<size_t>(Send(hwnd, WM_GETTEXTLENGTH));
  std::wstring text(length + 1, L'\0');
  auto got = static_cast<size_t>(
      Send(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
  text.resize(std::min(got, length));
  return Narrow(text);
}

void SetText(HWND hwnd, const std::string& text) {
  Valid(hwnd, "SetText");
  auto wide = std::make_shared<std::wstring>(Widen(text));
  RunPatiently(hwnd, [hwnd, wide] {
    SendAndWait(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide->c_str()));
  });
}

void TypeText(HWND edit, const std::string& text) {
  Valid(edit, "TypeText");
  auto wide = std::make_shared<std::wstring>(Widen(text));
  RunPatiently(edit, [edit, wide] {
    SendAndWait(edit, EM_SETSEL, 0, -1);
    SendAndWait(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide->c_str()));
  });
}

bool Checked(HWND checkbox) {
  return Send(Valid(checkbox, "Checked"), BM_GETCHECK) == BST_CHECKED;
}

std::vector<std::string> ListBoxItems(HWND listbox) {
  Valid(listbox, "ListBoxItems");
  std::vector<std::string> items;
  auto count = Send(listbox, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    auto length = Send(listbox, LB_GETTEXTLEN, i);
    if (length < 0) break;  // the list has shrunk since it was counted
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    auto got = Send(listbox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
    items.push_back(Narrow(text));
  }
  return items;
}

std::vector<std::string> ComboItems(HWND combo) {
  Valid(combo, "ComboItems");
  std::vector<std::string> items;
  auto count = Send(combo, CB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    auto length = Send(combo, CB_GETLBTEXTLEN, i);
    if (length < 0) break;  // the list has shrunk since it was counted
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    auto got = Send(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
    items.push_back(Narrow(text));
  }
  return items;
}

WORD Hotkey(HWND hotkey_field) {
  return static_cast<WORD>(Send(Valid(hotkey_field, "Hotkey"), HKM_GETHOTKEY));
}

void SetHotkey(HWND hotkey_field, BYTE vk, BYTE hotkeyf_flags) {
  Send(Valid(hotkey_field, "SetHotkey"), HKM_SETHOTKEY, MAKEWORD(vk, hotkeyf_flags));
}

// --- List views ------------------------------------------------------------------------------

int ListCount(HWND lv) {
  return static_cast<int>(Send(Valid(lv, "ListCount"), LVM_GETITEMCOUNT));
}

std::string ListText(HWND lv, int row, int sub) {
  CheckRow(Valid(lv, "ListText"), row, "ListText");
  return CellReader(lv).Read(row, sub);
}

std::vector<std::vector<std::string>> ListRows(HWND lv, int columns) {
  Valid(lv, "ListRows");
  CellReader reader(lv);
  std::vector<std::vector<std::string>> rows(static_cast<size_t>(ListCount(lv)));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < columns; ++c) rows[r].push_back(reader.Read(static_cast<int>(r), c));
  }
  return rows;
}

bool ListChecked(HWND lv, int row) {
  CheckRow(Valid(lv, "ListChecked"), row, "ListChecked");
  auto state = static_cast<UINT>(Send(lv, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
  return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void ListSetChecked(HWND lv, int row, bool on) {
  CheckRow(Valid(lv, "ListSetChecked"), row, "ListSetChecked");
  SetItemState(lv, row, INDEXTOSTATEIMAGEMASK(on ? 2 : 1), LVIS_STATEIMAGEMASK);
}

void ListSelect(HWND lv, int row) {
  Valid(lv, "ListSelect");
  if (row != -1) CheckRow(lv, row, "ListSelect");
  auto block = std::make_shared<RemoteBlock>(lv, 2 * sizeof(LVITEMW));
  LVITEMW items[2]{};
  items[0].stateMask = LVIS_SELECTED;  // row -1: every row loses its selection
  items[1].state = items[1].stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  block->Write(0, items, sizeof items);
  RunPatiently(lv, [lv, row, block] {
    SendAndWait(lv, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), block->Param());
    if (row == -1) return;
    SendAndWait(lv, LVM_SETITEMSTATE, row, block->Param(sizeof(LVITEMW)));
    SendAndWait(lv, LVM_ENSUREVISIBLE, row, FALSE);
  });
}

std::vector<int> ListSelected(HWND lv) {
  Valid(lv, "ListSelected");
  std::vector<int> rows;
  for (auto i = Send(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); i >= 0;
       i = Send(lv, LVM_GETNEXTITEM, i, LVNI_SELECTED)) {
    rows.push_back(static_cast<int>(i));
  }
  return rows;
}

void ListDoubleClick(HWND lv, int row) {
  ListSelect(lv, row);
  RemoteBlock block(lv, sizeof(RECT));
  RECT rect{LVIR_LABEL, 0, 0, 0};
  block.Write(0, &rect, sizeof rect);
  if (!SendWith(block, lv, LVM_GETITEMRECT, row)) {
    throw Error("ListDoubleClick: no rectangle of row " + std::to_string(row));
  }
  block.Read(0, &rect, sizeof rect);
  const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PostMessageW(lv, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(lv, WM_LBUTTONUP, 0, at);
}

void ListEditCaption(HWND lv, int row, const std::string& text) {
  CheckRow(Valid(lv, "ListEditCaption"), row, "ListEditCaption");
  auto edit = reinterpret_cast<HWND>(Send(lv, LVM_EDITLABELW, row));
  if (!edit)
    throw Error("ListEditCaption: the list view opened no edit on row " + std::to_string(row));
  SetText(edit, text);
  PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  if (!WaitUntil([&] { return !IsWindow(edit); })) {
    throw Error("ListEditCaption: the edit did not close");
  }
}

int ListRowHeight(HWND lv) {
  CheckRow(Valid(lv, "ListRowHeight"), 0, "ListRowHeight");
  RemoteBlock block(lv, sizeof(RECT));
  RECT rect{LVIR_BOUNDS, 0, 0, 0};
  block.Write(0, &rect, sizeof rect);
  if (!SendWith(block, lv, LVM_GETITEMRECT, 0)) throw Error("ListRowHeight: no rectangle of row 0");
  block.Read(0, &rect, sizeof rect);
  return rect.bottom - rect.top;
}

int ColumnCount(HWND lv) {
  auto header = reinterpret_cast<HWND>(Send(Valid(lv, "ColumnCount"), LVM_GETHEADER));
  if (!header) return 0;
  return static_cast<int>(Send(header, HDM_GETITEMCOUNT));
}

std::string ColumnText(HWND lv, int col) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT;
  const auto text = RecordText(Valid(lv, "ColumnText"), LVM_GETCOLUMNW, col, column);
  if (!text) throw Error("ColumnText: no column " + std::to_string(col));
  return *text;
}

int ColumnWidth(HWND lv, int col) {
  return static_cast<int>(Send(Valid(lv, "ColumnWidth"), LVM_GETCOLUMNWIDTH, col));
}

namespace {

// Clicks the middle of item `index` of a control whose `rect_message` gives an item's rectangle
// (a header's HDM_GETITEMRECT, a tab control's TCM_GETITEMRECT), as the mouse does.
void ClickItem(HWND control, UINT rect_message, int index, const char* what) {
  RemoteBlock block(control, sizeof(RECT));
  if (!SendWith(block, control, rect_message, index)) {
    throw Error(std::string(what) + ": no item " + std::to_string(index));
  }
  RECT rect{};
  block.Read(0, &rect, sizeof rect);
  LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(control, WM_LBUTTONUP, 0, at);
}

}  // namespace

void ClickColumn(HWND lv, int col) {
  auto header = reinterpret_cast<HWND>(Send(Valid(lv, "ClickColumn"), LVM_GETHEADER));
  if (!header) throw Error("ClickColumn: the list has no header");
  ClickItem(header, HDM_GETITEMRECT, col, "ClickColumn");
}

// --- Tab controls ----------------------------------------------------------------------------

bool ClickTab(HWND tab, int index) {
  ClickItem(Valid(tab, "ClickTab"), TCM_GETITEMRECT, index, "ClickTab");
  if (!WaitUntil([&] { return CurrentTab(tab) == index; }, 2000)) return false;
  // The selection changes inside the WM_LBUTTONDOWN handler; a sent message is handled only
  // once that handler (and so the program's TCN_SELCHANGE work) has returned.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(tab, WM_NULL, 0, 0, SMTO_NORMAL, kSendMs, &ignored);
  return true;
}

int CurrentTab(HWND tab) {
  return static_cast<int>(Send(Valid(tab, "CurrentTab"), TCM_GETCURSEL));
}

int TabCount(HWND tab) {
  return static_cast<int>(Send(Valid(tab, "TabCount"), TCM_GETITEMCOUNT));
}

std::string TabText(HWND tab, int index) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  const auto text = RecordText(Valid(tab, "TabText"), TCM_GETITEMW, index, item);
  if (!text) throw Error("TabText: no tab " + std::to_string(index));
  return *text;
}

// --- Drag and drop --------------------------------------------------------------------------

bool DropFiles(HWND window, POINT at, const std::vector<std::string>& paths) {
  Valid(window, "DropFiles");
  std::wstring list;
  for (const std::string& path : paths) list += Widen(path) + L'\0';
  list += L'\0';
  RemoteBlock block(window, list.size() * sizeof(wchar_t));
  block.Write(0, list.data(), list.size() * sizeof(wchar_t));
  const auto point =
      static_cast<WPARAM>(MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  const LRESULT answer = AskHook(window, kDropFilesQuestion, point, block.Param(), "DropFiles");
  return (answer & kNoTaker) == 0;
}

}  // namespace e2e
