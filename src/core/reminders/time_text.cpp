#include "reminders/time_text.h"

#include <algorithm>
#include <array>

#include "base/local_time.h"

namespace tavik {

struct TimeTextFormat::Fields {
  int year = -1;
  int year_digits = 0;
  int month = -1;
  int day = -1;
  int hour = -1;
  bool hour12 = false;
  int minute = -1;
  int second = -1;
  int designator = -1;  // 0 before noon, 1 from noon on
};

namespace {

// The blanks of a text: space, tab, no-break space, narrow no-break space, ideographic space.
std::size_t BlankAt(std::string_view text, std::size_t pos) {
  static constexpr std::array<std::string_view, 5> kBlanks = {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF",
                                                              "\xE3\x80\x80"};
  for (std::string_view blank : kBlanks) {
    if (text.substr(pos, blank.size()) == blank) return blank.size();
  }
  return 0;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (std::size_t length = BlankAt(text, pos)) pos += length;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t start = 0;
  SkipBlanks(text, start);
  text.remove_prefix(start);
  // Blanks are matched from the end by trying every suffix length.
  for (bool trimmed = true; trimmed && !text.empty();) {
    trimmed = false;
    for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
      if (BlankAt(text, text.size() - length) == length) {
        text.remove_suffix(length);
        trimmed = true;
        break;
      }
    }
  }
  return text;
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `word` stands at `pos` of `text`, ASCII letters in either case.
bool WordAt(std::string_view text, std::size_t pos, std::string_view word) {
  if (word.empty() || text.size() - pos < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (LowerAscii(text[pos + i]) != LowerAscii(word[i])) return false;
  }
  return true;
}

// The first character of a UTF-8 text.
std::string_view FirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return text.substr(0, std::min(length, text.size()));
}

// Reads 1 to `max_digits` digits.
bool ReadNumber(std::string_view text, std::size_t& pos, int max_digits, int& value,
                int* digits = nullptr) {
  int count = 0;
  value = 0;
  while (count < max_digits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  if (digits) *digits = count;
  return count > 0;
}

// The longest of the names that stands at `pos`; its index, or -1.
template <std::size_t N>
int ReadName(std::string_view text, std::size_t& pos, const std::array<std::string, N>& full,
             const std::array<std::string, N>& abbreviated) {
  int found = -1;
  std::size_t found_length = 0;
  for (const auto* names : {&full, &abbreviated}) {
    for (std::size_t i = 0; i < N; ++i) {
      const std::string& name = (*names)[i];
      if (name.size() > found_length && WordAt(text, pos, name)) {
        found = static_cast<int>(i);
        found_length = name.size();
      }
    }
  }
  pos += found_length;
  return found;
}

}  // namespace

TimeTextFormat::TimeTextFormat(const LocaleFormats& formats) : formats_(formats) {
  date_ = Compile(formats_.short_date, false);
  const auto has = [](const Picture& picture, Field field, bool numeric = false) {
    return std::any_of(picture.begin(), picture.end(), [&](const Element& e) {
      return e.field == field && (!numeric || e.count <= 2);
    });
  };
  if (!has(date_, Field::kDay, true) || !has(date_, Field::kMonth) || !has(date_, Field::kYear)) {
    date_ = Compile("yyyy/M/d", false);
  }

  time_ = Compile(formats_.long_time, true);
  const bool has_hour = has(time_, Field::kHour24) || has(time_, Field::kHour12);
  if (!has_hour || !has(time_, Field::kMinute)) time_ = Compile("H:mm:ss", true);
  if (!has(time_, Field::kSecond)) {
    auto minute = std::find_if(time_.begin(), time_.end(),
                               [](const Element& e) { return e.field == Field::kMinute; });
    const std::string separator =
        formats_.time_separator.empty() ? std::string(":") : formats_.time_separator;
    minute = time_.insert(minute + 1, Element{Field::kLiteral, 0, separator});
    time_.insert(minute + 1, Element{Field::kSecond, 2, {}});
  }
  // Twelve hours need designators that tell morning from afternoon, as they are written.
  bool distinct = !formats_.am.empty() && !formats_.pm.empty() && formats_.am != formats_.pm;
  if (has(time_, Field::kHour12) && (!distinct || !has(time_, Field::kDesignator))) {
    distinct = false;
    for (Element& e : time_) {
      if (e.field == Field::kHour12) e.field = Field::kHour24;
    }
  }
  if (!distinct) {
    std::erase_if(time_, [](const Element& e) { return e.field == Field::kDesignator; });
  }
  // No blanks at the ends of a picture (left behind by a dropped designator, say).
  for (Picture* picture : {&date_, &time_}) {
    while (!picture->empty() && picture->back().field == Field::kLiteral &&
           TrimBlanks(picture->back().text).empty()) {
      picture->pop_back();
    }
    while (!picture->empty() && picture->front().field == Field::kLiteral &&
           TrimBlanks(picture->front().text).empty()) {
      picture->erase(picture->begin());
    }
  }

  // The forms read back: with and without seconds, with and without a designator.
  std::vector<Picture> times = {time_};
  const auto without = [](Picture picture, Field field, bool with_literal_before) {
    auto it = std::find_if(picture.begin(), picture.end(),
                           [&](const Element& e) { return e.field == field; });
    if (it == picture.end()) return picture;
    if (with_literal_before && it != picture.begin() && (it - 1)->field == Field::kLiteral) {
      it = picture.erase(it - 1);
    }
    picture.erase(it);
    return picture;
  };
  if (has(time_, Field::kDesignator)) times.push_back(without(time_, Field::kDesignator, false));
  for (std::size_t i = 0, n = times.size(); i < n; ++i) {
    times.push_back(without(times[i], Field::kSecond, true));
  }
  for (const Picture& time : times) {
    Picture both = date_;
    both.push_back(Element{Field::kLiteral, 0, " "});
    both.insert(both.end(), time.begin(), time.end());
    readable_.push_back(std::move(both));
  }
  readable_.push_back(date_);
  readable_.insert(readable_.end(), times.begin(), times.end());
}

TimeTextFormat::Picture TimeTextFormat::Compile(std::string_view picture, bool time) const {
  Picture out;
  const auto literal = [&out](std::string_view text) {
    if (!out.empty() && out.back().field == Field::kLiteral) {
      out.back().text += text;
    } else {
      out.push_back(Element{Field::kLiteral, 0, std::string(text)});
    }
  };
  std::size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    if (c == '\'') {
      if (i + 1 < picture.size() && picture[i + 1] == '\'') {
        literal("'");
        i += 2;
        continue;
      }
      std::string quoted;
      std::size_t j = i + 1;
      for (; j < picture.size(); ++j) {
        if (picture[j] != '\'') {
          quoted += picture[j];
        } else if (j + 1 < picture.size() && picture[j + 1] == '\'') {
          quoted += '\'';
          ++j;
        } else {
          break;
        }
      }
      literal(quoted);
      i = j + 1;
      continue;
    }
    Field field = Field::kLiteral;
    switch (c) {
      case 'd':
        field = Field::kDay;
        break;
      case 'M':
        field = Field::kMonth;
        break;
      case 'y':
        field = Field::kYear;
        break;
      case 'H':
        field = Field::kHour24;
        break;
      case 'h':
        field = Field::kHour12;
        break;
      case 'm':
        field = Field::kMinute;
        break;
      case 's':
        field = Field::kSecond;
        break;
      case 't':
        field = Field::kDesignator;
        break;
      default:
        break;
    }
    if (field != Field::kLiteral || c == 'g') {  // an era ("g", "gg") is left out
      std::size_t j = i;
      while (j < picture.size() && picture[j] == c) ++j;
      if (c != 'g') out.push_back(Element{field, static_cast<int>(j - i), {}});
      i = j;
    } else if (time && c == ':' && !formats_.time_separator.empty()) {
      literal(formats_.time_separator);
      ++i;
    } else {
      literal(picture.substr(i, 1));
      ++i;
    }
  }
  return out;
}

