#include "calculators/CalcText.h"

#include "platform/text/Strings.h"

#include <cmath>

namespace calc {

QString noResultText()
{
    return tav::localizedString(QStringLiteral("No valid datas"), QStringLiteral("Main"));
}

QString resultTextWithFormat(const QString& format, const QList<tav::FormatArg>& args)
{
    for (const tav::FormatArg& a : args)
        if (a.kind() == tav::FormatArg::Kind::Double && !std::isfinite(a.doubleValue()))
            return noResultText();
    const tav::FormatResult r = tav::formatChecked(format, args);
    // A text that does not fit its values is a fault of the table, not a result.
    return r.problems.isEmpty() ? r.text : QStringLiteral("error !");
}

} // namespace calc
