// The tab control with many tabs in rows and the line chart control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>

#include "presentation/ui/line_chart.h"
#include "presentation/ui/tab_rows.h"

namespace kov {
namespace {

TEST(TabRowsTest, TabsStandFiveToARowAndAClickBringsItsPageToTheFront) {
  TabRows tabs(5);
  std::vector<QLabel*> labels;
  for (int k = 1; k <= 30; ++k) {
    QWidget* page = tabs.AddTab(QStringLiteral("F%1").arg(k));
    labels.push_back(new QLabel(QStringLiteral("page %1").arg(k), page));
  }
  tabs.SetCurrentTab(1);
  tabs.resize(600, 400);
  tabs.show();
  QApplication::processEvents();
  EXPECT_EQ(tabs.TabCount(), 30);
  EXPECT_EQ(tabs.CurrentTab(), 1);
  EXPECT_TRUE(labels[1]->isVisible());
  EXPECT_FALSE(labels[0]->isVisible());
  // Rows of five: tabs 0..4 share a row, tab 5 starts the next one below.
  const int y0 = tabs.TabButton(0)->geometry().y();
  for (int i = 1; i < 5; ++i) EXPECT_EQ(tabs.TabButton(i)->geometry().y(), y0) << i;
  EXPECT_GT(tabs.TabButton(5)->geometry().y(), y0);
  EXPECT_EQ(tabs.TabButton(5)->geometry().x(), tabs.TabButton(0)->geometry().x());
  EXPECT_GT(tabs.TabButton(29)->geometry().y(), tabs.TabButton(24)->geometry().y());
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(tabs.TabButton(i)->isVisible()) << i;

  std::vector<int> changes;
  QObject::connect(&tabs, &TabRows::CurrentTabChanged, [&](int i) { changes.push_back(i); });
  tabs.TabButton(27)->click();
  QApplication::processEvents();
  EXPECT_EQ(tabs.CurrentTab(), 27);
  EXPECT_TRUE(labels[27]->isVisible());
  EXPECT_FALSE(labels[1]->isVisible());
  EXPECT_TRUE(tabs.TabButton(27)->isChecked());
  EXPECT_FALSE(tabs.TabButton(1)->isChecked());
  EXPECT_EQ(changes, std::vector<int>{27});
  EXPECT_EQ(tabs.TabCaption(27), QStringLiteral("F28"));
  tabs.SetCurrentTab(30);  // no such tab
  EXPECT_EQ(tabs.CurrentTab(), 27);
}

TEST(LineChartTest, ShowsItsLinesOverLabelledPointsOnAFixedAxis) {
  LineChartData data;
  data.row_labels = {"27", "28", "29"};
  data.series = {{"上がり", {0.5, -1.25, 3.1}}, {"ペース", {0, 1, 2}}, {"走破", {1}}};
  data.axis_minimum = -2.5;
  data.axis_maximum = 2.5;
  data.major_divisions = 10;
  LineChart chart;
  chart.SetData(data);
  EXPECT_EQ(chart.CategoryLabels(), (QStringList{"27", "28", "29"}));
  EXPECT_DOUBLE_EQ(chart.AxisMinimum(), -2.5);
  EXPECT_DOUBLE_EQ(chart.AxisMaximum(), 2.5);  // not widened by the 3.1
  EXPECT_EQ(chart.AxisDivisions(), 10);
  ASSERT_NE(chart.Series(2), nullptr);
  EXPECT_EQ(chart.Series(0)->name(), QString::fromUtf8("上がり"));
  EXPECT_EQ(chart.Series(0)->points().at(2), QPointF(2, 3.1));
  EXPECT_EQ(chart.Series(2)->count(), 3);
  EXPECT_EQ(chart.Series(2)->points().at(2), QPointF(2, 0));  // missing value
  chart.SetData(LineChartData{});
  EXPECT_EQ(chart.Series(0), nullptr);
}

// The numbers the chart draws left of its plot.
QStringList AxisNumbers(const LineChart& chart) {
  QStringList numbers;
  for (QGraphicsItem* item : chart.scene()->items())
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        text && text->isVisible() && !text->toPlainText().isEmpty() &&
        text->sceneBoundingRect().right() <= chart.chart()->plotArea().left())
      numbers.push_back(text->toPlainText());
  return numbers;
}

// A chart too low for a number at each of its ten divisions numbers every
// second or fifth one, 0 among them, and keeps its range; grown tall again, it
// numbers every division.
TEST(LineChartTest, ALowChartNumbersFewerDivisionsWholeAndATallOneEvery) {
  LineChartData data;
  data.row_labels = {"27", "28", "29"};
  data.series = {{"上がり", {0.5, -1.25, 2}}};
  data.axis_minimum = -2.5;
  data.axis_maximum = 2.5;
  data.major_divisions = 10;
  LineChart chart;
  chart.SetData(data);
  const auto numbers_at = [&](int height) {
    chart.resize(500, height);
    chart.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return AxisNumbers(chart);
  };
  const QStringList tall = numbers_at(700);
  EXPECT_EQ(chart.AxisLabelStep(), 1);
  EXPECT_EQ(tall.size(), 11) << tall.join(' ').toStdString();
  const QStringList low = numbers_at(200);
  EXPECT_TRUE(chart.AxisLabelStep() == 2 || chart.AxisLabelStep() == 5) << chart.AxisLabelStep();
  EXPECT_GE(low.size(), 3);
  EXPECT_LT(low.size(), 11);
  EXPECT_TRUE(low.contains(QStringLiteral("0.0"))) << low.join(' ').toStdString();
  for (const QString& number : low) {
    bool whole = false;
    number.toDouble(&whole);
    EXPECT_TRUE(whole) << number.toStdString();
  }
  EXPECT_DOUBLE_EQ(chart.AxisMinimum(), -2.5);
  EXPECT_DOUBLE_EQ(chart.AxisMaximum(), 2.5);
  EXPECT_EQ(chart.AxisDivisions(), 10);
  EXPECT_EQ(numbers_at(700).size(), 11);
  EXPECT_EQ(chart.AxisLabelStep(), 1);
}

}  // namespace
}  // namespace kov
