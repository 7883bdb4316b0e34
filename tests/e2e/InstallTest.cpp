// The game as a parent installs it. `make install` into a scratch root under a tight umask:
// the freedesktop tree with its modes, the desktop entry and the AppStream file as their
// validators see them, the icons at their sizes; the installed program, given no
// --resources, finds its own tree, digs a level and saves it under the XDG folders it is
// given; `make uninstall` leaves no file behind. Then the Debian package (lintian finds no
// error), unpacked with dpkg-deb and run the same way. Nothing is installed into this machine.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/io/Json.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kInstallSource = QT_SOURCE_DIR;
const fs::path kInstallBuild = QT_BINARY_DIR;
constexpr const char* kInstallAppId = "com.velmora.quarrytale";
constexpr int kInstallIconSizes[] = {48, 64, 128, 256, 512};

// Only a build that draws the resource tree has the install rules (the sanitizer build does not).
bool installRulesBuilt() { return fs::exists(kInstallBuild / "desktop" / "control.in"); }

testsupport::ProgramRun installShell(const std::string& command, const fs::path& workDir) {
  return testsupport::runBinary("/bin/sh", {"-c", command}, workDir);
}

std::string installQuoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> installPngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  auto be32 = [&](int at) { return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | head[at + 3]; };
  return {be32(16), be32(20)};
}

// Every file and folder under `root` whose mode is not 0644 (folders and `program`: 0755).
std::vector<std::string> installWrongModes(const fs::path& root, const fs::path& program) {
  std::vector<std::string> wrong;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto mode = entry.symlink_status().permissions() & fs::perms::mask;
    const bool executable = entry.is_directory() || entry.path() == program;
    const auto wanted = executable ? fs::perms(0755) : fs::perms(0644);
    if (mode != wanted) {
      std::ostringstream s;
      s << std::oct << unsigned(mode) << " " << entry.path().string();
      wrong.push_back(s.str());
    }
  }
  return wrong;
}

size_t installFileCount(const fs::path& root) {
  size_t n = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) n += entry.is_regular_file() ? 1 : 0;
  return n;
}

// Runs the program as a parent's desktop would (no --resources, only the XDG folders): it must
// read `resources`, dig a whole level on its own and save it under the XDG data folder.
void installedGameDigsAndSaves(const fs::path& program, const fs::path& resources, const testsupport::TempDir& tmp) {
  const fs::path data = tmp / "xdg-data", caches = tmp / "xdg-cache";
  const auto run = testsupport::runHeadless(
      program, {"--autoplay", "--start-scene", "GameScene", "--seed", "3"}, "wait 60000\ndump installed.json\nquit\n",
      tmp.path(), {"XDG_DATA_HOME=" + data.string(), "XDG_CACHE_HOME=" + caches.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  ASSERT_EQ(run.dumps.size(), 1u) << run.out << run.err;
  const json& folders = run.dumps[0]["folders"];
  EXPECT_EQ(fs::path(folders.value("resources", "")), fs::canonical(resources));
  EXPECT_EQ(fs::path(folders.value("documents", "")), data / "quarrytale");
  EXPECT_EQ(fs::path(folders.value("caches", "")), caches / "quarrytale");
  EXPECT_EQ(run.out.find("Image not found"), std::string::npos) << run.out;
  const json saved = engine::io::readJsonFile(data / "quarrytale" / "data.json").value_or(json());
  const json trophies = saved.value("dinoTrophies", json::object());
  int dinosaurs = 0;
  for (const auto& [name, count] : trophies.items()) dinosaurs += count.is_number() ? count.get<int>() : 0;
  EXPECT_GE(dinosaurs, 1) << saved.dump();
}

class Install : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    if (!installRulesBuilt()) GTEST_SKIP() << "this build has no install rules";
  }
};

