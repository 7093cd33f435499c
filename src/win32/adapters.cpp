#include "adapters.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>

#include "control_ids.h"
#include "resource_ids.h"
#include "system_library.h"
#include "text.h"

namespace tavik::win32 {
namespace {

constexpr UINT kGbkCodePage = 936;

HKEY RootKey(RegistryRoot root) {
  return root == RegistryRoot::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

}  // namespace

bool GbkCodec::ToGbk(std::string_view utf8, std::string& gbk) const {
  gbk.clear();
  const std::wstring wide = Widen(utf8);
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  // No best fit: a character without a GBK form must not turn into a look-alike ("â" into "a",
  // "µ" into "μ"); the caller then keeps the text in UTF-8.
  BOOL lost = FALSE;
  const int length = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                         nullptr, 0, nullptr, &lost);
  if (length <= 0 || lost) return false;
  gbk.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, gbk.data(), length,
                      nullptr, &lost);
  // Whatever slipped through is caught by converting back.
  std::string back;
  return !lost && FromGbk(gbk, back) && back == utf8;
}

namespace {

// The UTF-16 form of GBK bytes that are all valid; false when some are not.
bool StrictFromGbk(std::string_view gbk, std::wstring& wide) {
  const int size = static_cast<int>(gbk.size());
  const int length =
      MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.data(), size, wide.data(),
                             length) == length;
}

}  // namespace

bool GbkCodec::FromGbk(std::string_view gbk, std::string& utf8) const {
  utf8.clear();
  std::wstring wide;
  if (gbk.empty() || StrictFromGbk(gbk, wide)) {
    utf8 = Narrow(wide);
    return true;
  }
  // Character by character: a byte below 0x80, a GBK pair, or a single GBK byte (0x80 is "€");
  // a byte that starts none of them becomes U+FFFD and the bytes after it are read on. The
  // system's own stand-in for such a byte differs between Windows versions and Wine.
  for (std::size_t i = 0; i < gbk.size();) {
    std::size_t length = 2;
    if (i + 1 >= gbk.size() || !StrictFromGbk(gbk.substr(i, 2), wide)) {
      length = 1;
      if (!StrictFromGbk(gbk.substr(i, 1), wide)) wide = L"\uFFFD";
    }
    utf8 += Narrow(wide);
    i += length;
  }
  return false;
}

namespace {

FileError FailedWithLastError(FileStep step) {
  return FileError{step, SystemErrorText(GetLastError())};
}

struct CloseHandleDeleter {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, CloseHandleDeleter>;

Handle OpenFile(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
  HANDLE handle = CreateFileW(Widen(path).c_str(), access, share, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace

std::optional<FileError> WinFiles::Read(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Others may read the file meanwhile, but not write it. Another writer may move a new file
  // over it (a second copy of the program saves so): where the file system replaces a file that
  // is open (POSIX semantics) the read goes on with the old one; elsewhere that writer's move is
  // refused while the read lasts, and Replace tries it again.
  const Handle file =
      OpenFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (!file) {
    const DWORD code = GetLastError();
    FileError error{FileStep::kOpen, SystemErrorText(code)};
    error.missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    return error;
  }
  char buffer[16384];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
      return FailedWithLastError(FileStep::kRead);
    }
    if (count == 0) return std::nullopt;
    bytes.append(buffer, count);
  }
}

std::optional<FileError> WinFiles::Replace(const std::string& path, std::string_view bytes) {
  const std::wstring target = Widen(path);
  const std::wstring temp = target + L".new";
  const auto done = [this](ReplaceStep step) {
    if (after_step != nullptr) after_step(step);
  };
  {
    const Handle file = OpenFile(path + ".new", GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!file) return FailedWithLastError(FileStep::kCreate);
    done(ReplaceStep::kTempCreated);
    DWORD written = 0;
    const bool whole =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    if (whole) done(ReplaceStep::kTempWritten);
    if (!whole || !FlushFileBuffers(file.get())) {
      const FileError error = FailedWithLastError(FileStep::kWrite);
      DeleteFileW(temp.c_str());
      return error;
    }
    done(ReplaceStep::kTempFlushed);
  }
  done(ReplaceStep::kTempClosed);
  // A file that another program holds open, also one that shares it for deleting (a second copy
  // of this program or an editor reading it, a virus scanner looking at it), can't be replaced
  // on NTFS until it is closed: access is denied meanwhile. Such a reader lets go in a moment.
  constexpr int kMoveTries = 10;
  constexpr DWORD kMoveRetryMs = 50;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      break;
    }
    const DWORD code = GetLastError();
    if (attempt == kMoveTries || (code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION)) {
      const FileError error{FileStep::kReplace, SystemErrorText(code)};
      DeleteFileW(temp.c_str());
      return error;
    }
    Sleep(kMoveRetryMs);
  }
  done(ReplaceStep::kMoved);
  return std::nullopt;
}

