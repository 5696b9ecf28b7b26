/*
 * Shows the two unit buttons, with metric checked at the start, and reports a clicked one as a
 * MeasureSystem value; the initial choice is not signalled.
 */
#include "StandardWidget.h"
#include "ui_StandardWidget.h"

#include <QButtonGroup>

StandardWidget::StandardWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::StandardWidget)
{
    ui->setupUi(this);

    // A button group is exclusive by default, so checking one unit unchecks the other.
    auto *group = new QButtonGroup(this);
    group->addButton(ui->metricBtn);
    group->addButton(ui->britishBtn);
    ui->metricBtn->setCheckable(true);
    ui->britishBtn->setCheckable(true);
    ui->metricBtn->setChecked(true);
    ui->metricBtn->setToolTip(ui->metricBtn->text());
    ui->britishBtn->setToolTip(ui->britishBtn->text());

    // The unit buttons' connections are the untested ones of the window.
    connect(ui->metricBtn, SIGNAL(clicked()), this, SLOT(onChangeUnitSystem()));
    connect(ui->britishBtn, SIGNAL(clicked()), this, SLOT(onChangeUnitSystem()));
}

StandardWidget::~StandardWidget()
{
    delete ui;
}

void StandardWidget::onChangeUnitSystem()
{
    // sender() is set only while a signal calls the slot, and whatever is not metricBtn counts as
    // British.
    emit signalUnitSystem(sender() == ui->metricBtn ? Metric : British);
}
