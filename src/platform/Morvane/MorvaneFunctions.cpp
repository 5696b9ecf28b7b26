/*
 * Resolves paths against a program folder that can be overridden process-wide, and holds small
 * window and text helpers. SetTargetPath stores the override that GetTargetPath reads on each
 * call, so a change affects later calls only.
 */
#include "MorvaneFunctions.h"

#include <QCoreApplication>
#include <QDir>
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
    // Without an override, this needs the application object to exist already.
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath();
    // cleanPath drops a trailing slash except on a root, so "/tmp/a/" is stored as "/tmp/a" and
    // regains it here.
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

} // namespace korrin
