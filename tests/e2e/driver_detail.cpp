#include "driver_detail.h"

#include "driver_hook.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

namespace e2e::detail {

std::string Hex(uintptr_t value) {
  char buf[2 + 2 * sizeof(value) + 1];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(value));
  return buf;
}

void Fail(const std::string& what, DWORD error) {
  throw Error(what + " (error " + std::to_string(error) + ")");
}

HWND Valid(HWND hwnd, const char* caller) {
  if (!IsWindow(hwnd)) {
    throw Error(std::string(caller) + ": " + Hex(reinterpret_cast<uintptr_t>(hwnd)) +
                " is not a window");
  }
  return hwnd;
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, msg, w, l, SMTO_NORMAL, kSendMs, &result)) {
    Fail("message " + Hex(msg) + " to window " + Hex(reinterpret_cast<uintptr_t>(hwnd)) +
         " was not answered");
  }
  return static_cast<LRESULT>(result);
}

LRESULT SendAndWait(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, msg, w, l, SMTO_NORMAL, 600000, &result)) {
    Fail("message " + Hex(msg) + " to window " + Hex(reinterpret_cast<uintptr_t>(hwnd)) +
         " failed");
  }
  return static_cast<LRESULT>(result);
}

// Wine keeps a menu's items in the memory of the process that made it, so GetMenuState and
// GetMenuItemInfoW fail here for the program's menus. A thread started inside the program would
// read them, but Wine starts such a thread from a signal handler on one of the program's
// threads, which deadlocks or corrupts its heap when that thread is inside malloc. The hook runs
// on the program's UI thread instead, where it answers the message before the window procedure
// sees it (driver_hook.cpp); a popup menu's own loop dispatches it too.
LRESULT AskHook(HWND window, const wchar_t* question_name, WPARAM wparam, LPARAM lparam,
                const char* caller) {
  const UINT question = RegisterWindowMessageW(question_name);
  static HMODULE library = LoadLibraryW(Widen(ToWindowsPath(E2E_HOOK_DLL)).c_str());
  if (!question || !library) Fail("cannot load " + std::string(E2E_HOOK_DLL));
  auto* proc = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(library, "E2eCallWndProc")));
  if (!proc) Fail("no E2eCallWndProc in " + std::string(E2E_HOOK_DLL));
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, proc, library, GetWindowThreadProcessId(window, nullptr));
  if (!hook) Fail("SetWindowsHookEx");
  DWORD_PTR answer = 0;
  const bool sent =
      SendMessageTimeoutW(window, question, wparam, lparam, SMTO_NORMAL, kSendMs, &answer) != 0;
  UnhookWindowsHookEx(hook);
  if (!sent) Fail(std::string(caller) + ": the program did not answer");
  if (!(static_cast<LRESULT>(answer) & kAnswered)) {
    throw Error(std::string(caller) + ": the hook in the program did not answer");
  }
  return static_cast<LRESULT>(answer);
}

std::string ClassOf(HWND hwnd) {
  wchar_t name[256];
  int n = GetClassNameW(hwnd, name, 256);
  return Narrow(std::wstring_view(name, n > 0 ? static_cast<size_t>(n) : 0));
}

std::vector<HWND> OpenDialogs(DWORD pid) {
  std::vector<HWND> dialogs;
  for (HWND hwnd : TopWindows(pid)) {
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770") dialogs.push_back(hwnd);
  }
  return dialogs;
}

namespace {

// A job of RunPatiently and what became of it; the caller may leave while it still runs.
struct PatientJob {
  explicit PatientJob(std::function<void()> job)
      : work(std::move(job)), done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~PatientJob() {
    if (done != nullptr) CloseHandle(done);
  }
  PatientJob(const PatientJob&) = delete;
  PatientJob& operator=(const PatientJob&) = delete;

  std::function<void()> work;
  HANDLE done;
  std::exception_ptr failure;  // read once `done` is set
};

DWORD WINAPI RunPatientJob(void* param) {
  const std::unique_ptr<std::shared_ptr<PatientJob>> held(
      static_cast<std::shared_ptr<PatientJob>*>(param));
  PatientJob& job = **held;
  try {
    job.work();
  } catch (...) {
    job.failure = std::current_exception();
  }
  SetEvent(job.done);
  return 0;
}

}  // namespace

void RunPatiently(HWND target, std::function<void()> job) {
  DWORD pid = 0;
  GetWindowThreadProcessId(target, &pid);
  const std::vector<HWND> dialogs_before = OpenDialogs(pid);
  auto patient = std::make_shared<PatientJob>(std::move(job));
  if (patient->done == nullptr) Fail("CreateEvent");
  // A thread of the system's own, not a detached std::thread: under load on two cores, about one
  // detached std::thread in a hundred of mingw-w64's thread library (winpthreads 10) ended
  // without running its function (exit code 128), and the wait below then blamed the program
  // for a message that was never sent.
  auto* param = new std::shared_ptr<PatientJob>(patient);
  const HANDLE thread = CreateThread(nullptr, 0, &RunPatientJob, param, 0, nullptr);
  if (thread == nullptr) {
    const DWORD error = GetLastError();
    delete param;
    Fail("CreateThread", error);
  }
  CloseHandle(thread);
  const ULONGLONG deadline = GetTickCount64() + kSendMs;
  while (WaitForSingleObject(patient->done, 20) == WAIT_TIMEOUT) {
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
  if (patient->failure) std::rethrow_exception(patient->failure);
}

LRESULT SendWith(RemoteBlock& block, HWND hwnd, UINT msg, WPARAM w) {
  try {
    return Send(hwnd, msg, w, block.Param());
  } catch (const Error&) {
    block.Leak();
    throw;
  }
}

namespace {

struct EnumState {
  const std::function<bool(HWND)>* visit;
};

BOOL CALLBACK EnumVisit(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<EnumState*>(param);
  return (*state->visit)(hwnd) ? TRUE : FALSE;  // FALSE stops the walk
}

}  // namespace

void EachWindow(HWND parent, const std::function<bool(HWND)>& visit) {
  EnumState state{&visit};
  if (parent != nullptr) {
    EnumChildWindows(parent, EnumVisit, reinterpret_cast<LPARAM>(&state));
  } else {
    EnumWindows(EnumVisit, reinterpret_cast<LPARAM>(&state));
  }
}

}  // namespace e2e::detail
