#pragma once
// Runs the calls of one data-service session so that a call failing without a
// code (DataServiceUnavailable) neither escapes nor goes unnoticed: the first
// such failure of the session is kept, naming the call, for the session's
// report; later ones are not repeated, since one tells the operator the
// service is gone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "acquisition/data_service.h"
#include "acquisition/data_service_messages.h"

namespace kov {

class ServiceCallGuard {
 public:
  // The call's result, or nothing when the service was unavailable.
  template <typename Call>
  std::optional<int32_t> Try(std::string_view call_name, Call&& call) {
    try {
      return call();
    } catch (const DataServiceUnavailable& e) {
      if (!reported_) {
        reported_ = true;
        unavailable_ = ServiceUnavailableText(call_name, e.what());
      }
      return std::nullopt;
    }
  }

  bool ReportedUnavailable() const { return reported_; }
  // The text for the first call that failed without a code, once: later calls
  // give nothing, so that a report tells it once.
  std::string TakeUnavailableText() { return std::exchange(unavailable_, std::string()); }

 private:
  bool reported_ = false;
  std::string unavailable_;
};

}  // namespace kov