void TimeTextFormat::Write(const Picture& picture, const LocalTime& time, std::string& out) const {
  const int weekday = DayOfWeek(time.year, time.month, time.day);
  for (const Element& e : picture) {
    switch (e.field) {
      case Field::kLiteral:
        out += e.text;
        break;
      case Field::kDay:
        if (e.count <= 2) {
          AppendNumber(out, time.day, e.count);
        } else if (weekday >= 1 && weekday <= 7) {
          out += (e.count == 3 ? formats_.abbrev_day_names : formats_.day_names)[weekday - 1];
        }
        break;
      case Field::kMonth: {
        const std::string* name = nullptr;
        if (e.count >= 3 && time.month >= 1 && time.month <= 12) {
          name =
              &(e.count == 3 ? formats_.abbrev_month_names : formats_.month_names)[time.month - 1];
        }
        if (name && !name->empty()) {
          out += *name;
        } else {
          AppendNumber(out, time.month, e.count == 2 ? 2 : 1);
        }
        break;
      }
      case Field::kYear:
        AppendNumber(out, time.year, e.count >= 5 ? 5 : 4);
        break;
      case Field::kHour24:
        AppendNumber(out, time.hour, e.count >= 2 ? 2 : 1);
        break;
      case Field::kHour12:
        AppendNumber(out, time.hour % 12 == 0 ? 12 : time.hour % 12, e.count >= 2 ? 2 : 1);
        break;
      case Field::kMinute:
        AppendNumber(out, time.minute, 2);
        break;
      case Field::kSecond:
        AppendNumber(out, time.second, 2);
        break;
      case Field::kDesignator: {
        const std::string& designator = time.hour < 12 ? formats_.am : formats_.pm;
        const bool one_letter =
            e.count == 1 && FirstCharacter(formats_.am) != FirstCharacter(formats_.pm);
        out += one_letter ? FirstCharacter(designator) : std::string_view(designator);
        break;
      }
    }
  }
}

