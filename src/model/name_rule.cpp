/*
 * Decides whether a text may be a name. Each UTF-8 character must decode, lie at or below U+00FF,
 * be no C0, DEL or C1 control, and not be a double quote.
 */
#include "model/name_rule.h"

#include "model/utf8_character.h"

namespace kvt {

bool may_be_in_name(char32_t character) {
  const bool control = character < 0x20 || (character >= 0x7F && character <= 0x9F);
  return character <= 0xFF && !control && character != U'"';
}

std::optional<RefusedCharacter> first_refused_in_name(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character one = first_utf8_character(text);
    // An undecodable byte is refused with an empty code, and its one byte is returned as the text.
    if (!one.code || !may_be_in_name(*one.code)) {
      return RefusedCharacter{std::string(text.substr(0, one.length)), one.code};
    }
    text.remove_prefix(one.length);
  }
  return std::nullopt;
}

}  // namespace kvt
