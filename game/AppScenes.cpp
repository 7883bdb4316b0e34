// Every screen of the game, registered by name with the engine's scene manager. Each factory
// makes a fresh scene, with the few services it uses, whenever the scene has been removed.
#include "game/App.h"
#include "game/Scenes/Errors/ErrorScene.h"
#include "game/Scenes/Game/GameScene.h"
#include "game/Scenes/Menu/MenuScene.h"
#include "game/Scenes/MoreGames/MoreGamesScene.h"
#include "game/Scenes/Settings/settingScene.h"

namespace game {

// Gives the scene manager one factory for each screen name. A factory captures only the App's
// pointer and reads the App's members when it runs, so the services must be in place by the time a
// scene is made, not when this method is called. The App must therefore outlive any use of the
// factories. goToStartScene() checks its name against the scenes registered here and falls back to
// kMenuScene, so registration has to come before it.
void App::registerScenes() {
  engine::SceneManager& scenes = engine.scenes();
  // The starred members are dereferenced each time the factory runs: translation, gui,
  // bitmapFonts, parentLock and toasts must all be filled before the menu opens.
  scenes.registerScene(kMenuScene, [this] {
    return std::make_unique<MenuScene>(MenuScene::Services{.engine = engine,
                                                           .state = state,
                                                           .catalogue = catalogue,
                                                           .translation = *translation,
                                                           .gui = *gui,
                                                           .bitmapFonts = *bitmapFonts,
                                                           .promo = promo,
                                                           .parentLock = *parentLock,
                                                           .toasts = *toasts});
  });
  scenes.registerScene(kMoreGamesScene, [this] {
    return std::make_unique<MoreGamesScene>(MoreGamesScene::Services{.engine = engine,
                                                                     .state = state,
                                                                     .translation = *translation,
                                                                     .gui = *gui,
                                                                     .promo = promo,
                                                                     .promoAnalytics = promoAnalytics,
                                                                     .parentLock = *parentLock});
  });
  scenes.registerScene(kSettingScene, [this] {
    return std::make_unique<settingScene>(settingScene::Services{
        .engine = engine, .state = state, .translation = *translation, .gui = *gui, .userData = userData});
  });
  // Analytics goes in as a plain pointer that may be null, while the App keeps ownership. The
  // autoplay flag and the short side are read when the scene is made, so a value set after
  // registration still counts.
  scenes.registerScene(kGameScene, [this] {
    return std::make_unique<GameScene>(GameScene::Services{.engine = engine,
                                                           .state = state,
                                                           .catalogue = catalogue,
                                                           .translation = *translation,
                                                           .bitmapFonts = *bitmapFonts,
                                                           .userData = userData,
                                                           .ga = ga.get(),
                                                           .autoplay = flags.autoplay,
                                                           .viewableShortSide = viewableShortSide_});
  });
  // Needs the engine alone, so this scene can be made even when the strings or the other services
  // were never set up.
  scenes.registerScene(kErrorScene, [this] { return std::make_unique<ErrorScene>(engine); });
}

}  // namespace game
