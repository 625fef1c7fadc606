// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "options/options.h"

#include <getopt.h>
#include <iconv.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "console/utf8.h"

namespace shell {

namespace {

// The help's language: Japanese where the locale for messages is Japanese ("ja", "ja_JP.UTF-8",
// not "jam"), as the C library chooses it (LC_ALL, then LC_MESSAGES, then LANG).
bool japaneseMessages() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') continue;
    const std::string_view locale = value;
    return locale.substr(0, locale.find_first_of("_.@")) == "ja";
  }
  return false;
}

// `text` (UTF-8) in the character set `codeset`, or nullopt where it cannot be written in it.
std::optional<std::string> converted(std::string_view text, const std::string& codeset) {
  const iconv_t conversion = iconv_open(codeset.c_str(), "UTF-8");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's own failure value
  if (conversion == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 4, '\0');
  char* in = const_cast<char*>(text.data());
  char* to = out.data();
  std::size_t inLeft = text.size(), outLeft = out.size();
  const std::size_t result = iconv(conversion, &in, &inLeft, &to, &outLeft);
  iconv_close(conversion);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// The help, in Japanese when `japanese`, written in the locale's character set (the English
// one where the Japanese cannot be).
std::string help(bool japanese) {
  const std::string_view english = texts::help(texts::Language::English);
  if (!japanese) return std::string(english);
  const std::string_view text = texts::help(texts::Language::Japanese);
  const std::string codeset = console::localeCharacterSet();
  if (codeset.empty() || codeset == "UTF-8") return std::string(text);
  return converted(text, codeset).value_or(std::string(english));
}

int usageError(std::ostream& err, const std::string& problem) {
  err << "netta: " << problem << " (try --help)\n";
  return kExitUsage;
}

// A word of the command line as a message shows it.
std::string shown(std::string_view word) {
  return console::quoted(word, 40);
}

enum : int {
  kHelpOption = 256,
  kVersion,
  kWindow,
  kTerminal,
  kScreenReader,
  kFullScreen,
  kMute,
  kResume,
  kVisualBell,
  kLanguage,
  kVerbosity,
  kOpen,
  kShare
};
const option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersion},
    {"window", no_argument, nullptr, kWindow},
    {"terminal", no_argument, nullptr, kTerminal},
    {"screen-reader", no_argument, nullptr, kScreenReader},
    {"fullscreen", no_argument, nullptr, kFullScreen},
    {"mute", no_argument, nullptr, kMute},
    {"resume", optional_argument, nullptr, kResume},
    {"visual-bell", no_argument, nullptr, kVisualBell},
    {"lang", required_argument, nullptr, kLanguage},
    {"verbosity", required_argument, nullptr, kVerbosity},
    {"open", required_argument, nullptr, kOpen},
    {"share", no_argument, nullptr, kShare},
    {nullptr, 0, nullptr, 0},
};

// The options that only turn something on.
struct Switch {
  int option;
  bool Options::*field;
};
constexpr Switch kSwitches[] = {
    {kFullScreen, &Options::fullScreen},
    {kMute, &Options::mute},
    {kVisualBell, &Options::visualBell},
    {kShare, &Options::share},
};

// The options that choose the front end, of which one at most may be given (repeated or not).
struct FrontEndChoice {
  int option;
  Options::FrontEnd frontEnd;
};
constexpr FrontEndChoice kFrontEndChoices[] = {
    {kWindow, Options::FrontEnd::Window},
    {kTerminal, Options::FrontEnd::Terminal},
    {kScreenReader, Options::FrontEnd::ScreenReader},
};

// Takes a switch or a choice of front end (each choice sets its bit of `frontEnds`); false for
// any other option.
bool takeFlag(int option, Options& options, unsigned& frontEnds) {
  for (const Switch& entry : kSwitches) {
    if (entry.option != option) continue;
    options.*entry.field = true;
    return true;
  }
  for (std::size_t i = 0; i < std::size(kFrontEndChoices); ++i) {
    if (kFrontEndChoices[i].option != option) continue;
    frontEnds |= 1u << i;
    options.frontEnd = kFrontEndChoices[i].frontEnd;
    return true;
  }
  return false;
}

