/*
 * Packs camera imports into one JSON text and reads such a text back into camera records. On the
 * way out, an import call becomes a list of texts led by its shape code, and the lists are joined
 * into an array of arrays. On the way in, a single cursor moves over the text; each reading step
 * either takes what it expects or reports failure, and one failure refuses the whole batch. The
 * reader knows less than full JSON: arrays of strings in the two record forms.
 */
#include "PageBatch.h"

#include "MapScript.h"

namespace PageBatch {

namespace {

const QString kSector = QStringLiteral("0");
const QString kCircle = QStringLiteral("1");

// Reads the batch's JSON from left to right, without building a document:
// a refused batch costs no more than the text it came as.
class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text) {}

    bool atEnd()
    {
        skipBlanks();
        return m_at == m_text.size();
    }

    // The next non-blank character is c; it is taken.
    bool take(QChar c)
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text.at(m_at) != c)
            return false;
        ++m_at;
        return true;
    }

    bool peek(QChar c)
    {
        skipBlanks();
        return m_at < m_text.size() && m_text.at(m_at) == c;
    }

    // A JSON string of at most TextCapacity characters (a pair of surrogates
    // counts once, as the project file counts them).
    bool string(QString *out)
    {
        if (!take(QLatin1Char('"')))
            return false;
        out->clear();
        int characters = 0;
        while (m_at < m_text.size()) {
            QChar c = m_text.at(m_at++);
            if (c == QLatin1Char('"'))
                return true;
            if (c.unicode() < 0x20)
                return false;
            if (c == QLatin1Char('\\') && !unescaped(&c))
                return false;
            if (!c.isLowSurrogate() || out->isEmpty() || !out->at(out->size() - 1).isHighSurrogate())
                ++characters;
            if (characters > TextCapacity)
                return false;
            *out += c;
        }
        return false;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size()) {
            const ushort c = m_text.at(m_at).unicode();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_at;
        }
    }

    bool unescaped(QChar *c)
    {
        if (m_at >= m_text.size())
            return false;
        const ushort kind = m_text.at(m_at++).unicode();
        switch (kind) {
        case '"': case '\\': case '/': *c = QChar(kind); return true;
        case 'b': *c = QLatin1Char('\b'); return true;
        case 'f': *c = QLatin1Char('\f'); return true;
        case 'n': *c = QLatin1Char('\n'); return true;
        case 'r': *c = QLatin1Char('\r'); return true;
        case 't': *c = QLatin1Char('\t'); return true;
        case 'u': break;
        default: return false;
        }
        if (m_at + 4 > m_text.size())
            return false;
        bool ok = false;
        const QString digits = m_text.mid(m_at, 4);
        const ushort unit = digits.toUShort(&ok, 16);
        // toUShort takes a sign or blanks too: only four hex digits count.
        for (const QChar d : digits)
            ok = ok && (d.isDigit() || (d.toLower() >= QLatin1Char('a') && d.toLower() <= QLatin1Char('f')));
        if (!ok)
            return false;
        m_at += 4;
        *c = QChar(unit);
        return true;
    }

    // A reference, not a copy: the text has to outlive the reader.
    const QString &m_text;
    int m_at = 0;
};

// One record: [shape, id, lng, lat] or [shape, id, lng, lat, rotation].
bool readRecord(Reader &reader, CameraMapInfo *record)
{
    if (!reader.take(QLatin1Char('[')))
        return false;
    QStringList texts;
    QString text;
    do {
        // A sixth text is refused before it is read. As every round must read a string, an empty
        // record and a trailing comma fail here as well.
        if (texts.size() == 5 || !reader.string(&text))
            return false;
        texts << text;
    } while (reader.take(QLatin1Char(',')));
    if (!reader.take(QLatin1Char(']')))
        return false;
    // The loop has taken at least one text, so at(0) is valid; the test below settles the length
    // before the higher indexes are used. Coordinates and rotation stay texts and are not checked
    // as numbers.
    const QString &shape = texts.at(0);
    if (!((shape == kSector && texts.size() == 5) || (shape == kCircle && texts.size() == 4)))
        return false;
    record->viewShape = shape;
    record->id = texts.at(1);
    record->cameraCenterPointX = texts.at(2);
    record->cameraCenterPointY = texts.at(3);
    if (shape == kSector)
        record->rotationAngle = texts.at(4);
    return true;
}

} // namespace

bool isImport(const QString &function)
{
    return function == QLatin1String("importCamera") || function == QLatin1String("importCircleCamera");
}

QStringList importRecord(const QString &function, const QStringList &arguments)
{
    // Any name but importCircleCamera gives a sector, so isImport has to be asked first.
    // importCircleCamera with 7, 116.4, 39.9 becomes 1, 7, 116.4, 39.9.
    return QStringList{function == QLatin1String("importCircleCamera") ? kCircle : kSector} + arguments;
}

QString jsonArray(const QVector<QStringList> &records)
{
    // No records give [], which cameraRecords accepts as an empty batch.
    QString json = QStringLiteral("[");
    for (int i = 0; i < records.size(); ++i) {
        json += i == 0 ? QStringLiteral("[") : QStringLiteral(",[");
        const QStringList &texts = records.at(i);
        for (int j = 0; j < texts.size(); ++j) {
            if (j > 0)
                json += QLatin1Char(',');
            json += MapScript::jsonStringLiteral(texts.at(j));
        }
        json += QLatin1Char(']');
    }
    json += QLatin1Char(']');
    return json;
}

bool cameraRecords(const QString &batch, QVector<CameraMapInfo> *records)
{
    // Cleared now and filled at the very end, so a refused batch leaves the caller an empty list,
    // not half of one.
    records->clear();
    Reader reader(batch);
    QVector<CameraMapInfo> read;
    bool ok = reader.take(QLatin1Char('['));
    if (ok && !reader.peek(QLatin1Char(']'))) {
        do {
            CameraMapInfo record;
            // The capacity is checked before the next record is read: one record too many refuses
            // the batch instead of cutting it short.
            ok = read.size() < MapInformationStruct::CameraCapacity && readRecord(reader, &record);
            if (ok)
                read.append(record);
        } while (ok && reader.take(QLatin1Char(',')));
    }
    if (!ok || !reader.take(QLatin1Char(']')) || !reader.atEnd())
        return false;
    *records = read;
    return true;
}

} // namespace PageBatch
