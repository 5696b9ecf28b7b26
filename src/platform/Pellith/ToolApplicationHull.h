#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace vesk {

// Creates and owns the QApplication of a tool program.
class ToolApplicationHull
{
public:
    static ToolApplicationHull *instance();

    // Creates the application object; setupName is looked up in the program
    // folder without regard to letter case.
    bool initialize(int &argc, char **argv, const QString &setupName, const QString &moduleName,
                    bool singleInstance);
    void setAppName(const QString &name);
    // False when the application cannot start; the caller then ends.
    bool startApp();
    QApplication *application() const;
    void distory();
    // Deletes the application it created; called last, once every window and
    // web view is gone. The web engine stops its threads with the
    // application: left running, they would still be drawing while the
    // process unloads the graphics libraries at exit.
    void release();

    QString setupFilePath() const;
    QString moduleName() const;

private:
    ToolApplicationHull() = default;

    QApplication *m_application = nullptr;
    bool m_ownsApplication = false;
    QString m_setupFilePath;
    QString m_moduleName;
};

} // namespace vesk
