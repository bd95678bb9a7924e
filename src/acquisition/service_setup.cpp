#include "acquisition/service_setup.h"

#include <string>

#include "acquisition/data_service_messages.h"

namespace kov {

int32_t RunServiceSetupDialog(DataService* jv_link, StepNotes& notes) {
  int32_t result = -1;
  try {
    if (jv_link) result = jv_link->SetupDialog();
  } catch (const DataServiceUnavailable&) {
    result = -1;
  }
  if (result == -1) notes.Failure(std::string(kSetupFailedText));
  return result;
}

}  // namespace kov
