#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korrin {

// The toolkit's modal message box.
class WarningDlg
{
public:
    static int ShowMessageInfo(const QString &title, const QString &text, QWidget *parent = nullptr);

    // Test seam: when set, messages go to the handler instead of a dialog.
    using Handler = std::function<int(const QString &title, const QString &text)>;
    static void setHandler(const Handler &handler);
};

} // namespace korrin
