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

// A box cut further than its lists counts what it leaves out as the lists
// do: entries, never lines. A heading and the counts under one are no entry,
// a "ほか n件" line stands for its n.
TEST(StepNotes, ListedEntriesCountWhatALineStandsFor) {
  const struct {
    const char* line;
    std::size_t entries;
  } cases[] = {
      {"UMAGOTOTHISWEEKN/2019100001.dat は壊れています。前日固定せず、そのままにしました。", 1},
      {"ほか 10件", 10},
      {"ほか 1234件", 1234},
      {"処理できなかったこと:", 0},
      {"注意:", 0},
      {"  出馬表: 3件", 0},
      {"", 0},
      {"ほか 件", 1},
      {"ほか 3件の馬", 1},
      {"ほか x件", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ListedEntries(c.line), c.entries) << c.line;
  // Every line of a listed message, summed: the entries listed.
  std::vector<std::string> thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back("馬 " + std::to_string(i));
  std::size_t entries = 0, lines = 0;
  std::string text = ListedLines("見出し:", thirty);
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = text.find('\n', at);
    entries += ListedEntries(std::string_view(text).substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(lines, 22u);  // the heading, 20 entries and "ほか 10件"
  EXPECT_EQ(entries, 30u);
}

// A step's box opens on its outcome; the lists follow as Message() gives them.
TEST(StepNotes, OutcomeMessageOpensOnTheOutcome) {
  StepNotes notes;
  EXPECT_EQ(notes.OutcomeMessage("前日固定終了"), "");
  notes.Failure("f1");
  notes.Notice("n1");
  EXPECT_EQ(notes.OutcomeMessage("前日固定は1頭について行えませんでした（前回のまま）。"),
            "前日固定は1頭について行えませんでした（前回のまま）。\nf1\n注意:\nn1");
}

// A step with one fixed failure text: the failure text whatever the notices,
// else the end text with the notices counted.
TEST(StepNotes, BoardTextIsTheFixedFailureTextOrTheEndTextWithNotices) {
  struct Case {
    std::size_t notices, failures;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, "前日固定終了"},
      {2, 0, "前日固定終了（注意 2件）"},
      {0, 1, "前日固定は一部を行えませんでした。"},
      {4, 3, "前日固定は一部を行えませんでした。"},
  };
  for (const Case& c : cases) {
    StepNotes notes;
    for (std::size_t i = 0; i < c.notices; ++i) notes.Notice("n");
    for (std::size_t i = 0; i < c.failures; ++i) notes.Failure("f");
    EXPECT_EQ(notes.BoardText("前日固定終了", "前日固定は一部を行えませんでした。"), c.expected)
        << c.notices << " " << c.failures;
  }
}

// Lines "<prefix>1" .. "<prefix>n".
std::vector<std::string> Numbered(const std::string& prefix, std::size_t n) {
  std::vector<std::string> lines;
  for (std::size_t i = 1; i <= n; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// Joined with "\n", no newline at the end.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// The message lists failures first and notices under "注意:" (the heading only
// below failures); each list shows 20 lines and counts the rest in "ほか n件";
// the details then hold every line, and are empty when nothing was cut.
TEST(StepNotes, MessageCutsEachListAtTwentyLinesAndDetailsHoldTheRest) {
  struct Case {
    std::size_t failures, notices;
    const char* closing;
    std::string message, details;
  };
  std::vector<std::string> f20 = Numbered("f", 20), n20 = Numbered("n", 20);
  std::vector<std::string> f20_more = f20, n20_more = n20;
  f20_more.push_back("ほか 5件");
  n20_more.push_back("ほか 1件");
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {0, 0, "", "", ""},
      {0, 0, "閉じの行", "", ""},
      {2, 0, "", "f1\nf2", ""},
      {0, 2, "", "n1\nn2", ""},
      {1, 2, "", "f1\n注意:\nn1\nn2", ""},
      {1, 0, "閉じの行", "f1\n閉じの行", ""},
      {20, 20, "", Joined(with(with(f20, {"注意:"}), n20)), ""},
      {25, 0, "", Joined(f20_more), Joined(Numbered("f", 25))},
      {0, 21, "", Joined(n20_more), Joined(Numbered("n", 21))},
      {25, 21, "閉じの行", Joined(with(with(with(f20_more, {"注意:"}), n20_more), {"閉じの行"})),
       Joined(with(with(Numbered("f", 25), {"注意:"}), Numbered("n", 21)))},
  };
  for (const Case& c : cases) {
    StepNotes notes;
    notes.AddFailures(Numbered("f", c.failures));
    notes.AddNotices(Numbered("n", c.notices));
    EXPECT_EQ(notes.Message(c.closing), c.message) << c.failures << " " << c.notices;
    EXPECT_EQ(notes.Details(), c.details) << c.failures << " " << c.notices;
  }
}

// A race is named as the operator knows it: month, day and race number
// without their leading zeros, the course by name (its code when the name is
// unknown); a failure adds the race id, as it concerns the race's files.
TEST(StepNotes, ARaceIsNamedByDateCourseAndNumberAndAFailureAddsItsId) {
  struct Case {
    const char* id;
    const char* course;
    const char* name;
  };
  const Case cases[] = {
      {"2024110203010206", "福島", "11月2日 福島 6R"},
      {"2024010605010112", "東京", "1月6日 東京 12R"},
      {"2023123109050810", "阪神", "12月31日 阪神 10R"},
      {"2024070110020101", "", "7月1日 場10 1R"},
  };
  for (const Case& c : cases) {
    const NoteRace race{keys::RaceId::Checked(c.id), c.course};
    EXPECT_EQ(RaceName(race), c.name) << c.id;
    EXPECT_EQ(RaceNameWithId(race), std::string(c.name) + " (" + c.id + ")") << c.id;

    StepNotes notes;
    notes.Notice({race, "拡大構造体", "前の走から予想しました"});
    notes.Failure({race, "出馬表", "書けません"});
    notes.Failure("コード表を読めません");
    EXPECT_EQ(notes.Notices(), (std::vector<std::string>{std::string(c.name) + " 拡大構造体: 前の走から予想しました"}));
    EXPECT_EQ(notes.Failures(), (std::vector<std::string>{std::string(c.name) + " (" + c.id + ") 出馬表: 書けません",
                                                          "コード表を読めません"}));
    // The race stays a key: no step parses it back out of the text.
    ASSERT_TRUE(notes.FailureNotes()[0].race.has_value());
    EXPECT_EQ(notes.FailureNotes()[0].race->id.Text(), c.id);
    EXPECT_EQ(notes.FailureNotes()[0].part, "出馬表");
    EXPECT_FALSE(notes.FailureNotes()[1].race.has_value());
  }
}

}  // namespace
}  // namespace kov
