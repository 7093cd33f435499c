// Stands in for a program of a Windows name (notepad.exe) that lies in a downloads folder, where
// a search by bare name looks first. When it runs it leaves a marker beside itself, its own path
// followed by ".ran", and ends.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t marker[MAX_PATH + 4];
  const DWORD length = GetModuleFileNameW(nullptr, marker, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  lstrcpyW(marker + length, L".ran");
  const HANDLE file =
      CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(file);
  return 0;
}
