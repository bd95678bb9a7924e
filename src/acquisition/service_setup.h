#pragma once
// The set-up buttons of the windows that talk to the data service ("設定",
// "設定ＯＤＤＳ"): the service's own set-up dialog on the window's service,
// and the set-up message when it fails, as a failure for the window to show.
#include "acquisition/data_service.h"
#include "presentation/step_notes.h"

namespace kov {

// Adds "エラーのためJV-Linkの設定に失敗しました。" to `notes` when the dialog
// returns -1 or the service cannot be reached (jv_link null or a call without
// a code). Returns the dialog's result (-1 for an unreachable service).
int32_t RunServiceSetupDialog(DataService* jv_link, StepNotes& notes);

}  // namespace kov
