#include "driver.h"

#include <shellapi.h>

#include <commctrl.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "driver_hook.h"

namespace e2e {
namespace {

// Limit of a synchronous message to the program before we call it hung.
constexpr UINT kSendMs = 5000;
// Longest list view cell, tab or column text read through remote memory.
constexpr int kMaxText = 4096;

std::string Hex(uintptr_t value) {
  char buf[2 + 2 * sizeof(value) + 1];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(value));
  return buf;
}

[[noreturn]] void Fail(const std::string& what, DWORD error = GetLastError()) {
  throw Error(what + " (error " + std::to_string(error) + ")");
}

HWND Valid(HWND hwnd, const char* caller) {
  if (!IsWindow(hwnd)) {
    throw Error(std::string(caller) + ": " + Hex(reinterpret_cast<uintptr_t>(hwnd)) +
                " is not a window");
  }
  return hwnd;
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, msg, w, l, SMTO_NORMAL, kSendMs, &result)) {
    Fail("message " + Hex(msg) + " to window " + Hex(reinterpret_cast<uintptr_t>(hwnd)) +
         " was not answered");
  }
  return static_cast<LRESULT>(result);
}

// Sends a message and waits as long as its handler runs (ten minutes at most): for use on a
// helper thread only, see RunPatiently.
LRESULT SendAndWait(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, msg, w, l, SMTO_NORMAL, 600000, &result)) {
    Fail("message " + Hex(msg) + " to window " + Hex(reinterpret_cast<uintptr_t>(hwnd)) +
         " failed");
  }
  return static_cast<LRESULT>(result);
}

// The class name, or "" for a window that is gone (windows of the program may close while the
// driver walks them).
std::string ClassOf(HWND hwnd) {
  wchar_t name[256];
  int n = GetClassNameW(hwnd, name, 256);
  return Narrow(std::wstring_view(name, n > 0 ? static_cast<size_t>(n) : 0));
}

// Visible dialogs (message boxes among them) of process `pid`, topmost first.
std::vector<HWND> OpenDialogs(DWORD pid) {
  std::vector<HWND> dialogs;
  for (HWND hwnd : TopWindows(pid)) {
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770") dialogs.push_back(hwnd);
  }
  return dialogs;
}

// Runs `job`, which sends messages to `target` with SendAndWait, on a helper thread. Returns
// when the job is done, or as soon as the program opens a new dialog: a handler that shows a
// modal box (from LVN_ITEMCHANGED, EN_CHANGE, ...) then keeps only the helper waiting, and the
// test can answer the box. Whatever the job holds (remote records) lives until it is done.
void RunPatiently(HWND target, std::function<void()> job) {
  DWORD pid = 0;
  GetWindowThreadProcessId(target, &pid);
  const std::vector<HWND> dialogs_before = OpenDialogs(pid);
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> done = finished->get_future();
  std::thread([job = std::move(job), finished] {
    try {
      job();
      finished->set_value();
    } catch (...) {
      finished->set_exception(std::current_exception());
    }
  }).detach();
  const ULONGLONG deadline = GetTickCount64() + kSendMs;
  while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    for (HWND dialog : OpenDialogs(pid)) {
      if (std::find(dialogs_before.begin(), dialogs_before.end(), dialog) == dialogs_before.end()) {
        return;
      }
    }
    if (GetTickCount64() > deadline) {
      throw Error("window " + Hex(reinterpret_cast<uintptr_t>(target)) +
                  " did not handle a message in time");
    }
  }
  done.get();  // rethrows a failure of the job
}

