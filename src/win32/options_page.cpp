#include "options_page.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "app/backup.h"
#include "base/local_time.h"
#include "common_dialogs.h"
#include "control_ids.h"
#include "hotkey_field.h"
#include "icons.h"
#include "resource_ids.h"
#include "ui/banner.h"

namespace tavik::win32 {
namespace {

// The option check boxes and the option each one shows.
constexpr std::pair<int, bool Options::*> kOptionBoxes[] = {
    {IDC_AUTORUNCHECKBOX, &Options::AutoRunCheckBox},
    {IDC_TRAYHIDECHECKBOX, &Options::TrayHideCheckBox},
    {IDC_APPHIDECHECKBOX, &Options::AppHideCheckBox},
    {IDC_PROGCHECKBOX, &Options::ProgCheckBox},
    {IDC_SHELLTRAYCHECKBOX, &Options::ShellTrayCheckBox},
    {IDC_CLOCKCHECKBOX, &Options::ClockCheckBox},
};

// Where the project lives. The addresses are placeholders of the reserved example.com domain
// until the project has its own: they reach no one by mistake.
constexpr char kHomepage[] = "https://tavik.example.com";
// The click handlers pass the label's text to the core, so this string and kHomepage are both what
// the user sees and what the core receives.
constexpr char kEmail[] = "tavik@example.com";

constexpr char kBackupFilter[] = "设置备份(*.txt)|*.txt|所有文件(*.*)|*.*";

// clang-format off
constexpr ControlSpec kControls[] = {
    {.id = IDC_GROUPBOX1, .kind = Kind::kGroup, .x = 16, .y = 8, .width = 169, .height = 281},
    {.id = IDC_AUTORUNCHECKBOX, .kind = Kind::kCheck, .text = "开机自动运行", .x = 16, .y = 16,
     .in = IDC_GROUPBOX1},
    {.id = IDC_TRAYHIDECHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏托盘区", .x = 16,
     .y = 40, .width = 137, .height = 17, .in = IDC_GROUPBOX1},
    {.id = IDC_APPHIDECHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏本程序", .x = 16,
     .y = 64, .width = 137, .height = 17, .in = IDC_GROUPBOX1},
    {.id = IDC_PROGCHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏桌面图标", .x = 16,
     .y = 90, .width = 145, .height = 17, .in = IDC_GROUPBOX1},
    {.id = IDC_SHELLTRAYCHECKBOX, .kind = Kind::kCheck, .text = "全隐藏时隐藏任务栏", .x = 16,
     .y = 114, .width = 137, .height = 17, .in = IDC_GROUPBOX1},
    {.id = IDC_CLOCKCHECKBOX, .kind = Kind::kCheck, .text = "显示时钟", .x = 16, .y = 138,
     .width = 97, .height = 17, .in = IDC_GROUPBOX1},
    {.id = IDC_LABEL8, .kind = Kind::kLabel, .text = "本程序快捷键：", .x = 16, .y = 200,
     .in = IDC_GROUPBOX1},
    {.id = IDC_MYHOTKEY, .kind = Kind::kHotKey, .x = 16, .y = 221, .width = 121, .height = 19,
     .in = IDC_GROUPBOX1},
    {.id = IDC_SPEEDBUTTON4, .kind = Kind::kButton, .text = "应用", .x = 16, .y = 251,
     .width = 65, .height = 22, .in = IDC_GROUPBOX1, .image = IDI_APPLY},

    {.id = IDC_GROUPBOX2, .kind = Kind::kGroup, .x = 192, .y = 8, .width = 241, .height = 281},
    {.id = IDC_IMAGE2, .kind = Kind::kBitmap, .x = 40, .y = 16, .width = kBannerWidth,
     .height = kBannerHeight, .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL26, .kind = Kind::kLabel, .text = "访问首页：", .x = 16, .y = 72,
     .in = IDC_GROUPBOX2},
    {.id = IDC_HOMEPAGELABEL, .kind = Kind::kLink, .text = kHomepage, .x = 78,
     .y = 72, .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL20, .kind = Kind::kLabel, .text = "电子信箱：", .x = 16, .y = 100,
     .in = IDC_GROUPBOX2},
    {.id = IDC_EMAILLABEL, .kind = Kind::kLink, .text = kEmail, .x = 78,
     .y = 100, .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL21, .kind = Kind::kLabel, .text = "联系地址：", .x = 16, .y = 128,
     .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL22, .kind = Kind::kLabel, .text = "Tavik快键工具箱 开源项目", .x = 78, .y = 128,
     .in = IDC_GROUPBOX2},
    {.id = IDC_LABEL23, .kind = Kind::kLabel, .text = "下载与更新请访问首页", .x = 78, .y = 144,
     .in = IDC_GROUPBOX2},
    // The path is set when the page is made; it is shortened in its middle to fit the row, and
    // its tooltip gives it whole.
    {.id = IDC_LABEL27, .kind = Kind::kLabel, .text = "数据位置：", .x = 16, .y = 172,
     .in = IDC_GROUPBOX2},
    {.id = IDC_DATAFOLDERLABEL, .kind = Kind::kLink, .text = "data", .x = 78, .y = 172,
     .width = 147, .in = IDC_GROUPBOX2, .style = SS_PATHELLIPSIS},
    // The backup of everything the program keeps, to take along: a row of its own, centred.
    {.id = IDC_EXPORTBTN, .kind = Kind::kButton, .text = "导出设置…", .x = 30, .y = 204,
     .width = 85, .height = 25, .in = IDC_GROUPBOX2},
    {.id = IDC_IMPORTBTN, .kind = Kind::kButton, .text = "导入设置…", .x = 126, .y = 204,
     .width = 85, .height = 25, .in = IDC_GROUPBOX2},
    {.id = IDC_BITBTN2, .kind = Kind::kButton, .text = "帮助", .x = 80, .y = 248, .width = 75,
     .height = 25, .in = IDC_GROUPBOX2, .image = IDI_HELP},
};
// clang-format on

// The banner at `dpi`, its key cap from the program icon's frame of that size; nullptr when GDI
// has no room for it. 24 bits a pixel: a static control shows such a bitmap as it is (one with
// alpha it would copy).
HBITMAP BannerBitmap(UINT dpi) {
  const BannerPicture picture = DrawBanner(static_cast<int>(dpi));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t{3};
  for (int y = 0; y < picture.height; ++y) {
    BYTE* row = static_cast<BYTE*>(bits) + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t rgb =
          picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                         static_cast<std::size_t>(x)];
      row[3 * x] = static_cast<BYTE>(rgb);
      row[3 * x + 1] = static_cast<BYTE>(rgb >> 8);
      row[3 * x + 2] = static_cast<BYTE>(rgb >> 16);
    }
  }
  if (HICON icon = LoadIconAt(IDI_TAVIK, picture.icon_side)) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    DrawIconEx(dc, picture.icon_x, picture.icon_y, icon, picture.icon_side, picture.icon_side, 0,
               nullptr, DI_NORMAL);
    SelectObject(dc, old);
    DeleteDC(dc);
    DestroyIcon(icon);
  }
  return bitmap;
}

}  // namespace

