#include "extended/factor_weight_set.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "extended/factor_weight_files.h"
#include "extended/package_file.h"
#include "extended/value_stream.h"

namespace kov {
namespace {

std::atomic<std::size_t> model_file_parses{0};

template <class T>
T At(const std::array<std::vector<T>, kFactorCount + 1>& table, int factor, int category) {
  if (factor < 0 || factor > kFactorCount || category < 0) return T{};
  const std::vector<T>& column = table[factor];
  return static_cast<std::size_t>(category) < column.size() ? column[category] : T{};
}

// One model file read value by value. Reports the file once for each kind of
// fault (missing, short, wrong value), never once per value.
class ModelValueFile {
 public:
  ModelValueFile(std::string relative, LoadStatus& status) : relative_(std::move(relative)), status_(status) {
    ++model_file_parses;
    std::optional<std::filesystem::path> path = FindPackageFile(relative_);
    if (!path) {
      status_.Add(AppFile(relative_) + " がありません。");
      missing_ = true;
    } else if (const std::string why = ReadWholeFileOrReason(*path, bytes_); !why.empty()) {
      bytes_.clear();
      status_.AddDamage(UnreadableText(AppFile(relative_), why) + "。");
      missing_ = true;
    }
    stream_.emplace(bytes_);
  }

  bool NextText(std::string& value) {
    if (!Next(value, false)) {
      value.clear();
      return false;
    }
    return true;
  }

  // A number read into an integer or a float; a value that is no number reads 0.
  bool NextNumber(double& number) {
    std::string text;
    return NextNumber(number, text);
  }
  bool NextNumber(double& number, std::string& text) {
    number = 0;
    if (!Next(text, true)) return false;
    if (!IsNumeric(text)) {
      ReportWrongValue(text);
      return false;
    }
    number = Val(text);
    return true;
  }

  bool NextInt32(int32_t& value) {
    double number;
    value = 0;
    if (!NextNumber(number)) return false;
    try {
      value = ToInt32(number);
    } catch (const NumberOverflow&) {
      ReportWrongValue(DoubleText(number));
      return false;
    }
    return true;
  }

  // A weight is a single: a number beyond its range would turn into an
  // infinity and carry into every sum of its category.
  bool NextFloat(float& value) {
    double number;
    std::string text;
    value = 0.0f;
    if (!NextNumber(number, text)) return false;
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
      ReportWrongValue(text);
      return false;
    }
    value = static_cast<float>(number);
    return true;
  }

  // After a step: the file had to hold `needed` values.
  void ExpectAtLeast(long long needed) {
    if (missing_ || values_read_ >= needed) return;
    status_.Add(AppFile(relative_) + " の値が足りません（必要 " + IntText(needed) + " 個、読めたのは " +
                IntText(values_read_) + " 個）。");
  }

  void Report(const std::string& problem) { status_.Add(AppFile(relative_) + " " + problem); }

  // No value is left to read (or the file is missing).
  bool exhausted() { return missing_ || stream_->AtEnd(); }

 private:
  bool Next(std::string& value, bool number) {
    if (missing_ || !(number ? stream_->NextNumberText(value) : stream_->Next(value))) return false;
    ++values_read_;
    if ((stream_->UnclosedQuote() || stream_->StrayQuote()) && !quote_reported_) {
      quote_reported_ = true;
      Report("の " + IntText(values_read_) + " 番目の値（" + IntText(static_cast<long long>(stream_->Line())) +
             " 行目）の引用符 \" が正しくありません。");
    }
    return true;
  }

  void ReportWrongValue(const std::string& text) {
    if (wrong_value_reported_) return;
    wrong_value_reported_ = true;
    Report("の " + IntText(values_read_) + " 番目の値「" + DecodeCp932(text) + "」は使える数値ではありません。");
  }

  std::string relative_;
  LoadStatus& status_;
  std::string bytes_;
  std::optional<ValueStream> stream_;
  bool missing_ = false;
  bool wrong_value_reported_ = false;
  bool quote_reported_ = false;
  long long values_read_ = 0;
};

void ResetFactor(FactorWeightSet& set, int k, int32_t categories) {
  const std::size_t n = static_cast<std::size_t>(categories) + 1;
  set.TotalData[k] = categories;
  set.ItemCategory[k].assign(n, std::string());
  set.ItemCategoryCount[k].assign(n, 0);
  set.AgariWeight[k].assign(n, 0.0f);
  set.PaceWeight[k].assign(n, 0.0f);
  set.SohaWeight[k].assign(n, 0.0f);
}

}  // namespace

