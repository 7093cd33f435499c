// The driver: controls of the program's windows, its lists and its tabs.
#pragma once

#include "driver.h"

#include <string>
#include <vector>

namespace e2e {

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

// The height of a row: the rectangle of row 0 (the list must have one).
int ListRowHeight(HWND lv);

int ColumnCount(HWND lv);
std::string ColumnText(HWND lv, int col);
int ColumnWidth(HWND lv, int col);
// Clicks the middle of column `col`'s header: posted mouse messages, so the program gets
// LVN_COLUMNCLICK as from a user when it next pumps messages. Wait for the effect with WaitUntil.
void ClickColumn(HWND lv, int col);

// --- Drag and drop --------------------------------------------------------------------------

// Drops the files on `window` at `at` (its client coordinates) as Explorer does: the first window
// from it up that accepts files gets WM_DROPFILES, posted, so wait for the effect. False when no
// window there accepts files.
bool DropFiles(HWND window, POINT at, const std::vector<std::string>& paths);

// --- Tab controls ----------------------------------------------------------------------------

// Clicks the middle of tab `index` (posted mouse messages, so the program gets
// TCN_SELCHANGING/TCN_SELCHANGE as from a user) and waits until the tab is current and the
// click has been handled. False if the tab did not become current (e.g. the program refused).
bool ClickTab(HWND tab, int index);
int CurrentTab(HWND tab);
int TabCount(HWND tab);
std::string TabText(HWND tab, int index);

}  // namespace e2e
