// What the parts of the driver share and no scenario needs: synchronous messages with a time
// limit, helpers that keep a test going while the program shows a modal box, and blocks of
// memory inside the program's process for records that carry pointers.
#pragma once

#include "driver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e::detail {

// Limit of a synchronous message to the program before we call it hung.
inline constexpr UINT kSendMs = 5000;
// Longest list view cell, tab or column text read through remote memory.
inline constexpr int kMaxText = 4096;

std::string Hex(uintptr_t value);
[[noreturn]] void Fail(const std::string& what, DWORD error = GetLastError());
// `hwnd`, or an Error naming `caller` when it is not a window.
HWND Valid(HWND hwnd, const char* caller);
// SendMessageTimeout with kSendMs; an Error when the program does not answer.
LRESULT Send(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0);
// Sends a message and waits as long as its handler runs (ten minutes at most): for use on a
// helper thread only, see RunPatiently.
LRESULT SendAndWait(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0);
// The class name, or "" for a window that is gone (windows of the program may close while the
// driver walks them).
std::string ClassOf(HWND hwnd);
// Visible dialogs (message boxes among them) of process `pid`, topmost first.
std::vector<HWND> OpenDialogs(DWORD pid);
// Runs `job`, which sends messages to `target` with SendAndWait, on a helper thread. Returns
// when the job is done, or as soon as the program opens a new dialog: a handler that shows a
// modal box (from LVN_ITEMCHANGED, EN_CHANGE, ...) then keeps only the helper waiting, and the
// test can answer the box. Whatever the job holds (remote records) lives until it is done.
void RunPatiently(HWND target, std::function<void()> job);
// Calls `visit` for each child of `parent` (EnumChildWindows) or each top-level window
// (parent nullptr) until it returns false.
void EachWindow(HWND parent, const std::function<bool(HWND)>& visit);

// Sends `question` (one of the registered messages of driver_hook.h) to `window` while a hook of
// e2e_hook.dll watches the window's thread, and returns the hook's answer; an Error naming
// `caller` when the program or the hook does not answer.
LRESULT AskHook(HWND window, const wchar_t* question_name, WPARAM wparam, LPARAM lparam,
                const char* caller);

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
LRESULT SendWith(RemoteBlock& block, HWND hwnd, UINT msg, WPARAM w);

}  // namespace e2e::detail
