// The favourites page: short names for files, folders and web addresses, opened by the shell.
//
// The handlers take what the page's controls hold and say what the page must show; the rows
// themselves live in the favourites list.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/report_list.h"
#include "ports/dialogs.h"
#include "ports/shell.h"

namespace tavik {

inline constexpr char kAliasHint[] = "可取一个简明的名字";  // the alias box at start
inline constexpr char kEmptyFileName[] = "文件名为空";
inline constexpr char kAddressPromptTitle[] = "请输入一个网址";
inline constexpr char kAddressPromptDefault[] = "http://";

// The alias proposed for a path: the part after its last backslash (a forward slash is no
// separator, the extension stays); when that is empty, the full path last chosen with the
// open-file dialog, which is empty until a file has been chosen.
std::string AliasOf(std::string_view path_text, std::string_view dialog_file_name);

// New texts for the path box (`ComboBox2`) and the alias box (`NameEdit`); a box whose text is
// nullopt keeps what it holds. Setting the path box from here does not count as a change by
// the user: the page must not run ComboBox2Change for it.
struct FavouriteBoxes {
  std::optional<std::string> path;
  std::optional<std::string> alias;
};

class Favourites {
 public:
  Favourites(ReportList& list, Dialogs& dialogs, Shell& shell)
      : list_(list), dialogs_(dialogs), shell_(shell) {}

  // The user changed the path box's text: the alias box takes the alias rule's result.
  FavouriteBoxes ComboBox2Change(const std::string& path_text,
                                 const std::string& dialog_file_name) const;

  // The file button's dialog has closed: `chosen` is the full path the user chose, nullopt when
  // the dialog was cancelled; `dialog_file_name` is the file name the dialog held before it
  // opened. A chosen file goes into the path box; in both cases the alias rule runs.
  FavouriteBoxes OpenFileBtn2Click(const std::string& path_text,
                                   const std::optional<std::string>& chosen,
                                   const std::string& dialog_file_name) const;

  // The address prompt has closed with `answer`, nullopt when cancelled: the path box takes the
  // answer, or "http://"; the alias box keeps its text.
  FavouriteBoxes HttpBtn1Click(const std::optional<std::string>& answer) const;

  // "添加": appends (alias, path) at the end, unchanged and without a duplicate test. An empty
  // path is refused with "文件名为空". True when a row was added.
  bool SpeedButton1Click(const std::string& path_text, const std::string& alias_text);

  // Files, folders or shortcuts dropped onto the page: one row each, at the end, named by the
  // alias rule (a shortcut as its own path).
  void FilesDropped(const std::vector<std::string>& paths);

  // "删除": removes the selected row at once. True when a row was removed.
  bool SpeedButton2Click(std::optional<std::size_t> selected);

  // Double click or Enter: opens the selected row's path with the shell.
  void ListView2DblClick(std::optional<std::size_t> selected);

 private:
  ReportList& list_;
  Dialogs& dialogs_;
  Shell& shell_;
};

}  // namespace tavik
