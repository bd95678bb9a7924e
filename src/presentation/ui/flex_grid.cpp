#include "presentation/ui/flex_grid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/text/numbers.h"

namespace kov {

int TwipsToPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

namespace {

// The width of an empty column of no designed width in a grid that follows its texts.
constexpr int kEmptyColumnPixels = 12;

QColor PaletteColour(int colour) { return QColor::fromRgb(PaletteRgb(colour)); }

Qt::Alignment AlignmentOf(CellAlignment alignment, const std::string& text) {
  switch (alignment) {
    case CellAlignment::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlignment::Centre: return Qt::AlignCenter;
    case CellAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlignment::General: break;
  }
  return (IsNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// True for the current cell of a grid that has the keyboard focus.
constexpr int kMarkedRole = Qt::UserRole + 1;

// Draws a cell as Qt does, and the current cell of a focused grid framed in
// the highlight colour, its own colours kept.
class CurrentCellFrame : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(kMarkedRole).toBool()) return;
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
  }
};

// One of the four parts of the grid: fixed rows or the scrolling rows, by the
// fixed column or the scrolling columns. All four read the one GridCells.
class FlexGrid::RegionModel : public QAbstractTableModel {
 public:
  RegionModel(const FlexGrid& grid, const GridCells& cells, bool fixed_rows, bool fixed_cols, const QPalette& palette)
      : grid_(grid), cells_(cells), fixed_rows_(fixed_rows), fixed_cols_(fixed_cols), palette_(palette) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return fixed_rows_ ? cells_.FixedRows() : cells_.Rows() - cells_.FixedRows();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return fixed_cols_ ? cells_.FixedCols() : cells_.Cols() - cells_.FixedCols();
  }
  int FirstRow() const { return fixed_rows_ ? 0 : cells_.FixedRows(); }
  int FirstCol() const { return fixed_cols_ ? 0 : cells_.FixedCols(); }
  bool HoldsRow(int row) const { return row >= FirstRow() && row < FirstRow() + rowCount(); }
  bool HoldsCol(int col) const { return col >= FirstCol() && col < FirstCol() + columnCount(); }

  QVariant data(const QModelIndex& index, int role) const override {
    const int row = index.row() + FirstRow();
    const int col = index.column() + FirstCol();
    switch (role) {
      case Qt::DisplayRole: {
        // Blanks at the end of a left-aligned text show nothing; without them
        // a text that fits its column is not elided for its padding.
        const QString text = QString::fromStdString(cells_.Text(row, col));
        const bool left = AlignmentOf(cells_.ColAlignment(col), cells_.Text(row, col)) & Qt::AlignLeft;
        return left ? WithoutTrailingBlanks(text) : text;
      }
      case Qt::ToolTipRole: {
        // A text longer than its column is elided in the cell and shown whole here.
        const QString text = WithoutTrailingBlanks(QString::fromStdString(cells_.Text(row, col)));
        if (text.isEmpty() || cells_.WordWrap()) return {};
        return grid_.TextWidthPixels(text) > grid_.ColWidthPixels(col) ? QVariant(text) : QVariant();
      }
      case Qt::BackgroundRole: {
        const int colour = cells_.BackColour(row, col);
        if (colour != kDefaultColour) return PaletteColour(colour);
        return fixed_rows_ || fixed_cols_ ? palette_.button().color() : palette_.base().color();
      }
      case Qt::ForegroundRole: {
        const int colour = cells_.ForeColour(row, col);
        if (colour != kDefaultColour) return PaletteColour(colour);
        return fixed_rows_ || fixed_cols_ ? palette_.buttonText().color() : palette_.text().color();
      }
      case kMarkedRole: return Marked(row, col);
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(cells_.ColAlignment(col), cells_.Text(row, col)));
      default: return {};
    }
  }

  // The current cell is marked while the grid has the keyboard focus.
  bool Marked(int row, int col) const { return grid_.hasFocus() && row == grid_.Row() && col == grid_.Col(); }

  static QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(0x3000))) --end;
    return text.left(end);
  }

  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void Changed(int row, int col) {
    const QModelIndex i = index(row - FirstRow(), col - FirstCol());
    emit dataChanged(i, i);
  }

 private:
  const FlexGrid& grid_;
  const GridCells& cells_;
  bool fixed_rows_;
  bool fixed_cols_;
  QPalette palette_;
};

