/*
 * Checks how characterKeyText turns keyboard bytes into key texts, with a queue in place of the
 * keyboard. Each case runs until the queue is empty, so a byte lost, doubled or given back out of
 * order shows up in the list of texts.
 */
#include "terminal/character_keys.h"
#include "tests/support/in_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <deque>

namespace culverts {
namespace {

struct BytesCase {
  const char* name;
  const char* locale;
  // Built from a literal, so it would end at a zero byte.
  std::string bytes;               // waiting on the keyboard, the first one read
  std::vector<std::string> texts;  // the keys they make, in order
};

// GoogleTest prints the case through this when a test fails.
void PrintTo(const BytesCase& bytes, std::ostream* out) {
  *out << bytes.name;
}

class CharKeys : public testing_support::InLocale<BytesCase> {};

// Each key is one text, and no byte is lost.
TEST_P(CharKeys, Texts) {
  std::deque<int> waiting;
  for (const char c : GetParam().bytes) {
    // Without the cast a byte such as 0xFF could turn negative and look like the -1 that stands
    // for an empty queue.
    waiting.push_back(static_cast<unsigned char>(c));
  }
  const auto next = [&] {
    if (waiting.empty()) {
      return -1;
    }
    const int byte = waiting.front();
    waiting.pop_front();
    return byte;
  };
  // Goes to the front, so that it is the next byte read: in BrokenThenDigit the 5 after 0xC3 comes
  // back this way and makes a key of its own.
  const auto giveBack = [&](int byte) { waiting.push_front(byte); };
  std::vector<std::string> texts;
  while (!waiting.empty()) {
    texts.push_back(characterKeyText(next(), next, giveBack));
  }
  EXPECT_EQ(texts, GetParam().texts);
}

// Some literals are split before the 5 because a hex escape takes in all hex digits that follow
// it. The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Bytes, CharKeys,
    testing::Values(BytesCase{"Digits", "C", "36", {"3", "6"}},
                    BytesCase{"ReturnBackspace",
                              "C",
                              "\r\n\x7f\b",
                              {"\r", "\r", "KEY_BACKSPACE", "KEY_BACKSPACE"}},
                    BytesCase{"Controls", "C", "\x01\x17\t", {"^A", "^W", "^I"}},
                    // Bytes outside the C locale.
                    BytesCase{"NonAsciiInC",
                              "C",
                              "\xc3\xa9"
                              "5",
                              {"\\xC3", "\\xA9", "5"}},
                    BytesCase{"AccentUtf8",
                              "C.UTF-8",
                              "\xc3\xa9"
                              "5",
                              {"U+00E9", "5"}},
                    BytesCase{"EuroSignInUtf8", "C.UTF-8", "\xe2\x82\xac", {"U+20AC"}},
                    // A broken sequence gives back the next key.
                    BytesCase{"BrokenThenDigit",
                              "C.UTF-8",
                              "\xc3"
                              "5",
                              {"\\xC3", "5"}},
                    BytesCase{"CutShort", "C.UTF-8", "\xe2\x82", {"\\xE2\\x82"}},
                    BytesCase{"StartsNothing", "C.UTF-8", "\xff\xa9", {"\\xFF", "\\xA9"}},
                    BytesCase{"BrokenThenChar", "C.UTF-8", "\xe2\xc3\xa9", {"\\xE2", "U+00E9"}}),
    [](const testing::TestParamInfo<BytesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts
