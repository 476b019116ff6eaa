// Fitting a text into a fixed-width column of the graduates document: filled with blanks or
// cut, on the left or on the right. Texts are single-byte, so a character is a byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graduate_survey {

enum class Alignment { kLeft, kRight };

// The text followed by blanks up to the width, or its first `width` characters when longer.
std::string FitLeft(std::string_view text, std::size_t width);

// Blanks followed by the text up to the width, or its last `width` characters when longer.
std::string FitRight(std::string_view text, std::size_t width);

// Appends the text fitted to the column, without building a text of its own.
void AppendFitted(std::string& out, std::string_view text, std::size_t width, Alignment alignment);

}  // namespace graduate_survey
