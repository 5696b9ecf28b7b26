#include "EffectWidget.h"

#include "ui_EffectWidget.h"

#include <QLabel>

EffectWidget::EffectWidget(QWidget *parent) : QWidget(parent), ui(new Ui::QEffectWidget)
{
    ui->setupUi(this);
    initLegend();
}

EffectWidget::~EffectWidget()
{
    delete ui;
}

// The names were laid out for a narrower font; a wider one must not cut
// them off, so a name keeps its width of 70 only while it fits in it.
void EffectWidget::fitTextWidth(QLabel *label)
{
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (needed > label->maximumWidth())
        label->setFixedWidth(needed);
}

void EffectWidget::initLegend()
{
    struct Row
    {
        QLabel *swatch;
        QLabel *text;
        const char *name;
        const char *color;
        QString toolTip;
    };
    // The 30 pixels-per-metre swatch is lighter than its band in the view.
    const Row rows[] = {
        {ui->confirmLabel, ui->confirmText, "confirmLabel", "#0fd885",
         tr("500 pix/m, software can recognize human faces.")},
        {ui->recognitionLabel, ui->recognitionText, "recognitionLabel", "#ffc119",
         tr("250 pix/m, people can recognize human faces.")},
        {ui->senseLabel, ui->senseText, "senseLabel", "#2db6ee",
         tr("30 pix/m, able to distinguish people's clothes and behavior ")},
        {ui->distinctLabel, ui->distinctText, "distinctLabel", "#dadada",
         tr("Undetectable region")},
    };
    for (const Row &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        row.swatch->setObjectName(name);
        row.swatch->setStyleSheet(
            QString("QLabel#%1{background-color: %2;}").arg(name, QString::fromLatin1(row.color)));
        row.swatch->setToolTip(row.toolTip);
        row.text->setToolTip(row.toolTip);
        row.text->setStyleSheet(QStringLiteral("QLabel{color: #666666}"));
        fitTextWidth(row.text);
    }
    // The legend floats outside any layout: grow it to hold wider names.
    resize(size().expandedTo(sizeHint()));
}
