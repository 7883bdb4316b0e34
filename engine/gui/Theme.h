#pragma once
// The toolkit's one look: rounded panels in warm colours, white captions, large
// friendly buttons and readable text for small hands and eyes.
#include <string>

#include "engine/display/Color.h"
#include "engine/text/FontRegistry.h"

namespace engine::gui {

struct Theme {
  std::string font = std::string(kDefaultFont);
  double textSize = 16;
  double captionFloor = 11;  // a button's caption shrinks down to this size to stay on one line
  double captionSize = 18;
  double captionHeight = 34;
  double cornerRadius = 12;
  double spacing = 10;        // between widgets of the flow layout
  double shadowOffset = 5;
  Color panel{0.99f, 0.95f, 0.84f, 1};
  Color panelStroke{0.55f, 0.36f, 0.16f, 1};
  Color captionBar{0.93f, 0.55f, 0.18f, 1};
  Color captionText{1, 1, 1, 1};
  Color shadow{0, 0, 0, 0.35f};
  Color text{0.25f, 0.16f, 0.08f, 1};
  Color button{0.20f, 0.62f, 0.80f, 1};
  Color buttonPressed{0.12f, 0.42f, 0.58f, 1};
  Color buttonText{1, 1, 1, 1};
  Color switchOn{0.35f, 0.75f, 0.30f, 1};
  Color switchOff{0.70f, 0.70f, 0.70f, 1};
  Color knob{1, 1, 1, 1};
  Color track{0.78f, 0.70f, 0.58f, 1};
  Color thumb{0.93f, 0.55f, 0.18f, 1};
  Color closeButton{0.85f, 0.25f, 0.20f, 1};
  double buttonWidth = 70, buttonHeight = 40;
  double labelHeight = 26;
  double switchWidth = 70, switchHeight = 34;
  double sliderHeight = 44;
};

}  // namespace engine::gui
