#pragma once
// LineChart: the program's line chart control, on Qt Charts. It shows a
// LineChartData (common/line_chart_data.h): a line per series over labelled
// points, a legend of the series names, and a value axis held to the given
// range and divisions (values outside it are drawn where they fall, clipped).
//
//   auto* chart = new LineChart(page);
//   chart->setObjectName("MaleAgeChart");
//   chart->SetData(MaleAgeChartData(set, surface));
#include <QChartView>

#include "presentation/line_chart_data.h"

class QLineSeries;

namespace kov {

class LineChart : public QChartView {
  Q_OBJECT

 public:
  explicit LineChart(QWidget* parent = nullptr);

  // Replaces the whole chart.
  void SetData(const LineChartData& data);

  // What is drawn, for checks: the line of series `index` and the axes.
  QLineSeries* Series(int index) const;
  QStringList CategoryLabels() const;
  double AxisMinimum() const;
  double AxisMaximum() const;
  int AxisDivisions() const;

 private:
};

}  // namespace kov
