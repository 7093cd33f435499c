#include "favourites_page.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "common_dialogs.h"
#include "control_ids.h"
#include "resource_ids.h"

namespace tavik::win32 {
namespace {

// clang-format off
constexpr ColumnSpec kColumns[] = {{"别名", 140}, {"实际路径", 263}};

constexpr ControlSpec kControls[] = {
    {.id = IDC_STATICTEXT1, .kind = Kind::kPanel, .text = "通过双击可以快速打开收藏夹中文件",
     .x = 16, .y = 8, .width = 409, .height = 17, .back = RGB(255, 255, 200), .style = WS_BORDER},
    {.id = IDC_LABEL4, .kind = Kind::kLabel, .text = "选择文件：", .x = 16, .y = 245},
    {.id = IDC_COMBOBOX2, .kind = Kind::kCombo, .x = 80, .y = 241, .width = 273, .height = 20},
    {.id = IDC_LABEL5, .kind = Kind::kLabel, .text = "别名：", .x = 16, .y = 269},
    {.id = IDC_NAMEEDIT, .kind = Kind::kEdit, .text = "可取一个简明的名字", .x = 80, .y = 265,
     .width = 137, .height = 20},
    {.id = IDC_LISTVIEW2, .kind = Kind::kListView, .text = "收藏夹列表", .x = 16, .y = 32,
     .width = 409, .height = 201,
     .columns = kColumns, .style = LVS_SINGLESEL,
     .ex_style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT},
    {.id = IDC_OPENFILEBTN2, .kind = Kind::kImageButton, .text = "选择文件", .x = 360, .y = 240,
     .width = 23, .height = 22, .image = IDI_OPEN},
    {.id = IDC_HTTPBTN1, .kind = Kind::kImageButton, .text = "添加网址", .x = 392, .y = 240,
     .width = 23, .height = 22, .image = IDI_WEB},
    {.id = IDC_SPEEDBUTTON1, .kind = Kind::kButton, .text = "添加", .x = 224, .y = 264,
     .width = 60, .height = 22, .image = IDI_ADD},
    {.id = IDC_SPEEDBUTTON2, .kind = Kind::kButton, .text = "删除", .x = 296, .y = 264,
     .width = 60, .height = 22, .image = IDI_DELETE},
};
// clang-format on

constexpr UINT_PTR kListSubclass = 1;

}  // namespace

FavouritesPage::FavouritesPage(PageContext& context)
    : Page(IDC_TABSHEET2, "收藏夹", kControls), context_(context) {
  // The callbacks refer to the form's own object, not to this local name, so the context has to
  // outlive the page.
  Favourites& favourites = context_.form.favourites;
  // Every change of the path box's text by the user, keystroke by keystroke.
  OnCommand(IDC_COMBOBOX2, CBN_EDITCHANGE, [this, &favourites] {
    ShowBoxes(favourites.ComboBox2Change(Text(IDC_COMBOBOX2), context_.last_file));
  });
  OnClick(IDC_OPENFILEBTN2, [this, &favourites] {
    // Copied before last_file is overwritten: the handler gets the choice and the path held before
    // it. It is called after a cancel too, with chosen empty and last_file unchanged.
    const std::string held = context_.last_file;
    const std::optional<std::string> chosen = OpenFileDialog(main(), held, kAllFilesFilter);
    if (chosen) context_.last_file = *chosen;
    ShowBoxes(favourites.OpenFileBtn2Click(Text(IDC_COMBOBOX2), chosen, held));
  });
  OnClick(IDC_HTTPBTN1, [this, &favourites] {
    // A cancelled prompt gives back its initial text, which is what a cancel puts in the box.
    ShowBoxes(
        favourites.HttpBtn1Click(InputBox(main(), kAddressPromptTitle, "", kAddressPromptDefault)));
  });
  OnClick(IDC_SPEEDBUTTON1, [this, &favourites] {
    if (favourites.SpeedButton1Click(Text(IDC_COMBOBOX2), Text(IDC_NAMEEDIT))) ShowList();
  });
  OnClick(IDC_SPEEDBUTTON2, [this, &favourites] {
    // Redrawn without ShowList, which would select the same row number again: when row 2 of rows 0
    // to 4 is deleted, number 2 is still in range but belongs to the former row 3.
    if (favourites.SpeedButton2Click(list_.Selected())) {
      list_.Show(context_.form.ListView2, false);
    }
  });
  OnNotify(IDC_LISTVIEW2, NM_DBLCLK, [this](const NMHDR&) -> LRESULT {
    OpenSelected();
    return 0;
  });
  OnNotify(IDC_LISTVIEW2, NM_RETURN, [this](const NMHDR&) -> LRESULT {
    OpenSelected();
    return 0;
  });
  OnKey(IDC_LISTVIEW2, VK_DELETE, [this] { RunClick(IDC_SPEEDBUTTON2); });
  OnNotify(IDC_LISTVIEW2, LVN_COLUMNCLICK,
           SortOnColumnClick(context_, context_.form.ListView2,
                             [this] { list_.Show(context_.form.ListView2, false); }));
}

void FavouritesPage::Created() {
  list_.Attach(Control(IDC_LISTVIEW2));
  // The subclass keeps no pointer to this page; comctl32 removes it with the window.
  SetWindowSubclass(list_.hwnd(), &FavouritesPage::ListProcedure, kListSubclass, 0);
  AcceptFiles(0);
  ShowList();
}

void FavouritesPage::FilesDropped(const std::vector<std::string>& paths) {
  context_.form.favourites.FilesDropped(paths);
  ShowList();
}

void FavouritesPage::ShowList() {
  if (hwnd() == nullptr) return;  // made when first turned to, and filled then
  const std::optional<std::size_t> selected = list_.Selected();
  list_.Show(context_.form.ListView2, false);
  // The row is restored by number; the range test covers a list that has become shorter.
  if (selected && *selected < context_.form.ListView2.rows.size()) list_.Select(*selected);
}

void FavouritesPage::ShowBoxes(const FavouriteBoxes& boxes) {
  // An unset optional leaves its box as it is.
  if (boxes.path) SetText(IDC_COMBOBOX2, *boxes.path);
  if (boxes.alias) SetText(IDC_NAMEEDIT, *boxes.alias);
}

void FavouritesPage::OpenSelected() {
  context_.form.favourites.ListView2DblClick(list_.Selected());
}

LRESULT CALLBACK FavouritesPage::ListProcedure(HWND hwnd, UINT message, WPARAM wparam,
                                               LPARAM lparam, UINT_PTR, DWORD_PTR) noexcept {
  // lparam is zero when the dialog code is asked for in general, and points to a message when
  // asked about one key. Enter going down is claimed here so that the list view can send
  // NM_RETURN, which leads to OpenSelected. The default answer stays in the result, and other keys
  // get it unchanged.
  if (message == WM_GETDLGCODE && lparam != 0) {
    const auto* key = reinterpret_cast<const MSG*>(lparam);
    if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
      return DLGC_WANTMESSAGE | DefSubclassProc(hwnd, message, wparam, lparam);
    }
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace tavik::win32