OptionsPage::~OptionsPage() {
  if (banner_ != nullptr) DeleteObject(banner_);
}

void OptionsPage::LaidOut(UINT dpi) {
  HBITMAP picture = BannerBitmap(dpi);
  if (picture == nullptr) return;
  const auto old = reinterpret_cast<HBITMAP>(SendMessageW(
      Control(IDC_IMAGE2), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  if (old != nullptr && old != banner_) DeleteObject(old);
  if (banner_ != nullptr) DeleteObject(banner_);
  banner_ = picture;
}

OptionsPage::OptionsPage(PageContext& context)
    : Page(IDC_TABSHEET5, "选项", kControls), context_(context) {
  for (const auto& [id, option] : kOptionBoxes) {
    OnClick(id, [this, id = id, option = option] {
      TTavikHotKeyForm& form = context_.form;
      form.options.*option = SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
      if (id == IDC_CLOCKCHECKBOX) {
        form.ClockCheckBoxClick();
      } else if (id == IDC_AUTORUNCHECKBOX) {
        form.AutoRunCheckBoxClick();
      } else {
        form.OptionsChanged();
      }
    });
  }
  OnClick(IDC_SPEEDBUTTON4, [this] {
    context_.form.hotkeys.SpeedButton4Click(
        HotkeyFieldText(Control(IDC_MYHOTKEY), context_.key_names));
    context_.show_hotkeys();
    ShowActionHotkey();  // a refused key's field is back to the key in force
  });
  OnCommand(IDC_MYHOTKEY, EN_CHANGE, [this] {
    context_.form.hotkeys.CaptureFieldChange(
        kFieldTargets.size() - 1, HotkeyFieldText(Control(IDC_MYHOTKEY), context_.key_names));
  });
  OnClick(IDC_BITBTN2, [this] { context_.form.BitBtn2Click(); });
  OnClick(IDC_EXPORTBTN, [this] {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string name = BackupFileName(MakeLocalTime(now.wYear, now.wMonth, now.wDay));
    if (const auto file = SaveFileDialog(main(), BackupFolder(), name, kBackupFilter, "txt")) {
      last_backup_ = *file;
      context_.form.ExportSettings(*file);
    }
  });
  OnClick(IDC_IMPORTBTN, [this] {
    if (const auto file = OpenFileDialog(main(), last_backup_, kBackupFilter, BackupFolder())) {
      last_backup_ = *file;
      context_.form.ImportSettings(*file);  // the pages show what it replaced
    }
  });
  static_assert(STN_CLICKED == BN_CLICKED, "a link label's click comes as OnClick");
  OnClick(IDC_HOMEPAGELABEL, [this] { context_.form.HomepageLabelClick(Text(IDC_HOMEPAGELABEL)); });
  OnClick(IDC_EMAILLABEL, [this] { context_.form.EmailLabelClick(Text(IDC_EMAILLABEL)); });
  OnClick(IDC_DATAFOLDERLABEL, [this] { context_.form.DataFolderLabelClick(); });
}

std::string OptionsPage::BackupFolder() const {
  const std::size_t slash = last_backup_.find_last_of('\\');
  return slash == std::string::npos ? DocumentsFolder() : last_backup_.substr(0, slash);
}

void OptionsPage::Created() {
  InitHotkeyField(Control(IDC_MYHOTKEY));
  const std::string& folder = context_.form.Data().path;
  SetText(IDC_DATAFOLDERLABEL, folder);
  SetTooltip(IDC_DATAFOLDERLABEL, folder);
  ShowOptions();
  ShowActionHotkey();
}

// BM_SETCHECK sends no BN_CLICKED, so filling the boxes does not run the click handlers or write
// back to the core.
void OptionsPage::ShowOptions() {
  if (hwnd() == nullptr) return;  // made when first turned to, and filled then
  for (const auto& [id, option] : kOptionBoxes) {
    SendMessageW(Control(id), BM_SETCHECK,
                 context_.form.options.*option ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

// Takes the key from the end of CaptureFields, so the program's own key must stay the last entry
// there.
void OptionsPage::ShowActionHotkey() {
  if (hwnd() == nullptr) return;  // made when first turned to, and filled then
  SetHotkeyField(Control(IDC_MYHOTKEY), context_.form.hotkeys.CaptureFields.back(),
                 context_.key_names);
}

}  // namespace tavik::win32