// A block of memory inside the process that owns a window. Controls whose messages carry a
// pointer to a record (LVITEMW, TCITEMW, RECT) are not marshalled between processes: the
// record and its text buffer must live in the program's address space.
class RemoteBlock {
 public:
  RemoteBlock(HWND hwnd, size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    process_ = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_VM_OPERATION | PROCESS_VM_READ |
                               PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION | SYNCHRONIZE,
                           FALSE, pid);
    if (!process_) Fail("OpenProcess " + std::to_string(pid));
    base_ = static_cast<char*>(
        VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!base_) {
      DWORD error = GetLastError();
      CloseHandle(process_);
      Fail("VirtualAllocEx", error);
    }
  }
  ~RemoteBlock() {
    if (!leaked_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    CloseHandle(process_);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  HANDLE Process() const { return process_; }
  // Leaves the block to the program: a message it has not handled yet may still write to it.
  void Leak() { leaked_ = true; }
  char* At(size_t offset) const { return base_ + offset; }
  LPARAM Param(size_t offset = 0) const { return reinterpret_cast<LPARAM>(At(offset)); }

  void Write(size_t offset, const void* data, size_t n) {
    if (offset + n > size_ || !WriteProcessMemory(process_, At(offset), data, n, nullptr)) {
      Fail("WriteProcessMemory");
    }
  }
  void Read(size_t offset, void* data, size_t n) const {
    if (offset + n > size_ || !ReadProcessMemory(process_, At(offset), data, n, nullptr)) {
      Fail("ReadProcessMemory");
    }
  }
  // A NUL-terminated wide string of at most `max_chars` characters at `offset`.
  std::string ReadText(size_t offset, size_t max_chars) const {
    std::wstring text(max_chars, L'\0');
    Read(offset, text.data(), max_chars * sizeof(wchar_t));
    text.resize(std::wcslen(text.c_str()));
    return Narrow(text);
  }

 private:
  HANDLE process_ = nullptr;
  char* base_ = nullptr;
  size_t size_ = 0;
  bool leaked_ = false;
};

// Send() with a pointer into `block`: if the program does not answer in time, the block stays.
LRESULT SendWith(RemoteBlock& block, HWND hwnd, UINT msg, WPARAM w) {
  try {
    return Send(hwnd, msg, w, block.Param());
  } catch (const Error&) {
    block.Leak();
    throw;
  }
}

// Reads list view cells through one remote LVITEMW and text buffer.
class CellReader {
 public:
  explicit CellReader(HWND lv) : lv_(lv), block_(lv, kTextAt + kMaxText * sizeof(wchar_t)) {}

  std::string Read(int row, int sub) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = sub;
    item.pszText = reinterpret_cast<LPWSTR>(block_.At(kTextAt));
    item.cchTextMax = kMaxText;
    wchar_t nul = L'\0';
    block_.Write(kTextAt, &nul, sizeof nul);
    block_.Write(0, &item, sizeof item);
    SendWith(block_, lv_, LVM_GETITEMTEXTW, row);
    return block_.ReadText(kTextAt, kMaxText);
  }

 private:
  static constexpr size_t kTextAt = (sizeof(LVITEMW) + 15) & ~size_t{15};
  HWND lv_;
  RemoteBlock block_;
};

void CheckRow(HWND lv, int row, const char* caller) {
  int count = ListCount(lv);
  if (row < 0 || row >= count) {
    throw Error(std::string(caller) + ": row " + std::to_string(row) + " of a list with " +
                std::to_string(count) + " rows");
  }
}

// Sets state bits of one row (or of all rows, row -1) through a remote LVITEMW.
void SetItemState(HWND lv, int row, UINT state, UINT mask) {
  auto block = std::make_shared<RemoteBlock>(lv, sizeof(LVITEMW));
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  block->Write(0, &item, sizeof item);
  RunPatiently(lv, [lv, row, block] { SendAndWait(lv, LVM_SETITEMSTATE, row, block->Param()); });
}

struct EnumState {
  const std::function<bool(HWND)>* visit;
};

