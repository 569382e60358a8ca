/*
 * Holds a document whose whole content is a string list, so that a test can compare a saved file
 * byte for byte. readFromData and dataOfType are counterparts: the first takes off the header that
 * the second puts in front of the joined lines. registerType has to run before a controller is
 * asked for the "Structures" type, since it hands over both the factory and the callback that
 * builds the windows. Both window pointers are null until that callback has run.
 */
#pragma once
// A tiny document for the controller tests: a list of lines, saved as "TESTDOC\n" + lines;
// export types "Text" (the lines alone) and "Broken" (always fails). Registered as the
// "Structures" type with a main window and an edit window.
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"

#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <stdexcept>

class TestDocument : public tav::Document {
public:
    QStringList lines;
    QMainWindow* listWindow = nullptr;
    QWidget* editWindow = nullptr;

    bool readFromData(const QByteArray& data, const QString& typeName, QString* error) override
    {
        // Throws in place of returning false, so that a test can check that opening a file copes
        // with a reader that gives up this way.
        if (data == "THROW")
            throw std::runtime_error("reader gave up");
        // The header is checked before lines is assigned, so a refused read leaves the lines held
        // so far as they were.
        if (!data.startsWith("TESTDOC\n")) {
            if (error)
                *error = QStringLiteral("The file is not a test document.");
            return false;
        }
        Q_UNUSED(typeName);
        // 8 is the length of the header, seven letters and the line feed: "TESTDOC\none\ntwo"
        // leaves "one\ntwo", which makes two lines.
        const QString body = QString::fromUtf8(data.mid(8));
        // Splitting an empty string would give one empty line, so a file with the header alone is
        // taken apart here and gives no lines.
        lines = body.isEmpty() ? QStringList() : body.split(QLatin1Char('\n'));
        return true;
    }

    QByteArray dataOfType(const QString& typeName, QString* error) override
    {
        if (typeName == QLatin1String("Text"))
            return lines.join(QLatin1Char('\n')).toUtf8();
        if (typeName == QLatin1String("Broken")) {
            // The failure is an empty result together with the message; the caller may pass a null
            // error.
            if (error)
                *error = QStringLiteral("This export always fails.");
            return {};
        }
        // The native form is also the answer to a type name that is not known here, so refusing
        // such a name is up to the caller.
        return "TESTDOC\n" + lines.join(QLatin1Char('\n')).toUtf8();
    }

    void addLine(const QString& line)
    {
        lines << line;
        // The tests expect the modified mark on both windows as soon as addLine returns.
        updateChangeCount(ChangeDone);
        noteStateChanged();
    }

    static void registerType()
    {
        auto& types = tav::DocumentTypes::shared();
        types.resetRegistrations();
        types.registerType(QStringLiteral("Structures"), [] { return new TestDocument; },
                           [](tav::Document* d) {
                               // The cast holds because the factory registered with this callback
                               // makes a TestDocument.
                               auto* doc = static_cast<TestDocument*>(d);
                               doc->listWindow = new QMainWindow;
                               doc->listWindow->setObjectName(QStringLiteral("listWindow"));
                               doc->listWindow->setCentralWidget(new QLabel(QStringLiteral("list")));
                               doc->listWindow->resize(400, 300);
                               doc->editWindow = new QWidget;
                               doc->editWindow->setObjectName(QStringLiteral("editWindow"));
                               doc->editWindow->setWindowTitle(QStringLiteral("Edit"));
                               d->addWindow(doc->editWindow);
                               d->setMainWindow(doc->listWindow);
                           });
        // The order counts: a panel that returns filter index 0 picks "Text".
        types.addExportType(QStringLiteral("Structures"), {QStringLiteral("Text"), QStringLiteral("txt"), QStringLiteral("Plain text")});
        types.addExportType(QStringLiteral("Structures"), {QStringLiteral("Broken"), QStringLiteral("bin"), QStringLiteral("Broken")});
    }
};