struct FlexGrid::Region {
  std::unique_ptr<RegionModel> model;
  QTableView* view = nullptr;
  bool fixed_rows = false;
  bool fixed_cols = false;
};

FlexGrid::FlexGrid(QWidget* parent) : QFrame(parent), cells_(2, 2, 1, 1) {
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  const QPalette colours = palette();
  for (int part = 0; part < 4; ++part) {
    auto region = std::make_unique<Region>();
    region->fixed_rows = part < 2;                  // corner, top
    region->fixed_cols = part == 0 || part == 2;    // corner, left
    region->model = std::make_unique<RegionModel>(*this, cells_, region->fixed_rows, region->fixed_cols, colours);
    QTableView* view = region->view = new QTableView(this);
    view->setModel(region->model.get());
    view->setItemDelegate(new CurrentCellFrame(view));
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    layout->addWidget(view, region->fixed_rows ? 0 : 1, region->fixed_cols ? 0 : 1);
    const Region* r = region.get();
    connect(view, &QTableView::clicked, this, [this, r](const QModelIndex& index) {
      row_ = index.row() + r->model->FirstRow();
      col_ = index.column() + r->model->FirstCol();
      emit CellClicked(row_, col_);
    });
    regions_[part] = std::move(region);
  }
  vertical_ = new QScrollBar(Qt::Vertical, this);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  layout->addWidget(vertical_, 0, 2, 2, 1);
  layout->addWidget(horizontal_, 2, 0, 1, 2);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(1, 1);
  ConnectScrolling();
  regions_[3]->view->viewport()->installEventFilter(this);
  ApplyLayout();
}

FlexGrid::~FlexGrid() {
  // The views go before the models they show.
  for (auto& region : regions_) delete region->view;
}

void FlexGrid::ConnectScrolling() {
  QTableView* body = regions_[3]->view;
  QTableView* top = regions_[1]->view;
  QTableView* left = regions_[2]->view;
  // The body's own (hidden) bars know the ranges; the two visible bars follow
  // them and move the body together with the fixed row band or column band.
  // A grid whose size hints hold all its rows or columns has the room for them
  // once its window is laid out: a range seen on the way there (new, wider
  // columns in the old width) shows no bar that would take that room again.
  auto follow = [](QScrollBar* inner, QScrollBar* outer, std::function<bool()> whole) {
    connect(inner, &QScrollBar::rangeChanged, outer, [inner, outer, whole](int min, int max) {
      outer->setRange(min, max);
      outer->setPageStep(inner->pageStep());
      outer->setSingleStep(inner->singleStep());
      outer->setVisible(max > min && !whole());
    });
    connect(inner, &QScrollBar::valueChanged, outer, &QScrollBar::setValue);
  };
  follow(body->verticalScrollBar(), vertical_, [this] { return AllRowsInView(); });
  follow(body->horizontalScrollBar(), horizontal_, [this] { return all_columns_in_view_; });
  for (QTableView* view : {body, left}) {
    connect(vertical_, &QScrollBar::valueChanged, view->verticalScrollBar(), &QScrollBar::setValue);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, vertical_, &QScrollBar::setValue);
  }
  for (QTableView* view : {body, top}) {
    connect(horizontal_, &QScrollBar::valueChanged, view->horizontalScrollBar(), &QScrollBar::setValue);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, horizontal_, &QScrollBar::setValue);
  }
  vertical_->setVisible(false);
  horizontal_->setVisible(false);
}

void FlexGrid::Reshape(const std::function<void()>& change) {
  for (auto& region : regions_) region->model->BeginReset();
  change();
  for (auto& region : regions_) region->model->EndReset();
  row_ = std::min(row_, std::max(cells_.Rows() - 1, 0));
  col_ = std::min(col_, std::max(cells_.Cols() - 1, 0));
  ApplyLayout();
}

void FlexGrid::SetCells(GridCells cells) {
  Reshape([&] { cells_ = std::move(cells); });
}

const GridCells& FlexGrid::Cells() const { return cells_; }