std::string_view FactorWeightSet::Code(int factor, int category) const {
  if (factor < 0 || factor > kFactorCount || category < 0) return {};
  const std::vector<std::string>& column = ItemCategory[factor];
  return static_cast<std::size_t>(category) < column.size() ? std::string_view(column[category]) : std::string_view();
}
int32_t FactorWeightSet::Count(int factor, int category) const { return At(ItemCategoryCount, factor, category); }
float FactorWeightSet::Agari(int factor, int category) const { return At(AgariWeight, factor, category); }
float FactorWeightSet::Pace(int factor, int category) const { return At(PaceWeight, factor, category); }
float FactorWeightSet::Soha(int factor, int category) const { return At(SohaWeight, factor, category); }

std::size_t ModelFileParseCount() { return model_file_parses.load(); }

LoadStatus LoadFactorWeightSet(TrackSurface surface, FactorWeightSet& set) {
  set = FactorWeightSet{};
  LoadStatus status;
  const FactorWeightFiles files = FactorWeightFilesOf(surface);

  // The number of values each factor takes from the other files. A number above
  // 6000 is still read through in full, so that the factors after it stay in step.
  std::array<long long, kFactorCount + 1> declared{};
  long long needed = 0;
  {
    ModelValueFile total(files.total_data, status);
    for (int k = 1; k <= kFactorCount; ++k) {
      double number = 0;
      total.NextNumber(number);
      long long n = static_cast<long long>(RoundHalfEven(std::clamp(number, -1e12, 1e12)));
      if (n < 0) {
        total.Report("の因子 " + IntText(k) + " のカテゴリ数 " + IntText(n) + " は負の数です。");
        n = 0;
      } else if (n > kMaxCategories) {
        total.Report("の因子 " + IntText(k) + " のカテゴリ数 " + IntText(n) + " は上限の " + IntText(kMaxCategories) +
                     " を超えています。" + IntText(kMaxCategories) + " 番目までを使います。");
      }
      declared[k] = n;
      needed += n;
      ResetFactor(set, k, static_cast<int32_t>(std::min<long long>(n, kMaxCategories)));
    }
    total.ExpectAtLeast(kFactorCount);
  }

  // Walks every declared category in file order; read_one gets the category's
  // place in the table, 0 for one beyond 6000 that is read and dropped. Once
  // the files have no value left the rest keeps its empty codes and zeros.
  auto each_category = [&](auto&& exhausted, auto&& read_one) {
    for (int k = 1; k <= kFactorCount; ++k)
      for (long long i = 1; i <= declared[k]; ++i) {
        if (exhausted()) return;
        read_one(k, i <= set.TotalData[k] ? static_cast<int>(i) : 0);
      }
  };

  {
    ModelValueFile codes(files.item_category, status);
    std::string code;
    each_category([&] { return codes.exhausted(); },
                  [&](int k, int i) {
                    codes.NextText(code);
                    if (i > 0) set.ItemCategory[k][i] = code;
                  });
    codes.ExpectAtLeast(needed);
  }

  {
    ModelValueFile soha(files.soha_weight, status);
    if (surface == TrackSurface::Shog) {
      float w;
      each_category([&] { return soha.exhausted(); },
                    [&](int k, int i) {
                      soha.NextFloat(w);
                      if (i > 0) set.AgariWeight[k][i] = set.PaceWeight[k][i] = set.SohaWeight[k][i] = w;
                    });
    } else {
      ModelValueFile agari(files.agari_weight, status);
      ModelValueFile pace(files.pace_weight, status);
      float a, p, s;
      each_category([&] { return agari.exhausted() && pace.exhausted() && soha.exhausted(); },
                    [&](int k, int i) {
                      agari.NextFloat(a);
                      pace.NextFloat(p);
                      soha.NextFloat(s);
                      if (i > 0) {
                        set.AgariWeight[k][i] = a;
                        set.PaceWeight[k][i] = p;
                        set.SohaWeight[k][i] = s;
                      }
                    });
      agari.ExpectAtLeast(needed);
      pace.ExpectAtLeast(needed);
    }
    soha.ExpectAtLeast(needed);
  }

  {
    ModelValueFile counts(files.item_category_count, status);
    int32_t c;
    each_category([&] { return counts.exhausted(); },
                  [&](int k, int i) {
                    counts.NextInt32(c);
                    if (i > 0) set.ItemCategoryCount[k][i] = c;
                  });
    counts.ExpectAtLeast(needed);
  }
  return status;
}

}  // namespace kov
