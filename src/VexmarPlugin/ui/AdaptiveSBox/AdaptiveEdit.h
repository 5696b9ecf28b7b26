#pragma once

#include "LineEdit.h"

// A display-only line edit for computed lengths: shows a metric value in the
// unit system in force. It never reads its text back.
class AdaptiveEdit : public korrin::LineEdit
{
    Q_OBJECT
public:
    explicit AdaptiveEdit(QWidget *parent = nullptr);
    ~AdaptiveEdit() override;

    // 1 is Metric, any other value British.
    void setMeasureSystem(int measureSystem);
    // 1 metres (feet when British), any other value millimetres (inches).
    void setUnitType(int unitType);
    void setMetricValue(double value, int decimals);
    double metricValue() const;

    void refresh();

    static QString shownText(double metricValue, int measureSystem, int unitType, int decimals);

private:
    int m_measureSystem;
    int m_unitType;
    double m_metricValue;
    int m_decimals;
};
