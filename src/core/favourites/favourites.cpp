#include "favourites/favourites.h"

namespace tavik {

std::string AliasOf(std::string_view path_text, std::string_view dialog_file_name) {
  // A backslash never occurs inside a UTF-8 character, so this also holds for Chinese names.
  const std::size_t last = path_text.rfind('\\');
  const std::string_view alias =
      last == std::string_view::npos ? path_text : path_text.substr(last + 1);
  return std::string(alias.empty() ? dialog_file_name : alias);
}

FavouriteBoxes Favourites::ComboBox2Change(const std::string& path_text,
                                           const std::string& dialog_file_name) const {
  return {std::nullopt, AliasOf(path_text, dialog_file_name)};
}

FavouriteBoxes Favourites::OpenFileBtn2Click(const std::string& path_text,
                                             const std::optional<std::string>& chosen,
                                             const std::string& dialog_file_name) const {
  if (chosen) return {*chosen, AliasOf(*chosen, *chosen)};
  return ComboBox2Change(path_text, dialog_file_name);
}

FavouriteBoxes Favourites::HttpBtn1Click(const std::optional<std::string>& answer) const {
  return {answer.value_or(kAddressPromptDefault), std::nullopt};
}

bool Favourites::SpeedButton1Click(const std::string& path_text, const std::string& alias_text) {
  if (path_text.empty()) {
    dialogs_.ShowMessage(kEmptyFileName);
    return false;
  }
  list_.AddRow({alias_text, path_text});
  return true;
}

void Favourites::FilesDropped(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (!path.empty()) list_.AddRow({AliasOf(path, path), path});
  }
}

bool Favourites::SpeedButton2Click(std::optional<std::size_t> selected) {
  if (!selected || *selected >= list_.rows.size()) return false;
  list_.rows.erase(list_.rows.begin() + static_cast<std::ptrdiff_t>(*selected));
  // The row was erased directly from the vector, so the change is reported by hand.
  list_.Changed();
  return true;
}

void Favourites::ListView2DblClick(std::optional<std::size_t> selected) {
  if (!selected || *selected >= list_.rows.size()) return;
  // Copied: the shell call may pump messages that change the list.
  const std::string path = list_.rows[*selected].cells[1];
  shell_.Open({.file = path, .split = true});
}

}  // namespace tavik
