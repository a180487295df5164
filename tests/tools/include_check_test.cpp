// The build's include check of the game's subsystems: an include of a subsystem the folder does not build on
// fails it with the file and line named; its own, the platform's and what it builds on pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct CheckRun {
  int status = 0;
  std::string output;
};

CheckRun Check(const fs::path& dir, const std::string& allowed) {
  const std::string command =
      std::string(VELVETINE_CMAKE) + " -DSUBSYSTEM=state -DDIR=" + dir.string() + " \"-DALLOWED=" + allowed +
      "\" \"-DKNOWN=state;wardrobe;levels;shop;rewards;ads\" -DSTAMP=" + (dir / "stamp").string() +
      " -P " VELVETINE_SOURCE_DIR "/cmake/check_includes.cmake 2>&1";
  CheckRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot run cmake"};
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  run.status = pclose(pipe);
  return run;
}

TEST(IncludeCheckTest, AnIncludeOfALaterSubsystemFailsAndTheRestPasses) {
  // A folder of this run's own: test runs of other checkouts on the machine must not share it.
  const TempDir root("velvetine-include-check");
  ASSERT_FALSE(root.Path().empty());
  const fs::path dir = fs::path(root.Path()) / "state";
  fs::create_directories(dir);
  std::ofstream(dir / "wallet.h")
      << "#pragma once\n#include <vector>\n#include \"platform/engine/component.h\"\n"
         "#include \"state/stored_keys.h\"\n";
  CheckRun clean = Check(dir, "state");
  EXPECT_EQ(clean.status, 0) << clean.output;
  EXPECT_TRUE(fs::exists(dir / "stamp"));

  std::ofstream(dir / "price.cpp") << "#include \"state/wallet.h\"\n  #include \"shop/item_shop.h\"\n";
  CheckRun bad = Check(dir, "state");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.output.find("state/price.cpp: #include \"shop/item_shop.h\""), std::string::npos)
      << bad.output;
  EXPECT_EQ(Check(dir, "state;wardrobe;levels;shop").status, 0) << "allowed once shop is built on";
}

}  // namespace
