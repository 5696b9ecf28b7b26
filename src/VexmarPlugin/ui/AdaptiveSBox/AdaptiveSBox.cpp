#include "AdaptiveSBox.h"

#include "TestedConnect.h"

namespace {
const double kMetresToFeet = 3.2808399;
const double kMillimetresToInches = 0.0393701;
const double kFeetToMetres = 0.3048;
const double kInchesToMillimetres = 25.4;
} // namespace

AdaptiveSBox::AdaptiveSBox(QWidget *parent)
    : DecimalSpinBox(parent)
    , m_measureSystem(1)
    , m_unitType(1)
    , m_metricValue(0)
    , m_metricMinimum(0)
    , m_metricMaximum(999999.0)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    VX_CONNECT(this, SIGNAL(valueChanged(double)), this, SLOT(onValueChanged(double)));
}

AdaptiveSBox::~AdaptiveSBox() = default;

void AdaptiveSBox::setMeasureSystem(int measureSystem)
{
    m_measureSystem = measureSystem;
    refresh();
}

void AdaptiveSBox::setUnitType(int unitType)
{
    m_unitType = unitType;
    refresh();
}

void AdaptiveSBox::setMetricMinimum(double minimum)
{
    m_metricMinimum = minimum;
}

void AdaptiveSBox::setMetricMaximum(double maximum)
{
    m_metricMaximum = maximum;
}

void AdaptiveSBox::setMetricValue(double value)
{
    m_metricValue = value;
    refresh();
}

double AdaptiveSBox::metricValue() const
{
    return m_metricValue;
}

void AdaptiveSBox::setShownValueAndNotify(double shownValue)
{
    m_metricValue = shownToMetric(shownValue, m_measureSystem, m_unitType);
    refresh();
    emit signalValueChanged(m_metricValue);
}

void AdaptiveSBox::setUserData(const QVariant &data, int role)
{
    m_userData.insert(role, data);
}

QVariant AdaptiveSBox::userData(int role) const
{
    return m_userData.value(role);
}

void AdaptiveSBox::refresh()
{
    // The shown value is derived from the metric one; converting it back here
    // would drift, since the factor pairs are not exact inverses.
    disconnect(this, SIGNAL(valueChanged(double)), this, SLOT(onValueChanged(double)));

    const double factor = metricToShownFactor(m_measureSystem, m_unitType);
    if (m_measureSystem == 1)
        showRangeAndValue(m_metricMinimum, m_metricMaximum, m_metricValue);
    else
        showRangeAndValue(m_metricMinimum * factor, m_metricMaximum * factor, m_metricValue * factor);
    m_refreshedText = textFromValue(value());
    m_refreshedValue = m_metricValue;

    VX_CONNECT(this, SIGNAL(valueChanged(double)), this, SLOT(onValueChanged(double)));
}

// Setting a bound, even to the number it has, drops the box's size hints and
// lays out its panel again, and setting the value repaints it: on a pick
// every box is written, mostly with what it shows. A box with focus is
// always written, so stepping and editing in it behave as they always did.
void AdaptiveSBox::showRangeAndValue(double minimum, double maximum, double value)
{
    const bool idle = !hasFocus() && specialValueText().isEmpty();
    if (!idle || minimum != m_shownMinimum || !boundsHold(minimum, maximum)) {
        setMinimum(minimum);
        m_shownMinimum = minimum;
    }
    if (!idle || maximum != m_shownMaximum || !boundsHold(minimum, maximum)) {
        setMaximum(maximum);
        m_shownMaximum = maximum;
    }
    const double shown = qBound(this->minimum(), roundedToDecimals(value, decimals()), this->maximum());
    if (!idle || shown != this->value() || text() != prefix() + textFromValue(shown) + suffix())
        setValue(value);
}

// Whether the box holds exactly the bounds setMinimum(minimum) and then
// setMaximum(maximum) leave.
bool AdaptiveSBox::boundsHold(double minimum, double maximum) const
{
    const double lower = roundedToDecimals(minimum, decimals());
    const double upper = roundedToDecimals(maximum, decimals());
    return this->minimum() == qMin(lower, upper) && this->maximum() == upper;
}

// The rounding the spin box applies to every number it is given.
double AdaptiveSBox::roundedToDecimals(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

double AdaptiveSBox::metricToShownFactor(int measureSystem, int unitType)
{
    if (measureSystem == 1)
        return 1.0;
    return unitType == 1 ? kMetresToFeet : kMillimetresToInches;
}

double AdaptiveSBox::shownToMetric(double shownValue, int measureSystem, int unitType)
{
    if (measureSystem == 1)
        return shownValue;
    return shownValue * (unitType == 1 ? kFeetToMetres : kInchesToMillimetres);
}

void AdaptiveSBox::onValueChanged(double shownValue)
{
    if (textFromValue(shownValue) == m_refreshedText) {
        if (m_metricValue == m_refreshedValue)
            return; // nothing was edited
        m_metricValue = m_refreshedValue;
        emit signalValueChanged(m_metricValue);
        return;
    }
    const double metric = shownToMetric(shownValue, m_measureSystem, m_unitType);
    m_metricValue = metric;
    emit signalValueChanged(metric);
}
