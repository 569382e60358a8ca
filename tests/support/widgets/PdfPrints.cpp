/*
 * Answers print panels with a PDF printer from construction to destruction. The responder holds
 * `this`, so it must be replaced before the object goes, and nested objects must die in reverse
 * order.
 */
#include "support/widgets/PdfPrints.h"

#include <QPrinter>

namespace tst {

PdfPrints::PdfPrints(const QString& p) : path(p)
{
    m_previous = tav::setPrintPanelResponder([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        ++prints;
        return true;
    });
}

PdfPrints::~PdfPrints()
{
    tav::setPrintPanelResponder(m_previous);
}

} // namespace tst
