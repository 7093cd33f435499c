#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavik::assets {

// Every picture and sound the program ships, made by code: file name -> exact file bytes.
//
// The output depends on nothing but this code (integer arithmetic only), so the
// files kept in resources/generated must always equal it. After changing a
// drawing, rewrite them with `build/native/tools/gen_assets resources/generated`.
std::map<std::string, std::vector<std::uint8_t>> MakeAssets();

// The desktop clock's digit bitmaps, background and chime (clock_assets.cpp).
void AddClockAssets(std::map<std::string, std::vector<std::uint8_t>>& files);

}  // namespace tavik::assets
