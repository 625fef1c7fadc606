#include "console/guide.h"

#include <vector>

namespace console {

namespace {

// The panel's text cells; the graphics box lies a few points outside them.
constexpr int kLeft = 8, kRight = 71, kTop = 5, kBottom = 18;
constexpr int kTextColumn = 11;

struct Line {
  const char* japanese;
  const char* english;
};

std::vector<Line> linesFor(Guide guide) {
  switch (guide) {
    case Guide::DiscCount:
      return {{"２・４・６・８：円盤の数を選ぶ", "2, 4, 6, 8: choose the number of discs"}};
    case Guide::FirstPrompt:
      return {
          {"１・２・３：その棒の一番上の円盤を持ち上げる",
           "1, 2, 3: lift the top disc of that peg"},
          {"４：完成の確認　５：復元　６：１つ前", "4: completion check  5: replay  6: take back"},
          {"７：最初から　８：枚数変更　９：終了",
           "7: start again  8: new number of discs  9: quit"},
      };
    case Guide::Destination:
      return {
          {"１・２・３：持ち上げた円盤をその棒に置く", "1, 2, 3: put the lifted disc on that peg"},
          {"０（ほかのキーでも）：円盤を元に戻す", "0 (or any other key): put the disc back"},
      };
    case Guide::Replay:
      return {
          {"スペース：一時停止", "Space: pause"},
          {"リターン：中断（その場面から続ける）", "Return: stop, and play on from there"},
      };
    case Guide::Paused:
      return {{"スペース：再開", "Space: go on with the replay"}};
    case Guide::None:
      break;
  }
  return {};
}

void printAt(Screen& screen, int column, int row, PaletteIndex colour, std::string_view text) {
  screen.setTextColour(colour);
  screen.locate(column, row);
  screen.print(text, LineEnd::No);
}

}  // namespace

void drawGuide(Screen& screen, Guide guide) {
  screen.setWindow({0, 0}, {kPlaneWidth - 1, kPlaneHeight - 1});
  const Point first{kLeft * 8.0 - 4, rowTop(kTop) - 4.0};
  const Point second{(kRight + 1) * 8.0 + 3, rowTop(kBottom + 1) + 3.0};
  screen.box(first, second, 0, BoxStyle::Filled);
  screen.box(first, second, 15, BoxStyle::Outline);
  for (int row = kTop; row <= kBottom; ++row)
    printAt(screen, kLeft, row, 15, Console::spaces(kRight - kLeft + 1));

  printAt(screen, kTextColumn, kTop + 1, 14, "キーの案内　Keys");
  int row = kTop + 3;
  for (const Line& line : linesFor(guide)) {
    printAt(screen, kTextColumn, row, 15, line.japanese);
    printAt(screen, kTextColumn, row + 1, 7, line.english);
    row += 3;
  }
  printAt(screen, kTextColumn, kBottom - 1, 11, "どれかのキーで閉じます　Any key closes this");
}

}  // namespace console
