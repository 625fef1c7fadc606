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

constexpr const char* kHelp = R"(Usage: netta [OPTION]...
Netta (ミルフの ネッタ), a twin-disc peg puzzle: move the discs, two of each
size, from peg 1 onto peg 2 or peg 3, never a disc onto a smaller one.

  --window       play in a window (fails where no display can be reached)
  --terminal     play in this text terminal, even where a display can be reached
  --screen-reader
                 play in this terminal for a screen reader: plain lines of text
                 with what the screen says and the board in words
  --fullscreen   start the window in full screen
  --mute         no sound: no audio device is opened
  --resume       play on with the game kept when the last one ended, however
                 it ended, unless it was solved (the desktop menu starts the
                 game so); without it, the first move sets an unfinished kept
                 game aside as game.previous (or game.previous.1, .2...)
  --resume=previous
                 play on with the game set aside last; the kept game is set
                 aside in its place
  --visual-bell  every beep also flashes the border around the picture (the
                 terminal's screen), three times a second at most, and a paused
                 replay is marked under it
  --lang=LANG    the game's language: ja (Japanese, the default whatever the
                 locale) or en (English)
  --help         show this help and exit
  --version      show the version and exit

Keys: 2, 4, 6 or 8 discs; then 1-3 lifts the top disc of a peg and 1-3 puts it
down (0 or any other key puts it back); 4 completion check, 5 replay (Space
pauses, Return stops), 6 take back, 7 start again, 8 new number of discs,
9 quit. F1 shows the keys of the moment (a key that types closes it), F2 a hint:
the next move on a shortest way to a finished tower; F11 or Alt+Return toggles
full screen.
In the window a click on a peg (its base and number plate too) or on a menu
line 5-9 types that digit.

Without an option the game opens a window, or plays in the terminal when no
display can be reached. After every move the game is kept in
$XDG_STATE_HOME/netta/game (by default ~/.local/state/netta/game).
Exit status: 0 when the game ends, 1 when it cannot start, 2 for a wrong
command line.
)";

constexpr const char* kHelpJapanese = R"(使い方: netta [オプション]...
ミルフの ネッタ（Netta）は、同じ大きさの円盤が２枚ずつ組になった、
棒と円盤のパズルです。棒１の円盤をすべて棒２か棒３へ移してください。
小さい円盤の上に大きい円盤は置けません。

  --window       ウィンドウで遊びます（ディスプレイに接続できないと失敗します）
  --terminal     ディスプレイがあっても、この端末で遊びます
  --screen-reader
                 この端末で、スクリーンリーダー向けに遊びます（画面の文字と
                 盤面を、ふつうの行で書き出します）
  --fullscreen   全画面で始めます
  --mute         音を出しません（音声デバイスを開きません）
  --resume       前回のゲームの続きから遊びます（どのように終わったゲームでも。
                 完成済みなら新しく始めます。メニューからは、この指定で
                 始まります）。指定がなければ、最初の一手で、
                 遊びかけの前回のゲームを game.previous（その名前があれば
                 game.previous.1、.2…）に移します
  --resume=previous
                 最後に移した遊びかけのゲームの続きから遊びます。
                 保存中のゲームは、入れ替わりに別の名前に移します
  --visual-bell  ビープ音のたびに画面の縁（端末では画面全体）を光らせ
                 （１秒に３回まで）、復元の一時停止中は画面の下に
                 「一時停止」と表示します
  --lang=LANG    ゲームの言語を選びます。ja は日本語（ロケールにかかわらず
                 既定）、en は英語です
  --help         この説明を表示して終了します
  --version      バージョンを表示して終了します

キー：円盤の数は２・４・６・８から選びます。１〜３で棒の一番上の円盤を
持ち上げ、もう一度１〜３で置きます（０やほかのキーで元に戻します）。
４：完成の確認、５：復元（スペースで一時停止／再開、リターンで中断）、
６：１つ前、７：最初から、８：枚数変更、９：終了。
F1 でその場面のキーを案内し（文字を打つキーで閉じます）、
F2 でヒント（完成までの一番短い道の次の一手）を表示します。
F11 か Alt+Return で全画面表示を切り替えます。
ウィンドウでは、棒（台と番号の札を含む）や操作番号５〜９の行をクリックすると
その数字を打ったことになります。

オプションがなければウィンドウを開き、ディスプレイに接続できないときは
端末で遊びます。ゲームは一手ごとに $XDG_STATE_HOME/netta/game
（既定では ~/.local/state/netta/game）に保存されます。
終了ステータス：ゲームが終わったとき 0、起動できないとき 1、
コマンドラインに誤りがあるとき 2。
)";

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
  if (!japanese) return kHelp;
  const std::string codeset = console::localeCharacterSet();
  if (codeset.empty() || codeset == "UTF-8") return kHelpJapanese;
  return converted(kHelpJapanese, codeset).value_or(kHelp);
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
  kLanguage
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
  if (optopt >= kHelpOption) return "option " + shown(name) + " takes no value";
  if (optopt != 0)
    return "unknown option " + shown("-" + std::string(1, static_cast<char>(optopt)));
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
      default:  // '?'
        return usageError(err, faultyWord(argv));
    }
  }
  if (optind < argc) return usageError(err, "unexpected argument " + shown(argv[optind]));
  if ((frontEnds & (frontEnds - 1)) != 0)  // more than one bit
    return usageError(err, "--window, --terminal and --screen-reader exclude each other");
  return options;
}

}  // namespace shell
