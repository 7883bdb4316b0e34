#include "game/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct TrimCase {
  const char* name;
  std::string message;
  std::string expected;
};

const std::string k99(99, 'a');
const std::string k150(150, 'x');

class TrimErrorMessage : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimErrorMessage, KeepsTheFileNameOnwardsAndAtMostOneHundredBytes) {
  const TrimCase& c = GetParam();
  const std::string trimmed = trimErrorMessage(c.message);
  EXPECT_EQ(trimmed, c.expected);
  EXPECT_LE(trimmed.size(), kErrorMessageMaxBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimErrorMessage,
    ::testing::Values(
        TrimCase{"WindowsPath", "C:\\dev\\Scenes\\GameScene.cpp:42: attempt to index a nil value",
                 "GameScene.cpp:42: attempt to index a nil value"},
        TrimCase{"ScriptFile", "D:\\work\\quarry\\Scenes\\MenuScene.lua:7: bad argument",
                 "MenuScene.lua:7: bad argument"},
        TrimCase{"NoBackslash", "Scenes/GameScene.cpp:42: attempt to index a nil value",
                 "Scenes/GameScene.cpp:42: attempt to index a nil value"},
        // A backslash that no file name follows is part of the message.
        TrimCase{"BackslashWithoutFileName", "GameScene.cpp:3: bad escape \\q in text",
                 "GameScene.cpp:3: bad escape \\q in text"},
        TrimCase{"BackslashNoFileAtAll", "cannot open C:\\temp\\out", "cannot open C:\\temp\\out"},
        // The name need not follow the backslash at once.
        TrimCase{"NameLaterAfterBackslash", "C:\\dev\\scripts\\main game.lua:3: boom", "main game.lua:3: boom"},
        TrimCase{"OneHundredFiftyBytes", k150, std::string(100, 'x')},
        TrimCase{"ExactlyOneHundredBytes", std::string(100, 'y'), std::string(100, 'y')},
        TrimCase{"PathThenCut", "C:\\a\\b\\Dock.cpp:1: " + k150, ("Dock.cpp:1: " + k150).substr(0, 100)},
        // "é" takes bytes 100 and 101: it goes whole.
        TrimCase{"TwoByteCharacterAtTheCut", k99 + "\xC3\xA9" + "tail", k99},
        // "の" takes bytes 99 to 101.
        TrimCase{"ThreeByteCharacterAtTheCut", std::string(98, 'a') + "\xE3\x81\xAE" + "tail", std::string(98, 'a')},
        // A character that ends exactly at byte 100 stays.
        TrimCase{"CharacterEndingAtTheCut", std::string(98, 'a') + "\xC3\xA9" + "tail",
                 std::string(98, 'a') + "\xC3\xA9"},
        TrimCase{"UpperCaseExtension", "C:\\DEV\\SCENES\\DOCK.CPP:5: boom", "DOCK.CPP:5: boom"},
        // A dotted word that is not a source file does not count as one.
        TrimCase{"NotASourceFile", "C:\\dev\\data.json: bad value 1.5", "C:\\dev\\data.json: bad value 1.5"},
        // A megabyte-long message is scanned once and cut like any other.
        TrimCase{"HugeMessage", "C:\\x\\" + std::string(1 << 20, 'n') + ".cpp:1", std::string(100, 'n')},
        TrimCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<TrimCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game
