#include "AdaptiveSBox.h"

#include "TestedConnect.h"

namespace {
const double kMetresToFeet = 3.2808399;
const double kMillimetresToInches = 0.0393701;
const double kFeetToMetres = 0.3048;
const double kInchesToMillimetres = 25.4;
} // namespace

AdaptiveSBox::AdaptiveSBox(QWidget *parent)
    : QDoubleSpinBox(parent)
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
    if (m_measureSystem == 1) {
        setMinimum(m_metricMinimum);
        setMaximum(m_metricMaximum);
        setValue(m_metricValue);
    } else {
        setMinimum(m_metricMinimum * factor);
        setMaximum(m_metricMaximum * factor);
        setValue(m_metricValue * factor);
    }
    m_refreshedText = textFromValue(value());
    m_refreshedValue = m_metricValue;

    VX_CONNECT(this, SIGNAL(valueChanged(double)), this, SLOT(onValueChanged(double)));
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
