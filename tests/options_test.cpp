// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "options/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using shell::Options;

// What one call of parse() gives back, with the variant from parseOptions laid flat. When the
// status is not -1, the options keep their defaults and say nothing about the command line, so the
// tests compare them on -1 alone.
struct Parsed {
  // The play value lies outside the statuses the tables expect of a run that ends at once: 0 for
  // help and version, 2 for a wrong command line.
  int status = -1;  // -1: play, with `options`
  Options options;
  std::string out, err;  // first lines
};

// Runs parseOptions on the words as if they had been typed after the program's name. The words are
// taken by value because argv points into these very strings. Many calls run in one process, so
// the tables hold only if parseOptions starts afresh each time, with nothing left over from the
// command line before.
Parsed parse(std::vector<std::string> words) {
  // Argument 0 is the program's name and is not read as an option; without it the first word under
  // test would be skipped. This must come before the pointers are taken, since an insertion moves
  // the strings.
  words.insert(words.begin(), "netta");
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // The reference is not const because data() gives the writable char* that argv needs only on a
  // string that is not const. From here on words must not change, or the pointers would dangle.
  for (std::string& word : words)
    argv.push_back(word.data());
  // As for main, a null pointer follows the last argument. It is not counted: the count passed
  // below is words.size(), so {"--mute"} gives a count of 2 and three pointers.
  argv.push_back(nullptr);
  std::ostringstream out, err;
  const auto result = shell::parseOptions(static_cast<int>(words.size()), argv.data(), out, err);
  Parsed parsed;
  // get_if gives null when the result holds Options instead of a status, which is the case of a
  // game to play.
  if (const int* status = std::get_if<int>(&result)) {
    parsed.status = *status;
  } else {
    parsed.options = std::get<Options>(result);
  }
  // With no line end in the text, find gives npos and substr takes the whole, so an empty stream
  // gives an empty string. Of the long help only the first line is kept for comparing.
  parsed.out = out.str().substr(0, out.str().find('\n'));
  parsed.err = err.str().substr(0, err.str().find('\n'));
  // The first line end must also be the last character: "a\nb\n" has its first at 1 but its last
  // at 3 and fails, and so does a message with no line end. The check sits here so that it covers
  // each command line the tests try; as an EXPECT it still lets the result be returned.
  if (!err.str().empty()) {
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
  }
  return parsed;
}

