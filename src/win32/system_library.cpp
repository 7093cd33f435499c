#include "system_library.h"

#include <string>

namespace tavik::win32 {
namespace {

std::wstring FolderFrom(UINT(WINAPI* get_folder)(LPWSTR, UINT)) {
  wchar_t folder[MAX_PATH];
  const UINT length = get_folder(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(folder, length);
}

}  // namespace

std::wstring SystemFolderPath() {
  return FolderFrom(&GetSystemDirectoryW);
}

std::wstring WindowsFolderPath() {
  return FolderFrom(&GetWindowsDirectoryW);
}

FARPROC SystemProcAddress(const wchar_t* library, const char* name) {
  // From the system folder by its full path: a library of that name beside the program or in
  // the working folder is never taken instead.
  const std::wstring folder = SystemFolderPath();
  if (folder.empty()) return nullptr;
  const std::wstring path = folder + L"\\" + library;
  HMODULE module = GetModuleHandleW(path.c_str());
  if (module == nullptr) module = LoadLibraryW(path.c_str());
  return module == nullptr ? nullptr : GetProcAddress(module, name);
}

}  // namespace tavik::win32
