#pragma once
// The statistics report: a styled text that sets out the statistics window's figures (a green
// header, the number of dives, a note when the previous-dive totals are left out, four red
// headed sections, a closing label and the green footer with the file and the edition date).
// It computes nothing: every figure is the current text of a field.
#include "application/StyledText.h"

#include <QHash>
#include <QString>

namespace synthesis {

StyledText buildStatisticsReport(const QHash<QString, QString>& fields, bool leaveOutPrevious,
                                 const QString& filePath, const QString& editionDate);

} // namespace synthesis
