#include "MorvaneFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextCodec>
#include <QWidget>

namespace korrin {

namespace {
QString &targetPathOverride()
{
    static QString path;
    return path;
}
} // namespace

QString GetTargetPath()
{
    QString path = targetPathOverride();
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString GetTargetPathFile(const QString &name)
{
    return GetTargetPath() + name;
}

void SetTargetPath(const QString &path)
{
    targetPathOverride() = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

QWidget *GetIndependentWindow(QWidget *widget, QWidget *fallback)
{
    return widget ? widget->window() : fallback;
}

QString ConvertToUnicode(const QByteArray &bytes, QTextCodec *codec)
{
    if (!codec)
        codec = QTextCodec::codecForName("GBK");
    if (codec)
        return codec->toUnicode(bytes);
    // Without the codec at least the degree sign (A1 E3) comes through.
    QString text = QString::fromLatin1(bytes);
    return text.replace(QString::fromLatin1("\xA1\xE3"), QString(QChar(0x00B0)));
}

bool CommitWholeFile(QSaveFile &file, QString *reason)
{
    // commit() heeds no failed flush of the last buffered bytes, putting a
    // cut file in place, and its close clears the error of a failed write:
    // both are looked at first.
    if (file.error() == QFileDevice::NoError && file.flush() && file.commit())
        return true;
    // A short write keeps no reason: the system gives it only to the write
    // after it, which a second flush makes for what is left.
    if (file.isOpen())
        file.flush();
    if (reason)
        *reason = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    file.cancelWriting();
    return false;
}

} // namespace korrin
