#include "outputs/pdf_page.h"

#include <exception>
#include <memory>

#include "common/files/safe_file_name.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/day_file.h"
#include "outputs/page_strings.h"
#include "outputs/page_text.h"
#include "outputs/pick_search.h"
#include "outputs/race_page_parts.h"

namespace kov {
namespace {

constexpr const char* kFolder = "quorvel_daxi_wp";

std::string FileName(const PageStrings& p) {
  return SafeFileNamePart(DecodeCp932(p.Year + p.MonthDay + "_" + p.CourseWord)) + "_pdf.txt";
}

// The page head; its title heading carries the race number of the race that creates the page.
void AddHead(PageText& t, const PageStrings& p) {
  t.Line("<!DOCTYPE html>").EmptyLine();
  t.Line("<html>");
  t.Line("<head>");
  t.Line("<meta charset=\"UTF-8\">");
  t.Line("<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/common.css\">");
  t.Line("</head>");
  t.Line("<body>").EmptyLine();
  AddPageHeader(t, p, "fS11");
}

}  // namespace

std::string PdfPageName(const RaceInHand& race, const PredictionState& state) {
  return std::string(kFolder) + "/" + FileName(DerivePageStrings(race, state));
}

RaceWriterRest PdfPageAhead(const RaceInHand& race, const PredictionState& s) {
  const PageStrings p = DerivePageStrings(race, s);
  // The parts are formed ahead; what the day's file is given of them, and a
  // part that cannot be formed, are told in the race's turn, where the writer
  // would form them.
  struct Parts {
    std::string name, head, block, close;
    std::exception_ptr head_failure, block_failure;
    bool closes = false;  // race 12: appended, it closes the page
  };
  auto parts = std::make_shared<Parts>();
  parts->name = FileName(p);
  try {
    PageText head(PageEncoding::kUtf8);
    AddHead(head, p);
    parts->head = head.Bytes();
  } catch (...) {
    parts->head_failure = std::current_exception();
  }
  try {
    PageText t(PageEncoding::kUtf8);
    // Only a race with a first pick gets its lines.
    if (!HorsesOfRank(s, 1).empty()) {
      AddRaceLinks(t, p);
      AddRaceSection(t, s, p);
    }
    parts->block = t.Bytes();
  } catch (...) {
    parts->block_failure = std::current_exception();
  }
  // Only appending race 12 closes the page: a race 12 that starts it leaves it open.
  parts->closes = Val(p.PageRaceNo) == 12;
  if (parts->closes) {
    PageText t(PageEncoding::kUtf8);
    AddMainColumnEnd(t);
    AddFooter(t);
    AddDocumentEnd(t);
    parts->close = t.Bytes();
  }
  return [parts](PredictionState& state) {
    DayFile file(kFolder, "", "", state.CreatedDayFiles);
    const bool is_new = file.BeginNamed(parts->name);
    if (is_new) {
      if (parts->head_failure) std::rethrow_exception(parts->head_failure);
      file.Start(parts->head);
    }
    if (parts->block_failure) std::rethrow_exception(parts->block_failure);
    file.AddBytes(parts->block);
    if (!is_new && parts->closes) file.AddBytes(parts->close);
    file.Commit();
  };
}

void WritePdfPage(const RaceInHand& race, PredictionState& s) { PdfPageAhead(race, s)(s); }

}  // namespace kov
