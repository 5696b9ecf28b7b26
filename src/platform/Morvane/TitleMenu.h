#pragma once

#include <QMenu>

namespace korrin {

// The drop-down menu of a title bar's menu button: an ordinary pop-up menu
// that a style sheet can select by its class.
class TitleMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TitleMenu(QWidget *parent = nullptr);
    ~TitleMenu() override;
};

} // namespace korrin