BOOL CALLBACK EnumVisit(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<EnumState*>(param);
  return (*state->visit)(hwnd) ? TRUE : FALSE;  // FALSE stops the walk
}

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
  if (!CreateProcessW(app.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, dir.empty() ? nullptr : dir.c_str(), &startup, &info)) {
    DWORD error = GetLastError();
    if (job_) CloseHandle(job_);
    Fail("cannot start " + exe, error);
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

// --- Windows ---------------------------------------------------------------------------------

DWORD WindowPid(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(Valid(hwnd, "WindowPid"), &pid);
  return pid;
}

std::string WindowTitle(HWND hwnd) {
  return Text(hwnd);
}

std::string ClassName(HWND hwnd) {
  return ClassOf(Valid(hwnd, "ClassName"));
}

BOOL CALLBACK CollectVisible(HWND hwnd, LPARAM list) {
  if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> VisibleTopWindows() {
  std::vector<HWND> found;
  EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> TopWindows(DWORD pid) {
  std::vector<HWND> windows;
  std::function<bool(HWND)> visit = [&](HWND hwnd) {
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == pid) windows.push_back(hwnd);
    return true;
  };
  EnumState state{&visit};
  EnumWindows(EnumVisit, reinterpret_cast<LPARAM>(&state));
  return windows;
}

HWND FindTopWindow(DWORD pid, const std::string& class_name, const std::string& title) {
  for (HWND hwnd : TopWindows(pid)) {
    if (!class_name.empty() && ClassOf(hwnd) != class_name) continue;
    if (!title.empty()) {
      wchar_t caption[512];
      int n = GetWindowTextW(hwnd, caption, 512);
      if (Narrow(std::wstring_view(caption, n > 0 ? n : 0)) != title) continue;
    }
    return hwnd;
  }
  return nullptr;
}

HWND FindControl(HWND top, int id) {
  HWND found = nullptr;
  std::function<bool(HWND)> visit = [&](HWND hwnd) {
    if (GetDlgCtrlID(hwnd) != id) return true;
    found = hwnd;
    return false;
  };
  EnumState state{&visit};
  EnumChildWindows(Valid(top, "FindControl"), EnumVisit, reinterpret_cast<LPARAM>(&state));
  return found;
}

bool Enabled(HWND hwnd) {
  return IsWindowEnabled(Valid(hwnd, "Enabled")) != FALSE;
}
bool Visible(HWND hwnd) {
  return IsWindowVisible(Valid(hwnd, "Visible")) != FALSE;
}

// --- Buttons, edits, check boxes, list boxes, combo boxes, hotkey fields ----------------------

void Click(HWND button) {
  if (!PostMessageW(Valid(button, "Click"), BM_CLICK, 0, 0)) Fail("PostMessage BM_CLICK");
}

std::string Text(HWND hwnd) {
  Valid(hwnd, "Text");
  auto length = static_cast<size_t>(Send(hwnd, WM_GETTEXTLENGTH));
  std::wstring text(length + 1, L'\0');
  auto got = static_cast<size_t>(
      Send(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
  text.resize(std::min(got, length));
  return Narrow(text);
}

void SetText(HWND hwnd, const std::string& text) {
  Valid(hwnd, "SetText");
  auto wide = std::make_shared<std::wstring>(Widen(text));
  RunPatiently(hwnd, [hwnd, wide] {
    SendAndWait(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide->c_str()));
  });
}

void TypeText(HWND edit, const std::string& text) {
  Valid(edit, "TypeText");
  auto wide = std::make_shared<std::wstring>(Widen(text));
  RunPatiently(edit, [edit, wide] {
    SendAndWait(edit, EM_SETSEL, 0, -1);
    SendAndWait(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide->c_str()));
  });
}

bool Checked(HWND checkbox) {
  return Send(Valid(checkbox, "Checked"), BM_GETCHECK) == BST_CHECKED;
}

std::vector<std::string> ListBoxItems(HWND listbox) {
  Valid(listbox, "ListBoxItems");
  std::vector<std::string> items;
  auto count = Send(listbox, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    auto length = Send(listbox, LB_GETTEXTLEN, i);
    if (length < 0) break;  // the list has shrunk since it was counted
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    auto got = Send(listbox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
    items.push_back(Narrow(text));
  }
  return items;
}

std::vector<std::string> ComboItems(HWND combo) {
  Valid(combo, "ComboItems");
  std::vector<std::string> items;
  auto count = Send(combo, CB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    auto length = Send(combo, CB_GETLBTEXTLEN, i);
    if (length < 0) break;  // the list has shrunk since it was counted
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    auto got = Send(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
    items.push_back(Narrow(text));
  }
  return items;
}

WORD Hotkey(HWND hotkey_field) {
  return static_cast<WORD>(Send(Valid(hotkey_field, "Hotkey"), HKM_GETHOTKEY));
}

void SetHotkey(HWND hotkey_field, BYTE vk, BYTE hotkeyf_flags) {
  Send(Valid(hotkey_field, "SetHotkey"), HKM_SETHOTKEY, MAKEWORD(vk, hotkeyf_flags));
}

// --- List views ------------------------------------------------------------------------------

int ListCount(HWND lv) {
  return static_cast<int>(Send(Valid(lv, "ListCount"), LVM_GETITEMCOUNT));
}

std::string ListText(HWND lv, int row, int sub) {
  CheckRow(Valid(lv, "ListText"), row, "ListText");
  return CellReader(lv).Read(row, sub);
}

std::vector<std::vector<std::string>> ListRows(HWND lv, int columns) {
  Valid(lv, "ListRows");
  CellReader reader(lv);
  std::vector<std::vector<std::string>> rows(static_cast<size_t>(ListCount(lv)));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < columns; ++c) rows[r].push_back(reader.Read(static_cast<int>(r), c));
  }
  return rows;
}

bool ListChecked(HWND lv, int row) {
  CheckRow(Valid(lv, "ListChecked"), row, "ListChecked");
  auto state = static_cast<UINT>(Send(lv, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
  return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void ListSetChecked(HWND lv, int row, bool on) {
  CheckRow(Valid(lv, "ListSetChecked"), row, "ListSetChecked");
  SetItemState(lv, row, INDEXTOSTATEIMAGEMASK(on ? 2 : 1), LVIS_STATEIMAGEMASK);
}

void ListSelect(HWND lv, int row) {
  Valid(lv, "ListSelect");
  if (row != -1) CheckRow(lv, row, "ListSelect");
  auto block = std::make_shared<RemoteBlock>(lv, 2 * sizeof(LVITEMW));
  LVITEMW items[2]{};
  items[0].stateMask = LVIS_SELECTED;  // row -1: every row loses its selection
  items[1].state = items[1].stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  block->Write(0, items, sizeof items);
  RunPatiently(lv, [lv, row, block] {
    SendAndWait(lv, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), block->Param());
    if (row == -1) return;
    SendAndWait(lv, LVM_SETITEMSTATE, row, block->Param(sizeof(LVITEMW)));
    SendAndWait(lv, LVM_ENSUREVISIBLE, row, FALSE);
  });
}

std::vector<int> ListSelected(HWND lv) {
  Valid(lv, "ListSelected");
  std::vector<int> rows;
  for (auto i = Send(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); i >= 0;
       i = Send(lv, LVM_GETNEXTITEM, i, LVNI_SELECTED)) {
    rows.push_back(static_cast<int>(i));
  }
  return rows;
}

void ListDoubleClick(HWND lv, int row) {
  ListSelect(lv, row);
  RemoteBlock block(lv, sizeof(RECT));
  RECT rect{LVIR_LABEL, 0, 0, 0};
  block.Write(0, &rect, sizeof rect);
  if (!SendWith(block, lv, LVM_GETITEMRECT, row)) {
    throw Error("ListDoubleClick: no rectangle of row " + std::to_string(row));
  }
  block.Read(0, &rect, sizeof rect);
  const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PostMessageW(lv, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(lv, WM_LBUTTONUP, 0, at);
}

void ListEditCaption(HWND lv, int row, const std::string& text) {
  CheckRow(Valid(lv, "ListEditCaption"), row, "ListEditCaption");
  auto edit = reinterpret_cast<HWND>(Send(lv, LVM_EDITLABELW, row));
  if (!edit)
    throw Error("ListEditCaption: the list view opened no edit on row " + std::to_string(row));
  SetText(edit, text);
  PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  if (!WaitUntil([&] { return !IsWindow(edit); })) {
    throw Error("ListEditCaption: the edit did not close");
  }
}

int ColumnCount(HWND lv) {
  auto header = reinterpret_cast<HWND>(Send(Valid(lv, "ColumnCount"), LVM_GETHEADER));
  if (!header) return 0;
  return static_cast<int>(Send(header, HDM_GETITEMCOUNT));
}

std::string ColumnText(HWND lv, int col) {
  Valid(lv, "ColumnText");
  constexpr size_t kTextAt = (sizeof(LVCOLUMNW) + 15) & ~size_t{15};
  RemoteBlock block(lv, kTextAt + kMaxText * sizeof(wchar_t));
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT;
  column.pszText = reinterpret_cast<LPWSTR>(block.At(kTextAt));
  column.cchTextMax = kMaxText;
  wchar_t nul = L'\0';
  block.Write(kTextAt, &nul, sizeof nul);
  block.Write(0, &column, sizeof column);
  if (!SendWith(block, lv, LVM_GETCOLUMNW, col)) {
    throw Error("ColumnText: no column " + std::to_string(col));
  }
  return block.ReadText(kTextAt, kMaxText);
}

int ColumnWidth(HWND lv, int col) {
  return static_cast<int>(Send(Valid(lv, "ColumnWidth"), LVM_GETCOLUMNWIDTH, col));
}

namespace {

// Clicks the middle of item `index` of a control whose `rect_message` gives an item's rectangle
// (a header's HDM_GETITEMRECT, a tab control's TCM_GETITEMRECT), as the mouse does.
void ClickItem(HWND control, UINT rect_message, int index, const char* what) {
  RemoteBlock block(control, sizeof(RECT));
  if (!SendWith(block, control, rect_message, index)) {
    throw Error(std::string(what) + ": no item " + std::to_string(index));
  }
  RECT rect{};
  block.Read(0, &rect, sizeof rect);
  LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(control, WM_LBUTTONUP, 0, at);
}

}  // namespace

void ClickColumn(HWND lv, int col) {
  auto header = reinterpret_cast<HWND>(Send(Valid(lv, "ClickColumn"), LVM_GETHEADER));
  if (!header) throw Error("ClickColumn: the list has no header");
  ClickItem(header, HDM_GETITEMRECT, col, "ClickColumn");
}

// --- Tab controls ----------------------------------------------------------------------------

bool ClickTab(HWND tab, int index) {
  ClickItem(Valid(tab, "ClickTab"), TCM_GETITEMRECT, index, "ClickTab");
  if (!WaitUntil([&] { return CurrentTab(tab) == index; }, 2000)) return false;
  // The selection changes inside the WM_LBUTTONDOWN handler; a sent message is handled only
  // once that handler (and so the program's TCN_SELCHANGE work) has returned.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(tab, WM_NULL, 0, 0, SMTO_NORMAL, kSendMs, &ignored);
  return true;
}

int CurrentTab(HWND tab) {
  return static_cast<int>(Send(Valid(tab, "CurrentTab"), TCM_GETCURSEL));
}

int TabCount(HWND tab) {
  return static_cast<int>(Send(Valid(tab, "TabCount"), TCM_GETITEMCOUNT));
}

std::string TabText(HWND tab, int index) {
  Valid(tab, "TabText");
  constexpr size_t kTextAt = (sizeof(TCITEMW) + 15) & ~size_t{15};
  RemoteBlock block(tab, kTextAt + kMaxText * sizeof(wchar_t));
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = reinterpret_cast<LPWSTR>(block.At(kTextAt));
  item.cchTextMax = kMaxText;
  wchar_t nul = L'\0';
  block.Write(kTextAt, &nul, sizeof nul);
  block.Write(0, &item, sizeof item);
  if (!SendWith(block, tab, TCM_GETITEMW, index)) {
    throw Error("TabText: no tab " + std::to_string(index));
  }
  return block.ReadText(kTextAt, kMaxText);
}

// --- Message boxes ---------------------------------------------------------------------------

HWND WaitMessageBox(DWORD pid, int timeout_ms) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        std::vector<HWND> dialogs = OpenDialogs(pid);
        box = dialogs.empty() ? nullptr : dialogs.front();
        return box != nullptr;
      },
      timeout_ms);
  return box;
}

std::vector<HWND> OpenMessageBoxes(DWORD pid) {
  return OpenDialogs(pid);
}

std::string MessageBoxText(HWND box) {
  HWND text = GetDlgItem(Valid(box, "MessageBoxText"), 0xFFFF);
  if (!text) throw Error("MessageBoxText: the dialog has no message text (id 0xFFFF)");
  return Text(text);
}

bool AnswerButton(HWND box, int id, int timeout_ms) {
  HWND button = GetDlgItem(Valid(box, "AnswerButton"), id);
  if (!button) return false;
  Click(button);
  return WaitUntil([&] { return !IsWindow(box); }, timeout_ms);
}

bool AnswerOk(HWND box, int timeout_ms) {
  return AnswerButton(box, IDOK, timeout_ms);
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
    Fail("PressKeys: a window came to the front while the key went down; "
         "whether the combination counted is unknown");
  }
}

// --- System menu -----------------------------------------------------------------------------

bool SystemCloseGreyed(HWND top) {
  Valid(top, "SystemCloseGreyed");
  // Wine keeps a menu's items in the memory of the process that made it, so GetMenuState on
  // the program's system menu fails here. A thread started inside the program would do, but
  // Wine starts it from a signal handler on one of the program's threads, which deadlocks or
  // corrupts its heap when that thread is inside malloc. Instead a hook in our library runs on
  // the program's UI thread and answers a message sent to the window (driver_hook.cpp).
  static const UINT question = RegisterWindowMessageW(kSystemCloseQuestion);
  static HMODULE library = LoadLibraryW(Widen(ToWindowsPath(E2E_HOOK_DLL)).c_str());
  if (!question || !library) Fail("cannot load " + std::string(E2E_HOOK_DLL));
  auto* proc = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(library, "E2eCallWndProc")));
  if (!proc) Fail("no E2eCallWndProc in " + std::string(E2E_HOOK_DLL));
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, proc, library, GetWindowThreadProcessId(top, nullptr));
  if (!hook) Fail("SetWindowsHookEx");
  DWORD_PTR answer = 0;
  const bool sent = SendMessageTimeoutW(top, question, 0, 0, SMTO_NORMAL, kSendMs, &answer) != 0;
  UnhookWindowsHookEx(hook);
  if (!sent) Fail("SystemCloseGreyed: the program did not answer");
  if (static_cast<LRESULT>(answer) == kNoCloseItem) {
    throw Error("SystemCloseGreyed: the menu has no Close item");
  }
  if (!(static_cast<LRESULT>(answer) & kAnswered)) {
    throw Error("SystemCloseGreyed: the hook in the program did not answer");
  }
  return (answer & (MF_GRAYED | MF_DISABLED)) != 0;
}

