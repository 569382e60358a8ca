#include "application/StyledText.h"

#include <QTextCursor>
#include <QTextDocument>

void StyledText::append(const QString& text, const QColor& color, bool underline)
{
    if (text.isEmpty())
        return;
    // Adjacent runs of one style merge, so the runs stay few on long cards.
    if (!m_runs.empty() && m_runs.back().color == color && m_runs.back().underline == underline) {
        m_runs.back().text += text;
        return;
    }
    m_runs.push_back(Run{text, color, underline});
}

void StyledText::append(const StyledText& other)
{
    for (const Run& r : other.m_runs)
        append(r.text, r.color, r.underline);
}

QString StyledText::plainText() const
{
    QString s;
    for (const Run& r : m_runs)
        s += r.text;
    return s;
}

QString StyledText::textInColor(const QColor& color) const
{
    QString s;
    for (const Run& r : m_runs)
        if (r.color == color)
            s += r.text;
    return s;
}

void StyledText::renderInto(QTextDocument& doc) const
{
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (const Run& r : m_runs) {
        QTextCharFormat f;
        if (r.color.isValid())
            f.setForeground(r.color);
        if (r.underline)
            f.setFontUnderline(true);
        // "\r" and "\n" both break lines; "\r\n" counts once. A break before a blank line ends
        // a paragraph, others break the line within it: a long card then holds a few blocks per
        // record instead of one per line, which the document builds and lays out much faster.
        QString text = r.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (qsizetype i = 0; i < text.size(); ++i) {
            QChar& c = text[i];
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                continue;
            const bool blankLineFollows = i + 1 < text.size() && (text[i + 1] == QLatin1Char('\r') || text[i + 1] == QLatin1Char('\n'));
            c = blankLineFollows ? QChar(QChar::ParagraphSeparator) : QChar(QChar::LineSeparator);
        }
        cursor.insertText(text, f);
    }
    cursor.endEditBlock();
}
