#pragma once

#include "VexmarStruct.h"

#include <QPixmap>
#include <QWidget>

namespace Ui {
class LensMenu;
}

// The bubble that the lens column shows over a lens button in place of a
// tooltip: model, focal length or range, and both fields of view.
class LensMenu : public QWidget
{
    Q_OBJECT
public:
    explicit LensMenu(QWidget *parent = nullptr);
    ~LensMenu() override;

    void setMeasureSystem(MeasureSystem measureSystem);
    void setLensItem(const LensItem &lens);
    // Makes the bubble a transient window of the given window, so that a
    // window manager stacks it above that window, a modal one included.
    // The bubble keeps no parent widget.
    void setOwnerWindow(QWidget *window);

    static bool isFixedLens(const LensItem &lens);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::LensMenu *ui;
    MeasureSystem m_measureSystem;
    QPixmap m_background;
};
