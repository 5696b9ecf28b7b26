#pragma once

// Records every signal of one object, in the order they are emitted, with
// their arguments. Unlike one QSignalSpy per signal it keeps the order across
// signals, which is what the panel's receivers rely on.
//
//     SignalRecorder recorder(&panel);
//     panel.emitInitialParameters();
//     QCOMPARE(recorder.names(), QStringList{"signalCameraModelChanged", ...});
//
// Argument types must be known to the meta-type system by the names the
// signals use (qRegisterMetaType<RationType>("RationType") and so on) for
// their values to be kept; unknown ones are recorded as invalid variants.

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class SignalRecorder : public QObject
{
public:
    struct Entry
    {
        QString name;
        QByteArray signature;
        QVariantList arguments;
    };

    explicit SignalRecorder(QObject *target)
    {
        const QMetaObject *meta = target->metaObject();
        // QObject's own signals (destroyed, objectNameChanged) are not the
        // object's behaviour.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // Each recorded signal gets a method index of its own above
            // QObject's, which qt_metacall below maps back to the signal.
            const int slot = QObject::staticMetaObject.methodCount() + m_signals.size();
            if (QMetaObject::connect(target, i, this, slot, Qt::DirectConnection, nullptr))
                m_signals.append(method);
        }
    }

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_signals.size())
            record(m_signals.at(id), arguments);
        return -1;
    }

    const QList<Entry> &entries() const { return m_entries; }
    int count() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

    QStringList names() const
    {
        QStringList result;
        for (const Entry &entry : m_entries)
            result << entry.name;
        return result;
    }

    int count(const QString &name) const { return names().count(name); }

    // Entries of one signal, in emission order.
    QList<Entry> entries(const QString &name) const
    {
        QList<Entry> result;
        for (const Entry &entry : m_entries) {
            if (entry.name == name)
                result << entry;
        }
        return result;
    }

    // Argument of the last emission of a signal.
    template <typename T>
    T last(const QString &name, int argument = 0) const
    {
        const QList<Entry> found = entries(name);
        if (found.isEmpty() || argument >= found.last().arguments.size())
            return T();
        return found.last().arguments.at(argument).value<T>();
    }

private:
    void record(const QMetaMethod &method, void **arguments)
    {
        Entry entry;
        entry.name = QString::fromLatin1(method.name());
        entry.signature = method.methodSignature();
        for (int i = 0; i < method.parameterCount(); ++i) {
            const int type = method.parameterType(i);
            entry.arguments << (type == QMetaType::UnknownType ? QVariant()
                                                               : QVariant(type, arguments[i + 1]));
        }
        m_entries.append(entry);
    }

    QVector<QMetaMethod> m_signals;
    QList<Entry> m_entries;
};
