#include "week/demo_names.h"

namespace kov::demo {
namespace {

const char* const kHorseHeads[] = {
    "コヴァル", "キタノ", "ミナミ", "アキ",   "ハル",   "ナツ",   "フユ",   "ヤマト", "ツキ",   "ホシ",
    "ヒノ",     "ウミ",   "ミズ",   "モリ",   "ニシ",   "オー",   "レイ",   "ゴールド", "シルバー", "ブルー",
    "レッド",   "ホワイト", "ブラック", "グラン", "ロイヤル", "ノーブル", "マジック", "スーパー", "ビッグ", "リトル",
    "エア",     "ウイン", "コスモ", "サクラ", "メイ",   "アイ",   "ミス",   "ラッキー", "ハッピー", "ドン"};

const char* const kHorseTails[] = {
    "アース",   "アクア",   "アスター", "アルテ",   "イグニス", "ヴェール", "ウインド", "エクラ",   "エトワール",
    "オーロラ", "カイザー", "カノン",   "キララ",   "クオーレ", "クリス",   "グレイス", "ケイト",   "シエル",
    "シャイン", "ジュエル", "スカイ",   "スター",   "ステラ",   "ストーム", "セレナ",   "ソレイユ", "ダイヤ",
    "タイタン", "チャーム", "ティアラ", "テンペスト", "トパーズ", "ナイト",   "ノヴァ",   "ハート",   "バロン",
    "ヒカリ",   "ファルコン", "フェアリー", "ブライト", "プリンス", "フレア",   "ベガ",     "ホープ",   "マーベル",
    "ミラージュ", "ムーン",   "メテオ",   "ユニコ",   "ライト",   "リアン",   "ルナ",     "レオ",     "ローズ",
    "ワンダー", "ゼファー", "ブレイブ", "ドリーム", "フォルテ", "ミスト",   "グローリー", "サファイア", "ルビー",
    "カムイ",   "ハヤテ",   "イナズマ", "ツバサ",   "ミライ",   "アスカ",   "ホクト",   "カゼ",     "ソラ",
    "ユメ",     "ミヤビ",   "リズム",   "ソナタ",   "ワルツ",   "ボレロ",   "マーチ",   "ロンド"};

// 髙 and 﨑 are in CP932's extension rows only; 高 and 崎 are their common forms.
const char* const kSurnames[] = {
    "髙橋", "山﨑", "宮﨑", "髙田", "川﨑", "岡﨑", "髙木", "佐藤", "鈴木", "田中", "伊藤", "渡辺", "中村",
    "小林", "加藤", "吉田", "山本", "松本", "井上", "木村", "清水", "山口", "池田", "橋本", "阿部", "石川",
    "前田", "藤田", "後藤", "岡田", "長谷川", "村上", "近藤", "石井", "坂本", "遠藤", "青木", "藤井", "西村",
    "福田", "太田", "三浦", "藤原", "松田", "岡本", "中川", "中島", "原田", "小川", "竹内", "金子", "和田",
    "中山", "石田", "上田", "森田", "柴田", "酒井", "工藤", "横山", "宮本", "内田", "高木", "林", "森"};

const char* const kGivenNames[] = {"翔",   "大輝", "健太", "誠",   "拓也", "和也", "隆",   "浩二", "雄一",
                                   "勇気", "亮",   "智",   "優",   "悠斗", "蓮",   "颯太", "真一", "光",
                                   "剛",   "慎吾", "彩",   "美咲", "舞",   "千尋", "秀樹", "博", "達也"};

const char* const kOwnerNames[] = {
    "（株）ミライ～ホールディングス", "（有）サンライズレーシング", "ノースヒルズ～ステーブル", "（株）ホシノ興産",
    "（有）キタノ牧場",             "ウインドレーシングクラブ",   "（株）コヴァルタ",         "東日本ホースクラブ"};

const char* const kBreederNames[] = {"北星牧場",   "髙﨑ファーム", "（有）～ヒルズ～", "日高共同牧場", "新冠ステーブル",
                                     "浦河中央牧場", "岡﨑牧場",     "ノースファーム",   "静内大地牧場", "白老ファーム"};

const char* const kSanchi[] = {"日高町", "新冠町", "浦河町", "新ひだか町", "安平町", "千歳市", "むかわ町", "様似町"};

const char* const kColours[] = {"黒，赤襷，袖青一本輪", "青，白星散，袖赤", "赤，白縦縞，袖黄", "緑，白山形一本輪",
                                "黄，黒縦縞",             "白，紫一本輪",     "水色，桃袖",       "茶，黄菱山形"};

const char* const kSpecialRaces[] = {
    "紅葉特別",       "秋桜賞",         "錦秋ステークス", "晩秋特別",       "菊花杯",         "銀杏特別",
    "霜月ステークス", "木枯らし賞",     "秋晴れ特別",     "月見草賞",       "白秋ステークス", "黄金杯",
    "夕映え特別",     "星影ステークス", "秋風特別",       "朱雀ステークス", "青龍賞",         "白虎特別",
    "玄武ステークス", "麒麟賞",         "鳳凰ステークス", "天狼特別",       "北斗賞",         "南十字特別",
    "すばる賞",       "オリオン特別",   "カシオペア賞",   "アンドロメダ特別", "ペガサスステークス", "シリウス特別",
    "ながつき～栗東記念～"};

}  // namespace

std::size_t Utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string PersonName::Short() const {
  std::string text = surname;
  std::size_t first = 0;
  while (first < given.size()) {
    ++first;
    if (first == given.size() || (static_cast<unsigned char>(given[first]) & 0xC0) != 0x80) break;
  }
  if (Utf8Length(surname) < 4) text += given.substr(0, first);
  return text;
}

std::string NameBook::HorseName() {
  for (int attempt = 0;; ++attempt) {
    std::string name = std::string(random_.Pick(kHorseHeads)) + random_.Pick(kHorseTails);
    // Three-part names widen the pool once the two-part ones run short.
    if (attempt > 20) name += random_.Pick(kHorseTails);
    if (Utf8Length(name) > 9) continue;
    if (used_.insert(name).second) return name;
  }
}

PersonName NameBook::Person() { return {random_.Pick(kSurnames), random_.Pick(kGivenNames)}; }

std::string NameBook::OwnerName() {
  if (random_.Chance(0.4)) return random_.Pick(kOwnerNames);
  PersonName p = Person();
  return p.Full();
}

std::string NameBook::BreederName() {
  if (random_.Chance(0.6)) return random_.Pick(kBreederNames);
  return Person().surname + "牧場";
}

std::string NameBook::Sanchi() { return random_.Pick(kSanchi); }

std::string NameBook::Colours() { return random_.Pick(kColours); }

std::string NameBook::SpecialRaceName() {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = random_.Pick(kSpecialRaces);
    if (used_.insert(name).second) return name;
  }
  return random_.Pick(kSpecialRaces);
}

}  // namespace kov::demo
