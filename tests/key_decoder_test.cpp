#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <deque>
#include <string_view>
#include <vector>

#include "screen/console.h"
#include "tests/support/in_locale.h"

namespace culverts {
namespace {

// A code curses gives for a key it decoded: anything above 0xff (KEY_LEFT is 0404).
constexpr int kDecoded = 0404;

// The keys the codes make, each read as the console reads it: a decoded key by its code alone, a
// byte with whatever else waits.
std::vector<std::string> keyTexts(const std::vector<int>& codes) {
  std::deque<int> waiting(codes.begin(), codes.end());
  const WaitingCodes fake{[&waiting] {
                            if (waiting.empty()) {
                              return -1;
                            }
                            const int code = waiting.front();
                            waiting.pop_front();
                            return code;
                          },
                          [&waiting](int code) { waiting.push_front(code); }};
  std::vector<std::string> texts;
  while (!waiting.empty()) {
    const int first = waiting.front();
    waiting.pop_front();
    texts.push_back(first > 0xff ? decodedKeyText(first, nullptr) : byteKeyText(first, fake));
  }
  return texts;
}

std::vector<int> codesOf(std::string_view bytes, std::initializer_list<int> decoded = {}) {
  std::vector<int> codes;
  for (const char c : bytes) {
    codes.push_back(static_cast<unsigned char>(c));
  }
  codes.insert(codes.end(), decoded);
  return codes;
}

struct DecodedCase {
  const char* name;
  int code;
  const char* cursesName;
  std::string_view text;
};

void PrintTo(const DecodedCase& decoded, std::ostream* out) {
  *out << decoded.name;
}

class Decoded : public testing::TestWithParam<DecodedCase> {};

TEST_P(Decoded, Text) {
  EXPECT_EQ(decodedKeyText(GetParam().code, GetParam().cursesName), GetParam().text);
}

// The codes as curses defines them.
INSTANTIATE_TEST_SUITE_P(
    Keys, Decoded,
    testing::Values(DecodedCase{"Left", 0404, "KEY_LEFT", kLeftKey},
                    DecodedCase{"Right", 0405, "KEY_RIGHT", kRightKey},
                    DecodedCase{"Up", 0403, "KEY_UP", kUpKey},
                    DecodedCase{"Down", 0402, "KEY_DOWN", kDownKey},
                    DecodedCase{"Home", 0406, "KEY_HOME", kHomeKey},
                    DecodedCase{"End", 0550, "KEY_END", kEndKey},
                    DecodedCase{"Delete", 0512, "KEY_DC", kDeleteKey},
                    // The keypad's Home and End, and what some terminal types name them.
                    DecodedCase{"KeypadHome", 0534, "KEY_A1", kHomeKey},
                    DecodedCase{"Find", 0552, "KEY_FIND", kHomeKey},
                    DecodedCase{"KeypadEnd", 0537, "KEY_C1", kEndKey},
                    DecodedCase{"Select", 0601, "KEY_SELECT", kEndKey},
                    DecodedCase{"FunctionKey", 0415, "KEY_F(5)", "KEY_F(5)"},
                    // A key of the terminal type's own, beyond curses' list.
                    DecodedCase{"Extended", 01003, "kLFT5", "kLFT5"},
                    DecodedCase{"Unnamed", 0777, nullptr, "KEY_511"}),
    [](const testing::TestParamInfo<DecodedCase>& info) { return info.param.name; });

struct BytesCase {
  const char* name;
  const char* locale;
  std::vector<int> codes;          // waiting, the first one read
  std::vector<std::string> texts;  // the keys they make, in order
};

void PrintTo(const BytesCase& bytes, std::ostream* out) {
  *out << bytes.name;
}

class Bytes : public testing_support::InLocale<BytesCase> {};

// Each key is one text, and no code is lost.
TEST_P(Bytes, Texts) {
  EXPECT_EQ(keyTexts(GetParam().codes), GetParam().texts);
}

// The characters themselves are decoded as in character_keys_test; here, what comes with them.
INSTANTIATE_TEST_SUITE_P(
    Keys, Bytes,
    testing::Values(
        // Escape alone, and Escape before a key held with Alt: the next code only.
        BytesCase{"Escape", "C", codesOf("\x1b"), {"^["}},
        BytesCase{"AltLetter",
                  "C",
                  codesOf("\x1b"
                          "ab"),
                  {"^[a", "b"}},
        BytesCase{"AltEscape", "C", codesOf("\x1b\x1b"), {"^[^["}},
        BytesCase{"AltCtrlL", "C", codesOf("\x1b\x0c"), {"^[^L"}},
        // Editing keys as some terminals send them, undecoded by curses.
        BytesCase{"Arrows",
                  "C",
                  codesOf("\x1b[D\x1b[C\x1b[A\x1b[B"),
                  {"KEY_LEFT", "KEY_RIGHT", "KEY_UP", "KEY_DOWN"}},
        BytesCase{"HomeForms",
                  "C",
                  codesOf("\x1b[H\x1bOH\x1b[1~\x1b[7~"),
                  {"KEY_HOME", "KEY_HOME", "KEY_HOME", "KEY_HOME"}},
        BytesCase{"EndForms",
                  "C",
                  codesOf("\x1b[F\x1bOF\x1b[4~\x1b[8~"),
                  {"KEY_END", "KEY_END", "KEY_END", "KEY_END"}},
        BytesCase{"Delete", "C", codesOf("\x1b[3~"), {"KEY_DC"}},
        BytesCase{"TypedThenArrow", "C", codesOf("7\x1b[D"), {"7", "KEY_LEFT"}},
        // Keypad keys in application mode other than Enter (see KeyForms) stay sequences.
        BytesCase{"KeypadUp", "C", codesOf("\x1bOA"), {"^[OA"}},
        BytesCase{"KeypadCutShort", "C", codesOf("\x1bO"), {"^[O"}},
        // Other control sequences: one key, up to the final byte, with only their start kept.
        BytesCase{"Colour",
                  "C",
                  codesOf("\x1b[31m"
                          "5"),
                  {"^[[31m", "5"}},
        BytesCase{"PasteStart", "C", codesOf("\x1b[200~"), {"^[[200~"}},
        BytesCase{"LongSequence",
                  "C",
                  codesOf("\x1b[38;2;255;255;255;48;2;100;100;100;1m"
                          "5"),
                  {"^[[38;2;255;255;255;48;2;100;100;10", "5"}},
        BytesCase{"SequenceCutShort", "C", codesOf("\x1b[1;5"), {"^[[1;5"}},
        // A code that cannot be in a sequence ends it and is a key of its own.
        BytesCase{"SeqThenBackspace", "C", codesOf("\x1b[1\x7f"), {"^[[1", "KEY_BACKSPACE"}},
        BytesCase{"SeqThenDecoded", "C", codesOf("\x1b[", {kDecoded}), {"^[[", "KEY_260"}},
        // Control strings: up to BEL or Escape \, controls inside kept as text.
        BytesCase{"Title",
                  "C",
                  codesOf("\x1b]0;a\tb\x07"
                          "5"),
                  {"^[]0;a^Ib", "5"}},
        BytesCase{"DeviceString",
                  "C",
                  codesOf("\x1bPq#0\x1b\\"
                          "5"),
                  {"^[Pq#0", "5"}},
        BytesCase{"StringCutShort", "C", codesOf("\x1b_abc"), {"^[_abc"}},
        BytesCase{"LongString",
                  "C",
                  codesOf("\x1b^0123456789012345678901234567890123456789\x07"),
                  {"^[^01234567890123456789012345678901"}},
        // The 8-bit introducer is one where the locale has it as a character.
        BytesCase{"EightBitSequence",
                  "C.UTF-8",
                  codesOf("\xc2\x9b"
                          "31m"
                          "5"),
                  {"U+009B31m", "5"}},
        BytesCase{"EightBitInC",
                  "C",
                  codesOf("\x9b"
                          "1m"),
                  {"\\x9B", "1", "m"}},
        // A decoded key cannot continue a character, nor an Escape: both are keys of their own.
        BytesCase{
            "BrokenThenDecoded", "C.UTF-8", codesOf("\xc3", {kDecoded}), {"\\xC3", "KEY_260"}},
        BytesCase{"BrokenThenArrow", "C.UTF-8", codesOf("\xc3\x1b[D"), {"\\xC3", "KEY_LEFT"}},
        BytesCase{"CharThenArrow", "C.UTF-8", codesOf("\xc3\xa9\x1b[D"), {"U+00E9", "KEY_LEFT"}}),
    [](const testing::TestParamInfo<BytesCase>& info) { return info.param.name; });

// However a terminal sends Return or Backspace (keypad Enter in application mode too), the console
// sees one key.
TEST(KeyForms, ReturnAndBackspace) {
  const std::string returnKey = Console::charText(13);
  EXPECT_EQ(keyTexts(codesOf("\r\n\x1bOM")), std::vector(3, returnKey));
  EXPECT_EQ(decodedKeyText(0527, "KEY_ENTER"), returnKey);

  const std::string backspaceKey(kBackspaceKey);
  EXPECT_EQ(keyTexts(codesOf("\x7f\b")), std::vector(2, backspaceKey));
  EXPECT_EQ(decodedKeyText(0407, "KEY_BACKSPACE"), backspaceKey);
}

}  // namespace
}  // namespace culverts
