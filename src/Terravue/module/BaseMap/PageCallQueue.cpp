#include "PageCallQueue.h"

#include "MapScript.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The page's own reading of a number text: plain decimal, no blanks inside.
bool pageNumber(const QString &text, double limit)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok && qAbs(value) <= limit;
}

// setMapInfo's arguments: centre longitude, latitude, zoom, mode code. The
// page keeps what a part it cannot read would have changed.
bool centreTaken(const QStringList &state)
{
    return pageNumber(state.value(0), 180.0) && pageNumber(state.value(1), 90.0);
}

bool zoomTaken(const QStringList &state)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    return pattern.match(state.value(2).trimmed()).hasMatch();
}

bool modeTaken(const QStringList &state)
{
    return state.value(3) == QLatin1String("0") || state.value(3) == QLatin1String("1");
}

} // namespace

PageCallQueue::Kind PageCallQueue::kindOf(const QString &function)
{
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("setIcon"), Kind::Icons},
        {QStringLiteral("addCamera"), Kind::Place},
        {QStringLiteral("importCamera"), Kind::Place},
        {QStringLiteral("addCircleViewCamera"), Kind::Place},
        {QStringLiteral("importCircleCamera"), Kind::Place},
        {QStringLiteral("cameraParamChanged"), Kind::Change},
        {QStringLiteral("circleCameraParamChanged"), Kind::Change},
        {QStringLiteral("deleteAndCreatNewCustomItem"), Kind::Change},
        {QStringLiteral("deleteAndCreatNewCircleItem"), Kind::Change},
        {QStringLiteral("deleteCamera"), Kind::Delete},
        {QStringLiteral("findCamera"), Kind::Find},
        {QStringLiteral("modifyRotation"), Kind::Rotate},
        {QStringLiteral("clearCameras"), Kind::Clear},
        {QStringLiteral("setMapInfo"), Kind::MapState},
        {QStringLiteral("search"), Kind::Search},
        {QStringLiteral("searchAddress"), Kind::Search},
        {QStringLiteral("showPageControls"), Kind::PageControls},
    };
    return kinds.value(function, Kind::Other);
}

bool PageCallQueue::isCameraCall(Kind kind)
{
    return kind == Kind::Place || kind == Kind::Change || kind == Kind::Rotate || kind == Kind::Find;
}

void PageCallQueue::add(const QString &function, const QStringList &arguments)
{
    const QString id = arguments.value(0);
    switch (kindOf(function)) {
    case Kind::Place:
        m_cameras.insert(id, function.contains(QLatin1String("circle"), Qt::CaseInsensitive));
        m_selected = id;
        append(Kind::Place, id, function, arguments);
        return;
    case Kind::Change:
        addChange(function, arguments, id);
        return;
    case Kind::Delete:
        addDelete(id);
        return;
    case Kind::Find:
        if (!m_cameras.contains(id))
            return;
        removeKind(Kind::Find);
        m_selected = id;
        append(Kind::Find, id, function, arguments);
        return;
    case Kind::Rotate:
        addRotation(arguments, id);
        return;
    case Kind::Clear:
        addClear(function);
        return;
    case Kind::MapState:
        addMapState(arguments);
        return;
    case Kind::Search:
        removeKind(Kind::Search);
        append(Kind::Search, QString(), function, arguments);
        return;
    case Kind::PageControls:
        removeKind(Kind::PageControls);
        append(Kind::PageControls, QString(), function, arguments);
        return;
    case Kind::Icons:
    case Kind::Deselect:
    case Kind::Other:
        break;
    }
    if (function == QLatin1String("getMapAndCameraInfo"))
        return;  // a read nobody waits for any more
    append(kindOf(function), id, function, arguments);
}

void PageCallQueue::addChange(const QString &function, const QStringList &arguments, const QString &id)
{
    const bool recreate = function.startsWith(QLatin1String("deleteAndCreatNew"));
    if (!m_cameras.contains(id)) {
        // A recreate of a camera the page lacks does nothing; a size change
        // only takes the selection away.
        if (!recreate)
            deselect(function, arguments);
        return;
    }
    // The latest change sets the camera's shape and size whatever came
    // before; but the sector that the summed turns are made on stays.
    const Entry *turns = lastOf(Kind::Rotate, id);
    const int from = turns ? int(turns - m_entries.constData()) : 0;
    m_entries.erase(std::remove_if(m_entries.begin() + from, m_entries.end(),
                                   [&id](const Entry &entry) {
                                       return entry.kind == Kind::Change && entry.id == id;
                                   }),
                    m_entries.end());
    m_cameras[id] = function.contains(QLatin1String("circle"), Qt::CaseInsensitive);
    m_selected = id;
    append(Kind::Change, id, function, arguments);
}

void PageCallQueue::addDelete(const QString &id)
{
    if (!m_cameras.contains(id))
        return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&id](const Entry &entry) {
                                       return isCameraCall(entry.kind) && entry.id == id;
                                   }),
                    m_entries.end());
    m_cameras.remove(id);
    // The page would have lost its selection with the camera: a size change
    // of the camera it no longer holds says so.
    if (m_selected == id)
        deselect(QStringLiteral("cameraParamChanged"), {id, QStringLiteral("0"), QStringLiteral("0")});
}