int FlexGrid::Rows() const { return cells_.Rows(); }
int FlexGrid::Cols() const { return cells_.Cols(); }
void FlexGrid::SetRows(int rows) {
  Reshape([&] { cells_.SetRows(rows); });
}
void FlexGrid::SetCols(int cols) {
  Reshape([&] { cells_.SetCols(cols); });
}
void FlexGrid::SetFixedRows(int fixed_rows) {
  Reshape([&] { cells_.SetFixedRows(fixed_rows); });
}
void FlexGrid::SetFixedCols(int fixed_cols) {
  Reshape([&] { cells_.SetFixedCols(fixed_cols); });
}

QString FlexGrid::TextMatrix(int row, int col) const { return QString::fromStdString(cells_.Text(row, col)); }

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  cells_.SetText(row, col, text.toStdString());
  CellChanged(row, col);
}

void FlexGrid::SetRow(int row) {
  if (row >= 0 && row < cells_.Rows()) row_ = row;
}

void FlexGrid::SetCol(int col) {
  if (col >= 0 && col < cells_.Cols()) col_ = col;
}

void FlexGrid::SetCellBackColor(int colour) {
  cells_.SetBackColour(row_, col_, colour);
  CellChanged(row_, col_);
}

void FlexGrid::SetColWidth(int col, int twips) {
  cells_.SetColWidth(col, twips);
  ApplyLayout();
}

void FlexGrid::SetRowHeight(int row, int twips) {
  cells_.SetRowHeight(row, twips);
  ApplyLayout();
}

void FlexGrid::SetColAlignment(int col, CellAlignment alignment) {
  cells_.SetColAlignment(col, alignment);
  for (auto& region : regions_) region->view->viewport()->update();
}

void FlexGrid::SetWordWrap(bool on) {
  cells_.SetWordWrap(on);
  ApplyLayout();
}

void FlexGrid::CellChanged(int row, int col) {
  if (!cells_.Contains(row, col)) return;
  if (follow_text_ && TextCellWidth(row, col) > NaturalColWidthPixels(col)) {
    ApplyLayout();
    return;
  }
  RedrawCell(row, col);
}

void FlexGrid::RedrawCell(int row, int col) {
  if (!cells_.Contains(row, col)) return;
  for (auto& region : regions_)
    if (region->model->HoldsRow(row) && region->model->HoldsCol(col)) region->model->Changed(row, col);
}

void FlexGrid::MoveCurrentTo(int row, int col) {
  const int old_row = row_, old_col = col_;
  row_ = row;
  col_ = col;
  RedrawCell(old_row, old_col);
  RedrawCell(row_, col_);
  ScrollTo(row_, col_);
}

int FlexGrid::RowsPerPage() const {
  const QTableView* body = regions_[3]->view;
  const int row = std::max(body->verticalHeader()->defaultSectionSize(), 1);
  return std::max(body->viewport()->height() / row, 1);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  // Keys act on the scrolling cells: a current cell in the fixed part (where
  // the grid starts) gives way to the first scrolling cell.
  if (cells_.FixedRows() < cells_.Rows() && cells_.FixedCols() < cells_.Cols() &&
      (row_ < cells_.FixedRows() || col_ < cells_.FixedCols()))
    MoveCurrentTo(std::max(row_, cells_.FixedRows()), std::max(col_, cells_.FixedCols()));
  RedrawCell(row_, col_);
  QFrame::focusInEvent(event);
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
  RedrawCell(row_, col_);
  QFrame::focusOutEvent(event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  const int first_row = cells_.FixedRows(), last_row = cells_.Rows() - 1;
  const int first_col = cells_.FixedCols(), last_col = cells_.Cols() - 1;
  if (first_row > last_row || first_col > last_col) {
    QFrame::keyPressEvent(event);
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  int row = std::clamp(row_, first_row, last_row);
  int col = std::clamp(col_, first_col, last_col);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->isAutoRepeat()) return;
      if (row != row_ || col != col_) MoveCurrentTo(row, col);
      emit CellActivated(row_, col_);
      return;
    case Qt::Key_Up: row = std::max(row - 1, first_row); break;
    case Qt::Key_Down: row = std::min(row + 1, last_row); break;
    case Qt::Key_Left: col = std::max(col - 1, first_col); break;
    case Qt::Key_Right: col = std::min(col + 1, last_col); break;
    case Qt::Key_PageUp: row = std::max(row - RowsPerPage(), first_row); break;
    case Qt::Key_PageDown: row = std::min(row + RowsPerPage(), last_row); break;
    case Qt::Key_Home:
      col = first_col;
      if (ctrl) row = first_row;
      break;
    case Qt::Key_End:
      col = last_col;
      if (ctrl) row = last_row;
      break;
    default: QFrame::keyPressEvent(event); return;
  }
  MoveCurrentTo(row, col);
}

