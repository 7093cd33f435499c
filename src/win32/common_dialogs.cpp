#include "common_dialogs.h"

#include <commdlg.h>

#include "control_ids.h"
#include "resource_ids.h"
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
        const HWND edit = GetDlgItem(dialog, IDC_INPUT_EDIT);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        state->text = text;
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

std::optional<std::string> OpenFileDialog(HWND owner, const std::string& last) {
  std::wstring file = Widen(last);
  file.resize(32768, L'\0');
  static constexpr wchar_t kFilter[] = L"\u6240\u6709\u6587\u4EF6\0*.*\0";  // 所有文件
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetOpenFileNameW(&ofn)) return std::nullopt;
  file.resize(wcslen(file.c_str()));
  return Narrow(file);
}

}  // namespace tavik::win32
