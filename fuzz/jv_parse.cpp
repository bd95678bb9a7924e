// Every record parser, packer and composer over any bytes: the first byte
// chooses the kind, the rest is the record. The fetch's checks of a delivered
// record (its framing, its text fields) take any bytes too, and a record they
// find well framed is one line ending in CR LF.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "acquisition/delivered_record_check.h"
#include "acquisition/jv_parse.h"
#include "support/fuzz_folder.h"

namespace {

// `narrowed`: the packer narrows some fields (UM), so packing is not repeatable.
template <class Fields, class Parse, class Pack>
void ParsePack(std::string_view record, Parse parse, Pack pack, std::size_t stored_length, bool narrowed = false) {
  auto fields = std::make_unique<Fields>();
  parse(record, *fields);
  const std::string stored = pack(*fields);
  if (stored.size() != stored_length) std::abort();  // a stored image always has its length
  // A stored image parses and packs back to itself.
  auto again = std::make_unique<Fields>();
  parse(stored, *again);
  if (pack(*again).size() != stored_length || (!narrowed && pack(*again) != stored)) std::abort();
  kov::ComposeDelivered(*fields);
}

template <class Fields, class Parse>
void ParseCompose(std::string_view record, Parse parse) {
  auto fields = std::make_unique<Fields>();
  parse(record, *fields);
  kov::ComposeDelivered(*fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  if (size == 0) return 0;
  const std::string_view record = fuzz::AsText(data + 1, size - 1);
  switch (data[0] % 10) {
    case 0: ParsePack<RaFields>(record, ParseRA, PackRaRecord, kRaRecordLength); break;
    case 1: ParsePack<SeFields>(record, ParseSE, PackSeRecord, kSeRecordLength); break;
    case 2: ParsePack<HrFields>(record, ParseHR, PackHrRecord, kHrRecordLength); break;
    case 3: ParsePack<UmFields>(record, ParseUM, PackUmRecord, kUmRecordLength, true); break;
    case 4: {
      auto fields = std::make_unique<KsFields>();
      ParseKS(record, *fields);
      if (PackKsRecord(*fields).size() != kKsRecordLength) std::abort();
      ComposeDelivered(*fields);
      break;
    }
    case 5: ParseCompose<O1Fields>(record, ParseO1); break;
    case 6: ParseCompose<O2Fields>(record, ParseO2); break;
    case 7: ParseCompose<O4Fields>(record, ParseO4); break;
    case 8: ParseCompose<O5Fields>(record, ParseO5); break;
    case 9: ParseCompose<O6Fields>(record, ParseO6); break;
  }
  FitField(record, size % 40);
  if (DeliveredLineFault(record).empty() && record.size() < 128000 &&
      (record.size() < 5 || record.substr(record.size() - 2) != "\r\n" ||
       record.substr(0, record.size() - 2).find_first_of("\r\n") != std::string_view::npos))
    std::abort();  // a record that is no one line passed as framed
  DamagedTextFields(record);
  return 0;
}