int FlexGrid::ColWidthPixels(int col) const {
  const auto c = static_cast<std::size_t>(col);
  return NaturalColWidthPixels(col) + (c < spare_width_.size() ? spare_width_[c] : 0);
}

int FlexGrid::NaturalColWidthPixels(int col) const {
  const int twips = cells_.ColWidth(col);
  const auto c = static_cast<std::size_t>(col);
  const int fitted = c < fitted_width_.size() ? fitted_width_[c] : 0;
  // A following grid's column of no designed width is as wide as its texts.
  if (twips == kDefaultSize && follow_text_) return std::max(fitted, kEmptyColumnPixels);
  const int designed = twips == kDefaultSize ? regions_[3]->view->horizontalHeader()->defaultSectionSize()
                                             : TwipsToPixels(twips, logicalDpiX());
  return std::max(designed, fitted);
}

int FlexGrid::TextWidthPixels(const QString& text) const {
  // The item view's margins on either side of a cell's text.
  constexpr int kCellMargins = 8;
  return regions_[3]->view->fontMetrics().horizontalAdvance(text) + kCellMargins;
}

void FlexGrid::WidenColumnsToText() {
  const double dpi = logicalDpiX();
  bool changed = false;
  for (int c = 0; c < cells_.Cols(); ++c) {
    int widest = 0;
    for (int r = 0; r < cells_.Rows(); ++r)
      widest = std::max(widest, TextWidthPixels(RegionModel::WithoutTrailingBlanks(TextMatrix(r, c))));
    if (widest <= ColWidthPixels(c)) continue;
    cells_.SetColWidth(c, static_cast<int>(std::ceil(widest * 1440.0 / dpi)));
    changed = true;
  }
  if (changed) ApplyLayout();
}

int FlexGrid::RowHeightPixels(int row) const {
  const int twips = cells_.RowHeight(row);
  const int designed = twips == kDefaultSize ? regions_[3]->view->verticalHeader()->defaultSectionSize()
                                             : TwipsToPixels(twips, logicalDpiY());
  const auto r = static_cast<std::size_t>(row);
  return r < fitted_height_.size() ? std::max(designed, fitted_height_[r]) : designed;
}

void FlexGrid::SetColumnsFollowText(bool on) {
  follow_text_ = on;
  ApplyLayout();
}

void FlexGrid::SetAllColumnsInView(bool on) {
  all_columns_in_view_ = on;
  updateGeometry();
}

void FlexGrid::PreferAllColumnsInView(bool on) {
  prefer_all_columns_in_view_ = on;
  updateGeometry();
}

void FlexGrid::SetColumnsFillWidth(bool on) {
  fill_width_ = on;
  ApplyLayout();
}

void FlexGrid::ShareSpareWidth() {
  const int cols = cells_.Cols();
  std::vector<int> spare(static_cast<std::size_t>(std::max(cols, 0)), 0);
  if (fill_width_) {
    int natural = 0;
    for (int c = cells_.FixedCols(); c < cols; ++c) natural += NaturalColWidthPixels(c);
    const int room = regions_[3]->view->viewport()->width() - natural;
    int left = room;
    for (int c = cells_.FixedCols(); c < cols && room > 0 && natural > 0; ++c) {
      const int share = static_cast<int>(static_cast<long long>(room) * NaturalColWidthPixels(c) / natural);
      spare[static_cast<std::size_t>(c)] = share;
      left -= share;
    }
    if (room > 0 && cols > cells_.FixedCols()) spare[static_cast<std::size_t>(cols - 1)] += left;
  }
  if (spare == spare_width_) return;
  spare_width_ = std::move(spare);
  for (auto& region : regions_) {
    if (region->fixed_cols) continue;
    for (int c = 0; c < region->model->columnCount(); ++c)
      region->view->setColumnWidth(c, ColWidthPixels(c + region->model->FirstCol()));
  }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == regions_[3]->view->viewport()) ShareSpareWidth();
  return QFrame::eventFilter(watched, event);
}

