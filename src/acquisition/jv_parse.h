#pragma once
// Parsers, packers and composers of JV-Data records.
//
//  - ParseXX cuts one record (CP932 bytes as the data service returned it, or a
//    line read back from a record-line file) into its form. It reads exactly the
//    delivered length of its kind; a shorter buffer leaves the uncovered fields
//    short or empty, bytes beyond the layout are ignored. Every field is set.
//  - PackXxRecord gives the stored image of a form: each field left-aligned and
//    blank-padded or cut to its width. A form parsed from a complete delivered
//    record packs back to the delivered bytes, except for the narrowed UM fields
//    and the KS prize totals.
//  - ComposeDelivered gives the record as the data service delivers it (no
//    narrowing): the demo data and the tests build their records with it.
#include <string>
#include <string_view>

#include "records/jv_fields.h"

namespace kov {

// Stored images: CP932 bytes of exactly kRaRecordLength .. kKsRecordLength.
using RaRecord = std::string;
using SeRecord = std::string;
using HrRecord = std::string;
using UmRecord = std::string;
using KsRecord = std::string;

void ParseRA(std::string_view record, RaFields& fields);
void ParseSE(std::string_view record, SeFields& fields);
void ParseHR(std::string_view record, HrFields& fields);
void ParseUM(std::string_view record, UmFields& fields);
void ParseKS(std::string_view record, KsFields& fields);  // reads the 4173-byte delivered layout
void ParseO1(std::string_view record, O1Fields& fields);
void ParseO2(std::string_view record, O2Fields& fields);
void ParseO4(std::string_view record, O4Fields& fields);
void ParseO5(std::string_view record, O5Fields& fields);
void ParseO6(std::string_view record, O6Fields& fields);

// The heads of RA and SE records, for passes that only sort or match them: the
// common head and the race id, and of SE also the frame, the horse number and
// the horse's id (KettoNum). The later fields are left empty, so a week's
// records are matched without copying the hundred other fields of each.
void ParseRaHead(std::string_view record, RaFields& fields);
void ParseSeHead(std::string_view record, SeFields& fields);

RaRecord PackRaRecord(const RaFields& fields);
SeRecord PackSeRecord(const SeFields& fields);
HrRecord PackHrRecord(const HrFields& fields);
// Every Ketto3 HanshokuNum keeps its characters 1-3 and 6-10, BreederCode its
// first 6 characters and BreederName its first 70 characters.
UmRecord PackUmRecord(const UmFields& fields);
// Each of the twelve prize totals keeps its first 9 characters: 4173 -> 4161 bytes.
KsRecord PackKsRecord(const KsFields& fields);

std::string ComposeDelivered(const RaFields& fields);
std::string ComposeDelivered(const SeFields& fields);
std::string ComposeDelivered(const HrFields& fields);
std::string ComposeDelivered(const UmFields& fields);
std::string ComposeDelivered(const KsFields& fields);
std::string ComposeDelivered(const O1Fields& fields);
std::string ComposeDelivered(const O2Fields& fields);
std::string ComposeDelivered(const O4Fields& fields);
std::string ComposeDelivered(const O5Fields& fields);
std::string ComposeDelivered(const O6Fields& fields);

// The first `width` bytes of `text` followed by blanks up to `width`. A cut
// never splits a double-byte character: its lead byte becomes a blank.
std::string FitField(std::string_view text, std::size_t width);

}  // namespace kov
