#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kvt {

// The character a UTF-8 text starts with.
struct Utf8Character {
  std::size_t length;            // bytes taken, 1 for a byte that starts no valid sequence
  std::optional<char32_t> code;  // none for such a byte
};

// The character at the start of `text` (not empty). Only the shortest form of each code point is
// valid UTF-8, without surrogates (U+D800..U+DFFF) and nothing above U+10FFFF; a sequence that
// the text's end cuts off is none either. Texts from files and names from the system come
// unchecked, so each byte that starts no valid sequence is a character of its own, to be refused
// or escaped.
Utf8Character first_utf8_character(std::string_view text);

}  // namespace kvt