void PageCallQueue::addRotation(const QStringList &arguments, const QString &id)
{
    const QString code = arguments.value(1);
    // A circle does not turn.
    if (m_cameras.value(id, true) || (code != QLatin1String("0") && code != QLatin1String("1")))
        return;
    Entry *turns = lastOf(Kind::Rotate, id);
    Entry *placed = lastOf(Kind::Place, id);
    // Turns made before the camera was placed again do not add up with later ones.
    if (!turns || (placed && placed > turns)) {
        append(Kind::Rotate, id, QStringLiteral("modifyRotation"), {id});
        turns = &m_entries.last();
    }
    turns->turnSteps += code == QLatin1String("0") ? 1 : -1;
}

void PageCallQueue::addClear(const QString &function)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry &entry) {
                                       return isCameraCall(entry.kind) || entry.kind == Kind::Deselect
                                              || entry.kind == Kind::Clear;
                                   }),
                    m_entries.end());
    m_cameras.clear();
    m_selected.clear();
    append(Kind::Clear, QString(), function, {});
}

void PageCallQueue::addMapState(const QStringList &arguments)
{
    // The state sent last before it, unless a call between depends on the
    // view or the zoom (a camera's size is sent in pixels of the zoom shown).
    int earlier = m_entries.size() - 1;
    while (earlier >= 0
           && (m_entries.at(earlier).kind == Kind::Clear || m_entries.at(earlier).kind == Kind::Icons
               || m_entries.at(earlier).kind == Kind::PageControls))
        --earlier;
    QStringList state = arguments;
    if (earlier >= 0 && m_entries.at(earlier).kind == Kind::MapState && state.size() == 4
        && m_entries.at(earlier).arguments.size() == 4) {
        const QStringList before = m_entries.at(earlier).arguments;
        // A centre the page cannot read keeps the earlier one, and also
        // leaves the view unsettled: it cannot stand for a readable one.
        if (centreTaken(state) || !centreTaken(before)) {
            if (!zoomTaken(state))
                state[2] = before.value(2);
            if (!modeTaken(state))
                state[3] = before.value(3);
            m_entries.remove(earlier);
        }
    }
    append(Kind::MapState, QString(), QStringLiteral("setMapInfo"), state);
}

void PageCallQueue::deselect(const QString &function, const QStringList &arguments)
{
    removeKind(Kind::Deselect);
    m_selected.clear();
    append(Kind::Deselect, QString(), function, arguments);
}

void PageCallQueue::append(Kind kind, const QString &id, const QString &function,
                           const QStringList &arguments)
{
    Entry entry;
    entry.kind = kind;
    entry.id = id;
    entry.function = function;
    entry.arguments = arguments;
    m_entries.append(entry);
}

void PageCallQueue::removeKind(Kind kind)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [kind](const Entry &entry) { return entry.kind == kind; }),
                    m_entries.end());
}

PageCallQueue::Entry *PageCallQueue::lastOf(Kind kind, const QString &id)
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).kind == kind && m_entries.at(i).id == id)
            return &m_entries[i];
    }
    return nullptr;
}

QVector<QStringList> PageCallQueue::turnCalls(const Entry &entry)
{
    // The page turns by 5 degrees a step; a whole turn leaves the sector as it was.
    int steps = entry.turnSteps % StepsPerTurn;
    if (steps > StepsPerTurn / 2)
        steps -= StepsPerTurn;
    else if (steps <= -StepsPerTurn / 2)
        steps += StepsPerTurn;
    const QString id = entry.id;
    const auto step = [&id](const char *code) {
        return QStringList{QStringLiteral("modifyRotation"), id, QLatin1String(code)};
    };
    // Turns that cancel out still turned the sector by hand: one step each
    // way keeps that, and the page still reports the change.
    if (steps == 0)
        return {step("0"), step("1")};
    QVector<QStringList> calls;
    for (int i = 0; i < qAbs(steps); ++i)
        calls << step(steps > 0 ? "0" : "1");
    return calls;
}

QVector<QStringList> PageCallQueue::takeCalls()
{
    QVector<QStringList> calls;
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.kind == Kind::Rotate)
            calls << turnCalls(entry);
        else
            calls << QStringList{entry.function} + entry.arguments;
    }
    m_entries.clear();
    m_cameras.clear();
    m_selected.clear();
    return calls;
}

QStringList PageCallQueue::takeScripts()
{
    QStringList scripts;
    for (QStringList call : takeCalls()) {
        const QString function = call.takeFirst();
        scripts << MapScript::callExpression(function, call);
    }
    return scripts;
}

int PageCallQueue::scriptCount() const
{
    int count = 0;
    for (const Entry &entry : m_entries)
        count += entry.kind == Kind::Rotate ? turnCalls(entry).size() : 1;
    return count;
}
