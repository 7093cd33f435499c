#include "hotkeys/hotkey_text.h"

#include <gtest/gtest.h>

#include <map>

#include "fakes.h"

namespace tavik {
namespace {

TEST(HotkeyText, MaskAndKeyCode) {
  const struct {
    const char* text;
    unsigned mask;
    unsigned code;
  } cases[] = {
      {"Ctrl+F1", 1, 112},
      {"Shift+Ctrl+Alt+Z", 7, 90},
      {"Ctrl+Alt+Home", 5, 36},
      {"Shift+Alt+9", 6, 57},
      {"Ctrl+F12", 1, 123},
      {"Ctrl+Alt+Win+K", 13, 'K'},
      {"Win+E", 8, 'E'},
      {"Alt+Ctrl+X", 5, 'X'},  // written by hand: the order of the modifiers does not matter
      // Every key names its own code: Delete, the keypad's Del, Pause and Num Lock apart.
      {"Ctrl+Del", 1, 0x2E},
      {"Ctrl+Num Del", 1, 0x6E},
      {"Ctrl+Pause", 1, 0x13},
      {"Ctrl+Num Lock", 1, 0x90},
      {"Ctrl+Ins", 1, 45},
      {"Ctrl+-", 1, 189},
      {"Ctrl+=", 1, 187},
      {"Ctrl+PgUp", 1, 0x21},
      {"Ctrl+PgDn", 1, 0x22},
      {"Ctrl+Space", 1, 0x20},
      {"Ctrl+BkSp", 1, 0x08},
      {"Ctrl+F13", 1, 0x7C},
      {"Ctrl+Num 1", 1, 0x61},
      {"Ctrl+1", 1, '1'},
      {"Ctrl+Num +", 1, 0x6B},  // a "+" of the key's own name
      {"Shift+Ctrl+Num -", 3, 0x6D},
      {"Ctrl+F01", 1, 0},
      {"ctrl+f1", 0, 0},  // both are case-sensitive
      {"F5", 0, 116},
      {"Ctrl+", 1, 0},
      {"Ctrl++", 1, 0},
      {"", 0, 0},
      {"Ctrl+Alt", 5, 0},         // the key part "Alt" is no key
      {"Ctrl+Layout Key", 1, 0},  // a name that only the keyboard layout gives is never registered
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModifierMask(c.text), c.mask) << c.text;
    EXPECT_EQ(KeyCodeOfText(c.text), c.code) << c.text;
  }
  EXPECT_EQ(ModifierPart("Shift+Ctrl+F1"), "Shift+Ctrl");
  EXPECT_EQ(ModifierPart("Ctrl+Num +"), "Ctrl");
  EXPECT_EQ(KeyPart("Ctrl+Num +"), "Num +");
  EXPECT_EQ(ModifierPart("F1"), "");
  EXPECT_EQ(ModifierPart("Ctrl++"), "Ctrl+");
  EXPECT_EQ(KeyPart("Ctrl++"), "");
}

TEST(HotkeyText, FormatAndParse) {
  testing::FakeKeyNames layout;
  const struct {
    KeyCombination combination;
    const char* text;
  } cases[] = {
      {{0x70, kMaskCtrl}, "Ctrl+F1"},
      {{'Z', kMaskCtrl | kMaskShift | kMaskAlt}, "Shift+Ctrl+Alt+Z"},
      {{'K', kMaskCtrl | kMaskAlt | kMaskWin}, "Ctrl+Alt+Win+K"},
      {{'E', kMaskWin}, "Win+E"},
      {{0x22, kMaskShift | kMaskWin}, "Shift+Win+PgDn"},
      {{0x2E, kMaskCtrl}, "Ctrl+Del"},
      {{0x6E, kMaskCtrl}, "Ctrl+Num Del"},
      {{0x13, kMaskCtrl}, "Ctrl+Pause"},
      {{0xBD, kMaskCtrl}, "Ctrl+-"},  // whatever the layout calls the minus key
      {{0xBB, kMaskAlt}, "Alt+="},
      {{0xBA, kMaskCtrl}, "Ctrl+;"},
      {{0x87, kMaskShift}, "Shift+F24"},
      {{0x61, kMaskCtrl}, "Ctrl+Num 1"},  // the keypad digit is not the main-row digit
      {{0x6B, kMaskCtrl}, "Ctrl+Num +"},
      {{0xE8, kMaskCtrl}, "Ctrl+Layout Key"},
      {{0, kMaskCtrl}, ""},
      {{0xC1, kMaskCtrl}, ""},  // the layout's name is that of a key: the code has none
      {{0xFF, kMaskCtrl}, ""},  // a code without a name
      {{0x11, kMaskCtrl}, ""},  // a modifier key is no key of a hotkey
      {{0xA0, kMaskCtrl}, ""},  // not even when the layout names it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatHotKeyText(c.combination, layout), c.text) << c.combination.key;
    if (*c.text != '\0') {
      EXPECT_EQ(ParseHotKeyText(c.text, layout), c.combination) << c.text;
    }
  }
  // Parsing ignores letter case, takes the modifiers in any order and "^" for Ctrl.
  EXPECT_EQ(ParseHotKeyText("ctrl+f1", layout), (KeyCombination{0x70, kMaskCtrl}));
  EXPECT_EQ(ParseHotKeyText("^alt+shift+home", layout),
            (KeyCombination{0x24, kMaskCtrl | kMaskAlt | kMaskShift}));
  EXPECT_EQ(ParseHotKeyText("win+ALT+Ctrl+x", layout),
            (KeyCombination{'X', kMaskCtrl | kMaskAlt | kMaskWin}));
  EXPECT_EQ(ParseHotKeyText("Ctrl+1", layout), (KeyCombination{'1', kMaskCtrl}));
  EXPECT_EQ(ParseHotKeyText("Ctrl+", layout), KeyCombination{});
  EXPECT_EQ(ParseHotKeyText("Ctrl+Nothing", layout), KeyCombination{});
  EXPECT_EQ(ParseHotKeyText("", layout), KeyCombination{});
}

// Every key code that has a name goes through its text and back, to itself: the name belongs to
// no other code, and registration takes the same code from the text. Codes without a name are
// no keys (the modifier keys, reserved and unassigned codes).
TEST(HotkeyText, EveryKeyCodeGoesThroughItsTextAndBack) {
  testing::FakeKeyNames layout;
  std::map<std::string, unsigned> codes_of_names;
  for (unsigned code = 8; code <= 254; ++code) {
    const std::string name = KeyName(code, layout);
    if (name.empty()) continue;
    const auto [other, unique] = codes_of_names.emplace(name, code);
    EXPECT_TRUE(unique) << name << " names " << other->second << " and " << code;
    for (unsigned mask : {kMaskCtrl, kMaskShift | kMaskAlt, kMaskCtrl | kMaskAlt | kMaskWin}) {
      const std::string text = FormatHotKeyText({code, mask}, layout);
      ASSERT_EQ(text, ModifierPrefix(mask) + name);
      EXPECT_EQ(ParseHotKeyText(text, layout), (KeyCombination{code, mask})) << text;
      EXPECT_EQ(ModifierMask(text), mask) << text;
      EXPECT_EQ(KeyPart(text), name) << text;
      EXPECT_EQ(KeyCodeOfText(text), code == 0xE8 ? 0u : code) << text;
    }
  }
  for (unsigned code :
       {0x08u, 0x0Du, 0x1Bu, 0x2Eu, 0x60u, 0x6Eu, 0x90u, 0xA6u, 0xB3u, 0xDEu, 0xE2u, 0xFEu}) {
    EXPECT_FALSE(KeyName(code, layout).empty()) << code;
  }
  for (unsigned code : {0x10u, 0x11u, 0x12u, 0x5Bu, 0x5Cu, 0xA0u, 0xA5u, 0x0Au, 0xE5u}) {
    EXPECT_EQ(KeyName(code, layout), "") << code;
  }
}

}  // namespace
}  // namespace tavik
