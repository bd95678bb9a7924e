#pragma once
// The program's per-race writers, each in its slot of the prediction run's
// writer table.
#include "prediction/race_writer_table.h"

namespace kov {

RaceWriterTable StandardRaceWriters();

}  // namespace kov
