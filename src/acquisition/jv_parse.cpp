#include "acquisition/jv_parse.h"

#include <algorithm>

#include "common/text/cp932.h"

namespace kov {
namespace {

// Sets every field from consecutive byte ranges of the record.
struct ParseVisitor {
  std::string_view record;
  std::size_t position = 1;
  void operator()(std::string& field, std::size_t width, Narrowing = Narrowing::kNone) {
    // Fields past the end of a short record (every field after a head) are
    // many: emptying one costs less than assigning nothing to it.
    const std::string_view bytes = MidBytesView(record, position, width);
    if (bytes.empty()) field.clear();
    else field.assign(bytes);
  }
};

template <class Form> void ParseInto(std::string_view record, Form& fields) {
  fields.Visit(ParseVisitor{record});
}

// Appends `text` fitted to `width` bytes.
void AppendFitted(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() <= width) {
    out.append(text);
    out.append(width - text.size(), ' ');
    return;
  }
  // Keep whole characters only: the last kept character must end inside the field.
  std::size_t chars = Cp932CharCount(text.substr(0, width));
  std::string kept = Cp932LeftChars(text, chars);
  if (kept.size() > width) kept = Cp932LeftChars(text, chars - 1);
  out.append(kept);
  out.append(width - kept.size(), ' ');
}

// Characters 1-3 and 6-10: the registration number's two middle digits go.
std::string NarrowHanshokuNum(std::string_view text) {
  std::string first3 = Cp932LeftChars(text, 3);
  std::size_t first5 = Cp932LeftChars(text, 5).size();
  std::size_t first10 = Cp932LeftChars(text, 10).size();
  return first3 + std::string(text.substr(first5, first10 - first5));
}

struct PackVisitor {
  std::string& out;
  void operator()(const std::string& field, std::size_t width, Narrowing narrowing = Narrowing::kNone) {
    switch (narrowing) {
      case Narrowing::kNone: AppendFitted(out, field, width); break;
      case Narrowing::kHanshokuNum: AppendFitted(out, NarrowHanshokuNum(field), width); break;
      case Narrowing::kBreederCode: AppendFitted(out, Cp932LeftChars(field, 6), width); break;
      case Narrowing::kBreederName: AppendFitted(out, Cp932LeftChars(field, 70), width); break;
      case Narrowing::kPrizeTotal: AppendFitted(out, Cp932LeftChars(field, 9), 9); break;
    }
  }
};

struct ComposeVisitor {
  std::string& out;
  void operator()(const std::string& field, std::size_t width, Narrowing = Narrowing::kNone) {
    AppendFitted(out, field, width);
  }
};

// Visit only hands each field to the visitor, which reads it; the form is not changed.
template <class Form, class Visitor> void VisitReading(const Form& fields, Visitor visitor) {
  const_cast<Form&>(fields).Visit(visitor);
}

template <class Form> std::string Pack(const Form& fields, std::size_t length) {
  std::string image;
  image.reserve(length);
  VisitReading(fields, PackVisitor{image});
  return image;
}

template <class Form> std::string Compose(const Form& fields) {
  std::string record;
  VisitReading(fields, ComposeVisitor{record});
  return record;
}

// The offset just past the field `field_of` picks, by walking Form's layout.
template <class Form, class Pick> std::size_t EndOf(Pick field_of) {
  Form form{};
  const std::string* target = &field_of(form);
  std::size_t position = 0, end = 0;
  form.Visit([&](std::string& field, std::size_t width, Narrowing = Narrowing::kNone) {
    position += width;
    if (&field == target) end = position;
  });
  return end;
}

}  // namespace

void ParseRaHead(std::string_view record, RaFields& fields) {
  static const std::size_t end = EndOf<RaFields>([](RaFields& f) -> std::string& { return f.RaceId16.RaceNum; });
  ParseInto(record.substr(0, std::min(end, record.size())), fields);
}

void ParseSeHead(std::string_view record, SeFields& fields) {
  static const std::size_t end = EndOf<SeFields>([](SeFields& f) -> std::string& { return f.KettoNum; });
  ParseInto(record.substr(0, std::min(end, record.size())), fields);
}

void ParseRA(std::string_view record, RaFields& fields) { ParseInto(record, fields); }
void ParseSE(std::string_view record, SeFields& fields) { ParseInto(record, fields); }
void ParseHR(std::string_view record, HrFields& fields) { ParseInto(record, fields); }
void ParseUM(std::string_view record, UmFields& fields) { ParseInto(record, fields); }
void ParseKS(std::string_view record, KsFields& fields) { ParseInto(record, fields); }
void ParseO1(std::string_view record, O1Fields& fields) { ParseInto(record, fields); }
void ParseO2(std::string_view record, O2Fields& fields) { ParseInto(record, fields); }
void ParseO4(std::string_view record, O4Fields& fields) { ParseInto(record, fields); }
void ParseO5(std::string_view record, O5Fields& fields) { ParseInto(record, fields); }
void ParseO6(std::string_view record, O6Fields& fields) { ParseInto(record, fields); }

RaRecord PackRaRecord(const RaFields& fields) { return Pack(fields, kRaRecordLength); }
SeRecord PackSeRecord(const SeFields& fields) { return Pack(fields, kSeRecordLength); }
HrRecord PackHrRecord(const HrFields& fields) { return Pack(fields, kHrRecordLength); }
UmRecord PackUmRecord(const UmFields& fields) { return Pack(fields, kUmRecordLength); }
KsRecord PackKsRecord(const KsFields& fields) { return Pack(fields, kKsRecordLength); }

std::string ComposeDelivered(const RaFields& fields) { return Compose(fields); }
std::string ComposeDelivered(const SeFields& fields) { return Compose(fields); }
std::string ComposeDelivered(const HrFields& fields) { return Compose(fields); }
std::string ComposeDelivered(const UmFields& fields) { return Compose(fields); }
std::string ComposeDelivered(const KsFields& fields) { return Compose(fields); }
std::string ComposeDelivered(const O1Fields& fields) { return Compose(fields); }
std::string ComposeDelivered(const O2Fields& fields) { return Compose(fields); }
std::string ComposeDelivered(const O4Fields& fields) { return Compose(fields); }
std::string ComposeDelivered(const O5Fields& fields) { return Compose(fields); }
std::string ComposeDelivered(const O6Fields& fields) { return Compose(fields); }

std::string FitField(std::string_view text, std::size_t width) {
  std::string out;
  out.reserve(width);
  AppendFitted(out, text, width);
  return out;
}

}  // namespace kov
