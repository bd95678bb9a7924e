#pragma once
// This week's race fetch (the main window's button ①): checks that the model
// package's stallion table is there, then reads the week's race data from the
// data service into the five record files:
//   "RA" -> "RATHISWEEKN.dat" (1272)    "SE" -> "SETHISWEEKN.dat" (555)
//   "UM" -> "UMTHISWEEKN.dat" (1609)    "KS" -> "KSTHISWEEKN.dat" (4161)
//   "HR" -> "HRTHISWEEKN.dat" (719)
// Each record is parsed and stored as its packed image (UM and KS narrowed),
// in delivery order, numbered from 1 without gaps, also across the re-opens
// after a damaged download. A UM record of data kind "9" is dropped; other
// kinds are skipped.
//
// Every delivered record is first checked to be one line of a record
// (acquisition/delivered_record_check.h): one the service could not frame (a
// CR or a line feed inside, a line feed without its CR) is left out and named
// as a notice, whatever its kind. A file whose lines end in CR alone (its
// records come as one damaged line) or none of whose records is one line
// stops the fetch once the session has ended, naming the file and its line
// ends: a week without that file's records is never stored. Every record of the five kinds is
// then checked before it is stored, as the later
// steps check what they read: its delivered length, its kind, its CR LF, the
// digits of its ids, and for RA, SE and HR a race date of the calendar. A
// damaged record is left out and named as a notice (the file the service named
// and the record's place in it): the week is stored without it, the status
// box says "今週開催取得終了（注意 n件）" and the window lists the notices.
//
// The five new files are built beside the old ones and put in place together
// only when the session read to its end with at least one race (RA) record
// and every file it named could be framed:
// an open error, no data (a service that delivers no race, say when the
// records of its race part are missing, empty or unreadable, is one that has
// nothing to read), a cancel, a read error or a failing write leave last
// time's files as they were, and the status box says so instead of the end
// text.
//
// The fetch opens no message box: the service's messages, the records left
// out and the model-package instruction are the notes of its result, which
// the window shows.
#include <cstdint>
#include <functional>
#include <string_view>

#include "acquisition/fetch_session.h"
#include "presentation/status_board.h"
#include "presentation/step_notes.h"

namespace kov {

// After the application folder's path.
inline constexpr std::string_view kStallionMissingMessage =
    "に参照場所(展開フォルダ）に合わせてOKをクリックして初回予想因子パラメータをセットして下さい。";

// Texts of the fetch's status box (Text1).
inline constexpr int kRaceFetchStatusBox = 1;
inline constexpr std::string_view kRaceFetchStartText = "今週開催取得開始しました。しばらくお待ち下さい。。。。。";
inline constexpr std::string_view kRaceFetchEndText = "今週開催取得終了";
inline constexpr std::string_view kRaceFetchFailureLead = "今週開催取得で";
inline constexpr std::string_view kRaceFetchKeptText = "今週開催取得中断。前回のファイルはそのままです。";
inline constexpr std::string_view kRaceFetchMixedText =
    "今週開催取得失敗。一部のファイルだけが新しくなりました。もう一度取得して下さい。";

// Records stored in each new file.
struct RaceFileCounts {
  int64_t ra = 0, se = 0, um = 0, ks = 0, hr = 0;
  bool operator==(const RaceFileCounts&) const = default;
};

enum class RaceFilesState {
  kReplaced,        // the five files hold this fetch's records
  kKept,            // the five files are last time's (the fetch did not finish)
  kPartlyReplaced,  // a rename failed midway: some files are new, some old
};

struct RaceFetchResult {
  FetchResult session;  // how the session ended (kWriteFailed also when the files could not be built)
  RaceFileCounts counts;
  RaceFilesState files = RaceFilesState::kKept;
  // Records left out and the model-package instruction (notices), the
  // service's messages and what could not be written (failures).
  StepNotes notes;
  bool Complete() const { return files == RaceFilesState::kReplaced; }
};

// The model-package check of the fetch: when AppFolder + kStallionTable is
// missing, the instruction (a notice), the label text and the start of the
// package program (a failure when it cannot start); returns whether the table
// is there. The fetch goes on either way.
bool CheckStallionTable(StatusBoard& board, StepNotes& notes);

// The whole fetch on the opener's data service: the check above, the start
// text (and one round of events), the session (show_progress shows the
// download dialog for the opener), the five files, the end text.
RaceFetchResult FetchThisWeekRaces(const FetchOpener& opener, StatusBoard& board,
                                   const std::function<void(StepNotes&)>& show_progress);

}  // namespace kov
