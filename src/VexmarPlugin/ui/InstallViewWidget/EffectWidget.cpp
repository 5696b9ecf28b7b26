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
    }
}
