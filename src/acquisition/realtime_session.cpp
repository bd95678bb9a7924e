#include "acquisition/realtime_session.h"

#include "acquisition/data_service_messages.h"
#include "acquisition/jv_parse.h"
#include "common/files/jv_record_file.h"

namespace kov {

int32_t RealTimeLink::Session(const std::string& dataspec, const std::string& key, std::string& detail,
                              const std::function<void()>& reads) {
  int32_t init = Must(kInitCall, [&] { return jv_link_.Init(software_id_); });
  if (init != 0 && !init_error_noted_) {
    init_error_noted_ = true;
    notes_.Failure(WithCode(kInitErrorText, init));
  }
  std::string open_dataspec = dataspec;
  std::string open_key = key;
  int32_t open_code = 0;
  try {
    // The reads follow whatever the open said: a failed open has nothing to
    // read, and its code is told by the caller.
    open_code = Must(kRealTimeOpenCall, [&] { return jv_link_.RealTimeOpen(open_dataspec, open_key); });
    if (open_code < -1) detail = jv_link_.ErrorDetail();
    buffer_.assign(kReadBufferSize, '\0');
    reads();
  } catch (...) {
    // The session is closed all the same; the failure that ended it is what the operator reads.
    try {
      jv_link_.Close();
    } catch (const DataServiceUnavailable&) {
    }
    throw;
  }
  Must(kCloseCall, [&] { return jv_link_.Close(); });
  return open_code;
}

void RealTimeLink::Deliver(const OnRecord& on_record, const std::string& file_name, std::size_t number) {
  on_record(buffer_, (file_name.empty() ? std::string("速報データ") : file_name) + " の " + std::to_string(number) +
                         " 件目");
}

RealTimeSessionEnd RealTimeLink::OddsSession(const std::string& race_id16, const OnRecord& on_record) {
  RealTimeSessionEnd end;
  std::size_t delivered = 0;
  end.open_code = Session(kRealTimeOddsDataspec, race_id16, end.detail, [&] {
    for (int read = 0; read < kRealTimeOddsReads; ++read) {
      int32_t size = kReadBufferSize;
      std::string file_name;
      int32_t code = Must(kReadCall, [&] { return jv_link_.Read(buffer_, size, file_name); });
      // Only -1 ends a race's reads; any other result without a record (0 or
      // an error) leaves the buffer stale, so nothing is taken from it.
      if (code == -1) return;
      if (code > 0) Deliver(on_record, file_name, ++delivered);
      if (code < -1 && end.failed_read == 0) {
        end.failed_read = code;
        end.detail = jv_link_.ErrorDetail();
      }
    }
  });
  return end;
}

RealTimeSessionEnd RealTimeLink::ResultsSession(const std::string& date, const OnRecord& on_record) {
  RealTimeSessionEnd end;
  std::size_t delivered = 0;
  end.open_code = Session(kRealTimeResultsDataspec, date, end.detail, [&] {
    int empty_reads = 0;
    for (;;) {
      int32_t size = kReadBufferSize;
      std::string file_name;
      int32_t code = Must(kReadCall, [&] { return jv_link_.Read(buffer_, size, file_name); });
      if (code > 0) {
        empty_reads = 0;
        Deliver(on_record, file_name, ++delivered);
      } else if (code == -1) {
        if (++empty_reads >= kMaxRepeatedEmptyReads) return;
      } else {
        // 0: no more; -203: the session is over. Every other error ends the
        // reads of this date with records possibly left unread.
        if (code != 0 && code != kRealTimeSessionOver) {
          end.failed_read = code;
          end.detail = jv_link_.ErrorDetail();
        }
        return;
      }
    }
  });
  return end;
}

std::string SessionEndText(const RealTimeSessionEnd& end, const std::string& dataspec, const std::string& key) {
  const std::string session = "データサービスの速報（" + dataspec + " " + key + "）";
  const std::string met = end.detail.empty() ? "" : end.detail + "。";
  // -1 from the open: nothing there yet, as before a race.
  if (end.open_code < -1) return session + "を開けませんでした（RC=" + std::to_string(end.open_code) + "）。" + met;
  if (end.failed_read != 0)
    return session + "の読み込みが途中で失敗しました（RC=" + std::to_string(end.failed_read) + "）。" + met;
  return {};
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

}  // namespace kov
