#pragma once
// LineChart: the program's line chart control, on Qt Charts. It shows a
// LineChartData (common/line_chart_data.h): a line per series over labelled
// points, a legend of the series names, and a value axis held to the given
// range and divisions (values outside it are drawn where they fall, clipped).
// Where the chart is too low for a number at every division, the numbers stand
// at every second (or fifth, ...) division, 0 among them where it is one, and
// the divisions between them keep their grid lines: a number is never cut.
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
  // Divisions from one value-axis number to the next: 1 where every division has its number.
  int AxisLabelStep() const { return label_step_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Chooses the label step for the plot area's height.
  void FitValueLabels();

  double minimum_ = 0;
  double maximum_ = 1;
  int divisions_ = 10;
  int label_step_ = 1;
};

}  // namespace kov
