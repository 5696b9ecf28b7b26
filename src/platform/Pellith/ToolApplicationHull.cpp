#include "ToolApplicationHull.h"

#include "MorvaneFunctions.h"

#include <QApplication>
#include <QDir>

namespace vesk {

ToolApplicationHull *ToolApplicationHull::instance()
{
    static ToolApplicationHull hull;
    return &hull;
}

bool ToolApplicationHull::initialize(int &argc, char **argv, const QString &setupName,
                                     const QString &moduleName, bool singleInstance)
{
    Q_UNUSED(singleInstance)
    if (!m_application) {
        // An application that already exists (a test's) is used, not owned.
        m_application = qobject_cast<QApplication *>(QCoreApplication::instance());
        m_ownsApplication = m_application == nullptr;
        if (m_ownsApplication)
            m_application = new QApplication(argc, argv);
    }
    m_moduleName = moduleName;
    // Linux names are case-sensitive: find "setup.xml" as "Setup.xml" too.
    const QDir folder(korrin::GetTargetPath());
    m_setupFilePath = folder.filePath(setupName);
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString &entry : entries) {
        if (entry.compare(setupName, Qt::CaseInsensitive) == 0) {
            m_setupFilePath = folder.filePath(entry);
            break;
        }
    }
    return true;
}

void ToolApplicationHull::setAppName(const QString &name)
{
    if (m_application)
        m_application->setApplicationName(name);
}

bool ToolApplicationHull::startApp()
{
    return m_application != nullptr;
}

QApplication *ToolApplicationHull::application() const
{
    return m_application;
}

void ToolApplicationHull::distory()
{
    // Called after the event loop, while the caller's windows (and web views)
    // still exist: they are destroyed after this returns and need a living
    // application, which release() deletes afterwards.
    if (m_application)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ToolApplicationHull::release()
{
    if (!m_application)
        return;
    // Objects deleted late (by the windows just destroyed) go while their
    // application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_ownsApplication)
        delete m_application;
    m_application = nullptr;
    m_ownsApplication = false;
}

QString ToolApplicationHull::setupFilePath() const
{
    return m_setupFilePath;
}

QString ToolApplicationHull::moduleName() const
{
    return m_moduleName;
}

} // namespace vesk
