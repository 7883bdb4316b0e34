#pragma once
// The build's menu settings laid into GlobalState when the menu is first loaded: the
// App Store id and the Samsung link prefix, left unset while the build has none.
namespace game {

struct GlobalState;

void applyMenuSettings(GlobalState& state);

}  // namespace game
