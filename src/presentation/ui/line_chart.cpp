#include "presentation/ui/line_chart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

namespace kov {
namespace {

// Lines in the colours of the weight legend: light red, light green, light blue, then Qt's own.
const QColor kSeriesColours[] = {QColor(255, 0, 0), QColor(0, 192, 0), QColor(0, 0, 255)};

}  // namespace

LineChart::LineChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->setAlignment(Qt::AlignBottom);
  SetData(LineChartData{});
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

namespace {
QValueAxis* ValueAxis(const QChart* c) {
  for (QAbstractAxis* axis : c->axes(Qt::Vertical))
    if (auto* values = qobject_cast<QValueAxis*>(axis)) return values;
  return nullptr;
}
}  // namespace

double LineChart::AxisMinimum() const { return ValueAxis(chart()) ? ValueAxis(chart())->min() : 0; }
double LineChart::AxisMaximum() const { return ValueAxis(chart()) ? ValueAxis(chart())->max() : 0; }
int LineChart::AxisDivisions() const { return ValueAxis(chart()) ? ValueAxis(chart())->tickCount() - 1 : 0; }

}  // namespace kov
