// Functions of the Windows libraries that the program needs only now and then: the file dialog,
// the clock's chime, the themed buttons. They are loaded from the system folder at their first
// use instead of at the start, which keeps those libraries, and what they load in turn
// (printing, sound drivers), out of a program that may run all day without them; and, being
// loaded by full path, a library of the same name beside the program is never taken instead.
#pragma once

#include <windows.h>

#include <string>

namespace tavik::win32 {

// The system folder ("C:\Windows\system32") and the Windows folder ("C:\Windows"), without a
// closing backslash unless they are a drive's root; empty when the system does not say.
std::wstring SystemFolderPath();
std::wstring WindowsFolderPath();

// The function `name` of the library `library` ("comdlg32.dll") in the system folder; the
// library stays loaded. nullptr when either can't be found.
FARPROC SystemProcAddress(const wchar_t* library, const char* name);

template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcAddress(library, name)));
}

}  // namespace tavik::win32
