/*
 * Turns a stored metric number into text: each setter stores its argument and calls refresh(),
 * which rebuilds the text from the unrounded metric value, so switching units back and forth adds
 * no rounding error.
 */
#include "AdaptiveEdit.h"

#include "AdaptiveSBox.h"

AdaptiveEdit::AdaptiveEdit(QWidget *parent)
    : korrin::LineEdit(parent)
    , m_measureSystem(1)
    , m_unitType(1)
    , m_metricValue(0.0)
    , m_decimals(1)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

AdaptiveEdit::~AdaptiveEdit() = default;

void AdaptiveEdit::setMeasureSystem(int measureSystem)
{
    m_measureSystem = measureSystem;
    refresh();
}

void AdaptiveEdit::setUnitType(int unitType)
{
    m_unitType = unitType;
    refresh();
}

void AdaptiveEdit::setMetricValue(double value, int decimals)
{
    m_metricValue = value;
    m_decimals = decimals;
    refresh();
}

double AdaptiveEdit::metricValue() const
{
    return m_metricValue;
}

void AdaptiveEdit::refresh()
{
    setText(shownText(m_metricValue, m_measureSystem, m_unitType, m_decimals));
}

QString AdaptiveEdit::shownText(double metricValue, int measureSystem, int unitType, int decimals)
{
    // With 10.0 metres, measure system 2, unit type 1 and one decimal, 10.0 * 3.2808399 =
    // 32.808399 shows as "32.8".
    const double shown = metricValue * AdaptiveSBox::metricToShownFactor(measureSystem, unitType);
    return QString::number(shown, 'f', decimals);
}
