// 1,000 rounds of the hotkey page's work (add, change, switch off and on, disable and enable
// all, delete) against the real registrations and global atoms: afterwards nothing of it is left
// with the window manager or in the atom table, and the process holds as many handles and heap
// bytes as after the first rounds.
//
// A program of its own: it counts every allocation of the C++ heap, which would count the other
// tests' allocations as well.
#include <windows.h>
// Needs <windows.h> first.
#include <winternl.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "adapters.h"
#include "hotkeys/hotkey_list.h"

namespace {

// Bytes and blocks of the C++ heap in use. Each block carries its size in front.
std::atomic<long long> live_bytes{0};
std::atomic<long long> live_blocks{0};
constexpr std::size_t kHeader = 16;

void* Allocate(std::size_t size) {
  auto* block = static_cast<char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  live_bytes += static_cast<long long>(size);
  ++live_blocks;
  return block + kHeader;
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - kHeader;
  live_bytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
  --live_blocks;
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* pointer) noexcept {
  Release(pointer);
}
void operator delete[](void* pointer) noexcept {
  Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Release(pointer);
}

namespace {

using namespace tavik;

class RecordingDialogs final : public Dialogs {
 public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  void ShowError(const std::string& text) override { shown.push_back(text); }
  bool Ask(const std::string& text) override {
    shown.push_back(text);
    return false;
  }
  std::vector<std::string> shown;
};

// The handles this process holds, from the system's handle list (Wine answers
// GetProcessHandleCount with 0).
long CountOwnHandles() {
  struct Entry {
    ULONG process;
    BYTE type;
    BYTE flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
  };
  struct Table {
    ULONG count;
    Entry entries[1];
  };
  constexpr ULONG kSystemHandleInformation = 16;
  using Query = NTSTATUS(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  std::vector<char> buffer(1 << 16);
  ULONG needed = 0;
  NTSTATUS status;
  while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                         &needed)) == static_cast<NTSTATUS>(0xC0000004)) {  // too small
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return -1;
  const auto* table = reinterpret_cast<const Table*>(buffer.data());
  long own = 0;
  for (ULONG i = 0; i < table->count; ++i) {
    if (table->entries[i].process == GetCurrentProcessId()) ++own;
  }
  return own;
}

struct Counts {
  long long bytes;
  long long blocks;
  long handles;
};

Counts Now() {
  // The handle list's buffer is counted too: counted before, freed after.
  const long handles = CountOwnHandles();
  return {live_bytes.load(), live_blocks.load(), handles};
}

// Whether another program could take the combination now.
bool Free(UINT modifiers, UINT key) {
  if (!RegisterHotKey(nullptr, 0xBEEF, modifiers, key)) return false;
  UnregisterHotKey(nullptr, 0xBEEF);
  return true;
}

std::vector<int> SlotAtomsLeft() {
  std::vector<int> left;
  for (int slot = 0; slot < static_cast<int>(HotkeyTable::kCapacity); ++slot) {
    if (GlobalFindAtomW((L"MyHotkey" + std::to_wstring(slot)).c_str()) != 0) left.push_back(slot);
  }
  return left;
}

struct Combination {
  const char* text;
  UINT modifiers;
  UINT key;
};

// Combinations no other program of the test machine holds.
const std::array<Combination, 3> kKept = {{{"Ctrl+Alt+F7", MOD_CONTROL | MOD_ALT, VK_F7},
                                           {"Shift+Alt+F8", MOD_SHIFT | MOD_ALT, VK_F8},
                                           {"Shift+Ctrl+F9", MOD_SHIFT | MOD_CONTROL, VK_F9}}};
const std::array<Combination, 2> kAdded = {{{"Ctrl+Alt+F10", MOD_CONTROL | MOD_ALT, VK_F10},
                                            {"Shift+Alt+F11", MOD_SHIFT | MOD_ALT, VK_F11}}};
const Combination kChanged = {"Shift+Ctrl+F12", MOD_SHIFT | MOD_CONTROL, VK_F12};

TEST(LeakCycles, ThousandRoundsOfThePageLeaveNoRegistrationNoAtomAndFlatCounts) {
  // What a killed copy of the program left in this wineserver's atom table goes first.
  for (int slot : SlotAtomsLeft()) {
    const std::wstring name = L"MyHotkey" + std::to_wstring(slot);
    while (ATOM atom = GlobalFindAtomW(name.c_str())) GlobalDeleteAtom(atom);
  }
  HWND window = CreateWindowExW(0, L"STATIC", L"leak cycles", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  std::vector<Counts> samples;
  samples.reserve(2);  // its own block is in both counts
  {
    win32::GlobalAtoms atoms;
    win32::WindowHotkeys registrar;
    registrar.SetWindow(window);
    RecordingDialogs dialogs;
    ReportList list(2);
    HotkeyList hotkeys(list, atoms, registrar, dialogs);
    for (const Combination& c : kKept) hotkeys.AddBtnClick(c.text, std::string("C:\\") + c.text);
    ASSERT_EQ(list.rows.size(), kKept.size());

    constexpr int kRounds = 1000;
    for (int round = 1; round <= kRounds; ++round) {
      const Combination& added = kAdded[static_cast<std::size_t>(round % 2)];
      const std::string target = "D:\\目录 " + std::to_string(round);
      hotkeys.AddBtnClick(added.text, target);  // add
      const std::size_t index = list.rows.size() - 1;
      hotkeys.AddBtnClick(kChanged.text, target);  // the same target: its hotkey changes
      hotkeys.ListView1Change(index, false);       // switched off ...
      hotkeys.ListView1Change(index, true);        // ... and on again
      hotkeys.EffectBtnClick();                    // all disabled ...
      hotkeys.EffectBtnClick();                    // ... and enabled again
      hotkeys.DelBtnClick(index);
      ASSERT_EQ(list.rows.size(), kKept.size()) << "round " << round;
      if (round == 10 || round == kRounds) samples.push_back(Now());
    }
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{}) << "every step must have succeeded";

    // What the rounds used is free again; what the list still holds is held, with its atoms.
    for (const Combination* c : {&kAdded[0], &kAdded[1], &kChanged}) {
      EXPECT_TRUE(Free(c->modifiers, c->key)) << c->text;
    }
    for (const Combination& c : kKept) EXPECT_FALSE(Free(c.modifiers, c.key)) << c.text;
    EXPECT_EQ(SlotAtomsLeft().size(), kKept.size());

    hotkeys.table.ReleaseAll();  // as at shutdown
    for (const Combination& c : kKept) EXPECT_TRUE(Free(c.modifiers, c.key)) << c.text;
    EXPECT_EQ(SlotAtomsLeft(), std::vector<int>{});
  }
  DestroyWindow(window);

  ASSERT_EQ(samples.size(), 2u);
  const Counts& early = samples[0];
  const Counts& late = samples[1];
  EXPECT_EQ(late.bytes, early.bytes);
  EXPECT_EQ(late.blocks, early.blocks);
  EXPECT_EQ(late.handles, early.handles);
  EXPECT_GT(early.bytes, 0) << "the heap count must see the list's allocations";
  EXPECT_GT(early.handles, 0) << "the handle count must see this process's handles";
}

}  // namespace
