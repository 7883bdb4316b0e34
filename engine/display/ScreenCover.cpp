#include "engine/display/ScreenCover.h"

#include <algorithm>
#include <utility>

#include "engine/display/Image.h"

namespace engine {

void coverScreen(DisplayObject& object, const ContentArea& c) {
  object.anchorX = object.anchorY = 0;
  object.x = c.screenOriginX();
  object.y = c.screenOriginY();
  object.width = c.screenWidth();
  object.height = c.screenHeight();
}

// The larger ratio wins: 400 x 300 over 800 x 900 gives max(2, 3) = 3, drawn 1200 x 900. A zero,
// negative or NaN side gives 1, so nothing is divided by it.
double coverScale(double width, double height, double areaWidth, double areaHeight) {
  if (!(width > 0) || !(height > 0)) return 1;
  return std::max(areaWidth / width, areaHeight / height);
}

void coverScreenWithPicture(Image& image, const ContentArea& c) {
  const PicturePtr& picture = image.picture();
  // The file's own shape; a picture not read keeps the shape it is drawn at.
  const double w = picture ? picture->filePixelWidth() : image.width;
  const double h = picture ? picture->filePixelHeight() : image.height;
  const double s = coverScale(w, h, c.screenWidth(), c.screenHeight());
  image.setStatedSize(w * s, h * s);
  image.anchorX = image.anchorY = 0.5;
  image.x = c.screenOriginX() + c.screenWidth() / 2;
  image.y = c.screenOriginY() + c.screenHeight() / 2;
}

namespace {

// The content size a picture of `size` file pixels covers the window at.
std::pair<double, double> coveringSize(std::pair<int, int> size, const ContentArea& c) {
  const double s = coverScale(size.first, size.second, c.screenWidth(), c.screenHeight());
  return {size.first * s, size.second * s};
}

// The content size the picture of `path` covers the window at; the content's own when its size
// cannot be read.
std::pair<double, double> coveringSizeOf(ImageStore& store, const std::string& path, const ContentArea& c) {
  if (const auto size = store.pixelSize(path)) return coveringSize(*size, c);
  return {c.contentWidth(), c.contentHeight()};
}

}  // namespace

std::shared_ptr<Image> screenCoveringImage(ImageStore& store, const std::string& path, const ContentArea& c) {
  const auto [w, h] = coveringSizeOf(store, path, c);
  auto image = std::make_shared<Image>(store, path, w, h);
  coverScreenWithPicture(*image, c);
  return image;
}

std::shared_ptr<Image> screenCoveringImage(ImageStore& store, const std::string& path, const ContentArea& c,
                                           Image::InBackground how) {
  const auto [w, h] = coveringSizeOf(store, path, c);
  auto image = std::make_shared<Image>(store, path, w, h, std::move(how));
  coverScreenWithPicture(*image, c);
  return image;
}

void prefetchScreenCovering(ImageStore& store, const std::string& path, const ContentArea& c) {
  if (const auto size = store.knownPixelSize(path)) {
    const auto [w, h] = coveringSize(*size, c);
    store.prefetch(path, w, h);
  }
}

}  // namespace engine
