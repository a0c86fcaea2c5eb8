#pragma once

#include <string>
#include <string_view>

namespace culverts {

// Bytes that may not reach a reader raw are written as the text \xNN (two upper-case hex
// digits), in every message and every document alike, so that a hostile id or entry can neither
// drive a terminal nor break a file. A backslash that begins "\x" in the text is written \x5C
// too, so that distinct texts stay distinct: the text reads back by turning each \xNN, left to
// right, into its byte.

// Appends the \xNN form of one byte.
void appendByteEscape(std::string& out, unsigned char byte);

// The text with every byte outside printable ASCII written as \xNN: for messages and the screen.
std::string printableText(std::string_view text);

// The text as printableText writes it, for a message; a text over 40 characters is cut there and
// ends in "...", since its start says enough.
std::string printableExcerpt(std::string_view text);

// Appends the text for a document that holds UTF-8 (an SVG, HTML or CSV file): each well-formed
// character passes as it is, except that these are written byte by byte as \xNN: the control
// characters (below 0x20, 0x7F and the C1 controls U+0080 to U+009F), U+FFFE and U+FFFF (not
// characters in XML), the direction controls (U+200E, U+200F, U+061C, U+202A to U+202E, U+2066
// to U+2069, which would turn the program's own text around them right to left), and every byte
// that is not part of a well-formed UTF-8 sequence.
void appendDocumentText(std::string& out, std::string_view text);

// Appends the text for a document whose format writes every character itself (a JSON string):
// each well-formed UTF-8 character passes as it is, and each byte that is not part of one is
// written as \xNN.
void appendUtf8Text(std::string& out, std::string_view text);

}  // namespace culverts
