#include "hotkeys/hotkey_text.h"

#include <gtest/gtest.h>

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
      {"Ctrl+Del", 1, 0},  // the Delete key is not supported
      {"Ctrl+Num Del", 1, 46},
      {"Ctrl+Pause", 1, 144},
      {"Ctrl+Ins", 1, 45},
      {"Ctrl+-", 1, 189},
      {"Ctrl+=", 1, 187},
      {"Ctrl+F13", 1, 0},
      {"Ctrl+F01", 1, 0},
      {"Ctrl+PgUp", 1, 0},
      {"ctrl+f1", 0, 0},  // both are case-sensitive
      {"F5", 0, 116},
      {"Ctrl+", 1, 0},
      {"", 0, 0},
      {"Ctrl+Alt", 5, 0},  // the key part "Alt" is no key
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModifierMask(c.text), c.mask) << c.text;
    EXPECT_EQ(KeyCodeOfText(c.text), c.code) << c.text;
  }
  EXPECT_EQ(ModifierPart("Shift+Ctrl+F1"), "Shift+Ctrl");
  EXPECT_EQ(ModifierPart("F1"), "");
  EXPECT_EQ(ModifierPart("Ctrl++"), "Ctrl+");
}

TEST(HotkeyText, FormatAndParse) {
  testing::FakeKeyNames layout;
  const struct {
    KeyCombination combination;
    const char* text;
  } cases[] = {
      {{0x70, kMaskCtrl}, "Ctrl+F1"},
      {{'Z', kMaskCtrl | kMaskShift | kMaskAlt}, "Shift+Ctrl+Alt+Z"},
      {{0x2E, kMaskCtrl}, "Ctrl+Del"},
      {{0x6E, kMaskCtrl}, "Ctrl+Num Del"},
      {{0x13, kMaskCtrl}, "Ctrl+Pause"},
      {{0xBD, kMaskCtrl}, "Ctrl+-"},  // whatever the layout calls the minus key
      {{0xBB, kMaskAlt}, "Alt+="},
      {{0xBA, kMaskCtrl}, "Ctrl+;"},
      {{0x87, kMaskShift}, "Shift+F24"},
      {{0x61, kMaskCtrl}, "Ctrl+1"},  // the keypad digit is named like the main-row digit
      {{0, kMaskCtrl}, ""},
      {{0xFF, kMaskCtrl}, ""},  // a key without a name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatHotKeyText(c.combination, layout), c.text);
  }
  // Parsing gives the lowest code of a name, ignores letter case and takes "^" for Ctrl.
  EXPECT_EQ(ParseHotKeyText("Ctrl+1", layout), (KeyCombination{'1', kMaskCtrl}));
  EXPECT_EQ(ParseHotKeyText("ctrl+f1", layout), (KeyCombination{0x70, kMaskCtrl}));
  EXPECT_EQ(ParseHotKeyText("^alt+shift+home", layout),
            (KeyCombination{0x24, kMaskCtrl | kMaskAlt | kMaskShift}));
  EXPECT_EQ(ParseHotKeyText("Ctrl+Pause", layout), (KeyCombination{0x13, kMaskCtrl}));
  EXPECT_EQ(ParseHotKeyText("Ctrl+Num Del", layout), (KeyCombination{0x6E, kMaskCtrl}));
  EXPECT_EQ(ParseHotKeyText("Ctrl+", layout), KeyCombination{});
  EXPECT_EQ(ParseHotKeyText("Ctrl+Nothing", layout), KeyCombination{});
  EXPECT_EQ(ParseHotKeyText("", layout), KeyCombination{});
  for (const auto& c : cases) {
    if (*c.text == '\0' || c.combination.key == 0x61) continue;
    EXPECT_EQ(ParseHotKeyText(c.text, layout), c.combination) << c.text;
  }
}

}  // namespace
}  // namespace tavik
