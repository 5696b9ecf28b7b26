#include "ReportTablePainter.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

const qreal kCellPointSize = 8.5;
const qreal kTitlePointSize = 14.0;
const qreal kTableShare = 1.0;       // of the printable width
const qreal kPictureShare = 0.6;     // of the page height
const QColor kBorderColour(0xAB, 0xBD, 0xD1);
const QColor kHeaderColour(0xD9, 0xD9, 0xD9);
const QColor kTitleColour(0xFB, 0xFB, 0xFB);
// A text up to this length is measured and laid out whole; a longer one a
// piece of this length at a time, so that no step costs more than a few
// lines' worth and the whole grows with its length.
const int kPieceChars = 2048;

QFont pointFont(qreal pointSize)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(pointSize);
    return font;
}

// A picture with a transparent ground laid on the page's white. Embedded as
// it is, its clear pixels keep their black colour under the mask, and PDF
// viewers that scale the picture blend that black into its light lines.
QImage onWhite(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

} // namespace

ReportTablePainter::ReportTablePainter(QPainter &painter, QPagedPaintDevice &device)
    : m_painter(painter)
    , m_device(device)
    , m_font(pointFont(kCellPointSize))
    , m_titleFont(pointFont(kTitlePointSize))
{
    const QFontMetricsF metrics(m_font, &m_device);
    m_lineSpacing = metrics.lineSpacing();
    m_ascent = metrics.ascent();
    m_padding = millimetres(1.5);
    m_verticalPadding = millimetres(1.0);
}

QSizeF ReportTablePainter::pictureArea(const QSizeF &pageMillimetres)
{
    return QSizeF(pageMillimetres.width(), pageMillimetres.height() * kPictureShare);
}

qreal ReportTablePainter::millimetres(qreal mm) const
{
    return mm * m_device.logicalDpiY() / 25.4;
}

qreal ReportTablePainter::pageBottom() const
{
    return m_device.height();
}

void ReportTablePainter::setKeepGoing(const std::function<bool()> &keepGoing)
{
    m_keepGoing = keepGoing;
}

bool ReportTablePainter::keepGoing()
{
    if (!m_stopped && m_keepGoing && !m_keepGoing())
        m_stopped = true;
    return !m_stopped;
}

qreal ReportTablePainter::lineWidth(const QString &line)
{
    auto found = m_lineWidths.constFind(line);
    if (found != m_lineWidths.constEnd())
        return found.value();
    const qreal width = QFontMetricsF(m_font, &m_device).horizontalAdvance(line);
    m_lineWidths.insert(line, width);
    return width;
}

// The text's width while it is at most limit; past that, a width above
// limit, measured on no more of a long text than it takes to pass it.
qreal ReportTablePainter::boundedWidth(const QStringRef &text, qreal limit)
{
    if (text.size() <= kPieceChars)
        return lineWidth(text.toString());
    const QFontMetricsF metrics(m_font, &m_device);
    qreal width = 0;
    for (int start = 0; start < text.size() && width <= limit; start += kPieceChars)
        width += metrics.horizontalAdvance(text.mid(start, kPieceChars).toString());
    return width;
}

// The widest word, at most limit.
qreal ReportTablePainter::widestWord(const QString &line, qreal limit)
{
    // A word of too few characters to be wider than the widest so far is
    // not measured, so a long text of short words costs little.
    const qreal widestCharacter = QFontMetricsF(m_font, &m_device).maxWidth();
    qreal widest = 0;
    for (int start = 0; start < line.size() && widest < limit;) {
        int end = line.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = line.size();
        const int length = end - start;
        if (length > 0 && length * widestCharacter > widest)
            widest = std::max(widest, std::min(limit, boundedWidth(line.midRef(start, length), limit)));
        start = end + 1;
    }
    return widest;
}

QVector<qreal> ReportTablePainter::minimumWidths(const Row &header, const QVector<Row> &rows,
                                                const QVector<qreal> &natural, qreal available)
{
    // No word claims more than an even share of the table: a longer one is
    // broken anywhere rather than squeezing the other columns.
    const qreal share = available / std::max(1, int(natural.size()));
    QVector<qreal> minimum(natural.size(), 0);
    auto words = [&](const Row &row) {
        for (int c = 0; c < minimum.size() && c < row.size(); ++c)
            for (const QString &line : row.at(c))
                if (boundedWidth(QStringRef(&line), minimum[c]) > minimum[c])
                    minimum[c] = std::max(minimum[c], widestWord(line, std::min(natural[c], share)));
    };
    words(header);
    for (const Row &row : rows)
        words(row);
    return minimum;
}