TEST_F(Install, FreedesktopTreeWithItsModesRunsFromWhereItLiesAndUninstallsWhole) {
  const fs::path root = tmp / "root", prefix = root / "usr/local";
  const auto installed = installShell("umask 077; exec " + installQuoted(kInstallSource / "scripts/install.sh") +
                                          " install " + installQuoted(kInstallBuild) + " /usr/local " + installQuoted(root),
                                      tmp.path());
  ASSERT_EQ(installed.exitStatus, 0) << installed.out << installed.err;

  const fs::path program = prefix / "bin/quarrytale";
  const fs::path desktop = prefix / "share/applications" / (std::string(kInstallAppId) + ".desktop");
  const fs::path metainfo = prefix / "share/metainfo" / (std::string(kInstallAppId) + ".metainfo.xml");
  const fs::path scalable = prefix / "share/icons/hicolor/scalable/apps" / (std::string(kInstallAppId) + ".svg");
  for (const fs::path& file : {program, desktop, metainfo, scalable, prefix / "share/man/man6/quarrytale.6.gz",
                               prefix / "share/doc/quarrytale/copyright", prefix / "share/doc/quarrytale/changelog.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  for (int size : kInstallIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const auto icon = prefix / "share/icons/hicolor" / folder / "apps" / (std::string(kInstallAppId) + ".png");
    EXPECT_EQ(installPngSize(icon), std::make_pair(size, size)) << icon;
  }
  EXPECT_EQ(installFileCount(prefix / "share/quarrytale"), installFileCount(kInstallBuild / "resources"));
  EXPECT_EQ(installWrongModes(root, program), std::vector<std::string>{});

  // The copyright notice carries every font's licence that the resource tree does.
  std::ifstream copyrightFile(prefix / "share/doc/quarrytale/copyright");
  const std::string copyright((std::istreambuf_iterator<char>(copyrightFile)), std::istreambuf_iterator<char>());
  for (const auto& entry : fs::directory_iterator(kInstallBuild / "resources/Resource/Fonts")) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".LICENSE.txt")) continue;
    EXPECT_NE(copyright.find("---- " + name.substr(0, name.size() - 12) + " ----"), std::string::npos) << name;
  }

  const auto desktopCheck = testsupport::runBinary("/usr/bin/desktop-file-validate", {desktop.string()}, tmp.path());
  EXPECT_EQ(desktopCheck.exitStatus, 0) << desktopCheck.out << desktopCheck.err;
  EXPECT_EQ(desktopCheck.out + desktopCheck.err, "");
  const auto appstream = testsupport::runBinary("/usr/bin/appstreamcli", {"validate", "--no-net", metainfo.string()}, tmp.path());
  EXPECT_EQ(appstream.exitStatus, 0) << appstream.out << appstream.err;

  installedGameDigsAndSaves(program, prefix / "share/quarrytale", tmp);

  const auto removed = installShell(installQuoted(kInstallSource / "scripts/install.sh") + " uninstall " +
                                        installQuoted(kInstallBuild) + " /usr/local " + installQuoted(root),
                                    tmp.path());
  ASSERT_EQ(removed.exitStatus, 0) << removed.out << removed.err;
  EXPECT_EQ(installFileCount(root), 0u);
  EXPECT_FALSE(fs::exists(prefix / "share/quarrytale"));
  EXPECT_FALSE(fs::exists(prefix / "share/doc/quarrytale"));
}

TEST_F(Install, DebianPackageUnpackedRunsFromWhereItLies) {
  const auto made = installShell(installQuoted(kInstallSource / "scripts/make-deb.sh") + " " +
                                     installQuoted(kInstallBuild) + " " + installQuoted(tmp / "deb"),
                                 tmp.path());
  ASSERT_EQ(made.exitStatus, 0) << made.out << made.err;
  std::string deb = made.out.substr(0, made.out.find_last_not_of('\n') + 1);
  deb = deb.substr(deb.find_last_of('\n') + 1);
  ASSERT_TRUE(fs::is_regular_file(deb)) << made.out;
  EXPECT_EQ(fs::path(deb).filename().string().rfind("quarrytale_", 0), 0u) << deb;
  EXPECT_EQ(made.out.find("E: "), std::string::npos) << made.out;

  const auto fields = testsupport::runBinary("/usr/bin/dpkg-deb", {"-f", deb, "Depends", "Section"}, tmp.path());
  EXPECT_NE(fields.out.find("libsdl2-2.0-0"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("libcurl4"), std::string::npos) << fields.out;
  const auto listing = testsupport::runBinary("/usr/bin/dpkg-deb", {"-c", deb}, tmp.path());
  std::istringstream lines(listing.out);
  size_t entries = 0;
  for (std::string line; std::getline(lines, line); ++entries) EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
  EXPECT_GT(entries, 200u);

  const fs::path unpacked = tmp / "unpacked";
  const auto extracted = testsupport::runBinary("/usr/bin/dpkg-deb", {"-x", deb, unpacked.string()}, tmp.path());
  ASSERT_EQ(extracted.exitStatus, 0) << extracted.err;
  EXPECT_EQ(installWrongModes(unpacked / "usr", unpacked / "usr/games/quarrytale"), std::vector<std::string>{});
  installedGameDigsAndSaves(unpacked / "usr/games/quarrytale", unpacked / "usr/share/quarrytale", tmp);
}

}  // namespace
