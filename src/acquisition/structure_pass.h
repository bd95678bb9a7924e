#pragma once
// The structure pass (構造体処理): turns this week's fetched record files into the
// sorted files, the horse and dam lists and the per-horse files that every later
// step reads.
//
//   RATHISWEEKN.dat  -> RATHISWEEKNNEW.dat, RATHISWEEKNNEWd.dat  (one record per RaSortKey)
//   SETHISWEEKN.dat  -> itself without data-kind "1" runners,
//                       SETHISWEEKNNEW.dat, SETHISWEEKNNEWd.dat  (one record per SeSortKey)
//   UMTHISWEEKN.dat  -> UMTHISWEEKNNEW.dat (one record per horse), KETTONUMTHISWEEKN.dat,
//                       HAHAHANNUMTHISWEEKN.dat (distinct dam ids, a blank one included)
//   then UMAGOTOTHISWEEKN/<horse>.dat for every listed horse (umagoto_refill.h).
//
// Of records with equal keys the one that QuickSortKeys places last survives.
// Every output is replaced whole: a file that cannot be written keeps its
// previous content and is reported, and no later output is built from it (the
// per-horse files need both the sorted runner file and the horse list). The
// other outputs are still built. Every record read is checked as the later
// steps check it, and its race date against the calendar: a damaged record is
// left out and named, and costs only its own race or horse. A missing or empty
// input, or records left out, are reported in Text4 in place of the end text.
// Inputs are read under AppFolder, which the caller has set.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "presentation/status_board.h"
#include "presentation/step_notes.h"

namespace kov {

// The main window's Text4 while the pass runs.
inline constexpr const char* kStructurePassStartText =
    "構造体処理を開始しました。しばらくお待ちください。。。。。。。";
// The structure window's Text1 after a pass without problems.
inline constexpr const char* kStructurePassWindowEndText =
    "中止処理を選択した場合、中止処理終了が出ますので暫くお待ち下さい。";
// Shown when the operator closes the structure window.
inline constexpr const char* kStructurePassCloseHint =
    "続けて中止処理終了が出ますので暫くお待ち下さい。また、終了コマンドボタンはソフトを完全に終了する時まではクリックしないで下さい。";
// The main window's Text4 when an output could not be written.
inline constexpr const char* kStructurePassFailedText =
    "構造体処理を完了できませんでした。詳しくは構造体画面を見て下さい。";
// The main window's Text4 when an input was missing, empty or faulty: the
// outputs were built from what there was, which the end text would pass off
// as a normal week.
inline constexpr const char* kStructurePassInputProblemText =
    "構造体処理は入力ファイルに問題があるまま終わりました。構造体画面を見て下さい。";
// After AppFolder, in the message shown when the model package is not unpacked.
inline constexpr const char* kStructurePassNoModelPackage =
    "に参照場所(展開フォルダ）に合わせてOKをクリックして初回予想因子パラメータをセットして下さい。";

// "構造体処理終了" + " " + the count with a blank in place of its sign, so two
// blanks stand before the digits: "構造体処理終了  1234".
std::string StructurePassEndText(long long horse_records);

struct StructurePassReport {
  // Records of "UMTHISWEEKN.dat", the count of the end text.
  std::size_t horse_records = 0;
  // Notices: inputs that were missing or empty, and records left out (a cut
  // tail, another kind, no CR LF, ids that are no digits, a race date that is
  // no day of the calendar), each naming its file and the first record.
  // Failures: outputs that could not be written and kept their previous content.
  StepNotes notes;
  // The model package found missing before the pass (a notice) and its program
  // that could not be started (a failure); the pass goes on either way.
  StepNotes package;

  // Every output was written.
  bool Completed() const { return notes.Failures().empty(); }
  // Every output was written from complete inputs.
  bool Clean() const { return notes.Clean(); }
  // The main window's Text4 at the end: kStructurePassFailedText, else
  // kStructurePassInputProblemText, else the end text.
  std::string BoardText() const;
  // The structure window's Text1 at the end: what went wrong in a line, else
  // kStructurePassWindowEndText.
  std::string WindowText() const;
  // The package check's notes and the pass's, as one step's.
  StepNotes AllNotes() const;
  // How the pass ended, the first line of its message: outputs that kept
  // their previous content, or every output written (from faulty inputs).
  std::string OutcomeLine() const;
  // The message of AllNotes(): the outcome line, then the notes; empty when
  // there is nothing to tell.
  std::string Message() const;
};

// Runs the pass. Before it starts: the model-package check (the package label
// on `board` when "OPTION1N/KYOSOBA.dat" is there; otherwise report.package
// tells it and "ZURAVO.EXE" is started, after which the pass goes on) and the start text in
// Text4, followed by one call of `process_events`. At the end Text4 gets
// report.BoardText(). `process_events` (may be empty) is also called once per
// runner record while the per-horse files are refilled, so that windows repaint.
StructurePassReport RunStructurePass(StatusBoard& board, const std::function<void()>& process_events);

}  // namespace kov