bool TimeTextFormat::Match(const Picture& picture, std::string_view text, Fields& f) const {
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  for (const Element& e : picture) {
    switch (e.field) {
      case Field::kLiteral: {
        const std::string_view core = TrimBlanks(e.text);
        SkipBlanks(text, pos);
        if (!core.empty()) {
          if (!WordAt(text, pos, core)) return false;
          pos += core.size();
          SkipBlanks(text, pos);
        }
        break;
      }
      case Field::kDay:
        if (e.count <= 2) {
          if (!ReadNumber(text, pos, 2, f.day)) return false;
        } else {
          ReadName(text, pos, formats_.day_names, formats_.abbrev_day_names);  // may be absent
        }
        break;
      case Field::kMonth:
        if (e.count >= 3) {
          const int index = ReadName(text, pos, formats_.month_names, formats_.abbrev_month_names);
          if (index >= 0) {
            f.month = index + 1;
            break;
          }
        }
        if (!ReadNumber(text, pos, 2, f.month)) return false;
        break;
      case Field::kYear:
        if (!ReadNumber(text, pos, e.count >= 5 ? 5 : 4, f.year, &f.year_digits)) return false;
        break;
      case Field::kHour24:
      case Field::kHour12:
        if (!ReadNumber(text, pos, 2, f.hour)) return false;
        f.hour12 = e.field == Field::kHour12;
        break;
      case Field::kMinute:
        if (!ReadNumber(text, pos, 2, f.minute)) return false;
        break;
      case Field::kSecond:
        if (!ReadNumber(text, pos, 2, f.second)) return false;
        break;
      case Field::kDesignator: {
        // The longest designator that stands here, in full or by its first letter.
        const std::array<std::string_view, 4> forms = {
            formats_.am, formats_.pm, FirstCharacter(formats_.am), FirstCharacter(formats_.pm)};
        std::size_t best = 0;
        for (std::size_t i = 0; i < forms.size(); ++i) {
          if (forms[i].size() > best && WordAt(text, pos, forms[i])) {
            best = forms[i].size();
            f.designator = static_cast<int>(i % 2);
          }
        }
        if (best == 0) return false;
        pos += best;
        break;
      }
    }
  }
  SkipBlanks(text, pos);
  return pos == text.size();
}