void FlexGrid::SetRowsInView(int rows) {
  rows_in_view_ = std::max(rows, 0);
  updateGeometry();
}

namespace {

// The height of one line of `text` as drawn: a kanji drawn from another face
// than the grid's own may need a taller line than the grid's font.
int LineHeight(const QFontMetrics& metrics, const QString& text) {
  return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextWordWrap, text).height();
}

// Lines a fixed row of `height` pixels is designed to hold, in lines of `line` pixels.
int DesignedLines(int height, int line) {
  return line > 0 ? std::max(1, static_cast<int>(std::lround(double(height) / line))) : 1;
}

// The least width at which `text` wraps into at most `lines` lines.
int WrappedWidth(const QFontMetrics& metrics, const QString& text, int lines) {
  const int whole = metrics.horizontalAdvance(text);
  if (lines <= 1 || text.isEmpty()) return whole;
  const int most = lines * LineHeight(metrics, text);
  int low = whole / lines, high = whole;
  while (low < high) {
    const int mid = (low + high) / 2;
    const QRect needed = metrics.boundingRect(QRect(0, 0, mid, 1 << 20), Qt::TextWordWrap, text);
    if (needed.height() <= most && needed.width() <= mid)
      high = mid;
    else
      low = mid + 1;
  }
  return high;
}

}  // namespace

int FlexGrid::TextCellWidth(int row, int col) const {
  const QString text = RegionModel::WithoutTrailingBlanks(TextMatrix(row, col));
  if (text.isEmpty()) return 0;
  if (row >= cells_.FixedRows() || cells_.RowHeight(row) == kDefaultSize) return TextWidthPixels(text);
  const QFontMetrics metrics = regions_[0]->view->fontMetrics();
  const int lines = DesignedLines(TwipsToPixels(cells_.RowHeight(row), logicalDpiY()), LineHeight(metrics, text));
  return TextWidthPixels(QString()) + WrappedWidth(metrics, text, lines);
}

int FlexGrid::TextColumnWidth(int col) const {
  int widest = 0;
  for (int r = 0; r < cells_.Rows(); ++r) widest = std::max(widest, TextCellWidth(r, col));
  return widest;
}

void FlexGrid::FitToText() {
  fitted_width_.assign(static_cast<std::size_t>(cells_.Cols()), 0);
  fitted_height_.assign(static_cast<std::size_t>(cells_.FixedRows()), 0);
  if (!follow_text_) return;
  for (int c = 0; c < cells_.Cols(); ++c) fitted_width_[static_cast<std::size_t>(c)] = TextColumnWidth(c);
  // A fixed row designed for n lines is given the height of n lines of its captions.
  const QFontMetrics metrics = regions_[0]->view->fontMetrics();
  for (int r = 0; r < cells_.FixedRows(); ++r) {
    if (cells_.RowHeight(r) == kDefaultSize) continue;
    const int designed = TwipsToPixels(cells_.RowHeight(r), logicalDpiY());
    int& height = fitted_height_[static_cast<std::size_t>(r)];
    for (int c = 0; c < cells_.Cols(); ++c) {
      const QString text = RegionModel::WithoutTrailingBlanks(TextMatrix(r, c));
      if (text.isEmpty()) continue;
      const int line = LineHeight(metrics, text);
      const int lines = DesignedLines(designed, line);
      if (lines > 1) height = std::max(height, lines * line + 4);
    }
  }
}

int FlexGrid::WholeWidthPixels() const {
  int width = 0;
  for (int c = 0; c < cells_.Cols(); ++c) width += NaturalColWidthPixels(c);
  const QMargins margins = layout()->contentsMargins();
  const int bar = AllRowsInView() ? 0 : vertical_->sizeHint().width();
  return width + 2 * frameWidth() + margins.left() + margins.right() + bar;
}

bool FlexGrid::AllRowsInView() const {
  return rows_in_view_ > 0 && cells_.FixedRows() + rows_in_view_ >= cells_.Rows();
}

