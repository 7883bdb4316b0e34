#pragma once
// Placing things over the whole window (spare strips included), as backgrounds and the
// dark layers under panels and modal windows are: call again after every resize.
#include <memory>
#include <string>

#include "engine/display/ContentArea.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"

namespace engine {

// A rectangle (anchored top-left) over the whole window, in the coordinates of a parent at
// the content's origin.
void coverScreen(DisplayObject& object, const ContentArea& content);

// The uniform scale that makes `width` x `height` cover `areaWidth` x `areaHeight`.
double coverScale(double width, double height, double areaWidth, double areaHeight);

// A picture of its own shape (the file's), scaled uniformly to cover the whole window and
// centred on it; nothing of the window is left undrawn.
void coverScreenWithPicture(Image& image, const ContentArea& content);

// An image of `path` placed as coverScreenWithPicture places it, decoded once at the size it
// covers the window with (its shape read from the file's header first), not first at the
// content's size and then again at the covering one.
std::shared_ptr<Image> screenCoveringImage(ImageStore& store, const std::string& path, const ContentArea& content);
// The same decoded on a worker (Image::InBackground): a large picture that must not hold up
// the frame a screen is built in. Nothing is drawn until it has arrived.
std::shared_ptr<Image> screenCoveringImage(ImageStore& store, const std::string& path, const ContentArea& content,
                                           Image::InBackground how);

// Starts decoding on a worker the picture screenCoveringImage(store, path, content) will load
// (ImageStore::prefetch), for a screen about to be built. A file whose shape cannot be read
// from its header is left to screenCoveringImage, which says why.
void prefetchScreenCovering(ImageStore& store, const std::string& path, const ContentArea& content);

}  // namespace engine
