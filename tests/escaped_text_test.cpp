#include "text/escaped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace culverts {
namespace {

struct EscapeCase {
  std::string_view text;
  std::string_view printable;  // printableText: only printable ASCII passes
  std::string_view document;   // appendDocumentText: well-formed UTF-8 passes, controls do not
  std::string_view utf8;       // appendUtf8Text: every well-formed UTF-8 character passes
};

// One table for the three forms, so that what each lets through is seen side by side.
TEST(EscapedText, MessagesAndDocuments) {
  const EscapeCase cases[] = {
      {"C-12 north", "C-12 north", "C-12 north", "C-12 north"},
      {"tab\there", "tab\\x09here", "tab\\x09here", "tab\there"},
      {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07", "\\x1B]0;owned\\x07", "\x1B]0;owned\x07"},
      {"del\x7F", "del\\x7F", "del\\x7F", "del\x7F"},
      {"caf\xC3\xA9", "caf\\xC3\\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xF0\x9F\x8C\x8A", "\\xF0\\x9F\\x8C\\x8A", "\xF0\x9F\x8C\x8A", "\xF0\x9F\x8C\x8A"},
      // A C1 control, a direction control, a non-character: each byte shown.
      {"\xC2\x85", "\\xC2\\x85", "\\xC2\\x85", "\xC2\x85"},
      {"\xE2\x80\xAE", "\\xE2\\x80\\xAE", "\\xE2\\x80\\xAE", "\xE2\x80\xAE"},
      {"\xEF\xBF\xBF", "\\xEF\\xBF\\xBF", "\\xEF\\xBF\\xBF", "\xEF\xBF\xBF"},
      // Not UTF-8: a stray byte, a cut sequence, an overlong form, a surrogate.
      {"A\xC3(", "A\\xC3(", "A\\xC3(", "A\\xC3("},
      {"\xE2\x82", "\\xE2\\x82", "\\xE2\\x82", "\\xE2\\x82"},
      {"\xC0\xAF", "\\xC0\\xAF", "\\xC0\\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
      // A backslash that would read as an escape is one; any other is itself.
      {"A\\xC3(", "A\\x5CxC3(", "A\\x5CxC3(", "A\\x5CxC3("},
      {"\\\\x", "\\\\x5Cx", "\\\\x5Cx", "\\\\x5Cx"},
      {"C:\\n\\", "C:\\n\\", "C:\\n\\", "C:\\n\\"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(printableText(c.text), c.printable) << c.printable;
    std::string document;
    appendDocumentText(document, c.text);
    EXPECT_EQ(document, c.document) << c.printable;
    std::string utf8;
    appendUtf8Text(utf8, c.text);
    EXPECT_EQ(utf8, c.utf8) << c.printable;
  }
}

TEST(EscapedText, ExcerptCutAtForty) {
  EXPECT_EQ(printableExcerpt(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(printableExcerpt(std::string(41, 'a')), std::string(40, 'a') + "...");
  EXPECT_EQ(printableExcerpt(std::string(39, 'a') + "\x01\x02"), std::string(39, 'a') + "\\x01...");
}

}  // namespace
}  // namespace culverts