// --- Screenshots -----------------------------------------------------------------------------

namespace {

// True when neither the window nor a visible descendant waits for WM_PAINT.
bool Painted(HWND top) {
  if (GetUpdateRect(top, nullptr, FALSE)) return false;
  bool clean = true;
  std::function<bool(HWND)> visit = [&](HWND hwnd) {
    clean = !(IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE));
    return clean;
  };
  EnumState state{&visit};
  EnumChildWindows(top, EnumVisit, reinterpret_cast<LPARAM>(&state));
  return clean;
}

// The screen inside `rect` as bottom-up 24-bpp rows; empty on failure.
std::string CaptureScreen(const RECT& rect, BITMAPINFOHEADER& info) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // positive: bottom-up, the order BMP files store
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = ((static_cast<DWORD>(width) * 3 + 3) & ~DWORD{3}) * static_cast<DWORD>(height);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  bool copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top,
                       SRCCOPY | CAPTUREBLT) != FALSE;
  SelectObject(memory, old);
  std::string pixels(info.biSizeImage, '\0');
  bool read = copied && GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == height;
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return read ? pixels : std::string();
}

}  // namespace

bool SaveWindowBmp(HWND hwnd, const std::wstring& path) {
  RECT rect{};
  if (!GetWindowRect(Valid(hwnd, "SaveWindowBmp"), &rect)) return false;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return false;

  // Wait until the program has painted, then until what it painted has reached the screen:
  // Wine copies a window's drawing to X a little later, so take pictures until two agree.
  WaitUntil([&] { return Painted(hwnd); }, 2000);
  BITMAPINFOHEADER info{};
  std::string pixels = CaptureScreen(rect, info);
  for (int i = 0; i < 25 && !pixels.empty(); ++i) {
    Sleep(40);
    std::string again = CaptureScreen(rect, info);
    if (again == pixels) break;
    pixels = std::move(again);
  }
  if (pixels.empty()) return false;

  BITMAPFILEHEADER file_header{};
  file_header.bfType = 0x4D42;  // "BM"
  file_header.bfOffBits = sizeof file_header + sizeof info;
  file_header.bfSize = file_header.bfOffBits + info.biSizeImage;

  std::wstring target = path;
  if (!target.empty() && target[0] == L'/') target = Widen(ToWindowsPath(Narrow(path)));
  HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, &file_header, sizeof file_header, &written, nullptr) &&
            WriteFile(file, &info, sizeof info, &written, nullptr) &&
            WriteFile(file, pixels.data(), info.biSizeImage, &written, nullptr);
  CloseHandle(file);
  return ok;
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

