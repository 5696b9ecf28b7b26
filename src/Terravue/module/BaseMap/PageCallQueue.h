#pragma once

// The page calls made before the map page has loaded, kept to be sent once
// it has. A page that is slow to load, or never loads, must not keep one
// call per edit: the queue keeps what the page needs to end in the state
// the calls would have left it in, so its length follows the number of
// cameras on the map, not the number of edits.
//
// Calls go to a page that has loaded nothing yet, so a call on a camera the
// queue has not placed does nothing and is not kept. Within that:
// - a camera's latest size change replaces its earlier ones (those that
//   made it the sector its turns are summed on excepted);
// - the turns of a sector are summed, a full turn being none; a circle
//   does not turn;
// - deleting a camera takes its placement and every call on it away
//   (leaving only the loss of the selection, when it was selected);
// - clearing the cameras takes every earlier camera call away;
// - the latest find, search and page-controls call replace earlier ones;
// - map states sent one after the other, with no camera call between
//   them, become one.
// Not replayed are the pans of superseded finds and searches, and the
// places that deleted cameras took from cameras placed after them without
// a position of their own.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class PageCallQueue
{
public:
    // A page function call with its arguments, in the order it was made.
    void add(const QString &function, const QStringList &arguments);

    // The calls to make on the loaded page, in order, each its function
    // followed by its arguments; empties the queue.
    QVector<QStringList> takeCalls();
    // The same calls as call expressions.
    QStringList takeScripts();

    bool isEmpty() const { return m_entries.isEmpty(); }
    // The number of call expressions takeScripts() would give.
    int scriptCount() const;

    // A full turn in the page's rotation steps (5 degrees each).
    static constexpr int StepsPerTurn = 72;

private:
    enum class Kind {
        Icons, Place, Change, Deselect, Delete, Find, Rotate, Clear, MapState, Search,
        PageControls, Other
    };

    struct Entry
    {
        Kind kind = Kind::Other;
        QString id;
        QString function;
        QStringList arguments;
        int turnSteps = 0;  // Rotate: the sum of the steps, +1 for code "0", -1 for "1"
    };

    static Kind kindOf(const QString &function);
    static bool isCameraCall(Kind kind);
    static QVector<QStringList> turnCalls(const Entry &entry);

    void addChange(const QString &function, const QStringList &arguments, const QString &id);
    void addDelete(const QString &id);
    void addRotation(const QStringList &arguments, const QString &id);
    void addClear(const QString &function);
    void addMapState(const QStringList &arguments);
    void deselect(const QString &function, const QStringList &arguments);
    void append(Kind kind, const QString &id, const QString &function, const QStringList &arguments);
    void removeKind(Kind kind);
    Entry *lastOf(Kind kind, const QString &id);

    QVector<Entry> m_entries;
    // What the page would hold after every call so far: each camera, true
    // when it is drawn as a circle.
    QHash<QString, bool> m_cameras;
    QString m_selected;
};