bool WinFiles::Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WinFiles::IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void WinFiles::CreateFolder(const std::string& path) {
  CreateDirectoryW(Widen(path).c_str(), nullptr);
}

void WinFiles::Remove(const std::string& path) {
  DeleteFileW(Widen(path).c_str());
}

std::uint16_t GlobalAtoms::Find(const std::string& name) {
  return GlobalFindAtomW(Widen(name).c_str());
}

std::uint16_t GlobalAtoms::Add(const std::string& name) {
  return GlobalAddAtomW(Widen(name).c_str());
}

void GlobalAtoms::Delete(std::uint16_t atom) {
  GlobalDeleteAtom(atom);
}

RegistryResult WinRegistry::SetString(RegistryRoot root, const std::string& key,
                                      const std::string& name, const std::string& value,
                                      std::string& error) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(RootKey(root), Widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS) {
    return RegistryResult::kKeyNotOpened;
  }
  const std::wstring data = Widen(value);
  const LONG status = RegSetValueExW(handle, Widen(name).c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(data.c_str()),
                                     static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  if (status == ERROR_SUCCESS) return RegistryResult::kOk;
  error = "无法写入注册表值“" + name + "”。" + SystemErrorText(static_cast<DWORD>(status));
  return RegistryResult::kValueNotWritten;
}

void WinRegistry::DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(RootKey(root), Widen(key).c_str(), 0, KEY_SET_VALUE, &handle) !=
      ERROR_SUCCESS) {
    return;
  }
  RegDeleteValueW(handle, Widen(name).c_str());
  RegCloseKey(handle);
}