bool TrayIconPresent(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = 1;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void TrayClick(HWND owner, UINT mouse_message) {
  PostMessageW(owner, WM_USER + 200, 1, mouse_message);
}

// --- Popup menus -----------------------------------------------------------------------------

namespace {

// Base address of the module `name` (e.g. L"user32.dll") in another process.
HMODULE RemoteModule(HANDLE process, const wchar_t* name) {
  HMODULE modules[512];
  DWORD bytes = 0;
  if (!EnumProcessModules(process, modules, sizeof modules, &bytes)) Fail("EnumProcessModules");
  for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
    wchar_t base[MAX_PATH];
    if (GetModuleBaseNameW(process, modules[i], base, MAX_PATH) && !_wcsicmp(base, name)) {
      return modules[i];
    }
  }
  throw Error("no " + Narrow(name) + " in the program's process");
}

// The address of `name`, an export of `dll`, in another process: its offset in the module that
// really holds it here (an export may be forwarded, to win32u under Wine) added to that
// module's base there.
void* RemoteFunction(HANDLE process, const wchar_t* dll, const char* name) {
  auto* local =
      reinterpret_cast<char*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(dll), name)));
  HMODULE module = nullptr;
  wchar_t module_name[MAX_PATH];
  if (!local ||
      !GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(local), &module) ||
      !GetModuleBaseNameW(GetCurrentProcess(), module, module_name, MAX_PATH)) {
    Fail(std::string("cannot locate ") + name);
  }
  auto* theirs = reinterpret_cast<char*>(RemoteModule(process, module_name));
  return theirs + (local - reinterpret_cast<char*>(module));
}

