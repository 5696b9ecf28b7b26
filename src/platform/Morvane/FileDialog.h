#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korrin {

// Qt's file dialogs behind one seam, so that tests answer them without a window.
class FileDialog
{
public:
    enum Mode { Save, Open };

    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);

    // The suffix of the filter's first pattern ("Files (*.vxp)" gives "vxp"),
    // which a save dialog adds to a name typed without it.
    static QString defaultSuffix(const QString &filter);

    // Test seam: when set, the handler answers instead of a dialog (empty: cancelled).
    using Handler = std::function<QString(Mode mode, const QString &caption, const QString &filter)>;
    static void setHandler(const Handler &handler);
};

} // namespace korrin
