#include "acquisition/realtime_session.h"

#include <exception>

#include "acquisition/data_service_messages.h"
#include "acquisition/jv_parse.h"
#include "common/files/jv_record_file.h"
#include "common/files/system_reason.h"
#include "presentation/user_notice.h"

namespace kov {

void RealTimeLink::Session(const std::string& dataspec, const std::string& key, const std::function<void()>& reads) {
  int32_t init = Must(kInitCall, [&] { return jv_link_.Init(software_id_); });
  if (init != 0 && !init_error_shown_) {
    init_error_shown_ = true;
    Messages().Show(WithCode(kInitErrorText, init));
  }
  std::string open_dataspec = dataspec;
  std::string open_key = key;
  try {
    // The result of the real-time open tells nothing the reads do not.
    Must(kRealTimeOpenCall, [&] { return jv_link_.RealTimeOpen(open_dataspec, open_key); });
    buffer_.assign(kReadBufferSize, '\0');
    reads();
  } catch (...) {
    guard_.Try(kCloseCall, [&] { return jv_link_.Close(); });
    throw;
  }
  Must(kCloseCall, [&] { return jv_link_.Close(); });
}

void RealTimeLink::OddsSession(const std::string& race_id16, const OnRecord& on_record) {
  Session(kRealTimeOddsDataspec, race_id16, [&] {
    for (int read = 0; read < kRealTimeOddsReads; ++read) {
      int32_t size = kReadBufferSize;
      std::string file_name;
      int32_t code = Must(kReadCall, [&] { return jv_link_.Read(buffer_, size, file_name); });
      // Only -1 ends a race's reads; any other result without a record (0 or
      // an error) leaves the buffer stale, so nothing is taken from it.
      if (code == -1) return;
      if (code > 0) on_record(buffer_);
    }
  });
}

void RealTimeLink::ResultsSession(const std::string& date, const OnRecord& on_record) {
  Session(kRealTimeResultsDataspec, date, [&] {
    int empty_reads = 0;
    for (;;) {
      int32_t size = kReadBufferSize;
      std::string file_name;
      int32_t code = Must(kReadCall, [&] { return jv_link_.Read(buffer_, size, file_name); });
      if (code > 0) {
        empty_reads = 0;
        on_record(buffer_);
      } else if (code == -1) {
        if (++empty_reads >= kMaxRepeatedEmptyReads) return;
      } else {
        return;  // 0: no more; -203 and every other error end the reads of this date
      }
    }
  });
}

std::array<std::string, 4> RealTimeResultDates(const std::filesystem::path& sorted_race_file) {
  std::array<std::string, 4> slots;
  JvRecordFile races(sorted_race_file, kRaRecordLength, JvRecordFile::Access::kReadOnly);
  const std::size_t n = races.Count();
  auto date_of = [&races](std::size_t number) {
    RaFields ra;
    ParseRA(races.Read(number), ra);
    return ra.RaceId16.Year + ra.RaceId16.MonthDay;
  };
  std::size_t c = 1;
  const std::size_t last_i = n > kRealTimeWalkRaces ? n - (kRealTimeWalkRaces - 1) : 2;
  for (std::size_t i = n; i >= 2 && i >= last_i; --i) {
    std::string cur = date_of(i);
    std::string prev = date_of(i - 1);
    if (prev != cur) {
      ++c;
      slots[c] = prev;
    } else {
      slots[c] = cur;
    }
    if (c == 3) break;
  }
  return slots;
}

bool RunRealTimeStep(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const RealTimeServiceLost&) {
    return false;
  } catch (const std::exception& e) {
    Messages().Show(MessageOf(e));
    return false;
  }
}

}  // namespace kov
