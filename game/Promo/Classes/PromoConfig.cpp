#include "game/Promo/Classes/PromoConfig.h"

#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"

namespace game {

void applyPromoDefaults(GlobalState& state) {
  state.fadeTime = 300;
  state.promoSize = 90;
  state.promoFont = "KGCorneroftheSky";
  state.titleFontSize = 22;
  state.iconSize = 80;
  state.iconFontSize = 12;
  state.imageDir = "Promo/Bundle/Images/";
  // The loader overwrites these four from the configuration in the same start-up step.
  state.urlBase = nlohmann::json(std::string(settings::kPromoUrlBase));
  state.configName = nlohmann::json("index.php");
  state.iconsFolder = nlohmann::json("images/1/icons/");
  state.backgroundsFolder = nlohmann::json("images/1/backgrounds/");
}

}  // namespace game
