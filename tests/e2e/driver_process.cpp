#include "driver.h"

#include <winternl.h>

#include <algorithm>
#include <vector>

#include "driver_detail.h"

namespace e2e {

using namespace detail;

namespace {

std::wstring QuoteArg(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows; then each one needs its double.
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    out += c;
    backslashes = 0;
  }
  out.append(2 * backslashes, L'\\');
  out += L'"';
  return out;
}

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_RMENU:
    case VK_RCONTROL:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_NUMLOCK:
    case VK_DIVIDE:
    case VK_SNAPSHOT:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_CANCEL:
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- Text and paths --------------------------------------------------------------------------

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string utf8(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                      nullptr, nullptr);
  return utf8;
}

std::string Gbk(const std::string& utf8) {
  const std::wstring wide = Widen(utf8);
  const int length = WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

std::string ToWindowsPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  // Wine's own mapping knows every drive; outside Wine, fall back to Z:, which maps "/".
  using DosName = WCHAR*(CDECL*)(LPCSTR);
  auto dos_name = reinterpret_cast<DosName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  if (dos_name) {
    if (WCHAR* name = dos_name(path.c_str())) {
      std::string result = Narrow(name);
      HeapFree(GetProcessHeap(), 0, name);
      return result;
    }
  }
  std::string result = "Z:" + path;
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeout_ms, 0));
  while (GetTickCount64() < deadline) {
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

std::string ReadFileBytes(const std::string& path) {
  HANDLE file = CreateFileW(Widen(ToWindowsPath(path)).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("cannot open " + path);
  std::string bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesW(Widen(ToWindowsPath(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// --- Program ---------------------------------------------------------------------------------

Program::Program(const std::string& exe, const std::vector<std::string>& args,
                 const std::string& workdir) {
  std::wstring app = Widen(ToWindowsPath(exe));
  std::wstring command_line = QuoteArg(app);
  for (const std::string& arg : args) command_line += L" " + QuoteArg(Widen(arg));
  std::wstring dir = Widen(ToWindowsPath(workdir));

  // The program and whatever it starts (an editor it opens, say) run in a job that ends with
  // this object, or with the driver if that dies first: no stray process lives on to hold
  // hotkeys or atoms in the next test.
  job_ = CreateJobObjectW(nullptr, nullptr);
  if (job_) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // On a machine under heavy load Wine now and then gives up on a new process before its loader
  // has come up (ERROR_INTERNAL_ERROR): that start, which the program never saw, is made again.
  constexpr int kStartTries = 3;
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(app.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                       nullptr, dir.empty() ? nullptr : dir.c_str(), &startup, &info)) {
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == kStartTries) {
      if (job_) CloseHandle(job_);
      Fail("cannot start " + exe, error);
    }
    Sleep(200);
  }
  if (job_ && !AssignProcessToJobObject(job_, info.hProcess)) {
    CloseHandle(job_);  // e.g. the driver's own job forbids it; the program then runs loose
    job_ = nullptr;
  }
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  pid_ = info.dwProcessId;
}

Program::~Program() {
  if (!Exited()) Kill();
  CloseHandle(process_);
  if (job_) CloseHandle(job_);
}

HWND Program::WaitMainWindow(const std::string& title, int timeout_ms) const {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindTopWindow(pid_, {}, title)) != nullptr; }, timeout_ms);
  // The window is listed as soon as CreateWindowEx starts, before its WM_CREATE has made the
  // controls. A sent message is handled only once the program pumps messages again.
  DWORD_PTR ignored = 0;
  if (found) SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_NORMAL, kSendMs, &ignored);
  return found;
}

std::string Program::CurrentFolder() const {
  PROCESS_BASIC_INFORMATION basic{};
  const NTSTATUS status =
      NtQueryInformationProcess(process_, ProcessBasicInformation, &basic, sizeof basic, nullptr);
  if (status != 0) Fail("NtQueryInformationProcess", static_cast<DWORD>(status));
  const auto read = [&](const void* at, void* into, std::size_t size) {
    if (!ReadProcessMemory(process_, at, into, size, nullptr)) Fail("ReadProcessMemory");
  };
  PEB peb{};
  read(basic.PebBaseAddress, &peb, sizeof peb);
  // The process parameters begin with four ULONGs and five pointer-sized fields (the console
  // and the standard handles); the current folder's path comes next.
  UNICODE_STRING folder{};
  const auto* parameters = reinterpret_cast<const BYTE*>(peb.ProcessParameters);
  read(parameters + 4 * sizeof(ULONG) + 5 * sizeof(void*), &folder, sizeof folder);
  std::wstring path(folder.Length / sizeof(wchar_t), L'\0');
  read(folder.Buffer, path.data(), folder.Length);
  return Narrow(path);
}

