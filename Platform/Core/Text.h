#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 throughout. Nothing here depends on the locale: white space and case are ASCII's.
namespace ZEVO::Platform {

constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Reads the code point at `position`, which must lie inside `text`, and moves past it. A malformed sequence reads as
/// the replacement character and takes one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);
bool IsValidUtf8(std::string_view text);

/// Malformed sequences and lone surrogates become the replacement character.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

/// Makes a text from outside, such as a level script's, safe as part of one line of the log or the terminal: it can
/// neither start a line of its own, nor reach the terminal as a command, nor read otherwise than it prints. Line
/// breaks, tabs and the other control characters, those of Unicode's second set included, become escapes (`\n`, `\r`,
/// `\t`,
/// `\x1B`, `\u{9B}`), as do the line and paragraph separators and every format character, the bidirectional marks,
/// embeddings, overrides and isolates, the zero-width ones and the tags among them (`\u{2028}`, `\u{200E}`,
/// `\u{202E}`, `\u{FEFF}`, `\u{E0041}`), and each byte that is not part of valid UTF-8 (`\x9B`, `\xFF`); all other
/// characters stay as they are.
void AppendEscaped(std::string& line, std::string_view text);
std::string Escaped(std::string_view text);

/// The same rule for a message that is composed of lines on purpose, such as a traceback: its line breaks and tabs
/// stay, and each line after its first starts with a tab, so that no line can pass for a message of its own. Whoever
/// composes it escapes the names that it quotes.
void AppendEscapedLines(std::string& text, std::string_view lines);
std::string EscapedLines(std::string_view lines);

/// An address as the log may show it: without the user and password before its host, its query and its fragment,
/// any of which may carry a secret; escaped as `Escaped` does.
std::string AddressForTheLog(std::string_view url);

std::string_view WithoutByteOrderMark(std::string_view text);
std::string_view Trim(std::string_view text);

/// Keeps empty pieces, so there is always one more piece than separators. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace ZEVO::Platform