QVector<qreal> ReportTablePainter::sharedWidths(const QVector<qreal> &natural, const QVector<qreal> &minimum,
                                                qreal available)
{
    const int columns = natural.size();
    QVector<qreal> widths(columns, 0);
    QVector<bool> settled(columns, false);
    auto open = [&](qreal *remaining, qreal *wanted) {
        int count = 0;
        *remaining = available;
        *wanted = 0;
        for (int c = 0; c < columns; ++c) {
            if (settled[c]) {
                *remaining -= widths[c];
            } else {
                *wanted += natural[c];
                ++count;
            }
        }
        return count;
    };
    qreal remaining = 0;
    qreal wanted = 0;
    // Columns narrower than an even share keep their lines whole.
    for (bool more = true; more;) {
        more = false;
        const int count = open(&remaining, &wanted);
        for (int c = 0; c < columns && count > 0; ++c) {
            if (!settled[c] && natural[c] <= remaining / count) {
                widths[c] = natural[c];
                settled[c] = more = true;
            }
        }
    }
    // The others share the rest by their widest lines, none below its widest word.
    for (bool more = true; more;) {
        more = false;
        if (open(&remaining, &wanted) == 0 || wanted <= 0)
            break;
        for (int c = 0; c < columns; ++c) {
            if (settled[c])
                continue;
            widths[c] = std::max(0.0, remaining) * natural[c] / wanted;
            if (widths[c] < minimum[c]) {
                widths[c] = minimum[c];
                settled[c] = more = true;
            }
        }
    }
    // Words wider than the whole table: everything shrinks alike.
    qreal sum = 0;
    for (qreal width : widths)
        sum += width;
    if (sum > available)
        for (qreal &width : widths)
            width *= available / sum;
    return widths;
}

void ReportTablePainter::fitColumns(const Row &header, const QVector<Row> &rows)
{
    const int columns = header.size();
    const qreal tableWidth = m_device.width() * kTableShare;
    m_left = (m_device.width() - tableWidth) / 2;
    const qreal available = tableWidth - columns * 2 * m_padding;
    // One very long text must not starve the other columns.
    const qreal widest = available / 4;
    QVector<qreal> natural(columns, 0);
    auto measure = [&](const Row &row) {
        for (int c = 0; c < columns && c < row.size(); ++c)
            for (const QString &line : row.at(c))
                natural[c] = std::max(natural[c], boundedWidth(QStringRef(&line), widest));
    };
    measure(header);
    for (const Row &row : rows)
        measure(row);
    for (qreal &width : natural)
        width = std::min(width, widest);
    qreal naturalSum = 0;
    for (qreal width : natural)
        naturalSum += width;

    QVector<qreal> inner(columns, available / std::max(columns, 1));
    if (naturalSum > 0 && naturalSum <= available) {
        // Everything fits: the spare width goes out in proportion.
        for (int c = 0; c < columns; ++c)
            inner[c] = natural[c] * available / naturalSum;
    } else if (naturalSum > available) {
        inner = sharedWidths(natural, minimumWidths(header, rows, natural, available), available);
    }
    m_widths.resize(columns);
    for (int c = 0; c < columns; ++c)
        m_widths[c] = inner[c] + 2 * m_padding;
    m_header = layOut(header);
}

ReportTablePainter::CellLines ReportTablePainter::wrap(const QString &line, qreal width)
{
    int next = 0;
    if (line.size() <= kPieceChars) {
        const qreal whole = lineWidth(line);
        if (whole <= width)
            return {Line{line, whole}};
        return wrapPiece(line, 0, line.size(), width, &next);
    }
    // Laid out whole, a long text costs more than its length: QTextLayout
    // goes over the text before each line it makes.
    CellLines lines;
    int start = 0;
    int length = kPieceChars;
    while (start < line.size() && keepGoing()) {
        length = std::min(length, line.size() - start);
        const CellLines piece = wrapPiece(line, start, length, width, &next);
        if (next == start) {
            // One line longer than the piece (characters of no width).
            length *= 2;
            continue;
        }
        lines += piece;
        start = next;
        length = kPieceChars;
    }
    return lines;
}

// The lines of line's piece from start; every line of the piece but its
// last, which the piece's end may have cut short, unless the piece ends the
// text. next is where the lines given end.
ReportTablePainter::CellLines ReportTablePainter::wrapPiece(const QString &line, int start, int length,
                                                          qreal width, int *next)
{
    const QString text = line.mid(start, length);
    const bool ending = start + length >= line.size();
    CellLines lines;
    QTextLayout layout(text, m_font, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QVector<int> starts;
    for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
        part.setLineWidth(width);
        starts.append(part.textStart());
        lines.append(Line{text.mid(part.textStart(), part.textLength()).trimmed(), part.naturalTextWidth()});
    }
    layout.endLayout();
    if (ending || lines.isEmpty()) {
        *next = start + length;
        return lines;
    }
    *next = start + starts.last();
    lines.removeLast();
    return lines;
}

