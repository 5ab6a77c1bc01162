#pragma once

#include <QImage>
#include <string_view>

namespace qm {

// The first image of a GIF file's bytes, as the file holds it: one byte per
// pixel and the file's colour table (the transparent colour, if the file
// names one, fully transparent). A quarter of the memory of 32-bit pixels,
// which is what a background at twice the size makes felt. A null image
// when the bytes are not a GIF giflib can read.
QImage ReadGif(std::string_view bytes);

}  // namespace qm
