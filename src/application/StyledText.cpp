#include "application/StyledText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <algorithm>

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

namespace {

// A paragraph of a longer text ends at its next line break: Qt lays a paragraph out in a time
// that grows with the square of its styles, so no paragraph may grow with the card.
constexpr qsizetype kParagraphLength = 1000;

// The runs' texts as a document holds them: "\r" and "\n" both break lines, "\r\n" counts
// once. A break before a blank line ends a paragraph, others break the line within it (a long
// card then holds a few blocks per record instead of one per line, which the document builds
// and lays out much faster), until the paragraph is long enough to end at its next break. A
// line break and a paragraph break lay out alike, so the text, its lines and its pages are the
// same wherever the paragraphs end.
class DocumentText {
public:
    void append(QString& out, const QString& runText)
    {
        const qsizetype from = out.size();
        out += runText;
        QChar* chars = out.data();
        qsizetype n = out.size();
        for (qsizetype i = from; i < n; ++i) {
            QChar& c = chars[i];
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
                ++m_paragraphLength;
                continue;
            }
            if (c == QLatin1Char('\r') && i + 1 < n && chars[i + 1] == QLatin1Char('\n')) {
                out.remove(i + 1, 1);
                chars = out.data();
                --n;
            }
            const bool blankLineFollows
                = i + 1 < n && (chars[i + 1] == QLatin1Char('\r') || chars[i + 1] == QLatin1Char('\n'));
            const bool endsParagraph = blankLineFollows || m_paragraphLength >= kParagraphLength;
            chars[i] = endsParagraph ? QChar(QChar::ParagraphSeparator) : QChar(QChar::LineSeparator);
            m_paragraphLength = endsParagraph ? 0 : m_paragraphLength + 1;
        }
    }

private:
    qsizetype m_paragraphLength = 0; // characters since the last paragraph break
};

// The documents' formats, one per style: a format made once is shared and hashed once.
class Formats {
public:
    const QTextCharFormat& of(const StyledText::Run& r)
    {
        for (const auto& [run, format] : m_formats)
            if (run->color == r.color && run->underline == r.underline)
                return format;
        QTextCharFormat f;
        if (r.color.isValid())
            f.setForeground(r.color);
        if (r.underline)
            f.setFontUnderline(true);
        m_formats.emplace_back(&r, f);
        return m_formats.back().second;
    }

private:
    std::vector<std::pair<const StyledText::Run*, QTextCharFormat>> m_formats;
};

} // namespace

void StyledText::renderInto(QTextDocument& doc) const
{
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    Formats formats;
    DocumentText documentText;
    QString text;
    for (const Run& r : m_runs) {
        text.clear();
        documentText.append(text, r.text);
        cursor.insertText(text, formats.of(r));
    }
    cursor.endEditBlock();
}

void StyledText::renderForView(QTextDocument& doc) const
{
    struct Span {
        qsizetype start, length;
        const Run* run;
    };
    std::vector<Span> spans;
    spans.reserve(m_runs.size());
    QString all;
    qsizetype size = 0;
    for (const Run& r : m_runs)
        size += r.text.size();
    all.reserve(size);
    DocumentText documentText;
    for (const Run& r : m_runs) {
        const qsizetype start = all.size();
        documentText.append(all, r.text);
        if (r.color.isValid() || r.underline)
            spans.push_back({start, all.size() - start, &r});
    }
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock(); // one change for the whole text and its styles
    cursor.insertText(all);

    // The spans crossing each block, in the block's own positions.
    Formats formats;
    auto first = spans.cbegin();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const qsizetype start = b.position(), end = start + b.length() - 1; // without the block's break
        while (first != spans.cend() && first->start + first->length <= start)
            ++first;
        QList<QTextLayout::FormatRange> ranges;
        for (auto s = first; s != spans.cend() && s->start < end; ++s) {
            const qsizetype from = std::max(s->start, start), to = std::min(s->start + s->length, end);
            if (to > from)
                ranges.append({int(from - start), int(to - from), formats.of(*s->run)});
        }
        b.layout()->setFormats(ranges);
    }
    cursor.endEditBlock();
}