// Each row is a command line with its status, the first line on each stream, and the options it
// must set. Both streams are compared in every row, so help on the error stream or an error on the
// output would fail.
TEST(Options, EachOptionAndEachBadForm) {
  using FrontEnd = Options::FrontEnd;
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out, err;
    // From here on the fields have defaults, so a row stops at the last one it changes, and a row
    // for a refused command line leaves them all out.
    FrontEnd frontEnd = FrontEnd::Automatic;
    // Rows fill these by position, so the order matters: FrontEnd::Automatic, false, true means
    // mute without full screen. A new flag belongs at the end, or the existing rows would change
    // meaning.
    bool fullScreen = false, mute = false, resume = false, visualBell = false;
  };
  // An abbreviation counts when just one option begins with it: --vers can only be --version, as
  // --verbosity parts from it at the fourth letter, while --v fits three options and is refused
  // with their names. After a bare -- even --mute is an argument. The word of 131072 letters must
  // come back as its first 40 and three dots.
  const Case cases[] = {
      {{}, -1, "", ""},
      {{"--help"}, 0, "Usage: netta [OPTION]...", ""},
      {{"--version"}, 0, "netta " NETTA_VERSION, ""},
      {{"--vers"}, 0, "netta " NETTA_VERSION, ""},  // a unique abbreviation, as GNU tools take
      {{"--window"}, -1, "", "", FrontEnd::Window},
      {{"--terminal"}, -1, "", "", FrontEnd::Terminal},
      {{"--screen-reader"}, -1, "", "", FrontEnd::ScreenReader},
      {{"--screen-reader", "--mute"}, -1, "", "", FrontEnd::ScreenReader, false, true},
      {{"--fullscreen"}, -1, "", "", FrontEnd::Automatic, true},
      {{"--mute"}, -1, "", "", FrontEnd::Automatic, false, true},
      {{"--mute", "--window", "--fullscreen"}, -1, "", "", FrontEnd::Window, true, true},
      {{"--resume"}, -1, "", "", FrontEnd::Automatic, false, false, true},
      {{"--resume", "--terminal"}, -1, "", "", FrontEnd::Terminal, false, false, true},
      {{"--visual-bell"}, -1, "", "", FrontEnd::Automatic, false, false, false, true},
      {{"--visual"}, -1, "", "", FrontEnd::Automatic, false, false, false, true},
      {{"--mute", "--help"}, 0, "Usage: netta [OPTION]...", ""},
      {{"--bogus"}, 2, "", "netta: unknown option '--bogus' (try --help)"},
      {{"-x"}, 2, "", "netta: unknown option '-x' (try --help)"},
      {{"-"}, 2, "", "netta: unexpected argument '-' (try --help)"},
      {{"foo"}, 2, "", "netta: unexpected argument 'foo' (try --help)"},
      {{"foo", "--mute"}, 2, "", "netta: unexpected argument 'foo' (try --help)"},
      {{"--mute", "foo"}, 2, "", "netta: unexpected argument 'foo' (try --help)"},
      {{"--", "--mute"}, 2, "", "netta: unexpected argument '--mute' (try --help)"},
      {{"--mute=yes"}, 2, "", "netta: option '--mute' takes no value (try --help)"},
      {{"--window", "--terminal"},
       2,
       "",
       "netta: --window, --terminal and --screen-reader exclude each other (try --help)"},
      {{"--terminal", "--screen-reader"},
       2,
       "",
       "netta: --window, --terminal and --screen-reader exclude each other (try --help)"},
      {{"--v"},
       2,
       "",
       "netta: option '--v' is ambiguous: --version, --visual-bell, --verbosity (try --help)"},
      // Outside text cannot break the line, colour the terminal or flood it.
      {{"foo\nbar"}, 2, "", "netta: unexpected argument 'foo\\nbar' (try --help)"},
      {{"\x1b[31mred"}, 2, "", "netta: unexpected argument '\\x1b[31mred' (try --help)"},
      {{"--\x1b[31m"}, 2, "", "netta: unknown option '--\\x1b[31m' (try --help)"},
      {{"\xff\xfe"}, 2, "", "netta: unexpected argument '\\xff\\xfe' (try --help)"},
      // Every byte of a malformed character is shown, not only its first.
      {{"\xed\xa0\x80"}, 2, "", "netta: unexpected argument '\\xed\\xa0\\x80' (try --help)"},
      {{"a\xe3\x81z"}, 2, "", "netta: unexpected argument 'a\\xe3\\x81z' (try --help)"},
      {{"--lang=\xf0\x9f"}, 2, "", "netta: --lang takes ja or en, not '\\xf0\\x9f' (try --help)"},
      // A word with no option's name before its '=' is shown whole.
      {{"--=x"},
       2,
       "",
       "netta: unknown option '--=x': no option's name before the '=' (try --help)"},
      {{"--="}, 2, "", "netta: unknown option '--=': no option's name before the '=' (try --help)"},
      {{std::string(131'072, 'a')},
       2,
       "",
       "netta: unexpected argument '" + std::string(40, 'a') + "...' (try --help)"},
  };
  for (const Case& c : cases) {
    // The words joined with spaces, so that a failure tells which row it came from.
    std::string name;
    for (const std::string& word : c.words)
      name += word + " ";
    const Parsed parsed = parse(c.words);
    EXPECT_EQ(parsed.status, c.status) << name;
    EXPECT_EQ(parsed.out, c.out) << name;
    EXPECT_EQ(parsed.err, c.err) << name;
    if (c.status == -1) {
      EXPECT_EQ(parsed.options.frontEnd, c.frontEnd) << name;
      EXPECT_EQ(parsed.options.fullScreen, c.fullScreen) << name;
      EXPECT_EQ(parsed.options.mute, c.mute) << name;
      EXPECT_EQ(parsed.options.resume, c.resume) << name;
      EXPECT_EQ(parsed.options.visualBell, c.visualBell) << name;
    }
  }
}

// --resume plays on with the kept game, --resume=previous with the one set aside last; no other
// value is taken, and "--resume previous" is a word too many, as getopt reads it.
TEST(Options, ResumeAndResumePrevious) {
  // The flags are compared only in rows with status -1; in the refused rows they play no part.
  struct Case {
    std::vector<std::string> words;
    int status;
    bool resume, previous;
    std::string err;
  };
  // The two flags go together: previous is true only where resume is. The last --resume wins as a
  // whole, so a plain one after --resume=previous clears previous again. An empty value after the
  // '=' is refused, unlike no value at all.
  const Case cases[] = {
      {{}, -1, false, false, ""},
      {{"--resume"}, -1, true, false, ""},
      {{"--resume=previous"}, -1, true, true, ""},
      {{"--res=previous"}, -1, true, true, ""},
      {{"--resume=previous", "--resume"}, -1, true, false, ""},
      {{"--resume=last"},
       2,
       false,
       false,
       "netta: --resume takes no value or previous, not 'last' (try --help)"},
      {{"--resume="},
       2,
       false,
       false,
       "netta: --resume takes no value or previous, not '' (try --help)"},
      {{"--resume", "previous"},
       2,
       false,
       false,
       "netta: unexpected argument 'previous' (try --help)"},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& word : c.words)
      name += word + " ";
    const Parsed parsed = parse(c.words);
    EXPECT_EQ(parsed.status, c.status) << name;
    EXPECT_EQ(parsed.err, c.err) << name;
    if (c.status != -1) continue;
    EXPECT_EQ(parsed.options.resume, c.resume) << name;
    EXPECT_EQ(parsed.options.previous, c.previous) << name;
  }
}

