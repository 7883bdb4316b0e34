#pragma once
// The game's content catalogue: every asset path, the dig-box layout, the dinosaurs
// and their pieces, the numbering of the collectible items, the collection panels,
// the fixed hints and the title parameters. Built once at start-up, which alone changes it
// (setPositions, setTextParams); the screens read it through a const reference.
//
// Lists are numbered from 1 in the game's terms: entry n is element n - 1.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/MenuText.h"
#include "game/Configs/StringDictionary.h"

namespace game {

struct GlobalState;

inline constexpr double kBoneShowScale = 0.6;  // assembled skeleton and dinosaur animation
inline constexpr double kDropShowScale = 0.3;  // recorded on item icons
inline constexpr double kItemShowTime = 800;   // ms, a find's flight to the screen centre
inline constexpr double kItemShowDelay = 1000; // ms, a find held at the centre
inline constexpr double kAnimDuration = 4000;  // ms, the dinosaur animates before it shrinks

// Adult dinosaurs, numbered from 1.
inline constexpr int kPteroIndex = 1;
inline constexpr int kStegoIndex = 2;
inline constexpr int kTRexIndex = 3;

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
};

// A bone or a piece of egg shell: its offset from the animation frame's top-left
// corner and its size, already at show scale.
struct Piece {
  std::string image;
  double x = 0, y = 0, width = 0, height = 0;
};

// The four pieces that hide one kind of dinosaur; shared by every colour of it.
using PieceList = std::vector<Piece>;

// How a living dinosaur moves on top of its two frames.
enum class DinoMotion {
  BreatheAndStamp,  // the big ones, on their feet
  HoverAndFlap,     // the flyer
  BounceInShell,    // the babies, still in their eggs
};

struct AdultDino {
  std::vector<std::string> anim;  // strip paths, one per colour
  std::shared_ptr<const PieceList> bones;
  std::string sound;
  DinoMotion motion = DinoMotion::BreatheAndStamp;
};

struct BabyDino {
  std::string anim;
  std::string sound;
};

// One of the 24 collectible dinosaurs.
struct DinoInfo {
  std::string anim;
  std::shared_ptr<const PieceList> bones;
  std::string sound;
  DinoMotion motion = DinoMotion::BreatheAndStamp;
};

class GameConfig {
public:
  // `deviceLocale` is the platform's locale identifier (en_US); the content size
  // places the title.
  GameConfig(std::string deviceLocale, double contentWidth, double contentHeight);

  // ---- switches ----
  bool showSettingsButton = false;  // start-up copies a false into GlobalState
  std::string googleAnalyticsID;    // start-up starts analytics only when set
  std::optional<int> gameMode;      // this game defines none
  std::string sceneToGoToOnPlayButton = "GameScene";
  bool showLoadingText = true;

  // ---- folders ----
  std::string soundsFolder = "Resource/Sounds/";
  std::string imagesFolder = "Resource/Images/";
  std::string graphicsFolder = "Resource/gfx/";

  // ---- levels and sounds ----
  std::vector<std::string> levels;  // background paths; position = background number
  static constexpr int levels_max = 6;
  std::vector<Rect> digBoxes;       // top-left corners in a 1024 x 640 frame until setPositions
  static constexpr int digBoxes_max = 6;
  std::vector<std::string> music;
  static constexpr int music_max = 2;
  std::vector<std::string> digSnds;
  static constexpr int digSnds_max = 3;
  // A stroke plays one of its dig sound's renderings, each as long as the sound itself (whose
  // length paces the strokes): the sound, then NAME_2.mp3 .. NAME_6.mp3 beside it.
  std::vector<std::vector<std::string>> digRenderings;  // one list per dig sound, in digSnds order
  static constexpr int digRenderings_max = 6;

  // ---- dinosaurs ----
  std::vector<AdultDino> dinos;
  static constexpr int dinos_max = 3;
  std::vector<BabyDino> babyDinos;
  static constexpr int babyDinos_max = 11;
  std::vector<std::shared_ptr<const PieceList>> eggs;
  static constexpr int eggs_max = 2;
  std::vector<DinoInfo> dinoInfo;  // 24 entries; entry n is icon n of the dinosaur collection

  // Thumbnail of a strip, shown by the dinosaur collection.
  std::string thumbnailPath(const std::string& stripPath) const;
  // The strip's file name without its folder: the dinosaur collection's icon name.
  static std::string iconName(const std::string& stripPath);

  // ---- items ----
  static constexpr int drops_first = 0;
  static constexpr int drops_max = 94;
  static constexpr std::array<int, 5> drops_missing{11, 13, 15, 22, 77};
  std::string drops_image_format = "Resource/gfx/drops/drop_512x512_%d.png";

  bool dropIsValid(int n) const;
  // The drop image number of drop slot s (1 to 90); nothing for any other s.
  std::optional<int> dropIndex(int s) const;
  std::string dropImagePath(int imageNumber) const;

  // ---- collection panels ----
  static constexpr int MaxDinoIcon = 24;
  static constexpr int DinoIconSize = 64;
  static constexpr int DinoRows = 4;
  static constexpr int DinoCols = 6;
  static constexpr int MaxDropIcon = 90;
  static constexpr int DropIconSize = 32;
  static constexpr int DropRows = 8;
  static constexpr int DropCols = 13;

  // ---- texts ----
  // The hint of `key` ("loading", "exit") in the device's language, else in English.
  std::string getString(const std::string& key) const;

  MenuText menuText;

  // Writes the catalogue's switches into GlobalState: the play button's scene, the
  // loading text and, when the catalogue turns it off, the settings button.
  void applySwitches(GlobalState& state) const;

  // Converts the dig boxes to content coordinates of the viewable area, whose top-left
  // corner is (viewableLeft, viewableTop) (not 0 where fill mode cuts the content off);
  // only the first call has an effect.
  void setPositions(double viewableWidth, double viewableHeight, double viewableLeft = 0, double viewableTop = 0);
  // Places the title from the current content size: a sixth of the height down from `top`
  // (the top of the visible rows, not 0 where fill mode cuts the content off).
  void setTextParams(double contentWidth, double contentHeight, double top = 0);
  // The title's parameters placed so, the catalogue left as it is: the menu places its title
  // from the window it is built in.
  MenuTextParams textParamsAt(double contentWidth, double contentHeight, double top = 0) const;
  // Start-up's hook into the catalogue.
  void customFunctionsInMain(double viewableWidth, double viewableHeight, double viewableLeft = 0,
                             double viewableTop = 0);

private:
  std::string deviceLocale_;
  std::vector<int> dropIndex_;
  StringDictionary strings_;
  bool positionsSet_ = false;
};

}  // namespace game
