// UTF-8 inside the program, UTF-16 at the edge to the wide Windows API.
#pragma once

#include <string>
#include <string_view>

namespace tavik::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace tavik::win32
