#pragma once
// A styled text built piece by piece (the synthesis cards): runs of text, each with an
// optional foreground colour and an optional single underline; no fonts (the view's font
// applies). A lone "\r" is a line break. Rendered into a QTextDocument for showing and
// printing; plainText() and runs() let tests read what was built.
#include <QColor>
#include <QString>
#include <vector>

class QTextDocument;

class StyledText {
public:
    // The platform's named colours the cards use.
    static QColor black() { return QColor::fromRgbF(0, 0, 0); }
    static QColor blue() { return QColor::fromRgbF(0, 0, 1); }
    static QColor red() { return QColor::fromRgbF(1, 0, 0); }
    static QColor green() { return QColor::fromRgbF(0, 1, 0); }
    static QColor purple() { return QColor::fromRgbF(0.5, 0, 0.5); }
    static QColor brown() { return QColor::fromRgbF(0.6, 0.4, 0.2); }
    static QColor orange() { return QColor::fromRgbF(1, 0.5, 0); }

    struct Run {
        QString text;
        QColor color;            // invalid: no colour attribute
        bool underline = false;
        bool operator==(const Run&) const = default;
    };

    void append(const QString& text, const QColor& color = QColor(), bool underline = false);
    void appendBlack(const QString& t) { append(t, black()); }
    void appendBlue(const QString& t) { append(t, blue()); }
    void appendGreen(const QString& t) { append(t, green()); }
    void appendRed(const QString& t, bool underline = false) { append(t, red(), underline); }
    void appendPlain(const QString& t) { append(t); }
    void append(const StyledText& other);
    void clear() { m_runs.clear(); }

    const std::vector<Run>& runs() const { return m_runs; }
    bool isEmpty() const { return m_runs.empty(); }
    // The text with "\r" as is.
    QString plainText() const;
    // The runs whose colour is `color`, concatenated (tests: "what is blue").
    QString textInColor(const QColor& color) const;

    // Replaces the whole content of `doc` by this text ("\r" becomes a paragraph break).
    void renderInto(QTextDocument& doc) const;

private:
    std::vector<Run> m_runs;
};
