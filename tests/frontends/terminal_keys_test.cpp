#include "frontends/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

// The queue's entries in order, the key guide's request as "F1", the hint's as "F2".
std::vector<std::string> drain(KeyBuffer& keys) {
  std::vector<std::string> got;
  while (!keys.empty()) {
    const std::optional<Request> request = keys.takeRequest();
    if (!request)
      got.push_back(keys.pop());
    else
      got.push_back(*request == Request::Guide  ? "F1"
                    : *request == Request::Hint ? "F2"
                    : *request == Request::Look ? "F3"
                                                : "F4");
  }
  return got;
}

struct DecodeCase {
  const char* name;
  std::vector<std::string> reads;
  std::vector<std::string> keys;
  bool open = true;
  bool expire = false;  // the reader then gives up waiting for more
};

TEST(TerminalKeyDecoder, DecodesByteSequences) {
  const std::vector<DecodeCase> cases = {
      {"digits and letters", {"12a"}, {"1", "2", "a"}},
      {"return as CR", {"\r"}, {"\r"}},
      {"return as LF", {"\n"}, {"\r"}},
      {"space", {" "}, {" "}},
      {"arrow keys are one key without a character", {"\x1b[A\x1b[B5"}, {"5"}},
      {"function keys", {"\x1bOP\x1b[15~\x1b[1;5C7"}, {"F1", "7"}},
      {"a sequence split across reads", {"\x1b", "[", "A", "3"}, {"3"}},
      {"full-width digit", {"２"}, {"2"}},
      {"a character split across reads",
       {"\xe3\x81",
        "\x82"
        "4"},
       {"あ", "4"}},
      {"Escape and then a key, or a key with Alt", {"\x1bx"}, {"\x1b", "x"}},
      {"Escape and then a digit soon after, in one read",
       {"\x1b"
        "1"},
       {"\x1b", "1"}},
      {"Escape and then a digit in the next read", {"\x1b", "2"}, {"\x1b", "2"}},
      {"Escape and then Return", {"\x1b\r"}, {"\x1b", "\r"}},
      {"bytes that start no character are dropped",
       {"\x80\xbf\xc0\xc1\xf5\xf8\xff"
        "1"},
       {"1"}},
      {"a lead byte that nothing continues is dropped, the next key acts",
       {"\xe3"
        "1",
        "\xf0"
        "2"},
       {"1", "2"}},
      {"a lead byte whose character never comes is dropped at the deadline",
       {"\xe3\x81"},
       {},
       true,
       true},
      {"and then the next key acts alone", {"\xe3", "3"}, {"3"}},
      {"overlong forms and surrogates are no characters",
       {"\xe0\x80\xaf\xed\xa0\x80"
        "4"},
       {"4"}},
      {"other control keys and sequences give nothing", {"\x01\x1a\x1b[200~9"}, {"9"}},
      {"BackSpace as DEL or BS, Tab", {"\x7f\x08\t"}, {"\b", "\b", "\t"}},
      {"Delete", {"\x1b[3~"}, {"\x7f"}},
      {"Escape once nothing follows it", {"\x1b"}, {"\x1b"}, true, true},
      {"Escape twice", {"\x1b\x1b"}, {"\x1b", "\x1b"}, true, true},
      {"a sequence still on its way is not Escape", {"\x1b"}, {}},
      {"an unfinished sequence is dropped", {"\x1b[1;"}, {}, true, true},
      {"ctrl+c ends",
       {"1\x03"
        "2"},
       {"1"},
       false},
  };
  for (const DecodeCase& c : cases) {
    TerminalKeyDecoder decoder;
    KeyBuffer keys;
    bool open = true;
    for (const std::string& read : c.reads)
      open = open && decoder.feed(read, keys);
    if (c.expire) decoder.expire(keys);
    EXPECT_EQ(drain(keys), c.keys) << c.name;
    EXPECT_EQ(open, c.open) << c.name;
  }
}

TEST(TerminalKeyDecoder, F1IsTheKeyGuidesRequestInItsPlace) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"xterm", {"\x1bOP"}, {"F1"}},
      {"rxvt", {"\x1b[11~"}, {"F1"}},
      {"the Linux console", {"\x1b[[A"}, {"F1"}},
      {"split across reads", {"\x1bO", "P5"}, {"F1", "5"}},
      {"with keys before and after in one read", {"1\x1bOP2"}, {"1", "F1", "2"}},
      {"the Linux console's F5 is no key", {"\x1b[[E7"}, {"7"}},
      {"F5 is not F1", {"\x1b[15~"}, {}},
  };
  for (const Case& c : cases) {
    TerminalKeyDecoder decoder;
    KeyBuffer keys;
    for (const std::string& read : c.reads)
      decoder.feed(read, keys);
    EXPECT_EQ(drain(keys), c.keys) << c.name;
  }
}

// F2 becomes the hint's entry in its place among the keys ("F2" below).
TEST(TerminalKeyDecoder, F2AsksForTheHintInItsPlaceAndIsNoKey) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"xterm", {"1\x1bOQ2"}, {"1", "F2", "2"}},
      {"rxvt", {"\x1b[12~3"}, {"F2", "3"}},
      {"the Linux console", {"\x1b[[B"}, {"F2"}},
      {"split across reads", {"4\x1b", "[1", "2~5"}, {"4", "F2", "5"}},
      {"twice", {"\x1bOQ\x1bOQ"}, {"F2", "F2"}},
      {"F1, F3 and Shift+F2 are not F2", {"\x1bOP\x1bOR\x1b[1;2Q6"}, {"F1", "F3", "6"}},
  };
  for (const Case& c : cases) {
    TerminalKeyDecoder decoder;
    KeyBuffer keys;
    for (const std::string& read : c.reads)
      decoder.feed(read, keys);
    EXPECT_EQ(drain(keys), c.entries) << c.name;
  }
}

// F3 and F4 become the look and repeat requests in their place, as each terminal sends them;
// F5 and shifted F3 are no key.
TEST(TerminalKeyDecoder, F3AndF4AskToTellAgain) {
  struct Case {
    const char* name;
    std::string read;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"xterm", "1\x1bOR\x1bOS2", {"1", "F3", "F4", "2"}},
      {"rxvt", "\x1b[13~\x1b[14~", {"F3", "F4"}},
      {"the Linux console", "\x1b[[C\x1b[[D", {"F3", "F4"}},
      {"F5 and Shift+F3", "\x1b[15~\x1b[1;2R7", {"7"}},
  };
  for (const Case& c : cases) {
    TerminalKeyDecoder decoder;
    KeyBuffer keys;
    decoder.feed(c.read, keys);
    EXPECT_EQ(drain(keys), c.entries) << c.name;
  }
}

}  // namespace
}  // namespace console
