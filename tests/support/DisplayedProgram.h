#pragma once

// The real program on an X display of its own (Xvfb) under a window manager
// (openbox), driven with xdotool the way a person uses it: the window gets
// Alt+F4 and the question that follows gets Return. Each program has its own
// configuration, data and cache folders with every map source off.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DisplayedProgram
{
public:
    // The tools it drives the program with; empty when all are installed.
    static QString missingTool()
    {
        for (const char *tool : {"Xvfb", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QLatin1String(tool);
        }
        return QString();
    }

    ~DisplayedProgram()
    {
        for (QProcess *process : {&m_program, &m_windowManager, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    // Starts the display and its window manager.
    bool startDisplay()
    {
        // The server picks a free display and writes its number.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp")});
        QByteArray number;
        const QDeadlineTimer deadline(kWaitMs);
        while (!number.contains('\n') && m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            number += m_server.readAllStandardOutput();
        if (!number.contains('\n'))
            return fail(QStringLiteral("Xvfb gave no display"));
        m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        m_windowManager.setProcessEnvironment(displayEnvironment());
        m_windowManager.start(QStringLiteral("openbox"), QStringList());
        return m_windowManager.waitForStarted() || fail(QStringLiteral("openbox did not start"));
    }

    // Starts the program from the build's program folder; environment is the
    // test's, given this display and folders of this program's own.
    bool startProgram(QProcessEnvironment environment)
    {
        m_folders.reset(new QTemporaryDir);
        const QDir folders(m_folders->path());
        folders.mkpath(QStringLiteral("config/Quorvel"));
        QFile sources(folders.filePath(QStringLiteral("config/Quorvel/MapSources.ini")));
        if (sources.open(QIODevice::WriteOnly))
            sources.write("[MapSources]\nstreetTiles=\nsatelliteTiles=\ngeocoder=\n");
        sources.close();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folders.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvel.debug=true"));
        m_output.clear();
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(QStringLiteral(QUORVEL_BIN_DIR "/Quorvel"), QStringList());
        return m_program.waitForStarted(kWaitMs) || fail(QStringLiteral("the program did not start"));
    }

    // Waits for the window and the map page's load; shows the map page
    // first when asked (the "Planing Map" button sits at a fixed place in the
    // window); then Alt+F4 and Return on the question.
    bool closeByHand(bool showMapPage)
    {
        const QString pid = QString::number(m_program.processId());
        const QString window = searchWindow({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid});
        if (window.isEmpty())
            return fail(QStringLiteral("no window shown"));
        if (!waitForOutput("ZQ: map page loaded true"))
            return fail(QStringLiteral("the map page did not load"));
        if (showMapPage) {
            const QStringList geometry =
                xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, true)
                    .split(QLatin1Char('\n'));
            const int x = geometry.filter(QStringLiteral("X=")).value(0).mid(2).toInt();
            const int y = geometry.filter(QStringLiteral("Y=")).value(0).mid(2).toInt();
            xdotool({QStringLiteral("mousemove"), QString::number(x + 471),
                     QString::number(y + 93), QStringLiteral("click"), QStringLiteral("1")});
            if (!waitForOutput("ZQ: map page shown"))
                return fail(QStringLiteral("the map page was not shown"));
        }
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"),
                 QStringLiteral("alt+F4")});
        const QString question =
            searchWindow({QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                          QStringLiteral("--name"), QStringLiteral("^Exit$")});
        if (question.isEmpty())
            return fail(QStringLiteral("no exit question"));
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), question, QStringLiteral("key"),
                 QStringLiteral("Return")});
        return true;
    }

    // True when the program ended by itself with exit code 0.
    bool endedCleanly()
    {
        if (!m_program.waitForFinished(kWaitMs))
            return fail(QStringLiteral("still running"));
        m_output += m_program.readAll();
        if (m_program.exitStatus() != QProcess::NormalExit)
            return fail(QStringLiteral("crashed (signal %1)").arg(m_program.exitCode()));
        if (m_program.exitCode() != 0)
            return fail(QStringLiteral("exit code %1").arg(m_program.exitCode()));
        return true;
    }

    // What went wrong last, with the end of the program's output.
    QString error() const { return m_error; }

private:
    static constexpr int kWaitMs = 60000;

    QProcessEnvironment displayEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return environment;
    }

    // xdotool's first line of output (all of it when whole is set).
    QString xdotool(const QStringList &arguments, bool whole = false)
    {
        QProcess tool;
        tool.setProcessEnvironment(displayEnvironment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(kWaitMs)) {
            tool.kill();
            tool.waitForFinished();
            return QString();
        }
        m_toolErrors = QString::fromUtf8(tool.readAllStandardError()).trimmed();
        const QString output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        return whole ? output : output.section(QLatin1Char('\n'), 0, 0);
    }

    // The first window that matches, waited for. A search walks every
    // window of the display, and one destroyed meanwhile (the program makes
    // and drops windows as it starts and ends) makes xdotool fail: it is
    // searched again.
    QString searchWindow(const QStringList &criteria)
    {
        const QDeadlineTimer deadline(kWaitMs);
        QString window;
        while (window.isEmpty() && !deadline.hasExpired() && m_program.state() == QProcess::Running)
            window = xdotool(QStringList{QStringLiteral("search"), QStringLiteral("--sync")} + criteria);
        return window;
    }

    bool waitForOutput(const QByteArray &text)
    {
        const QDeadlineTimer deadline(kWaitMs);
        while (!m_output.contains(text) && !deadline.hasExpired()) {
            if (m_program.state() != QProcess::Running)
                break;
            m_program.waitForReadyRead(200);
            m_output += m_program.readAll();
        }
        return m_output.contains(text);
    }

    bool fail(const QString &what)
    {
        m_error = QStringLiteral("on %1: %2 (xdotool: %3)\n%4")
                      .arg(m_display, what, m_toolErrors, QString::fromUtf8(m_output.right(1500)));
        return false;
    }

    QProcess m_server;
    QProcess m_windowManager;
    QProcess m_program;
    QString m_display;
    QByteArray m_output;
    QString m_error;
    QString m_toolErrors;
    QScopedPointer<QTemporaryDir> m_folders;
};