// --open takes the text as its value, whatever it holds (the game reads it); --share takes
// none; each names the game to play, so neither goes with the other or with --resume.
TEST(Options, OpenAndShare) {
  struct Case {
    std::vector<std::string> words;
    int status;
    // Tells an option not given (nullopt) from one given with an empty value: --open= must arrive
    // as "" so that the game can still answer it.
    std::optional<std::string> open;
    bool share;
    std::string err;
  };
  // The same line is expected for each pair of the three options, whichever of them is given.
  const std::string exclude = "netta: --open, --share and --resume exclude each other (try --help)";
  // --open requires a value, so the next word is taken as that value, unlike with --resume, where
  // it is a word too many. Given twice, the last one counts. The address comes through whole, with
  // nothing cut before its '#'.
  const Case cases[] = {
      {{}, -1, std::nullopt, false, ""},
      {{"--open=4-1213"}, -1, "4-1213", false, ""},
      {{"--open", "4-1213"}, -1, "4-1213", false, ""},
      {{"--open="}, -1, "", false, ""},
      {{"--open=netta.html#game=2-12"}, -1, "netta.html#game=2-12", false, ""},
      {{"--open=4-12", "--open=2-"}, -1, "2-", false, ""},
      {{"--share"}, -1, std::nullopt, true, ""},
      {{"--sh"}, -1, std::nullopt, true, ""},
      {{"--open"},
       2,
       std::nullopt,
       false,
       "netta: --open needs a value: a share text or an address holding #game= (try --help)"},
      {{"--share=4-12"},
       2,
       std::nullopt,
       false,
       "netta: option '--share' takes no value (try --help)"},
      {{"--s"},
       2,
       std::nullopt,
       false,
       "netta: option '--s' is ambiguous: --screen-reader, --share (try --help)"},
      {{"--open=4-12", "--share"}, 2, std::nullopt, false, exclude},
      {{"--open=4-12", "--resume"}, 2, std::nullopt, false, exclude},
      {{"--share", "--resume=previous"}, 2, std::nullopt, false, exclude},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& word : c.words)
      name += word + " ";
    const Parsed parsed = parse(c.words);
    EXPECT_EQ(parsed.status, c.status) << name;
    EXPECT_EQ(parsed.err, c.err) << name;
    if (c.status != -1) continue;
    // Compares both whether there is a value and its text, so nullopt does not equal "".
    EXPECT_EQ(parsed.options.open, c.open) << name;
    EXPECT_EQ(parsed.options.share, c.share) << name;
  }
}

