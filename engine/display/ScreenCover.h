#pragma once
// Placing things over the whole window (spare strips included), as backgrounds and the
// dark layers under panels and modal windows are: call again after every resize.
#include "engine/display/ContentArea.h"
#include "engine/display/DisplayObject.h"

namespace engine {

class Image;

// A rectangle (anchored top-left) over the whole window, in the coordinates of a parent at
// the content's origin.
void coverScreen(DisplayObject& object, const ContentArea& content);

// The uniform scale that makes `width` x `height` cover `areaWidth` x `areaHeight`.
double coverScale(double width, double height, double areaWidth, double areaHeight);

// A picture of its own shape (the file's), scaled uniformly to cover the whole window and
// centred on it; nothing of the window is left undrawn.
void coverScreenWithPicture(Image& image, const ContentArea& content);

}  // namespace engine
