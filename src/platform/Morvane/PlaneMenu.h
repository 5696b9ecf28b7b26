#pragma once

#include <QMenu>

namespace korrin {

// A plain pop-up menu without an icon column; it mostly carries widget
// actions (panels) that paint themselves.
class PlaneMenu : public QMenu
{
    Q_OBJECT
public:
    explicit PlaneMenu(QWidget *parent = nullptr);
    ~PlaneMenu() override;
};

} // namespace korrin