bool Program::Exited() const {
  return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> Program::WaitExit(int timeout_ms) const {
  if (WaitForSingleObject(process_, static_cast<DWORD>(std::max(timeout_ms, 0))) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

void Program::Kill() {
  TerminateProcess(process_, 1);
  WaitForSingleObject(process_, 10000);
}

// --- Keyboard --------------------------------------------------------------------------------

namespace {

void SendKeys(const std::vector<WORD>& vks, bool up) {
  std::vector<INPUT> inputs;
  for (WORD vk : vks) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    inputs.push_back(input);
  }
  if (inputs.empty()) return;
  UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) Fail("SendInput");
}

bool AllDown(const std::vector<WORD>& vks) {
  for (WORD vk : vks) {
    if ((GetAsyncKeyState(vk) & 0x8000) == 0) return false;
  }
  return true;
}

}  // namespace

void PressKeys(std::initializer_list<WORD> vks) {
  if (vks.size() == 0) return;
  // Every key but the last is held while the last one goes down: a hotkey's modifiers. When a
  // Wine window comes to the front, Wine lets go of the Ctrl, Alt and Shift that the X server
  // does not hold, and ours are never held there. Such a window may come to the front at any
  // time (a shown window, a restored one), so the modifiers must be seen held for a while
  // before the key, and still be held after it.
  const std::vector<WORD> held(vks.begin(), vks.end() - 1);
  std::vector<WORD> release(held.rbegin(), held.rend());
  const WORD key = *(vks.end() - 1);
  for (int attempt = 1;; ++attempt) {
    SendKeys(held, false);
    if (!held.empty()) Sleep(20);
    if (AllDown(held)) break;
    SendKeys(release, true);
    if (attempt == 5) Fail("PressKeys: the modifiers were let go of five times");
  }
  SendKeys({key}, false);
  const bool whole = AllDown(held);
  SendKeys({key}, true);
  SendKeys(release, true);
  if (!whole) {
    Fail(
        "PressKeys: a window came to the front while the key went down; "
        "whether the combination counted is unknown");
  }
}

void TypeKeys(const std::string& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : Widen(text)) {
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  }
  if (inputs.empty()) return;
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    Fail("SendInput");
  }
}

// --- Registry --------------------------------------------------------------------------------

std::optional<std::string> RegReadString(HKEY root, const std::string& subkey,
                                         const std::string& name) {
  const std::wstring key = Widen(subkey);
  const std::wstring value = Widen(name);
  constexpr DWORD kFlags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  DWORD bytes = 0;
  LSTATUS status = RegGetValueW(root, key.c_str(), value.c_str(), kFlags, nullptr, nullptr, &bytes);
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (status == ERROR_SUCCESS) {
    status = RegGetValueW(root, key.c_str(), value.c_str(), kFlags, nullptr, text.data(), &bytes);
  }
  if (status != ERROR_SUCCESS) {
    Fail("RegReadString " + subkey + " " + name, static_cast<DWORD>(status));
  }
  text.resize(std::wcslen(text.c_str()));
  return Narrow(text);
}

void RegWriteString(HKEY root, const std::string& subkey, const std::string& name,
                    const std::string& value) {
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExW(root, Widen(subkey).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                   nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) Fail("RegCreateKeyEx " + subkey, static_cast<DWORD>(status));
  const std::wstring data = Widen(value);
  status = RegSetValueExW(key, Widen(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) Fail("RegSetValueEx " + name, static_cast<DWORD>(status));
}

void RegDeleteValueIfAny(HKEY root, const std::string& subkey, const std::string& name) {
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(root, Widen(subkey).c_str(), 0, KEY_SET_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return;
  if (status != ERROR_SUCCESS) Fail("RegOpenKeyEx " + subkey, static_cast<DWORD>(status));
  status = RegDeleteValueW(key, Widen(name).c_str());
  RegCloseKey(key);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    Fail("RegDeleteValue " + name, static_cast<DWORD>(status));
  }
}

// --- Atoms -----------------------------------------------------------------------------------

bool AtomExists(const std::string& name) {
  return GlobalFindAtomW(Widen(name).c_str()) != 0;
}

void DeleteProgramAtoms() {
  while (ATOM atom = GlobalFindAtomW(L"TavikHotKey")) GlobalDeleteAtom(atom);
  for (int slot = 0; slot < 256; ++slot) {
    const std::wstring name = L"MyHotkey" + std::to_wstring(slot);
    while (ATOM atom = GlobalFindAtomW(name.c_str())) GlobalDeleteAtom(atom);
  }
}

bool CombinationFree(UINT modifiers, UINT key) {
  if (!RegisterHotKey(nullptr, 0xBEEF, modifiers, key)) return false;
  UnregisterHotKey(nullptr, 0xBEEF);
  return true;
}

bool SetImmutable(const std::string& path, bool on) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  auto unix_name = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unix_name == nullptr) return false;
  char* name = unix_name(Widen(path).c_str());
  if (name == nullptr) return false;
  const std::string unix_path = name;
  HeapFree(GetProcessHeap(), 0, name);
  const std::wstring probe = Widen(path) + L"\\~immutable-probe";
  const auto writable = [&] {
    // A probe made a moment before the flag came on can't be removed until it is off again.
    // Wine removes a folder as it closes it and says nothing when that fails: the probe must be
    // gone.
    const bool made =
        CreateDirectoryW(probe.c_str(), nullptr) != FALSE || GetLastError() == ERROR_ALREADY_EXISTS;
    if (made) RemoveDirectoryW(probe.c_str());
    return made && GetFileAttributesW(probe.c_str()) == INVALID_FILE_ATTRIBUTES;
  };
  // Wine runs a Unix program as it runs a Windows one, but its process can't be waited for and
  // its exit code does not come through: the effect is what tells. A folder already as asked
  // gets no program, which could still be starting when the next call's has done its work.
  if (writable() != on) return true;
  const std::wstring chattr = Widen(ToWindowsPath("/usr/bin/chattr"));
  std::wstring command =
      QuoteArg(L"chattr") + (on ? L" +i " : L" -i ") + QuoteArg(Widen(unix_path));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(chattr.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Wine starts the Unix program as slowly as a Windows one: seconds on a loaded machine.
  constexpr int kUnixProgramMs = 20000;
  return WaitUntil([&] { return writable() != on; }, kUnixProgramMs);
}

}  // namespace e2e
