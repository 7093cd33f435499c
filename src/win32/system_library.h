// Functions of the Windows libraries that the program needs only now and then: the file dialog
// and the clock's chime. They are loaded from the system folder at their first use instead of at
// the start, which keeps those libraries, and what they load in turn (printing, sound drivers),
// out of a program that may run all day without them.
#pragma once

#include <windows.h>

namespace tavik::win32 {

// The function `name` of the library `library` ("comdlg32.dll") in the system folder; the
// library stays loaded. nullptr when either can't be found.
FARPROC SystemProcAddress(const wchar_t* library, const char* name);

template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcAddress(library, name)));
}

}  // namespace tavik::win32
