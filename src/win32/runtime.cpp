// What the program takes from the C++ runtime where something goes wrong that it cannot go on
// from: memory run out, or the library finding a fault of its caller. The program throws and
// catches nothing, so the library's exception ended it in either case; these end it the same way
// without the machinery that throws and unwinds (the unwinder, the exception classes with the
// second implementation of std::string their messages are kept in, the thread library under
// them: about 150 KB of the 32-bit program, 95 KB of the 64-bit one).
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <new>

// The library throws through these where a string or a vector is asked to grow past its limit,
// a position lies past the end, a call goes to an empty std::function. The library defines most
// of them in one file: one it needs that is not here brings that file in, and the link fails on
// the ones defined twice.
namespace std {
void __throw_bad_alloc() {
  std::abort();
}
void __throw_bad_array_new_length() {
  std::abort();
}
void __throw_bad_function_call() {
  std::abort();
}
void __throw_length_error(const char*) {
  std::abort();
}
void __throw_logic_error(const char*) {
  std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
  std::abort();
}
}  // namespace std

// Memory as the library's operator new takes it, ending the program where that one would throw.
// The forms that may fail return nothing instead (a stable sort asks so for its buffer, and
// sorts without one).
void* operator new(std::size_t size) {
  void* memory = std::malloc(size != 0 ? size : 1);
  if (memory == nullptr) std::abort();
  return memory;
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size != 0 ? size : 1);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

// The first use of a static local, as the library guards it, but without its throw where an
// initialisation calls itself (which pulls in the thread library and the unwinder under it).
// The program has threads besides the UI thread (the folder watch, the shell's open), so the
// guard is a real one: the guard's first byte says "made" (the compiler's inline check reads
// it), its second "being made", and its second word the thread making it. One lock and one
// condition variable serve every guard; they are taken only at a static's first use.
namespace {
SRWLOCK guard_lock = SRWLOCK_INIT;
CONDITION_VARIABLE guard_done = CONDITION_VARIABLE_INIT;

struct GuardBytes {
  unsigned char made;
  unsigned char pending;
  unsigned char unused[2];
  DWORD thread;
};
static_assert(sizeof(GuardBytes) == sizeof(std::uint64_t));
}  // namespace

extern "C" int __cxa_guard_acquire(std::uint64_t* guard) {
  auto* bytes = reinterpret_cast<GuardBytes*>(guard);
  AcquireSRWLockExclusive(&guard_lock);
  for (;;) {
    if (__atomic_load_n(&bytes->made, __ATOMIC_ACQUIRE) != 0) {
      ReleaseSRWLockExclusive(&guard_lock);
      return 0;
    }
    if (bytes->pending == 0) {
      bytes->pending = 1;
      bytes->thread = GetCurrentThreadId();
      ReleaseSRWLockExclusive(&guard_lock);
      return 1;
    }
    // A static whose initialisation uses itself: the library's error, ended as it would be.
    if (bytes->thread == GetCurrentThreadId()) std::abort();
    SleepConditionVariableSRW(&guard_done, &guard_lock, INFINITE, 0);
  }
}

extern "C" void __cxa_guard_release(std::uint64_t* guard) {
  auto* bytes = reinterpret_cast<GuardBytes*>(guard);
  AcquireSRWLockExclusive(&guard_lock);
  bytes->pending = 0;
  __atomic_store_n(&bytes->made, 1, __ATOMIC_RELEASE);
  ReleaseSRWLockExclusive(&guard_lock);
  WakeAllConditionVariable(&guard_done);
}

extern "C" void __cxa_guard_abort(std::uint64_t* guard) {
  auto* bytes = reinterpret_cast<GuardBytes*>(guard);
  AcquireSRWLockExclusive(&guard_lock);
  bytes->pending = 0;
  ReleaseSRWLockExclusive(&guard_lock);
  WakeAllConditionVariable(&guard_done);
}
