#include "presentation/ui/line_chart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>

namespace kov {
namespace {

// Lines in the colours of the weight legend: light red, light green, light blue, then Qt's own.
const QColor kSeriesColours[] = {QColor(255, 0, 0), QColor(0, 192, 0), QColor(0, 0, 255)};

// Room a value-axis number takes above and below itself besides its line.
constexpr int kLabelPadding = 4;

QValueAxis* ValueAxis(const QChart* c) {
  for (QAbstractAxis* axis : c->axes(Qt::Vertical))
    if (auto* values = qobject_cast<QValueAxis*>(axis)) return values;
  return nullptr;
}

}  // namespace

LineChart::LineChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->setAlignment(Qt::AlignBottom);
  connect(chart(), &QChart::plotAreaChanged, this, [this] { FitValueLabels(); });
  SetData(LineChartData{});
}

void LineChart::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  FitValueLabels();
}

void LineChart::FitValueLabels() {
  QValueAxis* y = ValueAxis(chart());
  if (!y || divisions_ < 1) return;
  // The axis gives each number an equal share of the plot's height; a number
  // that does not fit its share is cut. The fewest steps whose share holds one.
  const double height = chart()->plotArea().height();
  const int needed = QFontMetrics(y->labelsFont()).height() + 2 * kLabelPadding;
  int step = 1;
  while (step < divisions_ && height / (divisions_ / step + 1) < needed) {
    do ++step;
    while (divisions_ % step != 0);
  }
  if (step == label_step_ && (step == 1) == (y->tickType() == QValueAxis::TicksFixed)) return;
  label_step_ = step;
  if (step == 1) {
    y->setTickType(QValueAxis::TicksFixed);
    y->setTickCount(divisions_ + 1);
    y->setMinorTickCount(0);
    return;
  }
  const double division = (maximum_ - minimum_) / divisions_;
  // Numbers from the division nearest to 0 (the minimum when 0 is off the axis).
  double anchor = minimum_;
  if (minimum_ < 0 && maximum_ > 0) anchor = minimum_ + std::round(-minimum_ / division) * division;
  y->setTickAnchor(anchor);
  y->setTickInterval(division * step);
  y->setMinorTickCount(step - 1);
  y->setTickType(QValueAxis::TicksDynamic);
}

void LineChart::SetData(const LineChartData& data) {
  QChart* c = chart();
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  auto* x = new QBarCategoryAxis;
  x->setTruncateLabels(false);  // short labels close together would otherwise read "..."
  for (const std::string& label : data.row_labels) x->append(QString::fromStdString(label));
  auto* y = new QValueAxis;
  y->setRange(data.axis_minimum, data.axis_maximum);
  y->setTickCount(data.major_divisions + 1);
  y->setLabelFormat(QStringLiteral("%.1f"));
  minimum_ = data.axis_minimum;
  maximum_ = data.axis_maximum;
  divisions_ = data.major_divisions;
  label_step_ = 1;
  c->addAxis(x, Qt::AlignBottom);
  c->addAxis(y, Qt::AlignLeft);
  for (std::size_t s = 0; s < data.series.size(); ++s) {
    auto* line = new QLineSeries;
    line->setName(QString::fromStdString(data.series[s].name));
    for (std::size_t r = 0; r < data.row_labels.size(); ++r)
      line->append(static_cast<double>(r), r < data.series[s].values.size() ? data.series[s].values[r] : 0.0);
    if (s < std::size(kSeriesColours)) line->setColor(kSeriesColours[s]);
    c->addSeries(line);
    line->attachAxis(x);
    line->attachAxis(y);
  }
  FitValueLabels();
}

QLineSeries* LineChart::Series(int index) const {
  const QList<QAbstractSeries*> all = chart()->series();
  return index >= 0 && index < all.size() ? qobject_cast<QLineSeries*>(all[index]) : nullptr;
}

QStringList LineChart::CategoryLabels() const {
  for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal))
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) return categories->categories();
  return {};
}

double LineChart::AxisMinimum() const { return ValueAxis(chart()) ? ValueAxis(chart())->min() : 0; }
double LineChart::AxisMaximum() const { return ValueAxis(chart()) ? ValueAxis(chart())->max() : 0; }
int LineChart::AxisDivisions() const { return ValueAxis(chart()) ? ValueAxis(chart())->tickCount() - 1 : 0; }

}  // namespace kov