std::string TimeTextFormat::Format(const LocalTime& time) const {
  std::string out;
  Write(date_, time, out);
  if (time.hour != 0 || time.minute != 0 || time.second != 0) {
    out += ' ';
    Write(time_, time, out);
  }
  return out;
}

std::string TimeTextFormat::FormatTime(const LocalTime& time) const {
  std::string out;
  Write(time_, time, out);
  return out;
}

std::optional<LocalTime> TimeTextFormat::Parse(std::string_view text) const {
  for (const Picture& picture : readable_) {
    Fields f;
    if (!Match(picture, text, f)) continue;
    LocalTime result = MakeLocalTime(kDayZeroYear, kDayZeroMonth, kDayZeroDay);
    if (f.year >= 0) {
      int year = f.year;
      if (f.year_digits <= 2) year += year < 50 ? 2000 : 1900;
      if (!IsValidDate(year, f.month, f.day)) return std::nullopt;
      result = MakeLocalTime(year, f.month, f.day);
    }
    if (f.hour >= 0) {
      int hour = f.hour;
      if (f.hour12 && f.designator >= 0) {
        if (hour > 12) return std::nullopt;
        hour = hour % 12 + (f.designator == 1 ? 12 : 0);
      }
      const int second = f.second < 0 ? 0 : f.second;
      if (hour > 23 || f.minute > 59 || second > 59) return std::nullopt;
      result.hour = hour;
      result.minute = f.minute;
      result.second = second;
    }
    return result;
  }
  return std::nullopt;
}

LocaleFormats IsoFormats() {
  return LocaleFormats{.short_date = "yyyy-MM-dd",
                       .long_time = "HH:mm:ss",
                       .time_separator = ":",
                       .am = {},
                       .pm = {}};
}

LocaleFormats ChineseWindowsFormats() {
  return LocaleFormats{.short_date = "yyyy/M/d",
                       .long_time = "H:mm:ss",
                       .time_separator = ":",
                       .am = "上午",
                       .pm = "下午"};
}

TimeTextReader::TimeTextReader(const LocaleFormats& today,
                               const std::optional<LocaleFormats>& written) {
  formats_.emplace_back(today);
  written_ = written && *written != today;
  if (written_) formats_.emplace_back(*written);
  formats_.emplace_back(IsoFormats());
  formats_.emplace_back(ChineseWindowsFormats());
}

std::optional<TimeTextReader::Reading> TimeTextReader::Read(std::string_view text) const {
  const std::optional<LocalTime> today = formats_[0].Parse(text);
  if (written_) {
    const TimeTextFormat& written = formats_[1];
    if (const std::optional<LocalTime> time = written.Parse(text)) {
      if (!today) return Reading{*time, false};
      // Both read it: the formats that write it exactly so decide.
      const std::string_view trimmed = TrimBlanks(text);
      if (written.Format(*time) == trimmed && formats_[0].Format(*today) != trimmed) {
        return Reading{*time, false};
      }
    }
  }
  if (today) return Reading{*today, true};
  // ISO 8601 may join date and time with a "T".
  std::string joined(TrimBlanks(text));
  if (joined.size() > 10 && joined[10] == 'T') joined[10] = ' ';
  for (std::size_t i = written_ ? 2 : 1; i < formats_.size(); ++i) {
    if (const std::optional<LocalTime> time = formats_[i].Parse(joined)) {
      return Reading{*time, false};
    }
  }
  return std::nullopt;
}

}  // namespace tavik
