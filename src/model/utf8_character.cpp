/*
 * Decodes the one UTF-8 character at the front of a text into its byte length and code point. A
 * byte that starts no valid sequence is reported as one byte with no code.
 */
#include "model/utf8_character.h"

#include <cstdint>

namespace kvt {

Utf8Character first_utf8_character(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t lowest = 0;
  // The lead byte's high bits give the length and its low bits start the code. For example, C3 A9
  // gives (0x03 << 6) | 0x29 = 0xE9 over two bytes.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return {1, std::nullopt};
  }
  if (text.size() < length) return {1, std::nullopt};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {1, std::nullopt};
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Refuses overlong forms below each length's lowest value, such as C0 80 for NUL, as well as
  // surrogates and values past U+10FFFF.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {1, std::nullopt};
  }
  return {length, code};
}

}  // namespace kvt
