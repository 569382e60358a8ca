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
    // The platform's named colours the cards use (made once: long cards ask for them by the million).
    static const QColor& black() { static const QColor c = QColor::fromRgbF(0, 0, 0); return c; }
    static const QColor& blue() { static const QColor c = QColor::fromRgbF(0, 0, 1); return c; }
    static const QColor& red() { static const QColor c = QColor::fromRgbF(1, 0, 0); return c; }
    static const QColor& green() { static const QColor c = QColor::fromRgbF(0, 1, 0); return c; }
    static const QColor& purple() { static const QColor c = QColor::fromRgbF(0.5, 0, 0.5); return c; }
    static const QColor& brown() { static const QColor c = QColor::fromRgbF(0.6, 0.4, 0.2); return c; }
    static const QColor& orange() { static const QColor c = QColor::fromRgbF(1, 0.5, 0); return c; }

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

    // Replaces the whole content of `doc` by this text ("\r" breaks the line; a long text is
    // held in paragraphs of bounded size, whose breaks lay out as line breaks).
    void renderInto(QTextDocument& doc) const;
    // The same text, its colours and underlines given to each block's layout instead of to its
    // characters: many times faster to build for a long card, for a read-only view. A copy of
    // `doc` (clone(), what printing lays out) has the text without its styles: print a document
    // made by renderInto.
    void renderForView(QTextDocument& doc) const;

private:
    std::vector<Run> m_runs;
};
