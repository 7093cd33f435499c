#include "system_library.h"

#include <string>

namespace tavik::win32 {

FARPROC SystemProcAddress(const wchar_t* library, const char* name) {
  // From the system folder by its full path: a library of that name beside the program or in
  // the working folder is never taken instead.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + library;
  HMODULE module = GetModuleHandleW(path.c_str());
  if (module == nullptr) module = LoadLibraryW(path.c_str());
  return module == nullptr ? nullptr : GetProcAddress(module, name);
}

}  // namespace tavik::win32