// The game's language: Japanese unless --lang asks for English, whatever the locale; a value
// other than ja or en is a wrong command line. The help is in the language asked for before it.
TEST(Options, LanguageOfTheGameAndOfTheHelp) {
  using texts::Language;
  struct Case {
    std::vector<std::string> words;
    int status;
    Language language;
    std::string out, err;
  };
  // The value must match exactly, so EN is refused. The two help rows expect the same line under
  // each locale below: --lang=en gives English help even under ja_JP, and --lang=ja Japanese help
  // even under C.
  const Case cases[] = {
      {{}, -1, Language::Japanese, "", ""},
      {{"--lang=ja"}, -1, Language::Japanese, "", ""},
      {{"--lang=en"}, -1, Language::English, "", ""},
      {{"--lang", "en"}, -1, Language::English, "", ""},
      {{"--la=en"}, -1, Language::English, "", ""},
      {{"--lang=en", "--lang=ja"}, -1, Language::Japanese, "", ""},
      {{"--lang=en", "--help"}, 0, Language::Japanese, "Usage: netta [OPTION]...", ""},
      {{"--lang=ja", "--help"}, 0, Language::Japanese, "使い方：netta [オプション]...", ""},
      {{"--lang=fr"},
       2,
       Language::Japanese,
       "",
       "netta: --lang takes ja or en, not 'fr' (try --help)"},
      {{"--lang=EN"},
       2,
       Language::Japanese,
       "",
       "netta: --lang takes ja or en, not 'EN' (try --help)"},
      {{"--lang="}, 2, Language::Japanese, "", "netta: --lang takes ja or en, not '' (try --help)"},
      {{"--lang"}, 2, Language::Japanese, "", "netta: --lang needs a value: ja or en (try --help)"},
  };
  // Every row is tried under each locale with the same expectations, which is what shows that the
  // locale has no say in them.
  for (const char* locale : {"ja_JP.UTF-8", "en_US.UTF-8", "C"}) {
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the text getenv pointed to. After that only
    // whether the pointer was null is used.
    const std::string was = saved != nullptr ? saved : "";
    // LC_ALL overrides LANG and the other LC_ variables, so setting it alone fixes the locale,
    // whatever the tests are run under.
    setenv("LC_ALL", locale, 1);
    for (const Case& c : cases) {
      std::string name = std::string(locale) + ": ";
      for (const std::string& word : c.words)
        name += word + " ";
      const Parsed parsed = parse(c.words);
      EXPECT_EQ(parsed.status, c.status) << name;
      EXPECT_EQ(parsed.out, c.out) << name;
      EXPECT_EQ(parsed.err, c.err) << name;
      if (c.status == -1) {
        EXPECT_EQ(parsed.options.language, c.language) << name;
      }
    }
    // A variable that was unset is unset again, not left empty. The failures above do not end the
    // test, so this is reached and later tests see the environment they started with.
    if (saved != nullptr)
      setenv("LC_ALL", was.c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
}

// The help follows the locale for messages; every other output stays as it is.
TEST(Options, HelpInTheLocalesLanguage) {
  // The values of LC_ALL, LC_MESSAGES, LANG and LC_CTYPE for one row: nullptr leaves the variable
  // unset, "" sets it to nothing.
  struct Case {
    const char *all, *messages, *lang;
    std::string firstLine;
    const char* ctype = nullptr;
  };
  // The first variable that is set and not empty decides the language, in the order LC_ALL,
  // LC_MESSAGES, LANG: C.UTF-8 in LC_ALL beats two Japanese ones, and two empty ones let LANG
  // through. "ja" alone is Japanese, but "jam" is not, so comparing two letters would not do. In
  // the last row the language comes from LC_MESSAGES and the character set from LC_CTYPE.
  const Case cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", "使い方：netta [オプション]..."},
      {nullptr, nullptr, "en_GB.UTF-8", "Usage: netta [OPTION]..."},
      {nullptr, nullptr, nullptr, "Usage: netta [OPTION]..."},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "使い方：netta [オプション]..."},
      {"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "Usage: netta [OPTION]..."},
      {"", "", "ja_JP.UTF-8", "使い方：netta [オプション]..."},
      {nullptr, nullptr, "ja", "使い方：netta [オプション]..."},
      {nullptr, nullptr, "jam", "Usage: netta [OPTION]..."},
      // In the locale's character set, whether that locale is installed or not.
      {"ja_JP.eucJP", nullptr, nullptr,
       "\xbb\xc8\xa4\xa4\xca\xfd\xa1\xa7netta [\xa5\xaa\xa5\xd7\xa5\xb7\xa5\xe7\xa5\xf3]..."},
      {nullptr, "ja_JP.UTF-8", "C",
       "\xbb\xc8\xa4\xa4\xca\xfd\xa1\xa7netta [\xa5\xaa\xa5\xd7\xa5\xb7\xa5\xe7\xa5\xf3]...",
       "ja_JP.EUC-JP"},
  };
  // The order must be that of the values array in the loop below, as both are read with the same
  // index.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LC_CTYPE"};
  std::string saved[4];
  // Keeps an unset variable apart from an empty one, which the saved text alone cannot do.
  bool had[4];
  for (int i = 0; i < 4; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    saved[i] = had[i] ? value : "";
  }
  for (const Case& c : cases) {
    const char* values[] = {c.all, c.messages, c.lang, c.ctype};
    // All four are set or unset for every row, so nothing from the row before or from the caller's
    // environment can decide the language.
    for (int i = 0; i < 4; ++i) {
      if (values[i])
        setenv(names[i], values[i], 1);
      else
        unsetenv(names[i]);
    }
    EXPECT_EQ(parse({"--help"}).out, c.firstLine) << (c.lang ? c.lang : "(no LANG)");
    // The version line must be the same under every row's locale, including those that turn the
    // help Japanese.
    EXPECT_EQ(parse({"--version"}).out, "netta " NETTA_VERSION);
  }
  // Once after all rows is enough, since each row overwrites all four variables anyway.
  for (int i = 0; i < 4; ++i) {
    if (had[i])
      setenv(names[i], saved[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

// What the screen reader tells after each move: brief unless --verbosity=full; any other value
// is a wrong command line.
TEST(Options, Verbosity) {
  struct Case {
    std::vector<std::string> words;
    int status;
    bool full;
    std::string err;
  };
  // Brief is what both no option and --verbosity=brief give. Given twice, the last one counts, so
  // full followed by brief is brief.
  const Case cases[] = {
      {{}, -1, false, ""},
      {{"--verbosity=brief"}, -1, false, ""},
      {{"--verbosity=full"}, -1, true, ""},
      {{"--verbosity", "full"}, -1, true, ""},
      {{"--verbosity=full", "--verbosity=brief"}, -1, false, ""},
      {{"--verbosity=loud"},
       2,
       false,
       "netta: --verbosity takes brief or full, not 'loud' (try --help)"},
      {{"--verbosity"}, 2, false, "netta: --verbosity needs a value: brief or full (try --help)"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.words);
    // front() on an empty vector is undefined, so the row without words gets a name of its own.
    // Only the first word is shown.
    const std::string name = c.words.empty() ? "(none)" : c.words.front();
    EXPECT_EQ(parsed.status, c.status) << name;
    EXPECT_EQ(parsed.err, c.err) << name;
    if (c.status == -1) {
      EXPECT_EQ(parsed.options.fullReplies, c.full) << name;
    }
  }
}

}  // namespace
