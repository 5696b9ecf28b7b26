#include "LensListItem.h"
#include "ui_LensListItem.h"

#include "FocalLengthText.h"
#include "ShownText.h"

LensListItem::LensListItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LensListItem)
    , m_measureSystem(Metric)
{
    ui->setupUi(this);
    // A catalogue name is shown as it is, never as markup.
    ui->lensModelLabel->setTextFormat(Qt::PlainText);
    // The row's width decides the label's, never the name's length.
    ui->lensModelLabel->setSizePolicy(QSizePolicy::Ignored, ui->lensModelLabel->sizePolicy().verticalPolicy());
}

LensListItem::~LensListItem()
{
    delete ui;
}

void LensListItem::setLensItem(LensItem lens)
{
    m_lensItem = lens;
    showModel();
    ui->paraLabel->setText(focalText(m_lensItem, m_measureSystem));
}

LensItem LensListItem::lensItem() const
{
    return m_lensItem;
}

void LensListItem::setMeasureSystem(MeasureSystem measureSystem)
{
    if (measureSystem == m_measureSystem)
        return;
    m_measureSystem = measureSystem;
    ui->paraLabel->setText(focalText(m_lensItem, m_measureSystem));
}

QString LensListItem::focalText(const LensItem &lens, MeasureSystem measureSystem)
{
    const QString unit = measureSystem == Metric ? tr("mm") : tr("in");
    const QString minText = FocalLengthText::number(lens.minFocal, measureSystem);
    // Exact comparison: a range that rounds to one value still reads as a range.
    if (lens.minFocal != lens.maxFocal)
        return minText + tr("-") + FocalLengthText::number(lens.maxFocal, measureSystem) + unit;
    return minText + unit;
}

void LensListItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showModel();
}

// A name wider than the row ends in an ellipsis.
void LensListItem::showModel()
{
    QLabel *label = ui->lensModelLabel;
    label->setText(ShownText::elided(m_lensItem.model, label->fontMetrics(), label->contentsRect().width()));
}