int FlexGrid::HeightForRows(int rows) const {
  int height = 0;
  for (int r = 0; r < cells_.FixedRows(); ++r) height += RowHeightPixels(r);
  const int last = std::min(cells_.Rows(), cells_.FixedRows() + rows);
  for (int r = cells_.FixedRows(); r < last; ++r) height += RowHeightPixels(r);
  const QMargins margins = layout()->contentsMargins();
  height += 2 * frameWidth() + margins.top() + margins.bottom();
  if (!all_columns_in_view_) height += horizontal_->sizeHint().height();
  return height;
}

QSize FlexGrid::sizeHint() const {
  QSize hint = QFrame::sizeHint();
  if (all_columns_in_view_ || prefer_all_columns_in_view_) hint.setWidth(WholeWidthPixels());
  if (rows_in_view_ > 0) hint.setHeight(HeightForRows(rows_in_view_));
  return hint;
}

QSize FlexGrid::minimumSizeHint() const {
  QSize hint = QFrame::minimumSizeHint();
  if (all_columns_in_view_) hint.setWidth(WholeWidthPixels());
  if (rows_in_view_ > 0) hint.setHeight(HeightForRows(rows_in_view_));
  return hint;
}

bool FlexGrid::ColumnWhollyInView(int col) const {
  if (col < 0 || col >= cells_.Cols()) return false;
  for (const auto& region : regions_) {
    if (!region->model->HoldsCol(col) || !region->view->isVisible()) continue;
    const QTableView* view = region->view;
    const int c = col - region->model->FirstCol();
    const int left = view->columnViewportPosition(c);
    return left >= 0 && left + view->columnWidth(c) <= view->viewport()->width();
  }
  return false;
}

int FlexGrid::RowsWhollyInView() const {
  const QTableView* body = regions_[3]->view;
  int count = 0;
  for (int r = 0; r < body->model()->rowCount(); ++r) {
    const int top = body->rowViewportPosition(r);
    if (top >= 0 && top + body->rowHeight(r) <= body->viewport()->height()) ++count;
  }
  return count;
}

void FlexGrid::ApplyLayout() {
  FitToText();
  spare_width_.clear();  // shared out again below, from the new natural widths
  int fixed_height = 0;
  for (int r = 0; r < cells_.FixedRows(); ++r) fixed_height += RowHeightPixels(r);
  int fixed_width = 0;
  for (int c = 0; c < cells_.FixedCols(); ++c) fixed_width += ColWidthPixels(c);

  for (auto& region : regions_) {
    QTableView* view = region->view;
    RegionModel& model = *region->model;
    // Fixed rows made taller for their wrapped captions show them wrapped.
    const bool wrapped_captions = region->fixed_rows && std::any_of(fitted_height_.begin(), fitted_height_.end(),
                                                                    [](int h) { return h > 0; });
    view->setWordWrap(cells_.WordWrap() || wrapped_captions);
    for (int c = 0; c < model.columnCount(); ++c) view->setColumnWidth(c, ColWidthPixels(c + model.FirstCol()));
    // Rows of the default height need no call each: thousands of rows stay cheap.
    for (int r = 0; r < model.rowCount(); ++r)
      if (cells_.RowHeight(r + model.FirstRow()) != kDefaultSize)
        view->setRowHeight(r, RowHeightPixels(r + model.FirstRow()));
    const bool shown = model.rowCount() > 0 || !region->fixed_rows;
    const bool shown_cols = model.columnCount() > 0 || !region->fixed_cols;
    view->setVisible(shown && shown_cols);
    if (region->fixed_rows) view->setFixedHeight(fixed_height);
    if (region->fixed_cols) view->setFixedWidth(fixed_width);
  }
  ShareSpareWidth();
  updateGeometry();
}

void FlexGrid::ScrollTo(int row, int col) {
  if (!cells_.Contains(row, col)) return;
  QTableView* body = regions_[3]->view;
  const int r = std::max(row - cells_.FixedRows(), 0);
  const int c = std::max(col - cells_.FixedCols(), 0);
  if (r < body->model()->rowCount() && c < body->model()->columnCount())
    body->scrollTo(body->model()->index(r, c), QAbstractItemView::EnsureVisible);
}

int FlexGrid::VerticalScrollValue() const { return regions_[3]->view->verticalScrollBar()->value(); }
int FlexGrid::VerticalScrollMaximum() const { return regions_[3]->view->verticalScrollBar()->maximum(); }

}  // namespace kov
