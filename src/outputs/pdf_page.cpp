#include "outputs/pdf_page.h"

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

void WritePdfPage(const RaceInHand& race, PredictionState& s) {
  const PageStrings p = DerivePageStrings(race, s);
  DayFile file(kFolder, "", "", s.CreatedDayFiles);
  const bool is_new = file.BeginNamed(FileName(p));

  if (is_new) {
    PageText head(PageEncoding::kUtf8);
    AddHead(head, p);
    file.Start(head.Bytes());
  }
  PageText t(PageEncoding::kUtf8);
  // Only a race with a first pick gets its lines.
  if (!HorsesOfRank(s, 1).empty()) {
    AddRaceLinks(t, p);
    AddRaceSection(t, s, p);
  }
  // Only appending race 12 closes the page: a race 12 that starts it leaves it open.
  if (!is_new && Val(p.PageRaceNo) == 12) {
    AddMainColumnEnd(t);
    AddFooter(t);
    AddDocumentEnd(t);
  }
  file.AddBytes(t.Bytes());
  file.Commit();
}

}  // namespace kov
