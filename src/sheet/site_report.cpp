/*
 * Paints a site's report onto a paged device measured in points. It draws a table of panel rows
 * over as many pages as it needs, then one configuration sheet per panel. draw_site_report counts
 * every page before drawing, so each footer can carry the total. It then walks the table pages and
 * the sheets, asking the stop callback before each page. draw_table_page draws the title, a bold
 * heading row and the data rows. draw_row widens a cell over the empty cells that follow it, which
 * lets a refused file's reason span the remaining columns.
 */
#include "sheet/site_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

#include "sheet/sheet_font.h"
#include "sheet/sheet_texts.h"

namespace kvt {
namespace {

// In points, as the sheet is laid out.
constexpr int kReportTitleSize = 18;
constexpr int kTableTextSize = 9;
constexpr double kReportTitleHeight = 40;
constexpr double kTableHeadingHeight = 20;
constexpr double kTableRowHeight = 30;
// Room kept below the last row for the footer.
constexpr double kTableFooterSpace = 36;
constexpr double kCellPadding = 4;

// A column's width is its share times the page width.
struct TableColumn {
  std::string_view heading;
  double share;  // of the page's width
};

// The shares add to 1.00 (0.18 + 0.20 + 0.19 + 0.22 + 0.21), so the columns fill the page width
// exactly.
constexpr std::array<TableColumn, 5> kTableColumns{{
    {sheet_texts::kPanelColumn, 0.18},
    {sheet_texts::kFileColumn, 0.20},
    {sheet_texts::kSwitchesColumn, 0.19},
    {sheet_texts::kLastWriteColumn, 0.22},
    {sheet_texts::kLastComparisonColumn, 0.21},
}};

int rows_per_page(const QRectF& page) {
  const double room = page.height() - kReportTitleHeight - kTableHeadingHeight - kTableFooterSpace;
  // For example, a page 770 points high leaves 770 - 40 - 20 - 36 = 674, which holds 22 rows of
  // 30. A page too short for any row still gets one.
  return std::max(1, static_cast<int>(room / kTableRowHeight));
}

// A cell's text on at most two lines, wrapped between words (inside a word only where one is
// longer than the cell), shortened with "…" where it would run over.
void draw_cell(QPainter& painter, const QRectF& cell, const std::string& text) {
  const QRectF inside = cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding);
  const QFontMetricsF metrics(painter.font());
  QString shown = QString::fromUtf8(text);
  // Only a text wider than two lines of the cell is shortened. It is cut in the middle to two
  // widths less one line height, and the rest is left to word wrapping.
  if (metrics.horizontalAdvance(shown) > 2 * inside.width()) {
    shown = metrics.elidedText(shown, Qt::ElideMiddle, 2 * inside.width() - metrics.height());
  }
  painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
}

// A row of cells; a cell followed by empty ones runs on over them.
void draw_row(QPainter& painter, double top, const QRectF& page,
              const std::array<std::string, kTableColumns.size()>& cells) {
  double left = page.left();
  for (std::size_t i = 0; i < kTableColumns.size();) {
    double width = page.width() * kTableColumns[i].share;
    std::size_t next = i + 1;
    // For example, a refused row's last two cells are empty, so its third cell spans 0.19 + 0.22 +
    // 0.21 of the page width.
    for (; next < kTableColumns.size() && cells[next].empty(); ++next) {
      width += page.width() * kTableColumns[next].share;
    }
    draw_cell(painter, QRectF(left, top, width, kTableRowHeight), cells[i]);
    left += width;
    i = next;
  }
  painter.drawLine(QPointF(page.left(), top + kTableRowHeight),
                   QPointF(page.right(), top + kTableRowHeight));
}

std::array<std::string, kTableColumns.size()> cells_of(const SiteRow& row) {
  if (!row.refused.empty()) {
    // The reason goes in the switches column, and the two empty cells after it let it run over to
    // the page's edge.
    return {std::string(sheet_texts::kNotOpened), row.file, row.refused, {}, {}};
  }
  return {row.panel, row.file, row.switches_in_use, row.last_write, row.last_comparison};
}

void draw_table_page(QPainter& painter, const QRectF& page, const std::string& title,
                     const std::vector<SiteRow>& rows) {
  painter.setFont(sheet_font(kReportTitleSize, true));
  painter.drawText(QRectF(page.left(), page.top(), page.width(), kReportTitleHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(title));
  double top = page.top() + kReportTitleHeight;
  painter.setFont(sheet_font(kTableTextSize, true));
  std::array<std::string, kTableColumns.size()> headings;
  for (std::size_t i = 0; i < kTableColumns.size(); ++i) headings[i] = kTableColumns[i].heading;
  // The heading row's top is raised by kTableRowHeight - kTableHeadingHeight. Its bottom line
  // therefore falls at top + kTableHeadingHeight, which is where the first data row starts.
  draw_row(painter, top - kTableRowHeight + kTableHeadingHeight, page, headings);
  top += kTableHeadingHeight;
  painter.setFont(sheet_font(kTableTextSize));
  for (const SiteRow& row : rows) {
    draw_row(painter, top, page, cells_of(row));
    top += kTableRowHeight;
  }
}

}  // namespace

bool draw_site_report(QPagedPaintDevice& device, const std::string& title,
                      const std::vector<SiteRow>& rows, const std::vector<SiteSheet>& sheets,
                      const SheetOrigin& origin, const std::function<bool()>& stopped) {
  QPainter painter;
  const std::optional<QRectF> page = begin_page_in_points(painter, device);
  if (!page) return false;
  const int per_page = rows_per_page(*page);
  // This is a ceiling division that keeps at least one table page. For example, 45 rows at 22 per
  // page gives (45 + 21) / 22 = 3 pages, and no rows gives 1.
  const int table_pages = std::max(
      1, static_cast<int>((rows.size() + per_page - 1) / static_cast<std::size_t>(per_page)));
  const int pages = table_pages + static_cast<int>(sheets.size());
  const std::string footer = sheet_texts::footer(origin.source, origin.date, origin.version);
  int number = 0;
  // False, the page not begun, when the drawing is to stop.
  auto next_page = [&] {
    // The first page is the one begin_page_in_points opened, so newPage is called only from the
    // second page on. number therefore counts the pages begun, from 1.
    if (stopped()) return false;
    if (number > 0) device.newPage();
    ++number;
    return true;
  };
  for (int t = 0; t < table_pages; ++t) {
    if (!next_page()) return false;
    // Both ends are clamped to rows.size(). The last page takes only the rows that are left, and
    // an empty table page shows just the headings.
    const auto first = rows.begin() + std::min<std::ptrdiff_t>(t * per_page, rows.size());
    const auto last = rows.begin() + std::min<std::ptrdiff_t>((t + 1) * per_page, rows.size());
    draw_table_page(painter, *page, title, {first, last});
    draw_footer(painter, *page, footer, PageNumber{number, pages});
  }
  for (const SiteSheet& sheet : sheets) {
    if (!next_page()) return false;
    draw_sheet_page(painter, *page, sheet.view, sheet.origin, PageNumber{number, pages});
  }
  // The result is painter.end()'s result.
  return painter.end();
}

}  // namespace kvt
