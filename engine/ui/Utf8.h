#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

/// Decodes the code point at `i` and advances `i` past it. Malformed bytes (bad lead, missing
/// continuation, overlong, surrogate, above U+10FFFF) read as U+FFFD, one byte at a time.
char32_t Next(std::string_view text, std::size_t& i);
/// Appends the encoding of `c` (U+FFFD for a value that is not a scalar value).
void Append(std::string& out, char32_t c);
/// Length of `text` without its last code point (for backspace).
std::size_t DropLast(std::string_view text);
/// Number of code points.
std::size_t Count(std::string_view text);

}  // namespace eng::utf8
