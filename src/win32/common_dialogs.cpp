#include "common_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include "control_ids.h"
#include "resource_ids.h"
#include "system_library.h"
#include "text.h"

namespace tavik::win32 {
namespace {

struct InputBoxState {
  std::wstring caption;
  std::wstring prompt;
  std::wstring text;
};

INT_PTR CALLBACK InputBoxProcedure(HWND dialog, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  // Null until WM_INITDIALOG stores the pointer, and messages can arrive before that, so a new
  // case that may run so early must not use it.
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<InputBoxState*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      SetWindowTextW(dialog, state->caption.c_str());
      SetDlgItemTextW(dialog, IDC_INPUT_PROMPT, state->prompt.c_str());
      SetDlgItemTextW(dialog, IDC_INPUT_EDIT, state->text.c_str());
      SendDlgItemMessageW(dialog, IDC_INPUT_EDIT, EM_SETSEL, 0, -1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        state->text = Widen(GetText(GetDlgItem(dialog, IDC_INPUT_EDIT)));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

std::string InputBox(HWND owner, const std::string& caption, const std::string& prompt,
                     const std::string& initial) {
  InputBoxState state{Widen(caption), Widen(prompt), Widen(initial)};
  const INT_PTR result =
      DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INPUTBOX), owner,
                      &InputBoxProcedure, reinterpret_cast<LPARAM>(&state));
  return result == IDOK ? Narrow(state.text) : initial;
}

namespace {

// The common file dialog, to open or to save: starts in `folder` (the dialog's own choice when
// empty) with the file name `initial`.
std::optional<std::string> FileDialog(HWND owner, bool save, const std::string& folder,
                                      const std::string& initial, const std::string& filter,
                                      const std::string& extension) {
  std::wstring file = Widen(initial);
  file.resize(32768, L'\0');
  // "name|patterns|name|patterns" becomes the list of NUL-ended strings the dialog takes.
  std::wstring filters = Widen(filter) + L'|';
  for (wchar_t& c : filters) {
    if (c == L'|') c = L'\0';
  }
  const std::wstring initial_dir = Widen(folder);
  const std::wstring default_extension = Widen(extension);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filters.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  if (!initial_dir.empty()) ofn.lpstrInitialDir = initial_dir.c_str();
  if (!default_extension.empty()) ofn.lpstrDefExt = default_extension.c_str();
  // The current folder stays the system folder (main.cpp): the dialog does not move it to the
  // folder the file was chosen in.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (save) ofn.Flags |= OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  const auto run = SystemFunction<BOOL(WINAPI*)(LPOPENFILENAMEW)>(
      L"comdlg32.dll", save ? "GetSaveFileNameW" : "GetOpenFileNameW");
  if (run == nullptr || !run(&ofn)) return std::nullopt;
  file.resize(wcslen(file.c_str()));
  return Narrow(file);
}

}  // namespace

std::optional<std::string> OpenFileDialog(HWND owner, const std::string& last,
                                          const std::string& filter, const std::string& folder) {
  return FileDialog(owner, false, last.empty() ? folder : std::string(), last, filter, {});
}

std::optional<std::string> SaveFileDialog(HWND owner, const std::string& folder,
                                          const std::string& name, const std::string& filter,
                                          const std::string& extension) {
  return FileDialog(owner, true, folder, name, filter, extension);
}

std::string DocumentsFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return {};
  }
  return Narrow(folder);
}

}  // namespace tavik::win32
