// release_check EXE VERSION [SHOT.bmp]: checks a TavikHotkey.exe unpacked from a release archive,
// in the folder a user unpacked it to, as a user starts it there:
//  - its version resource and its manifest carry VERSION (the archive's, "1.2.3") as "1.2.3.0";
//  - started in its folder, it shows its main window, makes its data folder beside itself and
//    writes the autorun value as its quoted path followed by " /load" (under HKEY_CURRENT_USER,
//    or where that holds none, under HKEY_LOCAL_MACHINE);
//  - its options page names that data folder;
//  - ended with "关闭", it ends orderly and saves its lists into that data folder.
// The main window's picture goes to SHOT.bmp when given, the options page's to SHOT-options.bmp
// (the help's picture of the page, with a user's path in it). Prints what failed; exit code 0 when
// everything held. scripts/test.sh runs it on each archive; the build of the program's bitness.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "control_ids.h"
#include "driver.h"

namespace {

using namespace e2e;

constexpr char kTitle[] = "Tavik快键工具箱";
constexpr char kRunKey[] = "software\\microsoft\\windows\\currentversion\\run";
constexpr char kValueName[] = "TavikHotkey";

int failures = 0;

void Check(bool held, const std::string& what) {
  if (held) return;
  std::fprintf(stderr, "release_check: %s\n", what.c_str());
  ++failures;
}

std::string Quoted(const std::optional<std::string>& text) {
  return text ? "\"" + *text + "\"" : "none";
}

// The version resource's file and product versions, as "a.b.c.d" each.
std::vector<std::string> ResourceVersions(const std::wstring& exe) {
  DWORD ignored = 0;
  std::vector<BYTE> data(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  VS_FIXEDFILEINFO* info = nullptr;
  UINT size = 0;
  if (data.empty() ||
      !GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
      !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &size) ||
      size < sizeof *info) {
    return {};
  }
  const auto text = [](DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
  };
  return {text(info->dwFileVersionMS, info->dwFileVersionLS),
          text(info->dwProductVersionMS, info->dwProductVersionLS)};
}

// The text of the program's manifest (resource 1 of type RT_MANIFEST).
std::string Manifest(const std::wstring& exe) {
  const HMODULE module = LoadLibraryExW(exe.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  std::string text;
  if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    if (const HGLOBAL loaded = LoadResource(module, found)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return text;
}

void DeleteAutorunValues() {
  RegDeleteValueIfAny(HKEY_CURRENT_USER, kRunKey, kValueName);
  RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, kValueName);
}

void CheckStart(const std::string& exe, const std::string& shot) {
  const std::string folder = exe.substr(0, exe.rfind('\\'));
  const std::string data = folder + "\\data";
  Check(!FileExists(data), "a data folder lies in " + folder + " before the start");
  DeleteAutorunValues();
  // What a copy that was killed leaves: its atoms would make this start say "程序已经运行".
  DeleteProgramAtoms();

  Program program(exe, {}, folder);
  const HWND main = program.WaitMainWindow(kTitle, 20000);
  Check(main != nullptr && WaitUntil([&] { return Visible(main); }),
        "started from " + folder + ", it shows no main window");
  if (main == nullptr) return;
  Check(OpenMessageBoxes(program.Pid()).empty(), "the start shows a message box");
  const auto save_shot = [&](const std::string& file) {
    if (shot.empty()) return;
    SetForegroundWindow(main);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    Check(SaveWindowBmp(main, Widen(file)), "cannot save " + file);
  };
  save_shot(shot);
  Check(FileExists(data), "it made no data folder beside itself: " + data);

  // The options page, made when it is first shown, names the folder.
  const HWND tab = FindControl(main, IDC_PAGECONTROL);
  const HWND link =
      tab != nullptr && ClickTab(tab, 4) ? FindControl(main, IDC_DATAFOLDERLABEL) : nullptr;
  Check(link != nullptr && Text(link) == data,
        "the options page names the data folder " + (link ? Quoted(Text(link)) : "nowhere") +
            ", not " + Quoted(data));
  if (shot.size() > 4) save_shot(shot.substr(0, shot.size() - 4) + "-options.bmp");

  const std::string command = "\"" + exe + "\" /load";
  const std::optional<std::string> user = RegReadString(HKEY_CURRENT_USER, kRunKey, kValueName);
  const std::optional<std::string> machine = RegReadString(HKEY_LOCAL_MACHINE, kRunKey, kValueName);
  const std::optional<std::string>& value = user ? user : machine;
  Check(value == command, "the autorun value (" + std::string(user ? "HKCU" : "HKLM") + ") is " +
                              Quoted(value) + ", not " + Quoted(command));

  // "关闭" is on the page "隐藏键设置", made when it is first shown.
  const HWND close = tab != nullptr && ClickTab(tab, 2) ? FindControl(main, IDC_BITBTN1) : nullptr;
  Check(close != nullptr, "no \"关闭\" button to press");
  if (close != nullptr) Click(close);
  Check(program.WaitExit(10000) == std::optional<DWORD>(0), "it did not end orderly at \"关闭\"");
  Check(FileExists(data + "\\HotKey.txt"), "it saved no lists into " + data);
  DeleteAutorunValues();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: release_check EXE VERSION [SHOT.bmp]\n", stderr);
    return 2;
  }
  const std::string exe = Narrow(argv[1]);
  const std::string version = Narrow(argv[2]) + ".0";
  try {
    const std::vector<std::string> versions = ResourceVersions(argv[1]);
    Check(versions == std::vector<std::string>{version, version},
          "the version resource does not say " + version);
    Check(Manifest(argv[1]).find("version=\"" + version + "\"") != std::string::npos,
          "the manifest does not say version=\"" + version + "\"");
    CheckStart(exe, argc == 4 ? Narrow(argv[3]) : "");
  } catch (const Error& error) {
    Check(false, error.what());
  }
  if (failures == 0) {
    std::printf("release_check: %s %s starts, makes its data folder there and quotes its path\n",
                exe.c_str(), version.c_str());
  }
  return failures == 0 ? 0 : 1;
}
