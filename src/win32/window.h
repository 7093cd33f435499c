// Base of the program's own window classes: one window procedure per class that links the C++
// object to its HWND on WM_NCCREATE and unlinks it when the window is gone.
#pragma once

#include <windows.h>

namespace tavik::win32 {

template <typename Derived>
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  ~Window() = default;

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept {
    Derived* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    const LRESULT result = self->HandleMessage(message, wparam, lparam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
    }
    return result;
  }

  HWND hwnd_ = nullptr;
};

// Pixels at 96 DPI to pixels at `dpi`.
inline int Scale(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(dpi), 96);
}

// The DPI of a window, or of the system before Windows 10 1607 and for `hwnd` nullptr.
UINT WindowDpi(HWND hwnd);

// The size of a window of these styles around a client area of `client` pixels at `dpi`.
SIZE FrameSize(SIZE client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace tavik::win32