// The language --lang names, or nullopt for a name of none.
std::optional<texts::Language> languageNamed(std::string_view value) {
  if (value == "ja") return texts::Language::Japanese;
  if (value == "en") return texts::Language::English;
  return std::nullopt;
}

// What is wrong with the word getopt_long has just stepped past, having returned '?' for it.
std::string faultyWord(char** argv) {
  const std::string given = argv[optind - 1];
  const std::string name = given.substr(0, given.find('='));
  if (optopt == kLanguage) return "--lang needs a value: ja or en";
  if (optopt == kVerbosity) return "--verbosity needs a value: brief or full";
  if (optopt == kOpen) return "--open needs a value: a share text or an address holding #game=";
  if (optopt >= kHelpOption) return "option " + shown(name) + " takes no value";
  if (optopt != 0)
    return "unknown option " + shown("-" + std::string(1, static_cast<char>(optopt)));
  if (name == "--") return "unknown option " + shown(given) + ": no option's name before the '='";
  // An abbreviation of more than one option is not unknown.
  std::string candidates;
  for (const option* o = kLongOptions; name.size() > 2 && o->name != nullptr; ++o) {
    if (std::string_view(o->name).substr(0, name.size() - 2) == name.substr(2))
      candidates += std::string(candidates.empty() ? "" : ", ") + "--" + o->name;
  }
  if (candidates.find(',') != std::string::npos)
    return "option " + shown(name) + " is ambiguous: " + candidates;
  return "unknown option " + shown(name);
}

}  // namespace

std::variant<Options, int> parseOptions(int argc, char** argv, std::ostream& out,
                                        std::ostream& err) {
  Options options;
  unsigned frontEnds = 0;
  bool languageGiven = false;
  optind = 0;  // a fresh scan, whoever scanned before
  opterr = 0;  // the messages are ours
  for (int option = 0; (option = getopt_long(argc, argv, "", kLongOptions, nullptr)) != -1;) {
    if (takeFlag(option, options, frontEnds)) continue;
    switch (option) {
      case kHelpOption:
        // In the language asked for before it, else in the locale's.
        out << help(languageGiven ? options.language == texts::Language::Japanese
                                  : japaneseMessages());
        return kExitNormal;
      case kVersion:
        out << "netta " NETTA_VERSION "\n";
        return kExitNormal;
      case kResume:
        if (optarg != nullptr && std::string_view(optarg) != "previous")
          return usageError(err, "--resume takes no value or previous, not " + shown(optarg));
        options.resume = true;
        options.previous = optarg != nullptr;
        break;
      case kLanguage: {
        const std::optional<texts::Language> language = languageNamed(optarg);
        if (!language) return usageError(err, "--lang takes ja or en, not " + shown(optarg));
        options.language = *language;
        languageGiven = true;
        break;
      }
      case kVerbosity:
        if (std::string_view(optarg) != "brief" && std::string_view(optarg) != "full")
          return usageError(err, "--verbosity takes brief or full, not " + shown(optarg));
        options.fullReplies = std::string_view(optarg) == "full";
        break;
      case kOpen:
        options.open = optarg;
        break;
      default:  // '?'
        return usageError(err, faultyWord(argv));
    }
  }
  if (optind < argc) return usageError(err, "unexpected argument " + shown(argv[optind]));
  if ((frontEnds & (frontEnds - 1)) != 0)  // more than one bit
    return usageError(err, "--window, --terminal and --screen-reader exclude each other");
  // Each names the game to play, or none is played.
  if ((options.share ? 1 : 0) + (options.open ? 1 : 0) + (options.resume ? 1 : 0) > 1)
    return usageError(err, "--open, --share and --resume exclude each other");
  return options;
}

}  // namespace shell
