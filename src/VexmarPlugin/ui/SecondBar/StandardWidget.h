#pragma once

#include "VexmarStruct.h"

#include <QWidget>

namespace Ui {
class StandardWidget;
}

// The unit switch of the tool bar row: "Metric" or "British".
class StandardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StandardWidget(QWidget *parent = nullptr);
    ~StandardWidget() override;

signals:
    void signalUnitSystem(MeasureSystem measureSystem);

public slots:
    void onChangeUnitSystem();

private:
    Ui::StandardWidget *ui = nullptr;
};
