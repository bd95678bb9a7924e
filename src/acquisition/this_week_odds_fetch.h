#pragma once
// The two fetches of this week's odds into odds line files (one raw record per
// line, exactly as served): "今週のオッズ" writes the O2, O4 and O5 records into
// "O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat"; "今週の3連単" writes
// the O6 records into "O6THISWEEKN.dat". Other kinds are skipped.
//
// The new files are built beside the old ones and put in place only when the
// session read to its end with at least one record of the fetch's kinds: an
// open error, no data (a session that delivers none of them, say when the
// odds parts of the records folder are missing, empty or unreadable), a
// cancel, a read error or a failing write leave last time's files as they were. The files of one fetch
// are put in place together; a rename that fails midway is reported, naming
// the files that are new and those that are not.
//
// A fetch opens no message box: the service's messages and what could not be
// written are the notes of its result, which the window shows.
#include <functional>
#include <string>

#include "acquisition/fetch_session.h"
#include "presentation/step_notes.h"

namespace kov {

struct OddsFetchResult {
  FetchResult session;
  StepNotes notes;
  bool Complete() const { return session.Complete(); }
};

// What a fetch is called in its texts: "オッズ" or "3連単オッズ".
inline constexpr char kOddsFetchName[] = "オッズ";
inline constexpr char kTrifectaFetchName[] = "3連単オッズ";
// The status text at the end of fetch `name`: "…取得完了" with the count of
// its notices (records left out), or, when it did not read to its end,
// "…取得中断。前回のオッズファイルはそのままです。".
std::string OddsFetchEndText(const OddsFetchResult& result, const std::string& name);
// Its box: how the fetch ended (what became of the odds files) as the first
// line, then the notes; empty when there is nothing to tell.
std::string OddsFetchMessage(const OddsFetchResult& result, const std::string& name);

OddsFetchResult FetchThisWeekOdds(const FetchOpener& opener, const std::function<void(StepNotes&)>& show_progress);
OddsFetchResult FetchThisWeekTrifectaOdds(const FetchOpener& opener,
                                          const std::function<void(StepNotes&)>& show_progress);

}  // namespace kov
