// Drives a Windows program from another process, the way a user would: start it, find its
// windows and controls, click, type, read lists, tabs and message boxes, take screenshots.
//
// Build the driver with the same bitness as the program: list view and tab records hold
// pointers, and they are written into the program's memory as this process lays them out.
//
// Strings are UTF-8 everywhere in this interface; the wide API is used underneath.
// A function that is handed a window handle that is not (or no longer) a window throws
// e2e::Error rather than answer "empty" or "false": a wrong control id must fail a test,
// not make an expectation of absence pass.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Default time limit of the Wait functions, in milliseconds.
inline constexpr int kWaitMs = 5000;

// --- Text and paths --------------------------------------------------------------------------

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// The GBK bytes (code page 936) of a UTF-8 text, as the program stores its lists.
std::string Gbk(const std::string& utf8);

// A Unix path ("/work/build/x.exe") as Wine sees it ("Z:\work\build\x.exe"); a Windows path is
// returned unchanged.
std::string ToWindowsPath(const std::string& path);

// Polls `done` every 20 ms until it returns true (then true) or `timeout_ms` passed (then one
// last try decides).
bool WaitUntil(const std::function<bool()>& done, int timeout_ms = kWaitMs);

// The whole file (Windows or Unix path) as bytes. Throws if it cannot be read.
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace e2e

#include "driver_controls.h"
#include "driver_menus.h"
#include "driver_process.h"
#include "driver_windows.h"
