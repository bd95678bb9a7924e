#pragma once
// Runs the calls of one data-service session so that a call failing without a
// code (DataServiceUnavailable) neither escapes nor goes unnoticed: the first
// such failure of the session is shown, naming the call; later ones are not
// repeated, since the operator already knows the service is gone.
#include <cstdint>
#include <optional>
#include <string_view>

#include "acquisition/data_service.h"
#include "acquisition/data_service_messages.h"
#include "presentation/user_notice.h"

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
        Messages().Show(ServiceUnavailableText(call_name, e.what()));
      }
      return std::nullopt;
    }
  }

  bool ReportedUnavailable() const { return reported_; }

 private:
  bool reported_ = false;
};

}  // namespace kov