// The first bytes of a block that RemoteCall uses: its code and the call; records that the
// called function reads or fills go after them.
constexpr size_t kRemoteCallSize = 256;

// Calls `function` with four pointer-sized arguments on a short thread inside the block's
// process; the low 32 bits of its result. Extra arguments are harmless: the stub restores the
// stack pointer itself after the call.
DWORD RemoteCall(RemoteBlock& block, void* function, std::array<uintptr_t, 4> args) {
  struct Call {
    void* function;
    uintptr_t args[4];
  };
#if defined(__x86_64__)
  static const unsigned char kCode[] = {
      0x53,                    // push rbx
      0x48, 0x83, 0xEC, 0x20,  // sub rsp, 32          (shadow space, 16-aligned)
      0x48, 0x89, 0xCB,        // mov rbx, rcx         (rcx = &Call)
      0x48, 0x8B, 0x4B, 0x08,  // mov rcx, [rbx+8]
      0x48, 0x8B, 0x53, 0x10,  // mov rdx, [rbx+16]
      0x4C, 0x8B, 0x43, 0x18,  // mov r8, [rbx+24]
      0x4C, 0x8B, 0x4B, 0x20,  // mov r9, [rbx+32]
      0xFF, 0x13,              // call [rbx]
      0x48, 0x83, 0xC4, 0x20,  // add rsp, 32
      0x5B,                    // pop rbx
      0xC3,                    // ret
  };
#elif defined(__i386__)
  static const unsigned char kCode[] = {
      0x56,                    // push esi
      0x53,                    // push ebx
      0x89, 0xE3,              // mov ebx, esp
      0x8B, 0x74, 0x24, 0x0C,  // mov esi, [esp+12]    (&Call)
      0xFF, 0x76, 0x10,        // push dword [esi+16]
      0xFF, 0x76, 0x0C,        // push dword [esi+12]
      0xFF, 0x76, 0x08,        // push dword [esi+8]
      0xFF, 0x76, 0x04,        // push dword [esi+4]
      0xFF, 0x16,              // call [esi]           (stdcall)
      0x89, 0xDC,              // mov esp, ebx
      0x5B,                    // pop ebx
      0x5E,                    // pop esi
      0xC2, 0x04, 0x00,        // ret 4
  };
#else
#error "RemoteCall knows x86 and x86-64 only"
#endif
  constexpr size_t kCallAt = 128;
  static_assert(sizeof kCode <= kCallAt && kCallAt + sizeof(Call) <= kRemoteCallSize);
  const Call call{function, {args[0], args[1], args[2], args[3]}};
  block.Write(0, kCode, sizeof kCode);
  block.Write(kCallAt, &call, sizeof call);
  DWORD old_protect = 0;
  if (!VirtualProtectEx(block.Process(), block.At(0), kRemoteCallSize, PAGE_EXECUTE_READWRITE,
                        &old_protect)) {
    Fail("VirtualProtectEx");
  }
  FlushInstructionCache(block.Process(), block.At(0), sizeof kCode);
  HANDLE thread = CreateRemoteThread(block.Process(), nullptr, 0,
                                     reinterpret_cast<LPTHREAD_START_ROUTINE>(block.At(0)),
                                     block.At(kCallAt), 0, nullptr);
  if (!thread) Fail("CreateRemoteThread");
  const DWORD waited = WaitForSingleObject(thread, kSendMs);
  DWORD result = 0;
  GetExitCodeThread(thread, &result);
  CloseHandle(thread);
  if (waited != WAIT_OBJECT_0) {
    block.Leak();
    throw Error("RemoteCall: the thread in the program did not finish");
  }
  return result;
}

