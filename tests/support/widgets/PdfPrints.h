#pragma once
// Every print (tav::runPrintPanel) goes to one PDF file while it lives, without a dialog; the
// print panel responder it replaced is back when it dies.
#include "platform/widgets/Printing.h"

#include <QString>

namespace tst {

class PdfPrints {
public:
    explicit PdfPrints(const QString& path);
    ~PdfPrints();
    PdfPrints(const PdfPrints&) = delete;
    PdfPrints& operator=(const PdfPrints&) = delete;

    QString path;
    int prints = 0; // print panels answered

private:
    tav::PrintPanelResponder m_previous;
};

} // namespace tst