QVector<ReportTablePainter::CellLines> ReportTablePainter::layOut(const Row &row)
{
    QVector<CellLines> cells(m_widths.size());
    for (int c = 0; c < m_widths.size() && c < row.size(); ++c) {
        const qreal width = m_widths.at(c) - 2 * m_padding;
        for (const QString &line : row.at(c)) {
            cells[c] += wrap(line, width);
            if (m_stopped)
                return cells;
        }
    }
    return cells;
}

int ReportTablePainter::lineCount(const QVector<CellLines> &cells) const
{
    int lines = 1;
    for (const CellLines &cell : cells)
        lines = std::max(lines, int(cell.size()));
    return lines;
}

qreal ReportTablePainter::rowHeight(int lines) const
{
    return lines * m_lineSpacing + 2 * m_verticalPadding;
}

void ReportTablePainter::drawPicture(const QImage &picture)
{
    if (picture.isNull())
        return;
    const QSizeF area(m_device.width(), m_device.height() * kPictureShare);
    const QSizeF size = QSizeF(picture.size()).scaled(area, Qt::KeepAspectRatio);
    const QRectF target(QPointF((m_device.width() - size.width()) / 2, m_y), size);
    m_painter.drawImage(target, onWhite(picture));
    m_y = target.bottom() + millimetres(4);
}

void ReportTablePainter::setTitle(const QString &title)
{
    m_title = title;
    m_titlePending = true;
}

void ReportTablePainter::newPage()
{
    m_device.newPage();
    m_y = 0;
    m_headerOnPage = false;
}

void ReportTablePainter::placeRow(qreal height)
{
    qreal needed = height;
    if (!m_headerOnPage)
        needed += rowHeight(lineCount(m_header));
    if (m_titlePending)
        needed += QFontMetricsF(m_titleFont, &m_device).lineSpacing() + 2 * m_verticalPadding;
    if (m_y > 0 && m_y + needed > pageBottom())
        newPage();
    if (m_titlePending)
        drawTitle();
    if (!m_headerOnPage)
        drawHeader();
}

void ReportTablePainter::drawTitle()
{
    qreal tableWidth = 0;
    for (qreal width : m_widths)
        tableWidth += width;
    const QRectF strip(m_left, m_y,
                       tableWidth, QFontMetricsF(m_titleFont, &m_device).lineSpacing() + 2 * m_verticalPadding);
    m_painter.fillRect(strip, kTitleColour);
    m_painter.setFont(m_titleFont);
    m_painter.setPen(Qt::black);
    m_painter.drawText(strip, Qt::AlignCenter, m_title);
    m_y = strip.bottom() + millimetres(1);
    m_titlePending = false;
}

void ReportTablePainter::drawHeader()
{
    m_headerOnPage = true;
    drawPiece(m_header, 0, lineCount(m_header), true, kHeaderColour);
}

void ReportTablePainter::drawRow(const Row &row)
{
    const QVector<CellLines> cells = layOut(row);
    if (m_stopped)
        return;
    const int lines = lineCount(cells);
    const qreal freshPage = pageBottom() - rowHeight(lineCount(m_header));
    if (rowHeight(lines) <= freshPage) {
        placeRow(rowHeight(lines));
        drawPiece(cells, 0, lines, true, QColor());
        return;
    }
    // Taller than a page: as many lines as fit, then on with the next page.
    placeRow(rowHeight(1));
    int first = 0;
    while (first < lines && keepGoing()) {
        if (!m_headerOnPage)
            drawHeader();
        const int fit = std::max(1, int((pageBottom() - m_y - 2 * m_verticalPadding) / m_lineSpacing));
        const int piece = std::min(fit, lines - first);
        drawPiece(cells, first, piece, false, QColor());
        first += piece;
        if (first < lines)
            newPage();
    }
}

void ReportTablePainter::finish()
{
    if (m_titlePending)
        placeRow(0);
}

void ReportTablePainter::drawPiece(const QVector<CellLines> &cells, int firstLine, int lines,
                                   bool centred, const QColor &background)
{
    const qreal height = rowHeight(lines);
    const QPen border(kBorderColour, millimetres(0.25));
    m_painter.setFont(m_font);
    qreal x = m_left;
    for (int c = 0; c < m_widths.size(); ++c) {
        const QRectF cell(x, m_y, m_widths.at(c), height);
        if (background.isValid())
            m_painter.fillRect(cell, background);
        const CellLines &text = cells.at(c);
        const int last = std::min(int(text.size()), firstLine + lines);
        const int shown = std::max(0, last - firstLine);
        const qreal top = m_y + m_verticalPadding + (centred ? (lines - shown) * m_lineSpacing / 2 : 0);
        m_painter.setPen(Qt::black);
        for (int i = 0; i < shown; ++i) {
            const Line &line = text.at(firstLine + i);
            m_painter.drawText(QPointF(x + (cell.width() - line.width) / 2, top + i * m_lineSpacing + m_ascent),
                               line.text);
        }
        m_painter.setPen(border);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(cell);
        x += cell.width();
    }
    m_y += height;
}
