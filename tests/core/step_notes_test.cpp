#include <gtest/gtest.h>

#include "presentation/step_notes.h"

namespace kov {
namespace {

// The status text of a step: the end text, with the notices counted; a failure
// replaces it whatever the notices.
TEST(StepNotes, EndTextCountsNoticesAndGivesWayToFailures) {
  struct Case {
    std::size_t notices, failures;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, "予想･結果終了"},
      {1, 0, "予想･結果終了（注意 1件）"},
      {12, 0, "予想･結果終了（注意 12件）"},
      {0, 1, "予想･結果で1件の処理に失敗しました"},
      {3, 2, "予想･結果で2件の処理に失敗しました"},
  };
  for (const Case& c : cases) {
    StepNotes notes;
    for (std::size_t i = 0; i < c.notices; ++i) notes.Notice("n");
    for (std::size_t i = 0; i < c.failures; ++i) notes.Failure("f");
    EXPECT_EQ(notes.EndText("予想･結果終了", "予想･結果で"), c.expected) << c.notices << " " << c.failures;
    EXPECT_EQ(notes.Clean(), c.notices + c.failures == 0);
  }
}

TEST(StepNotes, AppendKeepsBothKindsApartAndListsAreCut) {
  StepNotes a, b;
  a.Notice("n1");
  b.Notice("n2");
  b.Failure("f1");
  a.Append(b);
  EXPECT_EQ(a.Notices(), (std::vector<std::string>{"n1", "n2"}));
  EXPECT_EQ(a.Failures(), (std::vector<std::string>{"f1"}));

  EXPECT_EQ(ListedLines("見出し", {}, 2), "");
  EXPECT_EQ(ListedLines("見出し", {"a", "b"}, 2), "見出し\na\nb\n");
  EXPECT_EQ(ListedLines("", {"a", "b", "c", "d"}, 2), "a\nb\nほか 2件\n");
}

}  // namespace
}  // namespace kov
