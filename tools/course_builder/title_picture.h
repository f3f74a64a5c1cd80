#pragma once
// The title screen's background titul.bmp.
#include <string>

namespace course_builder {

// True when `picture` is an image file Qt reads without plugins (BMP, PNG, PPM ...).
bool isReadablePicture(const std::string& picture);

// `picture` converted to a BMP file; when `picture` is empty, a plain gradient picture
// (504 x 365, stretched by the program) is drawn instead. Throws DataError when `picture`
// cannot be read.
std::string titleBitmap(const std::string& picture);

} // namespace course_builder
