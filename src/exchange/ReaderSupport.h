#pragma once
// Small pieces both exchange readers use to turn element texts into form values.
#include "exchange/ImportedDive.h"
#include "exchange/XmlStream.h"

#include <functional>
#include <string_view>

class QIODevice;

namespace exchange {

// The whole-number value of an element's text (0 when absent or not a number).
long long wholeNumber(const ElementTree& t, int node);
// The element ids of a format's date and time.
struct DateNames {
    int date, time, year, month, day, hour, minute;
};
// The dive's date (its last date element at the start time of its last time element) and its
// start time (the time on the calendar's day 0 of month 0 of year 0).
void readDateAndTime(const ElementTree& t, const DateNames& n, ImportedDive& dive);
// A depth sample in metres: read leniently, never beyond +-10,000 m.
float depthSample(std::string_view text);
// A gas fraction (0.32) as a percentage (32), within 0..100.
double fractionPercent(std::string_view text);
// The element's text as the form takes it, unless its number lies beyond +-limit: then the
// limit itself (a value no form check would catch, such as a depth of 1e30 m).
QString boundedText(const ElementTree& t, int node, double limit);
// Opens `path` and reads it with `read`; a file that cannot be opened gives a message.
ReadResult readFile(const QString& path, const std::function<ReadResult(QIODevice&)>& read);

} // namespace exchange