HWND VisiblePopupMenu(DWORD pid) {
  for (HWND hwnd : TopWindows(pid)) {
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32768") return hwnd;
  }
  return nullptr;
}

}  // namespace

HWND WaitPopupMenu(DWORD pid, int timeout_ms) {
  HWND menu = nullptr;
  WaitUntil([&] { return (menu = VisiblePopupMenu(pid)) != nullptr; }, timeout_ms);
  return menu;
}

bool PopupMenuOpen(DWORD pid) {
  return VisiblePopupMenu(pid) != nullptr;
}

void PopupMenuKey(HWND menu_window, WORD vk) {
  Valid(menu_window, "PopupMenuKey");
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  PostMessageW(menu_window, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageW(menu_window, WM_KEYUP, vk, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
}

std::vector<std::string> PopupMenuItems(HWND menu_window) {
  const auto menu = static_cast<uintptr_t>(Send(Valid(menu_window, "PopupMenuItems"), MN_GETHMENU));
  if (menu == 0) throw Error("PopupMenuItems: the window holds no menu");
  constexpr size_t kInfoAt = kRemoteCallSize;
  constexpr size_t kTextAt = kInfoAt + ((sizeof(MENUITEMINFOW) + 15) & ~size_t{15});
  constexpr UINT kTextChars = 256;
  RemoteBlock block(menu_window, kTextAt + kTextChars * sizeof(wchar_t));
  void* get_count = RemoteFunction(block.Process(), L"user32.dll", "GetMenuItemCount");
  void* get_info = RemoteFunction(block.Process(), L"user32.dll", "GetMenuItemInfoW");
  const auto count = static_cast<int>(RemoteCall(block, get_count, {menu, 0, 0, 0}));
  if (count < 0) throw Error("PopupMenuItems: GetMenuItemCount failed in the program");
  std::vector<std::string> captions;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = reinterpret_cast<LPWSTR>(block.At(kTextAt));
    info.cch = kTextChars;
    const wchar_t nul = L'\0';
    block.Write(kTextAt, &nul, sizeof nul);
    block.Write(kInfoAt, &info, sizeof info);
    if (!RemoteCall(block, get_info,
                    {menu, static_cast<uintptr_t>(i), TRUE,
                     reinterpret_cast<uintptr_t>(block.At(kInfoAt))})) {
      throw Error("PopupMenuItems: GetMenuItemInfoW failed for item " + std::to_string(i));
    }
    captions.push_back(block.ReadText(kTextAt, kTextChars));
  }
  return captions;
}

}  // namespace e2e
