// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

// The queue's entries in order, the key guide's request as "F1", the hint's as "F2".
std::vector<std::string> drain(Events& keys) {
  std::vector<std::string> got;
  while (!keys.empty()) {
    const std::optional<Request> request = keys.takeRequest();
    if (!request)
      got.push_back(keys.pop());
    else
      got.push_back(*request == Request::WaitPage    ? "F1"
                    : *request == Request::AskedPage ? "F2"
                    : *request == Request::Look      ? "F3"
                                                     : "F4");
  }
  return got;
}

// Rows fill the members by position, so one that sets expire must spell out open as well.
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
      {"ctrl+c ends inside an unfinished sequence", {"\x1b[", "\x03"}, {}, false},
      {"ctrl+c ends inside an unfinished sequence in one read", {"\x1b[1\x03"}, {}, false},
      {"Return inside an unfinished sequence counts, the sequence does not", {"\x1b[1\r"}, {"\r"}},
      {"a space inside an unfinished sequence counts", {"\x1b[ 3"}, {" ", "3"}},
      {"a parameter run longer than any key's ends there, and the next key counts",
       {"\x1b[1111111111111111"
        "5"},
       {"5"}},
      {"rxvt's shifted keys end with $", {"\x1b[7$6"}, {"6"}},
  };
  for (const DecodeCase& c : cases) {
    TerminalKeyDecoder decoder;
    Events keys;
    bool open = true;
    for (const std::string& read : c.reads)
      open = open && decoder.feed(read, keys);
    if (c.expire) decoder.expire(keys);
    EXPECT_EQ(drain(keys), c.keys) << c.name;
    EXPECT_EQ(open, c.open) << c.name;
  }
}

// A read, or a pause longer than the reader waits (the reader gives up on what it holds).
struct Step {
  std::string bytes;  // empty: the pause
};

// Runs the steps; false when Ctrl+C ended them.
bool run(TerminalKeyDecoder& decoder, Events& keys, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.bytes.empty()) {
      decoder.expire(keys);
    } else if (!decoder.feed(step.bytes, keys)) {
      return false;
    }
  }
  return true;
}

// A key sequence cut by a pause: the part before it is given up on (a lone ESC is Escape),
// and the rest, when it comes, types nothing.
TEST(TerminalKeyDecoder, TheRestOfASequenceGivenUpOnTypesNothing) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"F2 as ESC, a pause, [12~", {{"\x1b"}, {}, {"[12~"}}, {"\x1b"}},
      {"Delete as ESC [, a pause, 3~", {{"\x1b["}, {}, {"3~"}}, {}},
      {"Shift+F1 cut after its parameters", {{"\x1b[1;2"}, {}, {"P"}}, {}},
      {"the paste start in three pieces", {{"\x1b"}, {}, {"[2"}, {}, {"00~"}}, {"\x1b"}},
      {"F1 as ESC O, a pause, P", {{"\x1bO"}, {}, {"P"}}, {}},
      {"the Linux console's F1 cut in two", {{"\x1b["}, {}, {"[A"}}, {}},
      {"the keys typed after the rest act", {{"\x1b"}, {}, {"[12~1"}, {"2"}}, {"\x1b", "1", "2"}},
      {"Escape, a pause, a digit: both", {{"\x1b"}, {}, {"3"}}, {"\x1b", "3"}},
      {"Escape, a pause, Escape, a pause", {{"\x1b"}, {}, {"\x1b"}, {}}, {"\x1b", "\x1b"}},
      {"Escape, a pause, then F1 whole", {{"\x1b"}, {}, {"\x1bOP"}}, {"\x1b", "F1"}},
      {"a second pause changes nothing", {{"\x1b"}, {}, {}, {"[3~4"}}, {"\x1b", "4"}},
  };
  for (const Case& c : cases) {
    TerminalKeyDecoder decoder;
    Events keys;
    EXPECT_TRUE(run(decoder, keys, c.steps)) << c.name;
    EXPECT_EQ(drain(keys), c.keys) << c.name;
    EXPECT_FALSE(decoder.waiting()) << c.name;  // nothing left for the reader to time
  }
}

// Every sequence a terminal sends for a key, cut at every place into pieces that come at once
// or after a pause: no character but those the player typed around it, in order; and a Ctrl+C
// anywhere among the pieces ends the game.
TEST(TerminalKeyDecoder, NoSplitOfAKnownSequenceTypesACharacter) {
  const std::vector<std::string> sequences = {
      "\x1bOP",    "\x1bOQ",   "\x1bOR",     "\x1bOS",    "\x1b[11~",  "\x1b[12~",
      "\x1b[[A",   "\x1b[[B",  "\x1b[[E",    "\x1b[15~",  "\x1b[24~",  "\x1b[1;2P",
      "\x1b[1;5C", "\x1b[A",   "\x1bOA",     "\x1b[3~",   "\x1b[2~",   "\x1b[5~",
      "\x1b[H",    "\x1b[F",   "\x1b[1~",    "\x1b[200~", "\x1b[201~", "\x1b[Z",
      "\x1b[7$",   "\x1b[11^", "\x1b[24;8~", "\x1b[1;2Q", "\x1bO2P",   "\x1b[27;5;13~",
  };
  enum class Cut { None, Read, Pause };
  int splits = 0;
  for (const std::string& sequence : sequences) {
    const std::size_t places = sequence.size() - 1;
    std::size_t ways = 1;
    for (std::size_t i = 0; i < places; ++i)
      ways *= 3;
    for (std::size_t way = 0; way < ways; ++way) {
      // The player types 1, then the sequence comes cut this way, then after a pause the
      // player types 2.
      std::vector<Step> steps = {{"1"}};
      std::string piece(1, sequence[0]);
      std::size_t code = way;
      for (std::size_t i = 1; i < sequence.size(); ++i, code /= 3) {
        const auto cut = static_cast<Cut>(code % 3);
        if (cut != Cut::None) {
          steps.push_back({piece});
          piece.clear();
          if (cut == Cut::Pause) steps.push_back({});
        }
        piece += sequence[i];
      }
      steps.push_back({piece});
      steps.push_back({});
      steps.push_back({"2"});
      const std::string name =
          ::testing::PrintToString(sequence) + " cut as " + ::testing::PrintToString(way);
      TerminalKeyDecoder decoder;
      Events keys;
      ASSERT_TRUE(run(decoder, keys, steps)) << name;
      std::vector<std::string> characters;
      for (const std::string& key : drain(keys)) {
        if (key.size() == 1 && key[0] >= 0x20 && key[0] < 0x7f) characters.push_back(key);
      }
      ASSERT_EQ(characters, (std::vector<std::string>{"1", "2"})) << name;
      // Ctrl+C after each piece, or inside it.
      for (std::size_t at = 1; at < steps.size(); ++at) {
        std::vector<Step> interrupted(steps.begin(), steps.begin() + static_cast<long>(at));
        interrupted.push_back({"\x03"});
        TerminalKeyDecoder again;
        Events ignored;
        ASSERT_FALSE(run(again, ignored, interrupted)) << name << ", Ctrl+C after step " << at;
      }
      ++splits;
    }
  }
  EXPECT_GT(splits, 10000);  // the table above, every way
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
    Events keys;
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
    Events keys;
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
    Events keys;
    decoder.feed(c.read, keys);
    EXPECT_EQ(drain(keys), c.entries) << c.name;
  }
}

}  // namespace
}  // namespace console
