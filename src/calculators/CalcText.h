#pragma once
// Result texts of the calculators: a format from a string table filled with numbers.
// A result that is not a finite number never reaches the user as "inf" or "nan":
// the whole text becomes the "No valid datas" message instead.
#include "platform/text/Format.h"

#include <QList>
#include <QString>

namespace calc {

// The message shown in a result field when a calculation gives no usable number.
QString noResultText();

// `format` given `args`; the "No valid datas" message when a double is not finite,
// "error !" when the text does not fit the values.
QString resultTextWithFormat(const QString& format, const QList<tav::FormatArg>& args);

} // namespace calc
