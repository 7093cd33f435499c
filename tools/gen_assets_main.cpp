// gen_assets OUTDIR: writes every picture the program ships into OUTDIR.
//
// Usage from the source tree: build/native/tools/gen_assets resources/generated

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "assets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "gen_assets");
    return 2;
  }
  try {
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    const auto assets = tavik::assets::MakeAssets();
    for (const auto& [name, bytes] : assets) {
      const fs::path path = dir / name;
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out) {
        std::fprintf(stderr, "gen_assets: cannot write %s\n", path.string().c_str());
        return 1;
      }
      std::printf("wrote %s (%zu bytes)\n", path.string().c_str(), bytes.size());
    }
    // The unit tests reject files the generator does not make; point them out.
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (!assets.contains(name))
        std::printf("note: %s is not a generated asset; remove it\n",
                    entry.path().string().c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
