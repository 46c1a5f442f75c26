#pragma once
// Bitmaps to and from Qt images, for the layer's windows and for screenshots. Only platform/ includes this.

#include <QImage>

#include "platform/gdi/bitmap.h"

namespace gdi {

// A QImage over the bitmap's own rows (1, 8, 16, 24 and 32 bits; a 4-bit bitmap is copied to 8 bits). It
// is valid while the bitmap lives and keeps its size; painting into it copies it first.
QImage view_qimage(const Bitmap& bitmap);
// An independent copy.
QImage to_qimage(const Bitmap& bitmap);
// A bitmap of the image: 1 bit for monochrome images, 8 for indexed and greyscale, 16 for 5-5-5, 24 for
// 8-8-8 images, 32 for everything else (transparency is dropped). Empty for a null image or when memory is
// short.
Bitmap from_qimage(const QImage& image);

}  // namespace gdi
