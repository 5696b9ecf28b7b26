#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Draws the report's pages straight onto a paged device: a picture and a
// title on the first page, then a bordered table whose header row opens every
// page. Rows are drawn as they come, so the time grows with the characters
// printed only; a row moves to the next page rather than being split, unless
// it is taller than a whole page, when it goes on line by line.
class ReportTablePainter
{
public:
    // A table cell is its lines of plain text, drawn centred.
    using Cell = QStringList;
    using Row = QVector<Cell>;

    // painter is active on device.
    ReportTablePainter(QPainter &painter, QPagedPaintDevice &device);

    // Asked now and then while one long row is laid out and drawn; once it
    // answers false, the table draws nothing more and stopped() is true.
    void setKeepGoing(const std::function<bool()> &keepGoing);
    bool stopped() const { return m_stopped; }

    // Sizes the columns for the header and every row to come. When not all
    // lines fit unwrapped, the narrow columns keep theirs whole and the wide
    // ones share the rest, none narrower than its widest word. Call once
    // before drawing.
    void fitColumns(const Row &header, const QVector<Row> &rows);

    // The picture fitted to the page width and most of its height, centred.
    void drawPicture(const QImage &picture);
    // The title is drawn above the table's first header row.
    void setTitle(const QString &title);
    void drawRow(const Row &row);
    // Draws the title and header when no row came.
    void finish();

    // The largest picture drawPicture shows, in millimetres.
    static QSizeF pictureArea(const QSizeF &pageMillimetres);

private:
    struct Line
    {
        QString text;
        qreal width = 0;
    };
    using CellLines = QVector<Line>;

    qreal millimetres(qreal mm) const;
    bool keepGoing();
    qreal lineWidth(const QString &line);
    qreal boundedWidth(const QStringRef &text, qreal limit);
    qreal widestWord(const QString &line, qreal limit);
    QVector<qreal> minimumWidths(const Row &header, const QVector<Row> &rows, const QVector<qreal> &natural,
                                 qreal available);
    static QVector<qreal> sharedWidths(const QVector<qreal> &natural, const QVector<qreal> &minimum,
                                       qreal available);
    QVector<CellLines> layOut(const Row &row);
    CellLines wrap(const QString &line, qreal width);
    CellLines wrapPiece(const QString &line, int start, int length, qreal width, int *next);
    int lineCount(const QVector<CellLines> &cells) const;
    qreal rowHeight(int lines) const;
    qreal pageBottom() const;

    void newPage();
    // Goes to the next page when the title (not drawn yet), the page's
    // header and height do not fit below, then draws those two.
    void placeRow(qreal height);
    void drawTitle();
    void drawHeader();
    void drawPiece(const QVector<CellLines> &cells, int firstLine, int lines, bool centred,
                   const QColor &background);

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    QFont m_font;
    QFont m_titleFont;
    qreal m_lineSpacing = 0;
    qreal m_ascent = 0;
    qreal m_padding = 0;       // left and right of a cell's text
    qreal m_verticalPadding = 0;
    qreal m_left = 0;          // the table's left edge
    QVector<qreal> m_widths;   // column widths, padding included
    QVector<CellLines> m_header;
    QString m_title;
    bool m_titlePending = false;
    bool m_headerOnPage = false;
    qreal m_y = 0;             // the first free line of the page
    QHash<QString, qreal> m_lineWidths;
    std::function<bool()> m_keepGoing;
    bool m_stopped = false;
};
