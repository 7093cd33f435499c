// UTF-8 inside the program, UTF-16 at the edge to the wide Windows API.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tavik::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// A window's text, and a window's text set, in UTF-8.
std::string GetText(HWND window);
void SetText(HWND window, std::string_view utf8);

}  // namespace tavik::win32
