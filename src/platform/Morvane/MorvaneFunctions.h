#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
class QTextCodec;

namespace korrin {

// The program folder, ending with a path separator.
QString GetTargetPath();
// The program folder joined with name.
QString GetTargetPathFile(const QString &name);
// Points the program folder elsewhere (tests fill a temporary folder);
// an empty path goes back to the folder of the executable.
void SetTargetPath(const QString &path);

// The widget's top-level window, or null.
QWidget *GetIndependentWindow(QWidget *widget, QWidget *fallback = nullptr);

// 8-bit text in the code page 936 (GBK) as Unicode; codec null means GBK.
QString ConvertToUnicode(const QByteArray &bytes, QTextCodec *codec = nullptr);

} // namespace korrin
