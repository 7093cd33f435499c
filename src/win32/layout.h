// Controls made from tables: each page is a list of rows giving a control's id, kind, text,
// position and size at 96 DPI, as the layout of the window lists them.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

namespace tavik::win32 {

enum class Kind {
  kLabel,        // text, sized to fit when width is 0
  kGroup,        // group box
  kButton,       // push button; with an image, the picture stands left of the text
  kImageButton,  // flat push button that shows its picture only
  kCheck,        // check box
  kEdit,         // one-line edit
  kCombo,        // editable drop-down box; `items` separated by '|'
  kDropList,     // drop-down list to choose from; `items` separated by '|'
  kListView,     // report list with `columns`
  kListBox,
  kHotKey,      // hotkey capture field
  kTimePicker,  // date-time picker in time mode; `text` is its display format
  kIcon,        // picture of an icon resource
  kBitmap,      // a picture the page draws at its DPI (Page::LaidOut)
  kPanel,       // static text with a border and a background colour
  kLink,        // blue underlined text with the hand cursor
  kMemo,        // read-only text of several lines, wrapped, with a scroll bar when it needs one
};

struct ColumnSpec {
  const char* caption;
  int width;
};

struct ControlSpec {
  int id;
  Kind kind;
  const char* text = nullptr;  // UTF-8
  int x = 0, y = 0, width = 0, height = 0;
  int in = 0;                   // id of the group box that the position is relative to
  int image = 0;                // icon resource
  const char* hint = nullptr;   // tooltip
  const char* items = nullptr;  // the drop-down list of a combo box
  std::span<const ColumnSpec> columns = {};
  COLORREF back = CLR_INVALID;  // background of a panel
  DWORD style = 0;              // styles beyond the kind's own
  DWORD ex_style = 0;           // list view extended styles, or window extended styles
  COLORREF fore = CLR_INVALID;  // text colour of a label, a button's caption, list box entries
};

struct Fonts {
  HFONT normal = nullptr;
  HFONT link = nullptr;  // underlined, for kLink
};

// The program's fonts at `dpi`: "宋体", 12 pixels high at 96 DPI; and their release.
Fonts MakeFonts(UINT dpi);
void DeleteFonts(Fonts& fonts);

// Shows the vertical scroll bar of a kMemo control only while its text has more lines than it
// can show.
void FitScrollBar(HWND memo);

// Gives `control`, a child of `parent`, a tooltip of `tooltip` with this text.
void AddTooltip(HWND tooltip, HWND parent, HWND control, const std::string& text);

// The controls of one parent window, created from a table and moved to each new DPI.
class ControlSet {
 public:
  // Creates every control of `specs` as a child of `parent`, in table order (the tab order);
  // false when any of them could not be created. Layout places them.
  [[nodiscard]] bool Create(HWND parent, std::span<const ControlSpec> specs, HWND tooltip);
  // Moves and sizes the controls for `dpi`, gives them their fonts and pictures of that size.
  void Layout(const Fonts& fonts, UINT dpi);

  HWND Get(int id) const;
  const ControlSpec* Spec(int id) const;

 private:
  struct Item {
    const ControlSpec* spec;
    HWND hwnd;
  };
  RECT PlaceOf(const ControlSpec& spec, HFONT font, UINT dpi) const;
  void SetPicture(const Item& item, UINT dpi) const;

  HWND parent_ = nullptr;
  std::span<const ControlSpec> specs_;
  std::vector<Item> items_;
};

}  // namespace tavik::win32
