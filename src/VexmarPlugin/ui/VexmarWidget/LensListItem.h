#pragma once

#include "VexmarStruct.h"

#include <QWidget>

namespace Ui {
class LensListItem;
}

// One row of the input panel's lens list: the lens model above its focal
// length or focal range. Keeps the lens so that the panel can read it back.
class LensListItem : public QWidget
{
    Q_OBJECT
public:
    explicit LensListItem(QWidget *parent = nullptr);
    ~LensListItem() override;

    void setLensItem(LensItem lens);
    LensItem lensItem() const;
    void setMeasureSystem(MeasureSystem measureSystem);

    // "4.0mm", "2.8-12.0mm"; inches for any system but Metric.
    static QString focalText(const LensItem &lens, MeasureSystem measureSystem);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showModel();

    Ui::LensListItem *ui;
    LensItem m_lensItem;
    MeasureSystem m_measureSystem;
};
