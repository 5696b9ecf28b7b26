#pragma once

#include "DecimalSpinBox.h"

#include <QMap>
#include <QVariant>

// An editable spin box that keeps a length in metric units (metres, or
// millimetres for focal lengths) and shows it in the unit system in force.
// Values written by the program are shown silently; only a change made by
// the user is reported, as the metric value, through signalValueChanged.
// A comma and a point typed in it are both the decimal point.
class AdaptiveSBox : public DecimalSpinBox
{
    Q_OBJECT
public:
    explicit AdaptiveSBox(QWidget *parent = nullptr);
    ~AdaptiveSBox() override;

    // 1 is Metric, any other value British.
    void setMeasureSystem(int measureSystem);
    // 1 metres (feet when British), any other value millimetres (inches).
    void setUnitType(int unitType);
    // The bounds show from the next refresh on.
    void setMetricMinimum(double minimum);
    void setMetricMaximum(double maximum);
    void setMetricValue(double value);
    double metricValue() const;

    // Takes a value in the unit shown as if the user had entered it and
    // reports its metric equivalent, also when nothing changed.
    void setShownValueAndNotify(double shownValue);

    void setUserData(const QVariant &data, int role);
    QVariant userData(int role) const;

    void refresh();

    // Pure conversions, shared with the display-only edit.
    static double metricToShownFactor(int measureSystem, int unitType);
    static double shownToMetric(double shownValue, int measureSystem, int unitType);

signals:
    void signalValueChanged(double metricValue);

private slots:
    void onValueChanged(double shownValue);

private:
    void showRangeAndValue(double minimum, double maximum, double value);
    bool boundsHold(double minimum, double maximum) const;
    static double roundedToDecimals(double value, int decimals);

    int m_measureSystem;
    int m_unitType;
    double m_metricValue;
    double m_metricMinimum;
    double m_metricMaximum;
    QMap<int, QVariant> m_userData;
    // The text the last refresh showed and the exact value behind it: that
    // text coming back (Enter, leaving the box, stepping back to it) means
    // that value, not the rounded number the text reads as.
    QString m_refreshedText;
    double m_refreshedValue = 0;
    // The bounds last given, before the box's rounding.
    double m_shownMinimum = qQNaN();
    double m_shownMaximum = qQNaN();
};
