/*
 * Header-only test helper: valid requires a clean UTF-8 round trip through Qt, then runs a
 * recursive-descent pass over the text with the single cursor at_. value chooses a parser by the
 * next byte, members parses objects and arrays in one loop, and string and number each consume one
 * token, all returning false at the first byte that breaks the grammar.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <cctype>
#include <string>
#include <string_view>

namespace kvt::testing {

// Whether `text` is one JSON value as the standard defines it, and nothing more: Qt's own parser
// lets through what other parsers refuse (a raw control character inside a string, "\x", ".5"),
// so output meant for any parser is checked here. The text must be UTF-8 too.
class StrictJson {
 public:
  static bool valid(std::string_view text) {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    // Qt replaces bytes that are not valid UTF-8 during decoding, so such text comes back changed
    // and fails the comparison.
    if (QString::fromUtf8(bytes).toUtf8() != bytes) return false;
    StrictJson json(text);
    json.space();
    if (!json.value()) return false;
    json.space();
    // Trailing text fails here: for "1 2" the cursor stops at 2, short of 3.
    return json.at_ == text.size();
  }

 private:
  explicit StrictJson(std::string_view text) : text_(text) {}

  bool more() const { return at_ < text_.size(); }
  // Past the end this gives '\0', which no rule accepts, so a parser reaching the end mid-token
  // fails.
  char next() const { return more() ? text_[at_] : '\0'; }
  bool take(char c) {
    if (next() != c) return false;
    ++at_;
    return true;
  }
  // Near the end substr returns fewer bytes, so a truncated "tru" fails the comparison.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  void space() {
    while (more() && (next() == ' ' || next() == '\t' || next() == '\n' || next() == '\r')) ++at_;
  }
  bool digits() {
    const std::size_t start = at_;
    while (more() && std::isdigit(static_cast<unsigned char>(next()))) ++at_;
    return at_ > start;
  }

  // Anything not starting an object, array, string or literal goes to number, which refuses it
  // unless it starts with '-' or a digit.
  bool value() {
    switch (next()) {
      case '{':
        return members('}', true);
      case '[':
        return members(']', false);
      case '"':
        return string();
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        return number();
    }
  }
  // The opening bracket was already seen by value, hence the skip; an empty container ends at the
  // first take, and "[1,]" fails because value sees ']' after the comma.
  bool members(char close, bool named) {
    ++at_;
    space();
    if (take(close)) return true;
    while (true) {
      space();
      if (named) {
        if (!string()) return false;
        space();
        if (!take(':')) return false;
        space();
      }
      if (!value()) return false;
      space();
      if (take(close)) return true;
      if (!take(',')) return false;
    }
  }
  bool string() {
    if (!take('"')) return false;
    while (more()) {
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      // Raw control characters are refused inside strings.
      if (c < 0x20) return false;
      if (c != '\\') continue;
      const char escaped = next();
      ++at_;
      if (escaped == 'u') {
        for (int i = 0; i < 4; ++i, ++at_) {
          if (!std::isxdigit(static_cast<unsigned char>(next()))) return false;
        }
      } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
        return false;
      }
    }
    // Reached when the text ends before the closing quote.
    return false;
  }
  // "-" alone, ".5" and "1." all fail; for "01" the leading 0 ends the number, leaving "1" as
  // trailing text for valid to refuse.
  bool number() {
    take('-');
    if (!take('0') && !digits()) return false;
    if (take('.') && !digits()) return false;
    if (next() == 'e' || next() == 'E') {
      ++at_;
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace kvt::testing