std::optional<std::string> WinRegistry::GetString(RegistryRoot root, const std::string& key,
                                                  const std::string& name) {
  const std::wstring wide_key = Widen(key);
  const std::wstring wide_name = Widen(name);
  DWORD bytes = 0;
  if (RegGetValueW(RootKey(root), wide_key.c_str(), wide_name.c_str(), RRF_RT_REG_SZ, nullptr,
                   nullptr, &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (RegGetValueW(RootKey(root), wide_key.c_str(), wide_name.c_str(), RRF_RT_REG_SZ, nullptr,
                   data.data(), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  data.resize(wcsnlen(data.c_str(), data.size()));
  return Narrow(data);
}

WinSession::~WinSession() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool WinSession::ClaimInstance() {
  if (mutex_ != nullptr) return true;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\TavikHotKey");
  if (mutex == nullptr) return true;  // no way to tell: this copy takes itself for the first
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

BootStamp WinSession::Boot() {
  BootStamp boot;
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    TOKEN_STATISTICS statistics{};
    DWORD size = 0;
    if (GetTokenInformation(token, TokenStatistics, &statistics, sizeof statistics, &size)) {
      boot.logon = std::to_string(statistics.AuthenticationId.HighPart) + ':' +
                   std::to_string(statistics.AuthenticationId.LowPart);
    }
    CloseHandle(token);
  }
  // The tick count runs on through sleep and hibernation, so now minus it is the start.
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::int64_t now_seconds =
      static_cast<std::int64_t>(
          (static_cast<std::uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) / 10000000) -
      11644473600;
  boot.started = now_seconds - static_cast<std::int64_t>(GetTickCount64() / 1000);
  return boot;
}

void MessageBoxes::ShowMessage(const std::string& text) {
  MessageBoxW(owner_, Widen(text).c_str(), TAVIK_MAIN_TITLE, MB_OK);
}

void MessageBoxes::ShowError(const std::string& text) {
  MessageBoxW(owner_, Widen(text).c_str(), TAVIK_MAIN_TITLE, MB_OK | MB_ICONERROR);
}

bool MessageBoxes::Ask(const std::string& text) {
  return MessageBoxW(owner_, Widen(text).c_str(), TAVIK_MAIN_TITLE,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void MessageBoxes::ShowInformation(const std::string& text) {
  MessageBoxW(owner_, Widen(text).c_str(), L"Information",
              MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

bool WindowHotkeys::Register(int id, unsigned modifiers, unsigned key) {
  // A held combination fires once, not again with every auto-repeat of the keyboard. Systems
  // before Windows 7 refuse the flag: register without it there.
  if (RegisterHotKey(window_, id, modifiers | MOD_NOREPEAT, key)) return true;
  return GetLastError() == ERROR_INVALID_PARAMETER &&
         RegisterHotKey(window_, id, modifiers, key) != FALSE;
}

void WindowHotkeys::Unregister(int id) {
  UnregisterHotKey(window_, id);
}

std::string LayoutKeyNames::LayoutKeyName(unsigned key) const {
  const UINT scan_code = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  if (scan_code == 0) return {};
  wchar_t name[256];
  const int length = GetKeyNameTextW(static_cast<LONG>(scan_code << 16), name, 256);
  return length > 0 ? Narrow(std::wstring_view(name, static_cast<std::size_t>(length))) : "";
}

namespace {

struct OpenRequest {
  std::wstring file;
  std::wstring parameters;
};

// Opens on a thread of its own, in its own single-threaded COM apartment as the shell's handlers
// want, and waits there until the shell has done its part: a network path that does not answer
// stalls this thread, not the program. System calls only here: the program's static locals are
// made without a lock, on the UI thread.
DWORD WINAPI OpenInBackground(void* parameter) {
  const std::unique_ptr<OpenRequest> request(static_cast<OpenRequest*>(parameter));
  const HRESULT apartment =
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = request->file.c_str();
  info.lpParameters = request->parameters.empty() ? nullptr : request->parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
  if (SUCCEEDED(apartment)) CoUninitialize();
  return 0;
}

}  // namespace

void ShellOpen::Open(const std::string& file, const std::string& parameters) {
  auto request = std::make_unique<OpenRequest>(OpenRequest{Widen(file), Widen(parameters)});
  HANDLE thread = CreateThread(nullptr, 0, &OpenInBackground, request.get(), 0, nullptr);
  if (thread == nullptr) {
    OpenInBackground(request.release());  // no thread to spare: here, then
    return;
  }
  request.release();  // the thread owns it now
  CloseHandle(thread);
}

std::string WinSystemFolders::SystemFolder() {
  return Narrow(SystemFolderPath());
}

std::string WinSystemFolders::WindowsFolder() {
  return Narrow(WindowsFolderPath());
}

std::string WinSystemFolders::UserAppDataFolder() {
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return {};
  }
  return Narrow(path);
}

std::string WinSystemFolders::TempFolder() {
  wchar_t path[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  if (length == 0 || length > MAX_PATH) return {};
  // The system may give the short form ("C:\Users\ABCDEF~1\..."), the executable's path is
  // the long one.
  std::wstring temp(path, length);
  const DWORD long_length = GetLongPathNameW(temp.c_str(), nullptr, 0);
  if (long_length > 0) {
    std::wstring full(long_length, L'\0');
    const DWORD written = GetLongPathNameW(temp.c_str(), full.data(), long_length);
    if (written > 0 && written < long_length) temp.assign(full.data(), written);
  }
  return Narrow(temp);
}

std::string SystemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : L"";
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  if (text.empty()) return "错误代码 " + std::to_string(code) + "。";
  return Narrow(text);
}

}  // namespace tavik::win32
