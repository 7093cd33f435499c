// Texts that GBK (code page 936) can and can't hold. The unit tests' codec and the program's
// real one must agree on every row: a text that does not come back unchanged is refused, never
// replaced by a look-alike.
#pragma once

namespace tavik::testing {

struct CodecCase {
  const char* text;
  bool gbk;
};

inline constexpr CodecCase kCodecCases[] = {
    {"Ctrl+N 记事本", true}, {"C:\\照片\\é ü", true},  // the pinyin letters are part of GBK
    {"€ ① Ω", true},         {"Château", false},       // â has only a look-alike, "a"
    {"µTorrent", false},                               // µ has only a look-alike, "μ"
    {"Straße", false},       {"• ™", false},          {"笑脸 😀", false},
};

}  // namespace tavik::testing
