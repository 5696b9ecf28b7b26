/*
 * Builds the export tool group from its form and passes the two buttons' clicks on as the widget's
 * own signals, leaving the export itself to whoever connects to them.
 */
#include "ExportWidget.h"
#include "ui_ExportWidget.h"

#include "TestedConnect.h"
#include "ToolBarButton.h"

ExportWidget::ExportWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ExportWidget)
{
    ui->setupUi(this);
    ui->positionPicExportBtn->hide();
    ToolBarButton::fitToText(ui->cameraInfoExportBtn);
    ui->positionPicExportBtn->setToolTip(ui->positionPicExportBtn->text());

    VX_CONNECT(ui->cameraInfoExportBtn, SIGNAL(clicked()), this, SIGNAL(signalExportCameraList()));
    VX_CONNECT(ui->positionPicExportBtn, SIGNAL(clicked()), this, SIGNAL(signalExportPic()));
}

ExportWidget::~ExportWidget()
{
    delete ui;
}
