/*
 * Copies a text character by character. Printable UTF-8 stays as it is, while control characters
 * and invalid bytes become backslash escapes, using first_utf8_character to find each character's
 * length.
 */
#include "model/visible_text.h"

#include <cstdint>

#include "model/utf8_character.h"

namespace kvt {
namespace {

// Any value other than the four named ones gets two hex digits taken from its low byte. For
// example, U+0085 becomes "\x85" and ESC becomes "\x1b".
void append_escape(std::string& out, unsigned value) {
  switch (value) {
    case '\0':
      out += "\\0";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  out += kHex[(value >> 4) & 0xF];
  out += kHex[value & 0xF];
}

// C0 controls, DEL and C1 controls: each drives a terminal that takes it in.
bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string visible_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character one = first_utf8_character(text);
    if (!one.code) {
      // An invalid byte is escaped by its own value. first_utf8_character then takes exactly one
      // byte, so each bad byte gets its own escape.
      append_escape(out, static_cast<std::uint8_t>(text.front()));
    } else if (is_control(*one.code)) {
      append_escape(out, *one.code);
    } else {
      // The original bytes are copied, so a valid multibyte character passes through unchanged.
      out += text.substr(0, one.length);
    }
    text.remove_prefix(one.length);
  }
  return out;
}

}  // namespace kvt
